// Two employees signed in one after the other, Ana working on screen, for the tests of what waits
// for her clocking.
#pragma once
#include <utility>

#include "fichar_prueba.h"

// Luis signed in on row 0 first, then Ana on row 1, who is working.
class FichajeEnCamino : public PruebaFichar {
 protected:
  void SetUp() override {
    PruebaFichar::SetUp();
    AnaTrabajando();
  }

  void AnaTrabajando() {
    Cerrar();
    Abrir();
    HacerActual();
    Entrar("", 0, "luis", "clave");
    Entrar("", 1, "ana", "secreto");
    Recibir(CT_LOGOUT, "<error>0</error>", "luis");
    Recibir(CT_LISTAR, "<error>0</error><entrada><id>5</id><momento>2026-03-10 09:00:00</momento>"
                       "<activo>f</activo></entrada>");
    Entrado();
    ASSERT_EQ(v->empleadoChoice->GetCount(), 2u);
    ASSERT_EQ(v->fila_logueada, 1);
    v->tocado = v->segundos_desde_toque = 0;
    lanzador->peticiones.clear();
  }

  /// The last request launched, with its user.
  std::pair<int, wxString> Ultima() const {
    const auto& p = lanzador->peticiones.back();
    return {lanzador->Eventos().back(), p.parametros.usuario};
  }
};

