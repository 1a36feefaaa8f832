#include "platform/zona_consejo.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace {

using Zona = std::function<wxRect(const wxPoint&)>;

// Asked by GTK before it shows the tooltip and again at each move of the pointer while it shows:
// the area set here is what it checks the next move against. The text stays the one the window set.
gboolean PreguntarZona(GtkWidget*, gint x, gint y, gboolean con_teclado, GtkTooltip* consejo, gpointer datos) {
  if (con_teclado) return FALSE;
  const wxRect r = (*static_cast<const Zona*>(datos))(wxPoint(x, y));
  if (!r.IsEmpty()) {
    const GdkRectangle area{r.x, r.y, r.width, r.height};
    gtk_tooltip_set_tip_area(consejo, &area);
  }
  return FALSE;
}

void SoltarZona(gpointer datos, GClosure*) { delete static_cast<Zona*>(datos); }

}  // namespace

void LimitarConsejo(wxWindow* ventana, std::function<wxRect(const wxPoint&)> zona) {
  // The widget the window's tooltip is set on, whose coordinates are its client area's.
  g_signal_connect_data(ventana->GetConnectWidget(), "query-tooltip", G_CALLBACK(PreguntarZona),
                        new Zona(std::move(zona)), SoltarZona, GConnectFlags(0));
}
