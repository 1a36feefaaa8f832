// The screen sources for real: the X screen saver driven with xset under the virtual X server,
// and the desktop screen savers' ActiveChanged from stand-ins on a private session bus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "comun/buses_prueba.h"
#include "comun/procedimiento_grabador.h"
#include "platform/aviso_energia.h"

namespace {

using Lista = std::vector<std::string>;

void Xset(const char* orden) {
  ProcesoHijo xset({"xset", "s", orden}, {});
  BombearHasta([&] { return xset.Terminado(); });
}

TEST(PantallaX, ScreenSaverActivateIsTheScreenOffAndResetTheScreenOnEachOnce) {
  ProcedimientoGrabador ventana;
  void* aviso = RegistrarAvisoPantalla(&ventana, nullptr);
  ASSERT_NE(aviso, nullptr) << "the virtual X server has MIT-SCREEN-SAVER";
  Xset("activate");
  ASSERT_TRUE(BombearHasta([&] { return !ventana.mensajes.empty(); }));
  Xset("activate");
  Xset("reset");
  ASSERT_TRUE(BombearHasta([&] { return ventana.mensajes.size() >= 2; }));
  Xset("reset");
  Bombear(200);
  EXPECT_EQ(ventana.mensajes, (Lista{"screen 0", "screen 1"}));
  DesregistrarAvisoEncendidoMonitor(aviso);
}

TEST(PantallaDbus, OffWhileEitherScreenSaverIsActiveOnWhenBothAreNotOrTheActiveOneIsGone) {
  BusPrivado sesion(false);
  Sustituto gnome(sesion, "salvapantallas_gnome");
  Sustituto kde(sesion, "salvapantallas_freedesktop");
  ASSERT_TRUE(gnome.Listo() && kde.Listo());
  GDBusConnection* bus = sesion.Conectar();
  ProcedimientoGrabador ventana;
  void* aviso = RegistrarAvisoPantalla(&ventana, bus);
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

TEST(PantallaSinFuentes, NoXServerAndNoScreenSaverGiveNoRegistration) {
  BusPrivado sesion(false);
  GDBusConnection* bus = sesion.Conectar();
  const std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  ProcedimientoGrabador ventana;
  void* aviso = RegistrarAvisoPantalla(&ventana, bus);
  void* sin_bus = RegistrarAvisoPantalla(&ventana, nullptr);
  setenv("DISPLAY", display.c_str(), 1);
  g_object_unref(bus);
  EXPECT_EQ(aviso, nullptr);
  EXPECT_EQ(sin_bus, nullptr);
}

}  // namespace
