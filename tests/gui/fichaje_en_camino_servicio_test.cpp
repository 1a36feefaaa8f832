// Against the local test service: Ana's clocking, and the quit that waits for her clock-out, are
// carried through for her when Luis is chosen right after, with every address working, with the
// primary closed or with both closed, and while the service is slow to answer.
#include <gtest/gtest.h>

#include "fichaje_en_camino_servicio_prueba.h"

// A race at the service when the logout goes out at once: run several rounds of each press.
TEST_F(FichajeEnCaminoServicio, ElFichajeSeGuardaParaQuienPulsoAunqueSeElijaAOtro) {
  ASSERT_NO_FATAL_FAILURE(AbrirConAnaDentro());
  std::string suyos = Guardados("ana");
  ASSERT_EQ(suyos, "t");
  for (int ronda = 0; ronda < 5; ++ronda) {
    for (bool salida : {true, false}) {
      SCOPED_TRACE("ronda " + std::to_string(ronda) + (salida ? ", salida" : ", entrada"));
      ASSERT_NO_FATAL_FAILURE(AnaEnPantalla());
      ASSERT_EQ(v->trabajando, salida);
      Pulsar(v->empezar);
      ElegirEmpleado(v, 0);
      ASSERT_TRUE(Dentro(0));
      suyos += salida ? "f" : "t";
      EXPECT_EQ(Guardados("ana"), suyos);
      EXPECT_EQ(Guardados("luis"), "");
      EXPECT_FALSE(v->trabajando);  // Luis's screen
      EXPECT_EQ(v->estado.usuario, "luis");
    }
  }
}

// Closed on the primary, the clock-out is repeated on the secondary for her; closed on both, the
// box says it was not recorded. Then Luis is signed in.
TEST_F(FichajeEnCaminoServicio, LaSalidaFallidaSeRepiteYSeAvisaComoSinCambio) {
  struct Caso {
    const char* nombre;
    ServicioPrueba::Puerto cerrado;
    const char* guardados;
  };
  const Caso casos[] = {{"primario cerrado", ServicioPrueba::Puerto::primario, "tf"},
                        {"los dos cerrados", ServicioPrueba::Puerto::ambos, "t"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (v) {
      Cerrar();
      servicio = std::make_unique<ServicioPrueba>(Escenario());
      servicio->EscribirAjustes(GetPreferencesPath() + "ajustes.ini");
      Ajustes::Cargar(Ajustes::FicherosEstandar());
    }
    ASSERT_NO_FATAL_FAILURE(AbrirConAnaDentro());
    ASSERT_TRUE(v->trabajando);
    servicio->Fallar("registro", "cerrar", c.cerrado);
    if (c.cerrado == ServicioPrueba::Puerto::ambos) {
      wxTEST_DIALOG(Pulsar(v->empezar); ElegirEmpleado(v, 0); ASSERT_TRUE(Dentro(0)),
                    CajaEsperada("Network Error: server cannot be accessed\n\nThe signing was not recorded.",
                                 "ERROR in Tarvik", wxID_OK));
    } else {
      Pulsar(v->empezar);
      ElegirEmpleado(v, 0);
      ASSERT_TRUE(Dentro(0));
    }
    EXPECT_EQ(servicio->Fichajes(), "ff");  // the primary, then the secondary, both under her name
    EXPECT_EQ(Guardados("ana"), c.guardados);
    EXPECT_EQ(Guardados("luis"), "");
    EXPECT_FALSE(v->trabajando);
  }
}

// The quit with the clock-out on quitting ends once her clock-out is stored, Luis chosen or not.
TEST_F(FichajeEnCaminoServicio, LaSalidaQueEsperaSuFichajeTerminaAunqueSeElijaAOtro) {
  Preferencia("autoterminar.dat");
  for (int ronda = 0; ronda < 6; ++ronda) {
    SCOPED_TRACE("ronda " + std::to_string(ronda));
    Cerrar();
    ASSERT_NO_FATAL_FAILURE(AbrirConAnaDentro());
    ASSERT_NO_FATAL_FAILURE(AnaTrabajando());
    const std::string antes = Guardados("ana");
    v->Salir(false);
    ElegirEmpleado(v, 0);
    ASSERT_TRUE(EsperarEventos([&] { return fin_bucle->veces == 1 && v->eventos_en_curso.empty(); }));
    EXPECT_EQ(Guardados("ana"), antes + "f");
    EXPECT_EQ(Guardados("luis"), "");
  }
}

namespace {

// The service answers Ana's clock-out late; Luis is chosen while the quit waits for it.
class FichajeLentoServicio : public FichajeEnCaminoServicio {
 protected:
  void SalidaLentaYLuisElegido() {
    Preferencia("autoterminar.dat");
    ASSERT_NO_FATAL_FAILURE(AbrirConAnaDentro());
    ASSERT_TRUE(v->trabajando);
    servicio->Fallar("registro", "lento");
    logouts = Recibidas("logout");
    v->Salir(false);
    ASSERT_TRUE(EsperarEventos([&] { return servicio->Fichajes() == "f"; }));  // there, not answered yet
    ElegirEmpleado(v, 0);
  }
  size_t logouts = 0;
};

}  // namespace

TEST_F(FichajeLentoServicio, UnaSegundaSalidaEsperaTambienAlFichaje) {
  ASSERT_NO_FATAL_FAILURE(SalidaLentaYLuisElegido());
  v->Salir(false);
  EXPECT_EQ(fin_bucle->veces, 0);
  EXPECT_TRUE(v->trabajando);
  ASSERT_TRUE(EsperarEventos([&] { return fin_bucle->veces == 1 && v->eventos_en_curso.empty(); }));
  EXPECT_FALSE(v->trabajando);
  EXPECT_EQ(Guardados("ana"), "tf");
  EXPECT_EQ(Recibidas("logout"), logouts);  // nobody was signed out under her
  EXPECT_EQ(Guardados("luis"), "");
}

// The session ends meanwhile: its forced clock-out is still hers.
TEST_F(FichajeLentoServicio, ElFinDeLaSesionFichaSuSalidaForzada) {
  ASSERT_NO_FATAL_FAILURE(SalidaLentaYLuisElegido());
  servicio->Fallar("registro", "");
  v->Salir(true);
  ASSERT_TRUE(EsperarEventos([&] { return fin_bucle->veces == 1; }));
  // Sent on this thread before Salir returned; on a machine too busy for its few seconds, it is
  // repeated on the secondary. Every one of them is hers.
  EXPECT_GE(servicio->Fichajes().size(), 2u);
  const std::string suyos = Guardados("ana");
  EXPECT_EQ(suyos.substr(0, 3), "tff");
  EXPECT_EQ(suyos.find('t', 1), std::string::npos) << suyos;
  EXPECT_EQ(Guardados("luis"), "");
}
