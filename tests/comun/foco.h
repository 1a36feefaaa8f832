// Where the keyboard focus is, as the program set it, and where the X server sends the keys.
#pragma once
#include <functional>
#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/window.h>

/// The focus is on `control` or inside it (a date picker holds a text field of its own, a grid's
/// focus is on its cell window). Asked of the control's own top-level window: when several test
/// programs share one X server without a window manager, another one's window may hold the X
/// focus, and the toolkit's current focus then names no window of this program. Not asked of
/// wxWidgets, which still names a control that GTK took the focus from when it was disabled.
inline bool FocoEn(wxWindow* control) {
  wxWindow* ventana = wxGetTopLevelParent(control);
  if (!ventana || !GTK_IS_WINDOW(ventana->GetHandle())) return false;
  GtkWidget* foco = gtk_window_get_focus(GTK_WINDOW(ventana->GetHandle()));
  GtkWidget* propio = control->GetHandle();
  return foco && propio && (foco == propio || gtk_widget_is_ancestor(foco, propio));
}

/// What closing a box does to the keyboard: GTK hands it to the window the box was shown over (its
/// parent's). For the boxes of the testing hook, which are never shown.
inline void TecladoAlPadreDe(wxWindow* caja) {
  if (wxWindow* padre = caja->GetParent()) wxGetTopLevelParent(padre)->Raise();
}

/// The X server sends the keys to `ventana`'s top-level window now. Asked of the server itself,
/// right after the program moved the keyboard: the toolkit hears of it only later.
bool TecladoEn(wxWindow* ventana);

/// Runs the toolkit's events until `hecho` holds; false when it still does not after a while, which
/// only decides when to give up. For keys sent through the X server, which come back as events.
bool EsperarTeclas(const std::function<bool()>& hecho);
