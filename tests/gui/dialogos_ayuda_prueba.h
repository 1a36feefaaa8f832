// What the window tests of the hours-balance, device-identity, About and support dialogs share:
// the Escape key as the toolkit delivers it, the menu commands, and whether a dialog's
// controls have the room their texts need.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/statbox.h>

#include "tarvik_prueba.h"

/// Escape pressed while `foco` has the focus: the key reaches the dialog as a char hook that
/// climbs from the focused control.
inline void PulsarEscape(wxWindow* foco) {
  wxKeyEvent e(wxEVT_CHAR_HOOK);
  e.m_keyCode = WXK_ESCAPE;
  e.SetEventObject(foco);
  foco->ProcessWindowEvent(e);
}

/// Presses a button as a click does (for the expectations of modal dialogs).
inline void PulsarBoton(wxButton* b) {
  wxCommandEvent e(wxEVT_BUTTON, b->GetId());
  e.SetEventObject(b);
  b->ProcessWindowEvent(e);
}

/// Chooses the menu item with this (untranslated) label, as a click on it does.
inline void ElegirMenu(TTarvik* v, const char* etiqueta) {
  wxMenuBar* barra = v->GetMenuBar();
  int id = wxNOT_FOUND;
  for (size_t m = 0; id == wxNOT_FOUND && m < barra->GetMenuCount(); ++m)
    id = barra->FindMenuItem(barra->GetMenuLabelText(m), wxGetTranslation(etiqueta));
  ASSERT_NE(id, wxNOT_FOUND) << etiqueta;
  barra->FindItem(id)->GetMenu()->SendEvent(id);
}

/// The focus is on `control` or inside it (a date picker holds a text field of its own).
inline bool FocoEn(wxWindow* control) {
  for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
    if (w == control) return true;
  return false;
}

/// Every control of the dialog (and of its static boxes) is at least as large as its best size
/// and lies inside its parent's client area: no text is cut and nothing is off the edge.
inline void ComprobarQueCabe(wxWindow* padre, const std::string& donde) {
  const wxRect area(wxPoint(0, 0), padre->GetClientSize());
  for (wxWindow* w : padre->GetChildren()) {
    if (!w->IsShown() || w->IsTopLevel()) continue;
    const wxSize mejor = w->GetBestSize(), real = w->GetSize();
    const std::string nombre = donde + " / " + wxString(w->GetClassInfo()->GetClassName()).utf8_string() + " \"" +
                               w->GetLabel().utf8_string() + "\"";
    EXPECT_GE(real.x, mejor.x) << nombre;
    EXPECT_GE(real.y, mejor.y) << nombre;
    EXPECT_TRUE(area.Contains(w->GetRect())) << nombre << " at " << w->GetRect().x << "," << w->GetRect().y << " "
                                             << real.x << "x" << real.y << " in " << area.width << "x"
                                             << area.height;
    if (dynamic_cast<wxStaticBox*>(w)) ComprobarQueCabe(w, donde);
  }
}
