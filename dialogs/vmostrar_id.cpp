/*
 * Lays out the device-identity dialog and sends its close, button and key events to handlers;
 * Escape is handled here through EscapeCierra, while the others are virtual for subclasses to
 * override.
 */
#include "dialogs/vmostrar_id.h"

#include <wx/font.h>
#include <wx/sizer.h>

#include "dialogs/tecla_escape.h"

VMostrarID::VMostrarID(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
               "dialog") {
  wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);

  // Bold fixed-width font two points above normal; Fit below sizes the dialog to this starting
  // text.
  idLabel = new wxStaticText(this, wxID_ANY, "00:11:22:33:44:55:66");
  idLabel->SetFont(wxFont(wxNORMAL_FONT->GetPointSize() + 2, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL,
                          wxFONTWEIGHT_BOLD));
  sizer->Add(idLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

  wxBoxSizer* botonesSizer = new wxBoxSizer(wxHORIZONTAL);
  enviarButton = new wxButton(this, wxID_ANY, _("Send this ID to my administrator(s)"));
  botonesSizer->Add(enviarButton, 0, wxALL, 5);
  copiarButton = new wxButton(this, wxID_ANY, _("Copy ID"));
  botonesSizer->Add(copiarButton, 0, wxALL, 5);
  sizer->Add(botonesSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);

  SetSizer(sizer);
  Layout();
  sizer->Fit(this);
  Centre(wxBOTH);

  Bind(wxEVT_CLOSE_WINDOW, &VMostrarID::OnCerrarMostrarID, this);
  enviarButton->Bind(wxEVT_BUTTON, &VMostrarID::OnEnviarDispositivo, this);
  copiarButton->Bind(wxEVT_BUTTON, &VMostrarID::OnCopiarID, this);
  Bind(wxEVT_CHAR_HOOK, &VMostrarID::OnTecla, this);
}

VMostrarID::~VMostrarID() {
  Unbind(wxEVT_CLOSE_WINDOW, &VMostrarID::OnCerrarMostrarID, this);
  enviarButton->Unbind(wxEVT_BUTTON, &VMostrarID::OnEnviarDispositivo, this);
  copiarButton->Unbind(wxEVT_BUTTON, &VMostrarID::OnCopiarID, this);
  Unbind(wxEVT_CHAR_HOOK, &VMostrarID::OnTecla, this);
}

bool VMostrarID::Show(bool show) {
  // The state is read before wxDialog::Show changes it. Only a change from hidden to shown moves
  // the focus, so showing an already visible dialog leaves the focus where it is.
  const bool nuevo = show && !IsShown();
  const bool hecho = wxDialog::Show(show);
  if (nuevo) EnfocarPrimerControl(enviarButton);
  return hecho;
}

// Every key press reaching the dialog goes to EscapeCierra.
void VMostrarID::OnTecla(wxKeyEvent& event) { EscapeCierra(this, event); }
