#include "platform/foco_teclado.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/window.h>

bool FocoDelTecladoEn(const wxWindow* control) {
  wxWindow* ventana = control ? wxGetTopLevelParent(const_cast<wxWindow*>(control)) : nullptr;
  if (!ventana || !GTK_IS_WINDOW(ventana->GetHandle())) return false;
  // The window's own focus widget: set even while another program's window has the keyboard.
  GtkWidget* foco = gtk_window_get_focus(GTK_WINDOW(ventana->GetHandle()));
  GtkWidget* propio = control->GetHandle();
  return foco && propio && (foco == propio || gtk_widget_is_ancestor(foco, propio));
}
