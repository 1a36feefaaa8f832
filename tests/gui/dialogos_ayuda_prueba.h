// What the window tests of the hours-balance, device-identity, About and support dialogs share:
// Escape and the other keys as the toolkit delivers them, the menu commands, whether a dialog's
// controls have the room their texts need, and the boxes that hand the keyboard back.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "comun/cabe_ventana.h"
#include "comun/foco.h"
#include "tarvik_prueba.h"

/// A key pressed while `foco` has the focus: it reaches the dialog as a char hook that climbs
/// from the focused control.
inline void PulsarTecla(wxWindow* foco, int tecla) {
  wxKeyEvent e(wxEVT_CHAR_HOOK);
  e.m_keyCode = tecla;
  e.SetEventObject(foco);
  foco->ProcessWindowEvent(e);
}
inline void PulsarEscape(wxWindow* foco) { PulsarTecla(foco, WXK_ESCAPE); }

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

/// A box with this text answered with OK; its closing hands the keyboard to the window it was
/// shown over, as GTK does.
class CajaQueDevuelveElTeclado : public wxExpectModalBase<wxMessageDialog, CajaQueDevuelveElTeclado> {
 public:
  explicit CajaQueDevuelveElTeclado(const wxString& texto) : texto(texto) {}
  mutable wxWindow* padre = nullptr;

 protected:
  int OnInvoked(wxMessageDialog* d) const override {
    EXPECT_EQ(d->GetMessage(), texto);
    padre = d->GetParent();
    TecladoAlPadreDe(d);
    return wxID_OK;
  }

 private:
  wxString texto;
};
