/*
 * Builds the dialog's layout: a label above a horizontal gauge with a range of 100, stacked in a
 * vertical sizer, then laid out and centred. The derived updater sets the gauge's value from
 * progress events.
 */
#include "wx_actualizador/tactualizador_gui.h"

#include <wx/intl.h>
#include <wx/sizer.h>

TActualizadorGUI::TActualizadorGUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style) {
  SetSizeHints(wxDefaultSize, wxDefaultSize);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  etiqueta = new wxStaticText(this, wxID_ANY, _("Downloading update"));
  sizer->Add(etiqueta, 0, wxALL, 5);
  gauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
  gauge->SetValue(0);
  sizer->Add(gauge, 0, wxALL | wxEXPAND, 5);
  SetSizer(sizer);
  Layout();
  Centre(wxBOTH);
}
