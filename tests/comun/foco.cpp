#include "comun/foco.h"

#include <gdk/gdkx.h>

bool TecladoEn(wxWindow* ventana) {
  wxWindow* propia = ventana ? wxGetTopLevelParent(ventana) : nullptr;
  GdkWindow* x = propia ? gtk_widget_get_window(propia->GetHandle()) : nullptr;
  if (!x || !GDK_IS_X11_WINDOW(x)) return false;
  Window foco = 0;
  int al_cerrar = 0;
  XGetInputFocus(GDK_WINDOW_XDISPLAY(x), &foco, &al_cerrar);
  return foco == GDK_WINDOW_XID(x);
}
