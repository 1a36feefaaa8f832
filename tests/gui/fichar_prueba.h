// A signed-in employee in a real main window, with the clocking replies the service would send.
#pragma once
#include <string>

#include "app/reloj.h"
#include "comun/registros_prueba.h"
#include "lectura_prueba.h"

class PruebaFichar : public PruebaLectura {
 protected:
  void SetUp() override {
    PruebaLectura::SetUp();
    ahora = MediodiaLocal(2026, 3, 10);  // a Tuesday
    FijarRelojParaPruebas([] { return ahora; });
    Entrar();
    lanzador->peticiones.clear();
    v->eventos_en_curso.clear();
  }
  void TearDown() override {
    FijarRelojParaPruebas(nullptr);
    PruebaLectura::TearDown();
  }

  /// The reply of a clocking: the stored record as the first entry.
  static std::string Fichaje(bool entrada, const char* proyecto = "") {
    return std::string("<error>0</error><entrada><id>") + (entrada ? "7" : "8") +
           "</id><momento>2026-03-10 12:00:00</momento><activo>" + (entrada ? "t" : "f") + "</activo><proyecto>" +
           proyecto + "</proyecto></entrada>";
  }
  /// Clocks in and gets the service's answer.
  void Entrado() {
    ASSERT_TRUE(v->EmpezarTrabajo());
    Recibir(CT_EMPEZAR, Fichaje(true));
    ASSERT_TRUE(v->trabajando);
    lanzador->peticiones.clear();
    notificador->notificaciones.clear();
  }
  void PulsarEmpezar() {
    wxCommandEvent e(wxEVT_BUTTON, v->empezar->GetId());
    v->empezarOnButtonClick(e);
  }
  void Tic(int periodo) { TicDeTemporizador(v, periodo); }
  static inline time_t ahora = 0;
};
