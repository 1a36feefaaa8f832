// Desktop notifications and the notification sound for real: a stand-in notification service
// on a private session bus, the toolkit's own pop-up where none answers, and a PulseAudio
// server with a null sink started by the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/toplevel.h>

#include "comun/buses_prueba.h"
#include "comun/entorno.h"
#include "comun/espera.h"
#include "platform/notificador.h"
#include "platform/sonido.h"

namespace {

const wxString kSonido = wxString(TARVIK_BIN) + "/sonidos/notificacion.wav";

TEST(Notificador, TheNotificationServiceGetsTheTitleAndTheText) {
  BusPrivado sesion(false);
  Sustituto servicio(sesion, "notificaciones");
  ASSERT_TRUE(servicio.Listo());
  setenv("DBUS_SESSION_BUS_ADDRESS", sesion.Direccion().c_str(), 1);
  const size_t ventanas = wxTopLevelWindows.size();
  CrearNotificadorSistema()->Notificar(nullptr, "Tarvik", wxString::FromUTF8("NO TRABAJANDO ñ"), 5);
  ASSERT_TRUE(BombearHasta([&] { return !servicio.Eventos().empty(); }));
  EXPECT_EQ(servicio.Eventos().back(), "Notify Tarvik|NO TRABAJANDO ñ");
  EXPECT_EQ(wxTopLevelWindows.size(), ventanas) << "no pop-up of our own while the service answers";
}

TEST(Notificador, WithoutANotificationServiceTheToolkitsOwnPopUpShows) {
  BusPrivado sesion(false);
  setenv("DBUS_SESSION_BUS_ADDRESS", sesion.Direccion().c_str(), 1);
  const size_t ventanas = wxTopLevelWindows.size();
  CrearNotificadorSistema()->Notificar(nullptr, "Tarvik", "TRABAJANDO", 1);
  ASSERT_TRUE(BombearHasta([&] { return wxTopLevelWindows.size() == ventanas + 1; }));
  // It goes away by itself once its time is up.
  EXPECT_TRUE(BombearHasta([&] {
    wxTheApp->ProcessIdle();
    return wxTopLevelWindows.size() == ventanas;
  }));
}

// A service that takes the call and never answers: the caller (the GUI thread) goes on at once,
// and once the service's time is up the toolkit's own pop-up shows the notification.
TEST(Notificador, AServiceThatNeverAnswersHoldsNobodyAndTheOwnPopUpShowsInstead) {
  BusPrivado sesion(false);
  Sustituto servicio(sesion, "notificaciones", true);
  ASSERT_TRUE(servicio.Listo());
  setenv("DBUS_SESSION_BUS_ADDRESS", sesion.Direccion().c_str(), 1);
  const size_t ventanas = wxTopLevelWindows.size();
  const long long antes = MonotonoMs();
  CrearNotificadorSistema()->Notificar(nullptr, "Tarvik", "TRABAJANDO", 1);
  EXPECT_LT(MonotonoMs() - antes, 2000) << "the caller waited for the service";
  ASSERT_TRUE(BombearHasta([&] { return servicio.Momento("Notify (sin respuesta)") > 0; }, 30000));
  EXPECT_EQ(wxTopLevelWindows.size(), ventanas) << "no pop-up of our own while the service may still answer";
  EXPECT_TRUE(BombearHasta([&] { return wxTopLevelWindows.size() == ventanas + 1; }, 30000));
  EXPECT_TRUE(BombearHasta([&] {
    wxTheApp->ProcessIdle();
    return wxTopLevelWindows.size() == ventanas;
  }));
}

// A PulseAudio server of the test's own, whose only sink discards what it plays.
class ServidorSonido {
 public:
  ServidorSonido() {
    const char* tmp = getenv("TMPDIR");
    carpeta = std::string(tmp && *tmp ? tmp : "/tmp") + "/pulse-XXXXXX";
    if (!mkdtemp(&carpeta[0])) return;
    chmod(carpeta.c_str(), 0700);
    const std::string enchufe = carpeta + "/pulse/native";
    entorno = {"XDG_RUNTIME_DIR=" + carpeta, "PULSE_SERVER=unix:" + enchufe};
    servidor = std::make_unique<ProcesoHijo>(
        std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                                 "--use-pid-file=no", "--load=module-null-sink sink_name=ci_sink",
                                 "--load=module-native-protocol-unix"},
        entorno, carpeta + "/servidor.salida");
    listo = BombearHasta([&] { return access(enchufe.c_str(), F_OK) == 0 || servidor->Terminado(); }, kArranqueMs) &&
            !servidor->Terminado();
    if (!listo) return;
    ProcesoHijo defecto({"pactl", "set-default-sink", "ci_sink"}, entorno);
    BombearHasta([&] { return defecto.Terminado(); }, kArranqueMs);
    suscripcion = std::make_unique<ProcesoHijo>(std::vector<std::string>{"pactl", "subscribe"}, entorno,
                                                carpeta + "/eventos");
    listo = EsperarSuscripcion();
    if (!listo) return;
    for (const std::string& e : entorno) setenv(e.substr(0, e.find('=')).c_str(), e.substr(e.find('=') + 1).c_str(), 1);
  }
  ~ServidorSonido() {
    suscripcion.reset();
    servidor.reset();
    BorrarCarpeta(carpeta);
  }
  std::string Eventos() const { return LeerFichero(carpeta + "/eventos"); }
  bool listo = false;

 private:
  std::string carpeta;
  std::vector<std::string> entorno;
  std::unique_ptr<ProcesoHijo> servidor, suscripcion;

  // pactl says nothing once it has subscribed: a sample is uploaded, again (at most 20 times a
  // second) while the last upload went unseen, until its event shows the subscription live.
  bool EsperarSuscripcion() const {
    std::unique_ptr<ProcesoHijo> sonda;
    long long otra_sonda = 0;
    const bool oida = BombearHasta([&] {
      if (Eventos().find("Event '") != std::string::npos || suscripcion->Terminado()) return true;
      if ((!sonda || sonda->Terminado()) && MonotonoMs() >= otra_sonda) {
        sonda = std::make_unique<ProcesoHijo>(
            std::vector<std::string>{"pactl", "upload-sample", std::string(kSonido.utf8_str()), "sonda"}, entorno);
        otra_sonda = MonotonoMs() + 50;
      }
      return false;
    }, kArranqueMs);
    if (sonda) BombearHasta([&] { return sonda->Terminado(); }, kArranqueMs);  // cut short, pactl aborts
    return oida && !suscripcion->Terminado();
  }
};

TEST(Sonido, PlaysThroughTheSoundServerWithoutWaiting) {
  ServidorSonido servidor;
  ASSERT_TRUE(servidor.listo);
  EXPECT_TRUE(ReproducirSonido(kSonido));
  EXPECT_TRUE(BombearHasta([&] { return servidor.Eventos().find("'new' on sink-input") != std::string::npos; }))
      << servidor.Eventos();
}

TEST(Sonido, NoFileOrNoSoundServerPlaysNothingAndSaysSo) {
  setenv("PULSE_SERVER", "unix:/nonexistent/pulse/native", 1);
  EXPECT_FALSE(ReproducirSonido(wxString(TARVIK_BIN) + "/sonidos/no_existe.wav"));
  EXPECT_FALSE(ReproducirSonido(kSonido));
}

}  // namespace
