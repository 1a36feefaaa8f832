#include "platform/cajas_modales.h"

#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include "app/log.h"

void CerrarCajasModales() {
  // The toolkit's own dialogs run its modal loop.
  for (wxWindow* w : wxTopLevelWindows) {
    auto* d = dynamic_cast<wxDialog*>(w);  // wxDynamicCast's static downcast is undefined for a frame
    if (d && d->IsModal() && !GTK_IS_DIALOG(d->GetHandle())) {
      manda_printf("[Cajas] cerramos la caja modal \"%s\"\n", static_cast<const char*>(d->GetTitle().utf8_str()));
      d->EndModal(wxID_CANCEL);
    }
  }
  // The native boxes (messages, file choosers) run a loop of GTK's, which ends on a response.
  // Held while answered: a response may destroy a box.
  GList* ventanas = gtk_window_list_toplevels();
  for (GList* l = ventanas; l; l = l->next) g_object_ref(l->data);
  for (GList* l = ventanas; l; l = l->next) {
    GtkWindow* v = GTK_WINDOW(l->data);
    if (GTK_IS_DIALOG(v) && gtk_window_get_modal(v) && gtk_widget_get_visible(GTK_WIDGET(v))) {
      manda_printf("[Cajas] cerramos la caja modal nativa \"%s\"\n", gtk_window_get_title(v) ? gtk_window_get_title(v) : "");
      gtk_dialog_response(GTK_DIALOG(v), GTK_RESPONSE_DELETE_EVENT);
    }
  }
  g_list_free_full(ventanas, g_object_unref);
}
