// The power and session sources against stand-ins on private buses: logind's suspend, resume
// and shut-down with its delay locks, the desktop session managers, and the ending signals.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <csignal>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "comun/buses_prueba.h"
#include "comun/entorno.h"
#include "comun/procedimiento_grabador.h"
#include "platform/eventos_sesion.h"
#include "platform/gestor_sesion_dbus.h"

namespace {

using Lista = std::vector<std::string>;

// Cuantos lets a test tell a lock taken again from the first one, for example "Inhibit sleep
// delay" counted 2 after a resume.
bool Contiene(const Lista& l, const std::string& e) { return std::find(l.begin(), l.end(), e) != l.end(); }
long Cuantos(const Lista& l, const std::string& e) { return std::count(l.begin(), l.end(), e); }


// Passed to AvisarJornada. With the first field false, as in the shut-down test's {false, true,
// true}, no sleep lock is asked for.
const EstadoJornada kTrabajando{true, true, true};

// A system bus and a session bus of the test, and the layer started on them.
struct Sesion : testing::Test {
  BusPrivado sistema{true};
  BusPrivado sesion{false};
  ProcedimientoGrabador ventana;
  FinSesionGrabador fin;
  std::unique_ptr<EventosSesion> eventos;

  // buses_propios is false so the layer uses the connections made here. senales stays false unless
  // a test opts in, so signals raised in this process are taken only where asked.
  void Arrancar(bool senales = false) {
    FuentesSesion f;
    f.buses_propios = false;
    f.bus_sistema = sistema.Conectar();
    f.bus_sesion = sesion.Conectar();
    f.senales = senales;
    eventos = ArrancarEventosSesion(&ventana, &fin, f);
  }
  void TearDown() override { eventos.reset(); }
};

TEST_F(Sesion, SuspendWhileWorkingHoldsTheSleepLockUntilTheClockOutEndedAndTakesItAgainAfterResume) {
  Sustituto logind(sistema, "logind");
  ASSERT_TRUE(logind.Listo());
  Arrancar();
  AvisarJornada(kTrabajando);
  ASSERT_TRUE(BombearHasta([&] {
    const Lista e = logind.Eventos();
    return Contiene(e, "Inhibit sleep delay") && Contiene(e, "Inhibit shutdown delay");
  }));

  // The window's forced clock-out: the lock must still be held while it runs.
  bool soltado_durante = true;
  // Runs while the layer hands over "suspend". It pumps 300 ms so that an early release would show
  // up, records whether one happened, then reports the clock-out done, which is what lets the
  // layer release.
  ventana.al_recibir = [&](const std::string& m) {
    if (m != "suspend") return;
    Bombear(300);
    soltado_durante = Contiene(logind.Eventos(), "soltado sleep");
    AvisarSuspensionAtendida();
  };
  const long long antes = MonotonoMs();
  logind.Emitir("PrepareForSleep", true);
  ASSERT_TRUE(BombearHasta([&] { return Contiene(logind.Eventos(), "soltado sleep"); }));
  EXPECT_FALSE(soltado_durante);
  EXPECT_LT(logind.Momento("soltado sleep") - antes, LimiteLogindMs());
  EXPECT_EQ(ventana.mensajes, Lista{"suspend"});
  // A suspend touches only the sleep lock; the shut-down lock stays held.
  EXPECT_FALSE(Contiene(logind.Eventos(), "soltado shutdown"));

  logind.Emitir("PrepareForSleep", false);
  // The resume takes the sleep lock a second time, hence the count of 2.
  ASSERT_TRUE(BombearHasta([&] { return Cuantos(logind.Eventos(), "Inhibit sleep delay") == 2; }));
  EXPECT_EQ(ventana.mensajes, (Lista{"suspend", "resume"}));
}

TEST_F(Sesion, ShutDownEndsTheSessionOnceWhileTheShutdownLockIsHeldThenReleasesIt) {
  Sustituto logind(sistema, "logind");
  ASSERT_TRUE(logind.Listo());
  Arrancar();
  AvisarJornada({false, true, true});
  ASSERT_TRUE(BombearHasta([&] { return Contiene(logind.Eventos(), "Inhibit shutdown delay"); }));
  EXPECT_FALSE(Contiene(logind.Eventos(), "Inhibit sleep delay")) << "nobody works: no sleep lock";

  bool soltado_durante = true;
  // Records whether the shut-down lock was already released at the moment the session ends; it
  // must not be.
  fin.al_terminar = [&] { soltado_durante = Contiene(logind.Eventos(), "soltado shutdown"); };
  logind.Emitir("PrepareForShutdown", true);
  // A duplicate PrepareForShutdown: fin.veces must still end at 1.
  logind.Emitir("PrepareForShutdown", true);
  ASSERT_TRUE(BombearHasta([&] { return Contiene(logind.Eventos(), "soltado shutdown"); }));
  // Gives a second end, if any, time to show before counting.
  Bombear(200);
  EXPECT_EQ(fin.veces, 1);
  EXPECT_FALSE(soltado_durante);
}

TEST_F(Sesion, OnlyLogindItselfCanSaySleepAndALogindStartedLaterIsUsed) {
  Arrancar();
  AvisarJornada(kTrabajando);
  // Another connection sending logind's signal is not logind.
  GDBusConnection* intruso = sistema.Conectar();
  // Same path, interface and member as logind's signal, but from a connection that does not own
  // logind's name. The layer must ignore it.
  g_dbus_connection_emit_signal(intruso, nullptr, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                "PrepareForSleep", g_variant_new("(b)", TRUE), nullptr);
  // Flushes so the signal is surely on the bus before the pump below.
  g_dbus_connection_flush_sync(intruso, nullptr, nullptr);
  Bombear(300);
  EXPECT_TRUE(ventana.mensajes.empty());
  g_object_unref(intruso);

  // logind appears only after start-up; the layer must notice it and ask for the sleep lock, since
  // the day says working.
  Sustituto logind(sistema, "logind");
  ASSERT_TRUE(logind.Listo());
  ASSERT_TRUE(BombearHasta([&] { return Contiene(logind.Eventos(), "Inhibit sleep delay"); }));
  logind.Emitir("PrepareForSleep", true);
  ASSERT_TRUE(BombearHasta([&] { return ventana.mensajes == Lista{"suspend"}; }));
}

TEST_F(Sesion, ALogindThatNeverAnswersDelaysNothing) {
  Sustituto logind(sistema, "logind", true);
  ASSERT_TRUE(logind.Listo());
  const long long arranque = MonotonoMs();
  Arrancar();
  AvisarJornada(kTrabajando);
  // ArrancarEventosSesion and AvisarJornada must not wait on the unanswered Inhibit.
  EXPECT_LT(MonotonoMs() - arranque, 1000) << "start-up waited for logind";
  ASSERT_TRUE(BombearHasta([&] { return logind.Momento("Inhibit (sin respuesta)") > 0; }));
  const long long antes = MonotonoMs();
  logind.Emitir("PrepareForSleep", true);
  ASSERT_TRUE(BombearHasta([&] { return !ventana.mensajes.empty(); }, 3000));
  EXPECT_LT(MonotonoMs() - antes, 1500);
  // With no lock granted there is nothing to release, but the suspend is still reported done
  // before the resume.
  AvisarSuspensionAtendida();
  logind.Emitir("PrepareForSleep", false);
  ASSERT_TRUE(BombearHasta([&] { return ventana.mensajes.size() == 2; }, 3000));
  EXPECT_EQ(ventana.mensajes, (Lista{"suspend", "resume"}));
}

// Both D-Bus session managers speak the same steps under their own names.
struct Gestor {
  const char* rol;
};

void PrintTo(const Gestor& g, std::ostream* os) { *os << g.rol; }

class GestorSesion : public Sesion, public testing::WithParamInterface<Gestor> {};

TEST_P(GestorSesion, QueryIsAnsweredAtOnceEndSessionQuitsThenAnswersAndStopQuitsNoMore) {
  Sustituto gestor(sesion, GetParam().rol);
  ASSERT_TRUE(gestor.Listo());
  Arrancar();
  ASSERT_TRUE(BombearHasta([&] { return Contiene(gestor.Eventos(), "RegisterClient tarvik"); }));
  // Without this pause, a signal emitted at once could precede the subscription and be missed.
  Bombear(100);  // the subscription on our client object is made right after the answer

  const long long pregunta = MonotonoMs();
  gestor.Emitir("QueryEndSession");
  ASSERT_TRUE(BombearHasta([&] { return Contiene(gestor.Eventos(), "EndSessionResponse true"); }));
  EXPECT_LT(gestor.Momento("EndSessionResponse true") - pregunta, 1000);
  // QueryEndSession only gets an answer; the end comes with EndSession.
  EXPECT_EQ(fin.veces, 0) << "a query may still be cancelled: nothing is done yet";

  // A cancel between query and end must not stop the later EndSession from ending the session.
  gestor.Emitir("CancelEndSession");
  long long momento_fin = 0;
  fin.al_terminar = [&] { momento_fin = MonotonoMs(); };
  gestor.Emitir("EndSession");
  ASSERT_TRUE(BombearHasta([&] { return Cuantos(gestor.Eventos(), "EndSessionResponse true") == 2; }));
  EXPECT_EQ(fin.veces, 1);
  const Lista registro = gestor.Registro();
  EXPECT_GE(std::atoll(registro.back().c_str()), momento_fin) << "answered only after the quit";

  // After the session has ended, Stop must not end it again.
  gestor.Emitir("Stop");
  Bombear(300);
  EXPECT_EQ(fin.veces, 1);
}

// The manager gives a client 1 s to answer its query, also while the GUI thread is busy with a
// forced clock-out.
TEST_P(GestorSesion, AQueryIsAnsweredWithinASecondWhileTheGuiThreadIsBusy) {
  Sustituto gestor(sesion, GetParam().rol);
  ASSERT_TRUE(gestor.Listo());
  Arrancar();
  ASSERT_TRUE(BombearHasta([&] { return Contiene(gestor.Eventos(), "RegisterClient tarvik"); }));
  Bombear(300);  // the subscription on our client object is made right after the answer

  const long long pregunta = MonotonoMs();
  gestor.Emitir("QueryEndSession");
  // The test thread runs the main loop, so an answer seen after this sleep was sent without the
  // main loop's help.
  std::this_thread::sleep_for(std::chrono::seconds(3));  // nothing runs the main loop meanwhile
  const long long respuesta = gestor.Momento("EndSessionResponse true");
  ASSERT_GT(respuesta, 0) << "not answered while the GUI thread was busy";
  EXPECT_LT(respuesta - pregunta, 1000);
  Bombear(300);
  EXPECT_EQ(fin.veces, 0);
}

INSTANTIATE_TEST_SUITE_P(Gestores, GestorSesion, testing::Values(Gestor{"gnome"}, Gestor{"xfce"}),
                         [](const testing::TestParamInfo<Gestor>& i) { return std::string(i.param.rol); });

TEST_F(Sesion, ASilentGnomeManagerGivesWayToXfceWithoutBlockingStartUp) {
  Sustituto gnome(sesion, "gnome", true);
  Sustituto xfce(sesion, "xfce");
  ASSERT_TRUE(gnome.Listo() && xfce.Listo());
  const long long antes = MonotonoMs();
  Arrancar();
  EXPECT_LT(MonotonoMs() - antes, 1000);
  ASSERT_TRUE(BombearHasta([&] { return Contiene(xfce.Eventos(), "RegisterClient tarvik"); },
                           ClienteGestorSesion::kEsperaRegistroMs + 3000));
  Bombear(100);
  xfce.Emitir("Stop");
  ASSERT_TRUE(BombearHasta([&] { return fin.veces == 1; }));
}

// The layer was started with senales true, so these raised signals reach it. Two together end the
// session once, and a later SIGINT adds nothing.
TEST_F(Sesion, SigtermAndSighupFromTheMainLoopEndTheSessionOnce) {
  Arrancar(true);
  raise(SIGTERM);
  raise(SIGHUP);
  ASSERT_TRUE(BombearHasta([&] { return fin.veces > 0; }));
  raise(SIGINT);
  Bombear(200);
  EXPECT_EQ(fin.veces, 1);
}

// Where no D-Bus session manager answers: X session management, against a small manager of the
// test driven by signals (SIGHUP a plain save, SIGUSR1 a save for a shut-down, SIGUSR2 die).
struct SesionXsmp : testing::Test {
  // Declared before gestor so that it is initialised first, since gestor's constructor takes it.
  std::string salida = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/gestor_xsmp.salida";
  ProcesoHijo gestor{{GESTOR_XSMP_PRUEBA}, {}, salida};
  ProcedimientoGrabador ventana;
  FinSesionGrabador fin;
  std::unique_ptr<EventosSesion> eventos;

  void SetUp() override {
    const std::string id = DireccionGestorXsmp(gestor, salida);
    ASSERT_FALSE(id.empty());
    // Set only around the start and unset right after, so later tests in this process do not see
    // the manager.
    setenv("SESSION_MANAGER", id.c_str(), 1);
    FuentesSesion f;
    f.buses_propios = false;
    f.senales = false;
    eventos = ArrancarEventosSesion(&ventana, &fin, f);
    unsetenv("SESSION_MANAGER");
    // Each test starts with exactly one registration and one SetProperties on record.
    ASSERT_TRUE(BombearHasta([&] { return Lineas("RegisterClient") == 1 && Lineas("SetProperties") == 1; }));
  }
  void TearDown() override {
    eventos.reset();
    unlink(salida.c_str());
  }
  // Counts occurrences of a word in the manager's output file, which grows over the test.
  long Lineas(const std::string& que) const { return static_cast<long>(VecesEn(LeerFichero(salida), que)); }
};

// A log-off may still be cancelled after the clients were asked to save themselves: only "die"
// ends the session.
TEST_F(SesionXsmp, SavesAreAnsweredAndChangeNothingACancelledShutDownLeavesAllAsItWasDieEnds) {
  kill(gestor.Pid(), SIGUSR1);  // a save for a shut-down
  ASSERT_TRUE(BombearHasta([&] { return Lineas("SaveYourselfDone") == 1; }));
  // After a cancelled shut-down the program keeps its connection and its state: no end and no
  // message.
  kill(gestor.Pid(), SIGALRM);  // cancelled by another program
  ASSERT_TRUE(BombearHasta([&] { return Lineas("ShutdownCancelled") == 1; }));
  kill(gestor.Pid(), SIGHUP);  // a plain save
  ASSERT_TRUE(BombearHasta([&] { return Lineas("SaveYourselfDone") == 2; }));
  Bombear(300);
  EXPECT_EQ(fin.veces, 0);
  EXPECT_TRUE(ventana.mensajes.empty());
  EXPECT_EQ(Lineas("CloseConnection"), 0) << "still a client of the manager";
  // A third save still ends nothing; only SIGUSR2, "die", does.
  kill(gestor.Pid(), SIGUSR1);
  ASSERT_TRUE(BombearHasta([&] { return Lineas("SaveYourselfDone") == 3; }));
  EXPECT_EQ(fin.veces, 0);
  kill(gestor.Pid(), SIGUSR2);
  ASSERT_TRUE(BombearHasta([&] { return fin.veces == 1; }));
  // A second "die" after the end changes nothing.
  kill(gestor.Pid(), SIGUSR2);
  Bombear(300);
  EXPECT_EQ(fin.veces, 1);
}

TEST_F(SesionXsmp, DieEndsTheSession) {
  kill(gestor.Pid(), SIGUSR2);
  ASSERT_TRUE(BombearHasta([&] { return fin.veces == 1; }));
}

// No bus and no manager: AvisarJornada and AvisarSuspensionAtendida have nothing to act on, send
// the window nothing, and a SIGTERM still ends the session once.
TEST(SesionSinFuentes, NoBusNoManagerStartsAndStillEndsOnASignal) {
  ProcedimientoGrabador ventana;
  FinSesionGrabador fin;
  FuentesSesion f;
  f.buses_propios = false;
  auto eventos = ArrancarEventosSesion(&ventana, &fin, f);
  AvisarJornada(kTrabajando);
  AvisarSuspensionAtendida();
  raise(SIGTERM);
  ASSERT_TRUE(BombearHasta([&] { return fin.veces == 1; }));
  EXPECT_TRUE(ventana.mensajes.empty());
}

}  // namespace
