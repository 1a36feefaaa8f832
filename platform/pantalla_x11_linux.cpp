/*
 * Reports the X screen saver's on and off events and the polled monitor power state to the
 * CombinadorPantalla, on an Xlib connection opened only for this. The socket wakes Leer, which
 * pulls pending events into Xlib's queue, while Sondear takes a reading on a timer. Both then
 * drain the queue through AtenderEncolados, because a round trip can read in events that the
 * socket will no longer signal.
 */
#include "platform/pantalla_x11.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
#include <X11/extensions/scrnsaver.h>
#include <glib-unix.h>

#include "app/log.h"

// For example, DPMS enabled at standby gives true; DPMS disabled gives false at any level.
bool DpmsApagada(bool dpms_activado, uint16_t nivel) { return dpms_activado && nivel != DPMSModeOn; }

namespace {

bool LeerDpms(Display* pantalla, bool* apagada) {
  CARD16 nivel = DPMSModeOn;
  BOOL activado = False;
  // A failed query reports nothing, so the combiner keeps its previous state.
  if (!DPMSInfo(pantalla, &nivel, &activado)) return false;
  *apagada = DpmsApagada(activado, nivel);
  return true;
}

}  // namespace

FuentePantallaX::FuentePantallaX(CombinadorPantalla& c, Sondeo s, unsigned periodo_ms)
    : combinador(c), sondeo(std::move(s)) {
  pantalla = XOpenDisplay(nullptr);
  if (!pantalla) {
    manda_printf("[Pantalla] no hay servidor X: sin avisos del salvapantallas X ni de DPMS\n");
    return;
  }
  int error_base = 0;
  if (XScreenSaverQueryExtension(pantalla, &base_eventos, &error_base)) {
    XScreenSaverSelectInput(pantalla, DefaultRootWindow(pantalla), ScreenSaverNotifyMask);
    XFlush(pantalla);
    vigilancia = g_unix_fd_add(ConnectionNumber(pantalla), G_IO_IN, &FuentePantallaX::Leer, this);
  } else {
    manda_printf("[Pantalla] el servidor X no tiene MIT-SCREEN-SAVER\n");
  }
  int ev = 0, er = 0;
  // A supplied reading replaces DPMS; the extension and its capability are checked only when none
  // is given.
  if (!sondeo && DPMSQueryExtension(pantalla, &ev, &er) && DPMSCapable(pantalla)) sondeo = &LeerDpms;
  if (sondeo) {
    sondeo_activo = g_timeout_add(periodo_ms, &FuentePantallaX::Sondear, this);
  } else {
    manda_printf("[Pantalla] el servidor X no tiene DPMS\n");
  }
  if (!vigilancia && !sondeo_activo) {
    // With neither feature the connection serves nothing and is closed, and both getters then
    // report false.
    XCloseDisplay(pantalla);
    pantalla = nullptr;
    return;
  }
  // The monitor's state counts from the start: a lock is then no longer taken for it.
  if (sondeo_activo) Sondear(this);
  // The extension queries above are round trips too.
  AtenderEncolados();
}

FuentePantallaX::~FuentePantallaX() {
  if (vigilancia) g_source_remove(vigilancia);
  if (sondeo_activo) g_source_remove(sondeo_activo);
  if (pantalla) XCloseDisplay(pantalla);
}

gboolean FuentePantallaX::Leer(gint, GIOCondition, gpointer yo) {
  auto* f = static_cast<FuentePantallaX*>(yo);
  // Reads what the socket holds into the queue, then handles the queue.
  XEventsQueued(f->pantalla, QueuedAfterReading);
  f->AtenderEncolados();
  return G_SOURCE_CONTINUE;
}

void FuentePantallaX::AtenderEncolados() {
  if (!vigilancia) return;
  while (XEventsQueued(pantalla, QueuedAlready) > 0) {
    XEvent evento;
    XNextEvent(pantalla, &evento);
    // Only screen saver notifications count: other events in the queue are discarded, and states
    // other than on and off are ignored.
    if (evento.type != base_eventos + ScreenSaverNotify) continue;
    const int estado = reinterpret_cast<XScreenSaverNotifyEvent*>(&evento)->state;
    if (estado == ScreenSaverOn)
      combinador.Estado(CombinadorPantalla::salvapantallas_x, true);
    else if (estado == ScreenSaverOff)
      combinador.Estado(CombinadorPantalla::salvapantallas_x, false);
  }
}

gboolean FuentePantallaX::Sondear(gpointer yo) {
  auto* f = static_cast<FuentePantallaX*>(yo);
  bool apagada = false;
  if (f->sondeo(f->pantalla, &apagada)) f->combinador.Estado(CombinadorPantalla::dpms_x, apagada);
  // The round trip may have read events into the queue: the socket no longer wakes us for them.
  f->AtenderEncolados();
  return G_SOURCE_CONTINUE;
}
