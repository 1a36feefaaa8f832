// The screen sources for real: the X screen saver driven with xset under the virtual X server,
// and the desktop screen savers' ActiveChanged from stand-ins on a private session bus.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "comun/buses_prueba.h"
#include "comun/entorno.h"
#include "comun/espera.h"
#include "comun/procedimiento_grabador.h"
#include "platform/aviso_energia.h"
#include "platform/pantalla_x11.h"

namespace {

using Lista = std::vector<std::string>;

// An X server of the test's own: the screen saver is the server's, and other tests drive the
// shared one.
class ServidorXPropio {
 public:
  ServidorXPropio() {
    const char* tmp = getenv("TMPDIR");
    salida = std::string(tmp && *tmp ? tmp : "/tmp") + "/xvfb-" + std::to_string(getpid()) + ".salida";
    xvfb = std::make_unique<ProcesoHijo>(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-nolisten", "tcp"},
                                         std::vector<std::string>{}, salida);
    BombearHasta([&] {
      const std::string s = LeerFichero(salida);
      for (size_t i = 0, fin; (fin = s.find('\n', i)) != std::string::npos; i = fin + 1) {
        const std::string linea = s.substr(i, fin - i);
        if (!linea.empty() && linea.find_first_not_of("0123456789") == std::string::npos) pantalla = ":" + linea;
      }
      return !pantalla.empty() || xvfb->Terminado();
    }, kArranqueMs);
    anterior = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    if (!pantalla.empty()) setenv("DISPLAY", pantalla.c_str(), 1);
  }
  ~ServidorXPropio() {
    setenv("DISPLAY", anterior.c_str(), 1);
    xvfb.reset();
    unlink(salida.c_str());
  }
  bool Listo() const { return !pantalla.empty(); }
  /// xset on this server; `bombear`: the main loop runs meanwhile.
  void Xset(const char* orden, bool bombear = true) const {
    ProcesoHijo xset({"xset", "s", orden}, {"DISPLAY=" + pantalla});
    if (bombear) {
      BombearHasta([&] { return xset.Terminado(); });
      return;
    }
    while (!xset.Terminado()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

 private:
  std::string salida, pantalla, anterior;
  std::unique_ptr<ProcesoHijo> xvfb;
};

// No X display while the sources are set up: the desktop screen savers' tests hear only their
// stand-ins, not the shared X server that other tests switch off and on.
class SinServidorX {
 public:
  SinServidorX() : anterior(getenv("DISPLAY") ? getenv("DISPLAY") : "") { unsetenv("DISPLAY"); }
  ~SinServidorX() { setenv("DISPLAY", anterior.c_str(), 1); }

 private:
  std::string anterior;
};

TEST(PantallaX, ScreenSaverActivateIsTheScreenOffAndResetTheScreenOnEachOnce) {
  ServidorXPropio x;
  ASSERT_TRUE(x.Listo());
  ProcedimientoGrabador ventana;
  void* aviso = RegistrarAvisoPantalla(&ventana, nullptr);
  ASSERT_NE(aviso, nullptr) << "the virtual X server has MIT-SCREEN-SAVER";
  x.Xset("activate");
  ASSERT_TRUE(BombearHasta([&] { return !ventana.mensajes.empty(); }));
  x.Xset("activate");
  x.Xset("reset");
  ASSERT_TRUE(BombearHasta([&] { return ventana.mensajes.size() >= 2; }));
  x.Xset("reset");
  Bombear(200);
  EXPECT_EQ(ventana.mensajes, (Lista{"screen 0", "screen 1"}));
  DesregistrarAvisoEncendidoMonitor(aviso);
}

// A round trip of the poll reads the screen saver's event from the socket into Xlib's queue;
// the socket then never wakes the source for it.
TEST(PantallaX, AScreenSaverEventReadByThePollsRoundTripIsHandledAtOnce) {
  ServidorXPropio servidor;
  ASSERT_TRUE(servidor.Listo());
  ProcedimientoGrabador ventana;
  CombinadorPantalla combinador(&ventana);
  const char* orden = nullptr;
  FuentePantallaX x(
      combinador,
      [&](Display* pantalla, bool* apagada) {
        if (orden) {
          // Run to its end without the main loop: its event waits in our socket.
          servidor.Xset(orden, false);
          orden = nullptr;
          XSync(pantalla, False);
        }
        *apagada = false;
        return true;
      },
      50);
  ASSERT_TRUE(x.HaySalvapantallas());
  orden = "activate";
  EXPECT_TRUE(BombearHasta([&] { return ventana.mensajes == Lista{"screen 0"}; }, 10000));
  orden = "reset";
  EXPECT_TRUE(BombearHasta([&] { return ventana.mensajes == (Lista{"screen 0", "screen 1"}); }, 10000));
}

TEST(PantallaDbus, OffWhileEitherScreenSaverIsActiveOnWhenBothAreNotOrTheActiveOneIsGone) {
  BusPrivado sesion(false);
  Sustituto gnome(sesion, "salvapantallas_gnome");
  Sustituto kde(sesion, "salvapantallas_freedesktop");
  ASSERT_TRUE(gnome.Listo() && kde.Listo());
  GDBusConnection* bus = sesion.Conectar();
  ProcedimientoGrabador ventana;
  void* aviso = [&] {
    SinServidorX sin_x;
    return RegistrarAvisoPantalla(&ventana, bus);
  }();
  g_object_unref(bus);
  ASSERT_NE(aviso, nullptr);
  struct Paso {
    Sustituto* quien;
    bool activo;
    Lista esperados;
  } pasos[] = {
      {&gnome, true, {"screen 0"}},
      {&kde, true, {"screen 0"}},
      {&gnome, false, {"screen 0"}},
      {&kde, false, {"screen 0", "screen 1"}},
      {&kde, true, {"screen 0", "screen 1", "screen 0"}},
  };
  for (const Paso& p : pasos) {
    p.quien->Emitir("ActiveChanged", p.activo);
    BombearHasta([&] { return ventana.mensajes.size() == p.esperados.size(); }, 1000);
    Bombear(100);
    EXPECT_EQ(ventana.mensajes, p.esperados);
  }
  kde.Parar();  // gone while active: it keeps nothing off
  ASSERT_TRUE(BombearHasta([&] { return ventana.mensajes.size() == 4; }));
  EXPECT_EQ(ventana.mensajes.back(), "screen 1");
  DesregistrarAvisoEncendidoMonitor(aviso);
}

// Super+L locks the session (the screen savers' ActiveChanged(true)); where GNOME reports the
// monitors' power state, only that is the screen going off and on.
TEST(PantallaDbus, WhereMutterReportsTheMonitorsALockIsNotTheScreenOffAndStandsInOnceMutterIsGone) {
  BusPrivado sesion(false);
  Sustituto gnome(sesion, "salvapantallas_gnome");
  Sustituto mutter(sesion, "mutter");
  ASSERT_TRUE(gnome.Listo() && mutter.Listo());
  GDBusConnection* bus = sesion.Conectar();
  ProcedimientoGrabador ventana;
  void* aviso = [&] {
    SinServidorX sin_x;
    return RegistrarAvisoPantalla(&ventana, bus);
  }();
  g_object_unref(bus);
  ASSERT_NE(aviso, nullptr);
  ASSERT_TRUE(BombearHasta([&] { return mutter.Momento("Get PowerSaveMode") > 0; }));
  // The monitors go off and on first, so that Mutter's reading is surely in before the lock: a
  // lock seen before it counts as the screen off until the reading comes.
  struct Paso {
    Sustituto* quien;
    const char* senal;
    bool valor;
    Lista esperados;
  } pasos[] = {
      {&mutter, "PowerSaveMode", true, {"screen 0"}},
      {&mutter, "PowerSaveMode", false, {"screen 0", "screen 1"}},
      {&gnome, "ActiveChanged", true, {"screen 0", "screen 1"}},  // locked, the monitor still on
      {&mutter, "PowerSaveMode", true, {"screen 0", "screen 1", "screen 0"}},
      {&gnome, "ActiveChanged", false, {"screen 0", "screen 1", "screen 0"}},
      {&mutter, "PowerSaveMode", false, {"screen 0", "screen 1", "screen 0", "screen 1"}},
      {&gnome, "ActiveChanged", true, {"screen 0", "screen 1", "screen 0", "screen 1"}},
  };
  for (const Paso& p : pasos) {
    p.quien->Emitir(p.senal, p.valor);
    BombearHasta([&] { return ventana.mensajes.size() == p.esperados.size(); }, 1000);
    Bombear(200);
    EXPECT_EQ(ventana.mensajes, p.esperados) << p.senal << " " << p.valor;
  }
  mutter.Parar();  // nothing better left: the lock stands in for the screen off
  ASSERT_TRUE(BombearHasta([&] { return ventana.mensajes.size() == 5; }));
  EXPECT_EQ(ventana.mensajes.back(), "screen 0");
  DesregistrarAvisoEncendidoMonitor(aviso);
}

TEST(PantallaSinFuentes, NoXServerAndNoScreenSaverGiveNoRegistration) {
  BusPrivado sesion(false);
  GDBusConnection* bus = sesion.Conectar();
  ProcedimientoGrabador ventana;
  void* aviso = nullptr;
  void* sin_bus = nullptr;
  {
    SinServidorX sin_x;
    aviso = RegistrarAvisoPantalla(&ventana, bus);
    sin_bus = RegistrarAvisoPantalla(&ventana, nullptr);
  }
  g_object_unref(bus);
  EXPECT_EQ(aviso, nullptr);
  EXPECT_EQ(sin_bus, nullptr);
}

}  // namespace
