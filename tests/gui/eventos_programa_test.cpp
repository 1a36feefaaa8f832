// The real program against the local clock service, with the desktop's services played by
// stand-ins on private buses: suspend and resume, shut-down, log-off and SIGTERM clock out,
// sign out and forget as the preferences say, and the program then ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <csignal>
#include <curl/curl.h>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <wx/dir.h>

#include "app/logins_guardados.h"
#include "comun/buses_prueba.h"
#include "comun/entorno.h"
#include "comun/salida_forzada.h"
#include "comun/servicio_prueba.h"
#include "sonames.h"

namespace {

using Lista = std::vector<std::string>;

// Ana, not at work yet.
const char* const kEscenario = R"({"cuentas": [{"usuario": "ana", "password": "secreto",
  "cuenta": {"puede_ver_registros": "t", "puede_ver_crono": "t", "estado_cuenta": "ok", "rol": "empleado",
             "alta": "2020-01-01", "principal": "1000", "canal": "999", "bd": "0", "usar_proyectos": "f",
             "tiempo_minimo_fichajes": 0}}]})";

bool EsFichaje(const PeticionRegistrada& p, const char* activo) {
  for (const auto& [nombre, valor] : p.campos)
    if (nombre == "activo" && valor == activo) return true;
  return p.consulta.find(std::string("activo=") + activo) != std::string::npos;
}

struct Programa : testing::Test {
  std::unique_ptr<ServicioPrueba> servicio = std::make_unique<ServicioPrueba>(kEscenario);
  BusPrivado sistema{true};
  BusPrivado sesion{false};
  wxString carpeta = CarpetaUsuarioPrueba();
  std::unique_ptr<ProcesoHijo> tarvik;

  /// Signed in as Ana on its next start, with these preference files (and the automatic
  /// clock-in on resume, through which the tests put her to work).
  void Preparar(Lista preferencias) {
    // An earlier test of this process left its preferences and its program's log in the same
    // folder.
    wxArrayString previos = FicherosLog();
    wxDir::GetAllFiles(carpeta, &previos, "*.dat", wxDIR_FILES);
    for (const wxString& f : previos) wxRemoveFile(f);
    preferencias.push_back("autoreanudar.dat");
    servicio->EscribirAjustes(carpeta + "ajustes.ini");
    LoginsGuardados().Guardar(0, "ana", "secreto");
    for (const std::string& p : preferencias) EscribirFichero(carpeta + p, "1\n");
    EscribirFichero(carpeta + "idioma.dat", "en");
    EscribirFichero(carpeta + "manda_printf_desde_inicio_fichero.txt", "");
  }
  void Arrancar(bool buses = true, std::vector<std::string> entorno = {}) {
    if (buses) {
      entorno.push_back("DBUS_SYSTEM_BUS_ADDRESS=" + sistema.Direccion());
      entorno.push_back("DBUS_SESSION_BUS_ADDRESS=" + sesion.Direccion());
    }
    tarvik = std::make_unique<ProcesoHijo>(std::vector<std::string>{std::string(TARVIK_BIN) + "/tarvik"}, entorno,
                                           std::string(carpeta.utf8_str()) + "salida.txt");
    ASSERT_TRUE(tarvik->Arrancado());
  }
  size_t Fichajes(const char* activo) const {
    size_t n = 0;
    for (const PeticionRegistrada& p : servicio->Peticiones()) n += EsFichaje(p, activo);
    return n;
  }
  size_t Logouts() const {
    size_t n = 0;
    for (const PeticionRegistrada& p : servicio->Peticiones()) n += p.ruta.find("logout") != std::string::npos;
    return n;
  }
  wxArrayString FicherosLog() const {
    wxArrayString ficheros;
    wxDir::GetAllFiles(carpeta, &ficheros, "manda_printf_desde_inicio_fichero.txt_log.*", wxDIR_FILES);
    ficheros.Sort();  // one a day: in order of the days
    return ficheros;
  }
  std::string Log() const {
    std::string todo;
    for (const wxString& f : FicherosLog()) todo += LeerFichero(f);
    return todo;
  }
  bool Registrado(const std::string& linea, int limite_ms = 30000) const {
    return BombearHasta([&] { return Log().find(linea) != std::string::npos; }, limite_ms);
  }
  // Signed in (the shut-down lock is asked for), then a resume clocks her in; at work once the
  // window has told the layer, which asks logind for the sleep lock.
  void AlTrabajo(Sustituto& logind) {
    ASSERT_TRUE(BombearHasta([&] { return logind.Momento("Inhibit shutdown") > 0; }, 60000)) << Log();
    ASSERT_TRUE(Registrado("fin CT_ULTIMA")) << Log();
    Bombear(1200);  // a tick of the window's clock has told the layer
    ASSERT_LT(logind.Momento("Inhibit sleep"), 0) << "no sleep lock while nobody works";
    logind.Emitir("PrepareForSleep", false);
    ASSERT_TRUE(BombearHasta([&] { return logind.Momento("Inhibit sleep") > 0; }, 30000)) << Log();
    ASSERT_EQ(Fichajes("t"), 1u);
  }
  /// Why the program ended, for a test that expects its own quit: the signal that ended it
  /// instead, and its log.
  std::string ComoAcabo(int estado) const {
    return "ended by its own quit, not killed by signal " + std::to_string(WIFSIGNALED(estado) ? WTERMSIG(estado) : 0) +
           "; the program's log:\n" + Log();
  }
  bool Termina(int limite_ms = 15000) {
    return BombearHasta([&] { return tarvik->Terminado(); }, limite_ms);
  }
  /// The suspend's clock-out, once the sleep lock is back.
  SalidaForzada SalidaDeSuspension() const { return LeerSalidaForzada(Log(), true); }
  // Neither address answers in time: the clock-out goes to the primary, then to the secondary,
  // and each reaches the service before the program stops waiting for it. A loaded machine may
  // use the suspend's seconds up first, leaving the secondary untried or a request on its way.
  void SalidasSinRespuesta(long long dormir, long long soltado) const {
    const SalidaForzada salida = SalidaDeSuspension();
    EXPECT_EQ(salida.primario, CURLE_OPERATION_TIMEDOUT) << salida.Describir() << "\n" << Log();
    if (salida.al_secundario && Fichajes("f") == 2) return;
    ComprobarSinTiempo(salida, soltado - dormir, Log());
  }
  // The one clock-out of a shut-down, log-off or forced quit, answered within the forced
  // clock-out's wait, which a loaded machine may use up first: the primary may then have stored
  // it or not, and the clock-out may go again to the secondary. Called once the program ended.
  void UnaSalidaForzada(long long desde) const {
    const SalidaForzada salida = LeerSalidaForzada(Log(), false);
    if (!salida.SinTiempo()) {
      EXPECT_EQ(Fichajes("f"), 1u) << Log();
      return;
    }
    ComprobarSinTiempo(salida, MonotonoMs() - desde, Log());
    EXPECT_LE(Fichajes("f"), 2u) << Log();
  }
};

TEST_F(Programa, SuspendClocksOutInsideTheSleepLockAndResumeClocksInAgain) {
  Sustituto logind(sistema, "logind");
  ASSERT_TRUE(logind.Listo());
  Preparar({"autosuspender.dat", "autoreanudar.dat"});
  Arrancar();
  AlTrabajo(logind);

  const long long dormir = MonotonoMs();
  logind.Emitir("PrepareForSleep", true);
  ASSERT_TRUE(BombearHasta([&] { return logind.Momento("soltado sleep") > 0; }, 10000)) << Log();
  EXPECT_LT(logind.Momento("soltado sleep") - dormir, LimiteLogindMs()) << Log();
  const SalidaForzada salida = SalidaDeSuspension();
  if (!salida.SinTiempo()) {
    EXPECT_EQ(Fichajes("f"), 1u) << "the clock-out was sent before the lock was given back\n" << Log();
  } else {
    // The primary did not answer within its share of the seconds.
    ComprobarSinTiempo(salida, logind.Momento("soltado sleep") - dormir, Log());
    // Unanswered on the secondary too, the clock-out is not done for the program: she still
    // works, and the resume has nothing to clock in.
    if (salida.al_secundario && salida.secundario != CURLE_OK) return;
    // Otherwise she stops once the answer of the secondary, or of the plain clock-out sent there
    // after the lock, has been read.
    ASSERT_TRUE(Registrado("fin CT_TERMINAR")) << Log();
  }

  // The clock-in comes about five seconds after waking, then the lock is held again. A wake-up
  // seen before the clock-out's reply was read takes the lock for a moment too (the window still
  // says she works), so what counts is the lock held once the clock-in's reply is in.
  const long long despertar = MonotonoMs();
  logind.Emitir("PrepareForSleep", false);
  ASSERT_TRUE(BombearHasta([&] { return Fichajes("t") == 2; }, 15000)) << Log();
  EXPECT_GE(MonotonoMs() - despertar, 4500);
  auto retenido = [&] {
    const Lista e = logind.Eventos();
    return std::count(e.begin(), e.end(), "Inhibit sleep delay") == std::count(e.begin(), e.end(), "soltado sleep") + 1;
  };
  ASSERT_TRUE(BombearHasta([&] { return VecesEn(Log(), " -- fin CT_EMPEZAR\n") >= 2 && retenido(); }, 10000)) << Log();
  EXPECT_TRUE(tarvik->Arrancado() && !tarvik->Terminado());
}

TEST_F(Programa, ASlowClockOutOfASuspendKeepsTheLockUntilItGivesUpWithinLogindsWait) {
  Sustituto logind(sistema, "logind");
  ASSERT_TRUE(logind.Listo());
  Preparar({"autosuspender.dat"});
  Arrancar();
  AlTrabajo(logind);
  servicio->Fallar("registro", "lento");  // carried out, answered ten seconds late

  const long long dormir = MonotonoMs();
  logind.Emitir("PrepareForSleep", true);
  ASSERT_TRUE(BombearHasta([&] { return logind.Momento("soltado sleep") > 0; }, 10000));
  const long long espera = logind.Momento("soltado sleep") - dormir;
  EXPECT_GE(espera, 3000) << "given back before the clock-out's transfer ended\n" << Log();
  EXPECT_LT(espera, LimiteLogindMs()) << Log();
  // Given up on the primary, it went to the secondary address inside the same time.
  SalidasSinRespuesta(dormir, logind.Momento("soltado sleep"));
}

// The primary address fails: the suspend's clock-out reaches the secondary one before the sleep
// lock is given back (after it, it would race the sleep).
TEST_F(Programa, SuspendWithThePrimaryFailingClocksOutOnTheSecondaryBeforeTheSleepLockIsGivenBack) {
  Sustituto logind(sistema, "logind");
  ASSERT_TRUE(logind.Listo());
  Preparar({"autosuspender.dat"});
  Arrancar();
  AlTrabajo(logind);
  servicio->Fallar("registro", "cerrar", ServicioPrueba::Puerto::primario);

  const long long dormir = MonotonoMs();
  logind.Emitir("PrepareForSleep", true);
  ASSERT_TRUE(BombearHasta([&] { return logind.Momento("soltado sleep") > 0; }, 30000)) << Log();
  const long long soltado = logind.Momento("soltado sleep");
  EXPECT_LT(soltado - dormir, LimiteLogindMs()) << Log();
  // On a machine loaded past the program's few seconds, the secondary may be left untried, or its
  // answer come after the program stopped waiting (the request may then reach the service late,
  // or never).
  const SalidaForzada salida = SalidaDeSuspension();
  if (salida.SinTiempo() || salida.secundario != CURLE_OK) ComprobarSinTiempo(salida, soltado - dormir, Log());
  if (salida.secundario != CURLE_OK) return;
  // Answered: the service had it before the lock was given back.
  long long en_secundario = -1;
  for (const PeticionRegistrada& p : servicio->Peticiones())
    if (p.secundario && EsFichaje(p, "f")) en_secundario = p.momento_ms;
  EXPECT_GT(en_secundario, 0) << Log();
  EXPECT_LT(en_secundario, soltado) << "the secondary got the clock-out after the lock was given back\n" << Log();
  // Its answer is read by the loop once the lock is back.
  ASSERT_TRUE(Registrado("fin CT_TERMINAR")) << Log();
  // The primary's too, unless it was still on its way when the primary's share of the time was up.
  if (salida.primario != CURLE_OPERATION_TIMEDOUT) {
    EXPECT_EQ(Fichajes("f"), 2u) << Log();
  }
}

// A notification service that takes the call and never answers holds nothing: the clock-in's
// notification goes out, the sleep lock is asked for at once, and a suspend still clocks out
// within logind's wait.
TEST_F(Programa, ANotificationServiceThatNeverAnswersDelaysNeitherTheSleepLockNorTheSuspend) {
  Sustituto logind(sistema, "logind");
  Sustituto notificaciones(sesion, "notificaciones", true);
  ASSERT_TRUE(logind.Listo() && notificaciones.Listo());
  Preparar({"autosuspender.dat"});
  Arrancar();
  AlTrabajo(logind);
  ASSERT_TRUE(BombearHasta([&] { return notificaciones.Momento("Notify (sin respuesta)") > 0; }, 30000)) << Log();

  const long long dormir = MonotonoMs();
  logind.Emitir("PrepareForSleep", true);
  ASSERT_TRUE(BombearHasta([&] { return logind.Momento("soltado sleep") > 0; }, 30000)) << Log();
  const long long soltado = logind.Momento("soltado sleep");
  EXPECT_LT(soltado - dormir, LimiteLogindMs()) << Log();
  const SalidaForzada salida = SalidaDeSuspension();
  if (salida.SinTiempo()) {
    ComprobarSinTiempo(salida, soltado - dormir, Log());
    return;
  }
  // Answered, so stored before the lock was given back.
  ASSERT_EQ(Fichajes("f"), 1u) << Log();
  long long en_servicio = -1;
  for (const PeticionRegistrada& p : servicio->Peticiones())
    if (EsFichaje(p, "f")) en_servicio = p.momento_ms;
  EXPECT_LT(en_servicio - dormir, LimiteLogindMs()) << "the clock-out waited for the notification service";
}

TEST_F(Programa, ShutDownClocksOutWhileTheShutdownLockIsHeldAndEnds) {
  Sustituto logind(sistema, "logind");
  ASSERT_TRUE(logind.Listo());
  Preparar({"autoterminar.dat", "autosuspender.dat"});
  Arrancar();
  AlTrabajo(logind);
  const long long apagado = MonotonoMs();
  logind.Emitir("PrepareForShutdown", true);
  ASSERT_TRUE(Termina()) << Log();
  UnaSalidaForzada(apagado);
  const Lista e = logind.Eventos();
  EXPECT_NE(std::find(e.begin(), e.end(), "soltado shutdown"), e.end());
  EXPECT_EQ(Log().find("[TAplicacion] OnEndSession2"), Log().rfind("[TAplicacion] OnEndSession2"));
}

TEST_F(Programa, LogOffFromTheGnomeSessionManagerClocksOutAndEnds) {
  Sustituto logind(sistema, "logind");
  Sustituto gestor(sesion, "gnome");
  ASSERT_TRUE(logind.Listo() && gestor.Listo());
  Preparar({"autoterminar.dat", "autosuspender.dat"});
  Arrancar();
  AlTrabajo(logind);
  ASSERT_TRUE(BombearHasta([&] { return gestor.Momento("RegisterClient") > 0; }));

  const long long pregunta = MonotonoMs();
  gestor.Emitir("QueryEndSession");
  ASSERT_TRUE(BombearHasta([&] { return gestor.Momento("EndSessionResponse") > 0; }));
  EXPECT_LT(gestor.Momento("EndSessionResponse") - pregunta, 1000) << Log();
  EXPECT_EQ(Fichajes("f"), 0u);

  const long long fin_sesion = MonotonoMs();
  gestor.Emitir("EndSession");
  ASSERT_TRUE(Termina()) << Log();
  UnaSalidaForzada(fin_sesion);
  const Lista e = gestor.Eventos();
  EXPECT_EQ(std::count(e.begin(), e.end(), "EndSessionResponse true"), 2) << "the end of the session answered too";
}

// The session manager waits 1 s for the answer to its query, also while the GUI thread is held by
// a suspend's forced clock-out (the service answers late: the clock-out gives up after 4 s).
TEST_F(Programa, TheSessionManagersQueryIsAnsweredWithinASecondWhileASuspendsClockOutRuns) {
  Sustituto logind(sistema, "logind");
  Sustituto gestor(sesion, "gnome");
  ASSERT_TRUE(logind.Listo() && gestor.Listo());
  Preparar({"autosuspender.dat"});
  Arrancar();
  AlTrabajo(logind);
  ASSERT_TRUE(BombearHasta([&] { return gestor.Momento("RegisterClient") > 0; }));
  servicio->Fallar("registro", "lento");
  const long long dormir = MonotonoMs();
  logind.Emitir("PrepareForSleep", true);
  ASSERT_TRUE(Registrado("terminar trabajo forzado")) << Log();
  const long long pregunta = MonotonoMs();
  gestor.Emitir("QueryEndSession");
  ASSERT_TRUE(BombearHasta([&] { return gestor.Momento("EndSessionResponse") > 0; }, 30000)) << Log();
  const long long respuesta = gestor.Momento("EndSessionResponse");
  EXPECT_LT(respuesta - pregunta, 1000) << Log();
  ASSERT_TRUE(BombearHasta([&] { return logind.Momento("soltado sleep") > 0; }, 30000)) << Log();
  EXPECT_LT(respuesta, logind.Momento("soltado sleep")) << "answered before the clock-out ended\n" << Log();
  SalidasSinRespuesta(dormir, logind.Momento("soltado sleep"));
}

// Where no D-Bus session manager answers, X session management against the test's small manager:
// a save for a log-off changes nothing (another program may still cancel the log-off), a
// cancelled shut-down leaves the employee at work and the program running, and "die" clocks out
// and ends the program.
TEST_F(Programa, XSessionManagerSaveAndCancelChangeNothingDieClocksOutAndEnds) {
  const std::string salida = std::string(carpeta.utf8_str()) + "gestor_xsmp.salida";
  ProcesoHijo gestor({GESTOR_XSMP_PRUEBA}, {}, salida);
  const std::string id = DireccionGestorXsmp(gestor, salida);
  ASSERT_FALSE(id.empty());
  Sustituto logind(sistema, "logind");
  ASSERT_TRUE(logind.Listo());
  Preparar({"autoterminar.dat", "autosuspender.dat"});
  Arrancar(true, {"SESSION_MANAGER=" + id});
  AlTrabajo(logind);
  ASSERT_TRUE(BombearHasta([&] { return LeerFichero(salida).find("SetProperties") != std::string::npos; })) << Log();
  const auto lineas = [&](const std::string& que) {
    const std::string s = LeerFichero(salida);
    size_t n = 0;
    for (size_t i = s.find(que); i != std::string::npos; i = s.find(que, i + 1)) ++n;
    return n;
  };
  kill(gestor.Pid(), SIGUSR1);  // save yourself, for a shut-down
  ASSERT_TRUE(BombearHasta([&] { return lineas("SaveYourselfDone") == 1; })) << Log();
  kill(gestor.Pid(), SIGALRM);  // the shut-down was cancelled
  ASSERT_TRUE(Registrado("[XSMP] apagado cancelado")) << Log();
  Bombear(1000);
  EXPECT_FALSE(tarvik->Terminado()) << Log();
  EXPECT_EQ(Fichajes("f"), 0u) << Log();
  EXPECT_EQ(Logouts(), 0u);

  kill(gestor.Pid(), SIGUSR1);
  ASSERT_TRUE(BombearHasta([&] { return lineas("SaveYourselfDone") == 2; })) << Log();
  const long long muere = MonotonoMs();
  kill(gestor.Pid(), SIGUSR2);  // die
  int estado = 0;
  ASSERT_TRUE(Termina()) << Log();
  tarvik->Terminado(&estado);
  EXPECT_TRUE(WIFEXITED(estado)) << ComoAcabo(estado);
  UnaSalidaForzada(muere);
  EXPECT_TRUE(Registrado("fin de sesion (XSMP die)", 0));
}

// A socket that takes connections and never says a word: a session manager that hangs.
class GestorMudo {
 public:
  GestorMudo() {
    const char* tmp = getenv("TMPDIR");
    carpeta_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/mudo-XXXXXX";
    if (!mkdtemp(&carpeta_[0])) return;
    ruta_ = carpeta_ + "/ice";
    fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un dir{};
    dir.sun_family = AF_UNIX;
    std::snprintf(dir.sun_path, sizeof(dir.sun_path), "%s", ruta_.c_str());
    if (bind(fd_, reinterpret_cast<sockaddr*>(&dir), sizeof(dir)) != 0 || listen(fd_, 8) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~GestorMudo() {
    if (fd_ >= 0) close(fd_);
    unlink(ruta_.c_str());
    rmdir(carpeta_.c_str());
  }
  bool Listo() const { return fd_ >= 0; }
  std::string Direccion() const {
    char maquina[256] = {};
    gethostname(maquina, sizeof(maquina) - 1);
    return "unix/" + std::string(maquina) + ":" + ruta_;
  }

 private:
  std::string carpeta_, ruta_;
  int fd_ = -1;
};

TEST_F(Programa, AnXSessionManagerThatNeverAnswersHoldsNeitherStartUpNorSigterm) {
  GestorMudo mudo;
  ASSERT_TRUE(mudo.Listo());
  Preparar({"autoterminar.dat"});
  Arrancar(false, {"SESSION_MANAGER=" + mudo.Direccion()});  // no D-Bus: X session management at once
  ASSERT_TRUE(Registrado("[TAplicacion::OnInit] return true")) << Log();
  ASSERT_TRUE(Registrado("[XSMP] el gestor de sesion X no contesta")) << Log();
  ASSERT_TRUE(Registrado("fin CT_ULTIMA")) << Log();
  kill(tarvik->Pid(), SIGTERM);
  int estado = 0;
  ASSERT_TRUE(Termina()) << Log();
  tarvik->Terminado(&estado);
  EXPECT_TRUE(WIFEXITED(estado)) << ComoAcabo(estado);
  const std::string log = Log();
  EXPECT_EQ(log.find("[XSMP] el gestor de sesion X no contesta"), log.rfind("[XSMP] el gestor de sesion X no contesta"));
}

// A SIGTERM is a forced quit: with the automatic clock-out the employee is clocked out (and, as
// on every quit of that path, stays remembered); without it and without "Remember employee(s)"
// the employee is signed out and forgotten.
struct CasoSenal {
  const char* nombre;
  Lista preferencias;
  bool ficha_la_salida;
  bool olvidado;
};

void PrintTo(const CasoSenal& c, std::ostream* os) { *os << c.nombre; }

class ProgramaSenal : public Programa, public testing::WithParamInterface<CasoSenal> {};

TEST_P(ProgramaSenal, SigtermWhileWorkingQuitsOnceAsTheQuitWouldBeforeTheEnd) {
  Sustituto logind(sistema, "logind");
  ASSERT_TRUE(logind.Listo());
  Lista preferencias = GetParam().preferencias;
  preferencias.push_back("autosuspender.dat");
  Preparar(preferencias);
  Arrancar();
  AlTrabajo(logind);
  const long long senal = MonotonoMs();
  kill(tarvik->Pid(), SIGTERM);
  kill(tarvik->Pid(), SIGTERM);
  int estado = 0;
  ASSERT_TRUE(Termina()) << Log();
  tarvik->Terminado(&estado);
  EXPECT_TRUE(WIFEXITED(estado)) << ComoAcabo(estado);
  if (GetParam().ficha_la_salida)
    UnaSalidaForzada(senal);
  else
    EXPECT_EQ(Fichajes("f"), 0u) << Log();
  EXPECT_EQ(Logouts() >= 1, GetParam().olvidado);
  EXPECT_EQ(LoginsGuardados().Guardado(0), !GetParam().olvidado);
  const std::string log = Log();
  EXPECT_EQ(log.find("fin de sesion (SIGTERM)"), log.rfind("fin de sesion (SIGTERM)")) << "one quit";
}

INSTANTIATE_TEST_SUITE_P(Casos, ProgramaSenal,
                         testing::Values(CasoSenal{"FichaLaSalida", {"autoterminar.dat"}, true, false},
                                         CasoSenal{"OlvidaAlEmpleado", {"no_recordar_empleado.dat"}, false, true}),
                         [](const testing::TestParamInfo<CasoSenal>& i) { return std::string(i.param.nombre); });

// An end of the session while a modal box waits for a click, here the network error of a
// sign-in that reached neither address: nobody is signed in, so nothing is clocked out, and the
// program ends at once instead of behind the box. A second end right after it changes nothing.
struct CasoFinConCaja {
  const char* nombre;
  void (*fin)(Sustituto& logind, Sustituto& gestor, pid_t tarvik);
};

void PrintTo(const CasoFinConCaja& c, std::ostream* os) { *os << c.nombre; }

class ProgramaFinConCaja : public Programa, public testing::WithParamInterface<CasoFinConCaja> {};

TEST_P(ProgramaFinConCaja, EndsAtOnceWithoutAClockOutBehindAnOpenBoxBeforeAnybodySignedIn) {
  Sustituto logind(sistema, "logind");
  Sustituto gestor(sesion, "gnome");
  ASSERT_TRUE(logind.Listo() && gestor.Listo());
  servicio->Fallar("login", "cerrar");
  Preparar({"autoterminar.dat", "autosuspender.dat"});
  Arrancar();
  ASSERT_TRUE(BombearHasta([&] { return gestor.Momento("RegisterClient") > 0; }, 60000)) << Log();
  ASSERT_TRUE(Registrado("mostramos error de red")) << Log();
  GetParam().fin(logind, gestor, tarvik->Pid());
  kill(tarvik->Pid(), SIGTERM);
  int estado = 0;
  ASSERT_TRUE(Termina()) << "left waiting behind the box\n" << Log();
  tarvik->Terminado(&estado);
  EXPECT_TRUE(WIFEXITED(estado)) << ComoAcabo(estado);
  EXPECT_EQ(Fichajes("f"), 0u);
  const std::string log = Log();
  EXPECT_NE(log.find("[TAplicacion] OnEndSession2"), std::string::npos);
  EXPECT_EQ(log.find("[TAplicacion] OnEndSession2"), log.rfind("[TAplicacion] OnEndSession2")) << "one quit";
}

INSTANTIATE_TEST_SUITE_P(
    Fuentes, ProgramaFinConCaja,
    testing::Values(CasoFinConCaja{"Sigterm", [](Sustituto&, Sustituto&, pid_t p) { kill(p, SIGTERM); }},
                    CasoFinConCaja{"Apagado", [](Sustituto& l, Sustituto&, pid_t) { l.Emitir("PrepareForShutdown", true); }},
                    CasoFinConCaja{"FinSesionGnome", [](Sustituto&, Sustituto& g, pid_t) { g.Emitir("EndSession"); }}),
    [](const testing::TestParamInfo<CasoFinConCaja>& i) { return std::string(i.param.nombre); });

TEST_F(Programa, WithoutAnyDesktopServiceItStillWorksAndSaysWhatIsMissing) {
  Preparar({"autoterminar.dat", "autoreanudarpantalla.dat"});
  Arrancar(false);  // the test environment points every bus at nothing
  for (const char* linea : {"[logind] no hay bus del sistema", "[Sesion] no hay bus de sesion",
                            "[XSMP] no hay gestor de sesion X", "[Pantalla] el servidor X no tiene DPMS"})
    EXPECT_TRUE(Registrado(linea)) << linea;
  // Signed in, and the last-entry reply of the sign-in read (a later one would undo the clock-in).
  ASSERT_TRUE(Registrado("fin CT_ULTIMA")) << Log();
  // The X server's screen saver still works: screen off and on clocks her in.
  for (const char* orden : {"activate", "reset"}) {
    ProcesoHijo xset({"xset", "s", orden}, {});
    ASSERT_TRUE(BombearHasta([&] { return xset.Terminado(); }));
  }
  ASSERT_TRUE(Registrado("fin CT_EMPEZAR")) << Log();
  const long long senal = MonotonoMs();
  kill(tarvik->Pid(), SIGTERM);
  ASSERT_TRUE(Termina()) << Log();
  EXPECT_EQ(Fichajes("t"), 1u);
  UnaSalidaForzada(senal);
}

// libcurl is loaded at the first request: where it cannot be, the program still starts, and a
// sign-in fails as a transfer that cannot start does, with the network error and the saved
// login kept.
TEST_F(Programa, WithoutLibcurlTheSignInFailsAsANetworkErrorAndKeepsTheSavedLogin) {
  Preparar({});
  const wxString bibliotecas = carpeta + "bibliotecas/";
  ASSERT_TRUE(wxMkdir(bibliotecas));
  EscribirFichero(bibliotecas + TARVIK_SONAME_CURL, "not a library\n");
  Arrancar(false, {"LD_LIBRARY_PATH=" + std::string(bibliotecas.utf8_str())});
  EXPECT_TRUE(Registrado(std::string("ERROR: no se pudo cargar libcurl (") + TARVIK_SONAME_CURL + ")")) << Log();
  ASSERT_TRUE(Registrado("mostramos error de red")) << Log();
  EXPECT_TRUE(Registrado("ERROR: No se puede iniciar cURL"));
  EXPECT_TRUE(servicio->Peticiones().empty());
  EXPECT_TRUE(LoginsGuardados().Guardado(0));
  EXPECT_FALSE(tarvik->Terminado()) << "still running";
}

}  // namespace
