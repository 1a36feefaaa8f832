/*
 * Builds one watch over the desktop's screen sources: the X server, two D-Bus screen savers and
 * Mutter's power state. All of them report to one CombinadorPantalla, which tells the window
 * procedure. The handle returned is the heap VigilanciaPantalla itself, and it lives until
 * DesregistrarAvisoEncendidoMonitor deletes it.
 */
#include "platform/aviso_energia.h"

#include <memory>
#include <wx/window.h>

#include "app/log.h"
#include "platform/bus_dbus.h"
#include "platform/combinador_pantalla.h"
#include "platform/pantalla_x11.h"
#include "platform/potencia_mutter.h"
#include "platform/salvapantallas_dbus.h"

namespace {

// Every screen source of this desktop, feeding one merged state.
struct VigilanciaPantalla {
  // combinador is declared first, so it is built before the sources that are given a reference to
  // it and is destroyed after them.
  VigilanciaPantalla(IProcedimientoVentana* ventana, GDBusConnection* bus)
      : combinador(ventana),
        x(combinador),
        freedesktop(bus, kSalvapantallasFreedesktop, combinador),
        gnome(bus, kSalvapantallasGnome, combinador),
        mutter(bus, combinador) {}
  bool AlgunaFuente() const {
    return x.HaySalvapantallas() || x.HayDpms() || freedesktop.Presente() || gnome.Presente() || mutter.Presente();
  }
  CombinadorPantalla combinador;
  FuentePantallaX x;
  FuenteSalvapantallasDbus freedesktop;
  FuenteSalvapantallasDbus gnome;
  FuentePotenciaMutter mutter;
};

}  // namespace

void* RegistrarAvisoPantalla(IProcedimientoVentana* ventana, GDBusConnection* bus) {
  if (!ventana) return nullptr;
  auto v = std::make_unique<VigilanciaPantalla>(ventana, bus);
  // With no source present, the watch is destroyed here as the unique_ptr goes out of scope, and
  // the caller gets null.
  if (!v->AlgunaFuente()) {
    manda_printf("[Pantalla] ninguna fuente de avisos de pantalla\n");
    return nullptr;
  }
  return v.release();
}

void* RegistrarAvisoEncendidoMonitor(wxWindow* ventana) {
  // A window that is not a procedure gives null, and RegistrarAvisoPantalla then returns null too.
  auto* procedimiento = dynamic_cast<IProcedimientoVentana*>(ventana);
  GDBusConnection* bus = ConectarBus(G_BUS_TYPE_SESSION, "Pantalla");
  void* aviso = RegistrarAvisoPantalla(procedimiento, bus);
  // Each source keeps its own reference.
  if (bus) g_object_unref(bus);
  return aviso;
}

void DesregistrarAvisoEncendidoMonitor(void* aviso) { delete static_cast<VigilanciaPantalla*>(aviso); }
