// The counters at start-up, when the last-entry reply and the listing come back in either order:
// once both are read the window shows the same, whatever came last.
#include <gtest/gtest.h>

#include "listas_prueba.h"

namespace {

class ContadorAlArrancar : public PruebaListas {
 protected:
  /// Every counter the window shows (the clock, then the Today, Week and Month lines), and the
  /// Today list, whose clockings are the day's worked time.
  struct Pantalla {
    std::vector<std::string> contadores;
    std::vector<std::string> hoy;
  };
  Pantalla Vista() const {
    std::vector<std::string> contadores;
    for (const wxWindow* e : {v->cronoLabel, v->hoyTrabajadoLabel, v->semanaTrabajadoLabel, v->mesTrabajadoLabel})
      contadores.push_back(e->GetLabel().utf8_string());
    return {contadores, Textos(v->hoyLista)};
  }
  /// A new start with the saved login: the window, its sign-in and the day's seconds to fulfil.
  void Arrancar(const std::string& cuenta) {
    Cerrar();
    Abrir();
    HacerActual();
    Entrar(cuenta);
    v->estado.segundos_a_cumplir_hoy = 8 * 3600;
  }
};

}  // namespace

// Tuesday 2026-03-10 at 12:00, 4 min 33 s worked today or none, at work or not; the listing is the
// month's (an account that sees its records) or today's (one that sees only the clock).
TEST_F(ContadorAlArrancar, LoMismoLleguePrimeroLaUltimaEntradaOElListado) {
  struct Caso {
    const char* nombre;
    std::string ultima;   // the last entry
    std::string listado;  // the day's records
    const char* crono;
    const char* restante;
    std::vector<std::string> hoy;
  };
  const Caso casos[] = {
      {"sin trabajar, 4:33 hoy", Fichaje(2, "2026-03-10 08:04:33", false),
       Fichaje(1, "2026-03-10 08:00:00", true) + Fichaje(2, "2026-03-10 08:04:33", false), "00:04:33",
       "Remaining = 07:55:27", {"Tuesday, 10th March", "  08:00:00", "---", "  08:04:33"}},
      {"sin trabajar, nada hoy", Fichaje(2, "2026-03-09 17:00:00", false), "", "00:00:00", "Remaining = 08:00:00", {}},
      {"trabajando, 4:33 hoy", Fichaje(1, "2026-03-10 11:55:27", true, "<segundos>273</segundos>"),
       Fichaje(1, "2026-03-10 11:55:27", true, "<segundos>273</segundos>"), "00:04:33", "Remaining = 07:55:27",
       {"Tuesday, 10th March", "  11:55:27"}},
      {"trabajando, desde ahora", Fichaje(1, "2026-03-10 12:00:00", true, "<segundos>0</segundos>"),
       Fichaje(1, "2026-03-10 12:00:00", true, "<segundos>0</segundos>"), "00:00:00", "Remaining = 08:00:00",
       {"Tuesday, 10th March", "  12:00:00"}},
  };
  const std::pair<int, const char*> listados[] = {
      {CT_LISTAR, "<puede_ver_registros>t</puede_ver_registros><puede_ver_crono>t</puede_ver_crono>"},
      {CT_LISTAR_HOY, "<puede_ver_registros>f</puede_ver_registros><puede_ver_crono>t</puede_ver_crono>"},
  };
  for (const auto& [listado, cuenta] : listados) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(listado == CT_LISTAR ? "CT_LISTAR, " : "CT_LISTAR_HOY, ") + c.nombre);
      Pantalla vistas[2];
      for (bool listado_al_final : {true, false}) {
        SCOPED_TRACE(listado_al_final ? "el listado al final" : "la ultima entrada al final");
        Arrancar(cuenta);
        if (listado_al_final) Recibir(CT_ULTIMA, "<error>0</error>" + c.ultima);
        Recibir(listado, "<error>0</error>" + c.listado);
        if (!listado_al_final) Recibir(CT_ULTIMA, "<error>0</error>" + c.ultima);
        const Pantalla p = Vista();
        EXPECT_EQ(p.contadores[0], c.crono);
        EXPECT_EQ(p.contadores[1], c.restante);
        EXPECT_EQ(p.hoy, c.hoy);
        vistas[listado_al_final ? 0 : 1] = p;
      }
      EXPECT_EQ(vistas[1].contadores, vistas[0].contadores);
      EXPECT_EQ(vistas[1].hoy, vistas[0].hoy);
    }
  }
}
