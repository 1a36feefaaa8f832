// Escape closes a dialog the way its close box does: the dialog's own close handler decides
// what closing means (hide it, end it with Cancel), and with a date picker's calendar open it
// closes that calendar only. And the dialogs' keyboard focus: on their first control when shown,
// and back with them after a box.
#pragma once
#include <wx/combo.h>
#include <wx/datectrl.h>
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

/// With the calendar of `picker` open, Escape closes that calendar only. The key's char hook climbs
/// from the calendar through its popup, which does not stop it as a dialog does, to the dialog: it
/// closed itself and left the calendar on screen, and a char hook taken sends the calendar no key.
/// Stopped at the calendar and left untaken, the key goes on to the calendar, which closes on it.
inline void EscapeCierraSuCalendario(wxDatePickerCtrl* picker) {
  for (wxWindow* hijo : picker->GetChildren()) {
    auto* combo = dynamic_cast<wxComboCtrl*>(hijo);
    if (!combo || !combo->GetPopupControl()) continue;
    combo->GetPopupControl()->GetControl()->Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) event.StopPropagation();
      event.Skip();
    });
  }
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
