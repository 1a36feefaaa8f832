// Escape closes a dialog the way its close box does: the dialog's own close handler decides
// what closing means (hide it, end it with Cancel). And the dialogs' keyboard focus: on their
// first control when shown, and back with them after a box.
#pragma once
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/toplevel.h>

#include "platform/foco_teclado.h"

inline void EscapeCierra(wxDialog* dialogo, wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
    dialogo->Close();
    return;
  }
  event.Skip();
}

/// Gives the focus to `control` unless it is already inside that control (a date picker
/// holds its own text field).
inline void EnfocarPrimerControl(wxWindow* control) {
  if (!FocoDelTecladoEn(control)) control->SetFocus();
}

/// After a box opened from a dialog has closed, the keyboard is back with the window the box was
/// given as parent (the main window, for a box a reply opens), and Escape would not reach the
/// dialog: the dialog, still shown, takes the keyboard back on its first control, `control`.
inline void RecuperarFoco(wxWindow* control) {
  wxWindow* dialogo = wxGetTopLevelParent(control);
  if (!dialogo || !dialogo->IsShown()) return;
  dialogo->Raise();
  EnfocarPrimerControl(control);
}
