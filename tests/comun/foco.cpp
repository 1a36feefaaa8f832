/*
 * Asks the X server and the toolkit whether keys reach the program's window, and waits for events
 * that come back from keys sent through X.
 */
#include "comun/foco.h"

#include <chrono>
#include <gdk/gdkx.h>
#include <wx/app.h>

#include "comun/espera.h"

bool TecladoEn(wxWindow* ventana) {
  wxWindow* propia = ventana ? wxGetTopLevelParent(ventana) : nullptr;
  GdkWindow* x = propia ? gtk_widget_get_window(propia->GetHandle()) : nullptr;
  // A missing window or a non-X11 backend counts as not focused.
  if (!x || !GDK_IS_X11_WINDOW(x)) return false;
  Window foco = 0;
  int al_cerrar = 0;
  XGetInputFocus(GDK_WINDOW_XDISPLAY(x), &foco, &al_cerrar);
  return foco == GDK_WINDOW_XID(x);
}

bool EsperarTeclas(const std::function<bool()>& hecho) {
  const auto limite = std::chrono::steady_clock::now() + Holgura(std::chrono::seconds(20));
  while (!hecho() && std::chrono::steady_clock::now() < limite) wxTheApp->Yield(true);
  return hecho();
}
