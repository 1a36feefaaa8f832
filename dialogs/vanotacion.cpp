/*
 * Lays out the annotation dialog and binds its close, Add, Cancel and link events to virtual
 * handlers that subclasses override; the destructor unbinds all four.
 */
#include "dialogs/vanotacion.h"

#include <wx/sizer.h>

// wxSTAY_ON_TOP keeps the dialog above other windows while an annotation is typed.
VAnotacion::VAnotacion(wxWindow* parent, const wxString& title, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP, "dialog") {
  SetSizeHints(wxDefaultSize, wxDefaultSize);
  wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);

  textoText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "text");
  // Typing stops at kMaxTexto characters, that is 256.
  textoText->SetMaxLength(kMaxTexto);
  sizer->Add(textoText, 0, wxEXPAND | wxTOP | wxRIGHT | wxLEFT, 5);

  notaLabel = new wxStaticText(this, wxID_ANY, _("This annotation will appear on the montly report."));
  notaLabel->Wrap(-1);
  sizer->Add(notaLabel, 0, wxALIGN_CENTER | wxTOP | wxRIGHT | wxLEFT, 0);

  // Add sends the text; Cancel (also Escape, through its standard id) closes without sending.
  wxBoxSizer* botonesSizer = new wxBoxSizer(wxHORIZONTAL);
  // With no standard id, Add does not end the dialog by itself; what it does is left to
  // OnAddAnotacion. SetDefault lets Enter press it.
  anadirButton = new wxButton(this, wxID_ANY, _("Add"));
  anadirButton->SetDefault();
  botonesSizer->Add(anadirButton, 0, wxALL, 5);
  cancelarButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
  botonesSizer->Add(cancelarButton, 0, wxALL, 5);
  sizer->Add(botonesSizer, 0, wxALIGN_CENTER, 0);

  lineaSeparador = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
  sizer->Add(lineaSeparador, 0, wxEXPAND | wxALL, 5);

  // The link starts with no URL.
  adjuntosLink = new wxHyperlinkCtrl(this, wxID_ANY, _("Add or schedule annotation with attachments (web)"),
                                     wxEmptyString);
  sizer->Add(adjuntosLink, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, 5);

  SetSizer(sizer);
  Layout();
  Centre(wxBOTH);

  // Closing from the title bar goes to OnCloseAnotacion.
  Bind(wxEVT_CLOSE_WINDOW, &VAnotacion::OnCloseAnotacion, this);
  anadirButton->Bind(wxEVT_BUTTON, &VAnotacion::OnAddAnotacion, this);
  cancelarButton->Bind(wxEVT_BUTTON, &VAnotacion::OnCancelarAnotacion, this);
  adjuntosLink->Bind(wxEVT_HYPERLINK, &VAnotacion::OnAddAdjuntos, this);
}

VAnotacion::~VAnotacion() {
  Unbind(wxEVT_CLOSE_WINDOW, &VAnotacion::OnCloseAnotacion, this);
  anadirButton->Unbind(wxEVT_BUTTON, &VAnotacion::OnAddAnotacion, this);
  cancelarButton->Unbind(wxEVT_BUTTON, &VAnotacion::OnCancelarAnotacion, this);
  adjuntosLink->Unbind(wxEVT_HYPERLINK, &VAnotacion::OnAddAdjuntos, this);
}
