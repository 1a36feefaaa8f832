// The meeting point of the power and session sources: which messages reach the window, when the
// delay locks are held, and that an end of session runs once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/procedimiento_grabador.h"
#include "platform/combinador_pantalla.h"
#include "platform/despachador_energia.h"
#include "platform/pantalla_x11.h"

namespace {

using Lista = std::vector<std::string>;

// Records every take and give-back, and which locks are held now.
class BloqueosGrabador : public IBloqueos {
 public:
  void Tomar(Tipo t) override {
    llamadas.push_back(std::string("tomar ") + Nombre(t));
    held[t] = true;
  }
  void Soltar(Tipo t) override {
    llamadas.push_back(std::string("soltar ") + Nombre(t));
    held[t] = false;
  }
  static const char* Nombre(Tipo t) { return t == sueno ? "sueno" : "apagado"; }
  Lista llamadas;
  bool held[2] = {false, false};
};

struct Despacho : testing::Test {
  ProcedimientoGrabador ventana;
  FinSesionGrabador sesion;
  BloqueosGrabador bloqueos;
  DespachadorEnergia d{&ventana, &sesion};
  void SetUp() override { d.PonerBloqueos(&bloqueos); }
  static EstadoJornada Trabajando(bool fichar_al_suspender = true) { return {true, fichar_al_suspender, true}; }
};

TEST_F(Despacho, SleepLockIsHeldOnlyWhileWorkingWithTheClockOutOnSuspend) {
  struct Caso {
    EstadoJornada estado;
    bool sueno, apagado;
  } casos[] = {
      {{false, false, false}, false, false},
      {{false, true, true}, false, true},  // signed in, not working
      {{true, false, true}, false, true},  // working, preference off
      {{true, true, true}, true, true},
      {{false, false, false}, false, false},  // back to nobody: both given back
  };
  for (const Caso& c : casos) {
    d.Jornada(c.estado);
    EXPECT_EQ(bloqueos.held[IBloqueos::sueno], c.sueno);
    EXPECT_EQ(bloqueos.held[IBloqueos::apagado], c.apagado);
  }
  // Each change asked once: no repeated takes for a state told again.
  d.Jornada(Trabajando());
  d.Jornada(Trabajando());
  EXPECT_EQ(bloqueos.llamadas, (Lista{"tomar apagado", "tomar sueno", "soltar sueno", "soltar apagado",
                                       "tomar sueno", "tomar apagado"}));
}

TEST_F(Despacho, SuspendKeepsTheLockUntilTheWindowHasClockedOutThenResumeTakesItAgain) {
  d.Jornada(Trabajando());
  d.Suspender();
  EXPECT_EQ(ventana.mensajes, Lista{"suspend"});
  // The reply of the clock-out arrives before the window says it is done: the lock stays.
  d.Jornada({false, true, true});
  EXPECT_TRUE(bloqueos.held[IBloqueos::sueno]);
  // A second suspend while the first one is in course sends nothing more.
  d.Suspender();
  EXPECT_EQ(ventana.mensajes, Lista{"suspend"});

  d.SuspensionAtendida();
  EXPECT_FALSE(bloqueos.held[IBloqueos::sueno]);

  d.Reanudar();
  EXPECT_EQ(ventana.mensajes, (Lista{"suspend", "resume"}));
  EXPECT_FALSE(bloqueos.held[IBloqueos::sueno]);  // not working after the clock-out
  d.Jornada(Trabajando());                       // the automatic clock-in on resume
  EXPECT_TRUE(bloqueos.held[IBloqueos::sueno]);
}

TEST_F(Despacho, SuspendWhoseClockOutNeverEndsGivesTheLockBackWhenItsTimeIsUp) {
  d.Jornada(Trabajando());
  d.Suspender();
  d.PlazoSuspensionVencido();
  EXPECT_FALSE(bloqueos.held[IBloqueos::sueno]);
  d.SuspensionAtendida();  // late: nothing more is given back
  EXPECT_EQ(bloqueos.llamadas, (Lista{"tomar sueno", "tomar apagado", "soltar sueno"}));
}

TEST_F(Despacho, EndOfSessionRunsOnceThenReleasesEveryLockAndIgnoresPowerEvents) {
  d.Jornada(Trabajando());
  bool apagado_durante_fin = false;
  sesion.al_terminar = [&] {
    apagado_durante_fin = bloqueos.held[IBloqueos::apagado];
    // A signal arriving from a loop run inside the quit.
    d.FinSesion("SIGTERM");
  };
  d.FinSesion("logind PrepareForShutdown");
  d.FinSesion("SIGTERM");
  EXPECT_EQ(sesion.veces, 1);
  EXPECT_TRUE(apagado_durante_fin) << "the shut-down lock must be held while the quit's requests go";
  EXPECT_FALSE(bloqueos.held[IBloqueos::sueno]);
  EXPECT_FALSE(bloqueos.held[IBloqueos::apagado]);
  d.Suspender();
  d.Reanudar();
  d.Jornada({false, true, true});
  d.Jornada(Trabajando());
  EXPECT_TRUE(ventana.mensajes.empty());
  EXPECT_FALSE(bloqueos.held[IBloqueos::sueno]);
  EXPECT_FALSE(bloqueos.held[IBloqueos::apagado]);
}

TEST_F(Despacho, ALockHolderOfferedLaterGetsTheCurrentState) {
  DespachadorEnergia sin(&ventana, &sesion);
  sin.Jornada(Trabajando());
  sin.Suspender();
  sin.Reanudar();  // no holder yet: nothing to take, nothing crashes
  BloqueosGrabador tarde;
  sin.PonerBloqueos(&tarde);
  EXPECT_TRUE(tarde.held[IBloqueos::sueno]);
  EXPECT_TRUE(tarde.held[IBloqueos::apagado]);
}

TEST(CombinadorPantalla, OffWhileAnySourceSaysOffOnWhenAllSayOnEachChangeOnce) {
  ProcedimientoGrabador ventana;
  CombinadorPantalla c(&ventana);
  using F = CombinadorPantalla;
  struct Paso {
    void (*accion)(CombinadorPantalla&);
    Lista esperados;
  } pasos[] = {
      {[](F& x) { x.Estado(F::salvapantallas_x, false); }, {}},  // on from the start: nothing
      {[](F& x) { x.Estado(F::salvapantallas_x, true); }, {"screen 0"}},
      {[](F& x) { x.Estado(F::salvapantallas_x, true); }, {"screen 0"}},  // repeat
      {[](F& x) { x.Estado(F::salvapantallas_gnome, true); }, {"screen 0"}},
      {[](F& x) { x.Estado(F::salvapantallas_x, false); }, {"screen 0"}},  // gnome still off
      {[](F& x) { x.Quitar(F::salvapantallas_gnome); }, {"screen 0", "screen 1"}},  // gone: on
      {[](F& x) { x.Estado(F::dpms_x, true); }, {"screen 0", "screen 1", "screen 0"}},
      {[](F& x) { x.Estado(F::dpms_x, false); }, {"screen 0", "screen 1", "screen 0", "screen 1"}},
  };
  for (const Paso& p : pasos) {
    p.accion(c);
    EXPECT_EQ(ventana.mensajes, p.esperados);
  }
}

// A screen saver's ActiveChanged(true) is a lock: it counts as the screen off only while no
// source of the monitor's power state is there.
TEST(CombinadorPantalla, ALockCountsAsOffOnlyWithoutAPowerStateSource) {
  using F = CombinadorPantalla;
  struct Caso {
    const char* nombre;
    F::Fuente potencia;  // dpms_x or potencia_mutter; salvapantallas_x: none
    bool potencia_apagada;
    bool bloqueado;
    bool apagada;
  } casos[] = {
      {"locked, no power source", F::salvapantallas_x, false, true, true},
      {"locked, DPMS on", F::dpms_x, false, true, false},
      {"locked, mutter on", F::potencia_mutter, false, true, false},
      {"unlocked, DPMS off", F::dpms_x, true, false, true},
      {"locked, mutter off", F::potencia_mutter, true, true, true},
  };
  for (const Caso& c : casos) {
    for (F::Fuente bloqueo : {F::salvapantallas_gnome, F::salvapantallas_freedesktop}) {
      ProcedimientoGrabador ventana;
      F combinador(&ventana);
      if (c.potencia != F::salvapantallas_x) combinador.Estado(c.potencia, c.potencia_apagada);
      combinador.Estado(bloqueo, c.bloqueado);
      EXPECT_EQ(combinador.Apagada(), c.apagada) << c.nombre;
    }
  }
  // The power source going away leaves the lock standing in.
  ProcedimientoGrabador ventana;
  F combinador(&ventana);
  combinador.Estado(F::potencia_mutter, false);
  combinador.Estado(F::salvapantallas_gnome, true);
  EXPECT_TRUE(ventana.mensajes.empty());
  combinador.Quitar(F::potencia_mutter);
  EXPECT_EQ(ventana.mensajes, Lista{"screen 0"});
}

TEST(DpmsApagada, OffOnlyWhenEnabledAndNotOn) {
  struct Caso {
    bool activado;
    uint16_t nivel;
    bool apagada;
  } casos[] = {{true, 0, false}, {true, 1, true}, {true, 2, true}, {true, 3, true}, {false, 3, false}};
  for (const Caso& c : casos) EXPECT_EQ(DpmsApagada(c.activado, c.nivel), c.apagada) << c.activado << " " << c.nivel;
}

}  // namespace
