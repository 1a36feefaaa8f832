#include "platform/pantalla_x11.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
#include <X11/extensions/scrnsaver.h>
#include <glib-unix.h>

#include "app/log.h"

bool DpmsApagada(bool dpms_activado, uint16_t nivel) { return dpms_activado && nivel != DPMSModeOn; }

FuentePantallaX::FuentePantallaX(CombinadorPantalla& c) : combinador(c) {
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
  if (DPMSQueryExtension(pantalla, &ev, &er) && DPMSCapable(pantalla)) {
    sondeo = g_timeout_add(kPeriodoDpmsMs, &FuentePantallaX::SondearDpms, this);
  } else {
    manda_printf("[Pantalla] el servidor X no tiene DPMS\n");
  }
  if (!vigilancia && !sondeo) {
    XCloseDisplay(pantalla);
    pantalla = nullptr;
  }
}

FuentePantallaX::~FuentePantallaX() {
  if (vigilancia) g_source_remove(vigilancia);
  if (sondeo) g_source_remove(sondeo);
  if (pantalla) XCloseDisplay(pantalla);
}

gboolean FuentePantallaX::Leer(gint, GIOCondition, gpointer yo) {
  auto* f = static_cast<FuentePantallaX*>(yo);
  while (XPending(f->pantalla)) {
    XEvent evento;
    XNextEvent(f->pantalla, &evento);
    if (evento.type != f->base_eventos + ScreenSaverNotify) continue;
    const int estado = reinterpret_cast<XScreenSaverNotifyEvent*>(&evento)->state;
    if (estado == ScreenSaverOn)
      f->combinador.Estado(CombinadorPantalla::salvapantallas_x, true);
    else if (estado == ScreenSaverOff)
      f->combinador.Estado(CombinadorPantalla::salvapantallas_x, false);
  }
  return G_SOURCE_CONTINUE;
}

gboolean FuentePantallaX::SondearDpms(gpointer yo) {
  auto* f = static_cast<FuentePantallaX*>(yo);
  CARD16 nivel = DPMSModeOn;
  BOOL activado = False;
  if (DPMSInfo(f->pantalla, &nivel, &activado))
    f->combinador.Estado(CombinadorPantalla::dpms_x, DpmsApagada(activado, nivel));
  return G_SOURCE_CONTINUE;
}
