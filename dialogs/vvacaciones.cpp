/*
 * Builds the Working calendar dialog, binds the two links and the dialog-wide key hook to virtual
 * handlers, and unbinds the same three in the destructor.
 */
#include "dialogs/vvacaciones.h"

#include "app/ajustes.h"

VVacaciones::VVacaciones(wxWindow* parent, const wxString& title, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE, "dialog") {
  SetSizeHints(wxDefaultSize, wxDefaultSize);
  principalSizer = new wxBoxSizer(wxVERTICAL);

  // The target is built once from the settings when the dialog is made; a later change of the
  // setting does not reach an open dialog.
  solicitarCambiosLink = new wxHyperlinkCtrl(this, wxID_ANY, _("Request changes"),
                                             "https://" + Ajustes::Get().Texto("web/principal") +
                                                 "/cgi-bin/sonvira2/tarvik",
                                             wxDefaultPosition, wxDefaultSize, wxHL_DEFAULT_STYLE, "hyperlink");
  // No target address, so a click does nothing beyond raising the event its handler receives.
  mostrarLeyendaLink = new wxHyperlinkCtrl(this, wxID_ANY, _("Show legend"), wxEmptyString, wxDefaultPosition,
                                           wxDefaultSize, wxHL_DEFAULT_STYLE, "hyperlink");

  calendario = new wxGenericCalendarCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                         wxCAL_SHOW_HOLIDAYS, "CalendarCtrl");
  // Proportion 1 lets the calendar take the vertical space the dialog gains.
  principalSizer->Add(calendario, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

  wxBoxSizer* enlaces = new wxBoxSizer(wxHORIZONTAL);
  enlaces->Add(solicitarCambiosLink, 0, wxALIGN_CENTER_VERTICAL, 0);
  enlaces->Add(20, 0, 1, wxEXPAND, 5);  // keeps the links apart also when they set the width
  enlaces->Add(mostrarLeyendaLink, 0, wxALIGN_CENTER_VERTICAL, 0);
  principalSizer->Add(enlaces, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

  SetSizer(principalSizer);
  Layout();
  Centre(wxBOTH);

  solicitarCambiosLink->Bind(wxEVT_HYPERLINK, &VVacaciones::OnSolicitarVacaciones, this);
  mostrarLeyendaLink->Bind(wxEVT_HYPERLINK, &VVacaciones::OnMostrarLeyenda, this);
  // A char hook on the dialog sees each key before the focused control does.
  Bind(wxEVT_CHAR_HOOK, &VVacaciones::OnTecla, this);
}

VVacaciones::~VVacaciones() {
  solicitarCambiosLink->Unbind(wxEVT_HYPERLINK, &VVacaciones::OnSolicitarVacaciones, this);
  mostrarLeyendaLink->Unbind(wxEVT_HYPERLINK, &VVacaciones::OnMostrarLeyenda, this);
  Unbind(wxEVT_CHAR_HOOK, &VVacaciones::OnTecla, this);
}
