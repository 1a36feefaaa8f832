// Escape closes a dialog the way its close box does: the dialog's own close handler decides
// what closing means (hide it, end it with Cancel).
#pragma once
#include <wx/dialog.h>
#include <wx/event.h>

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
