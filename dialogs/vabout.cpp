/*
 * Builds the About dialog's controls inside a framed box and binds the OK button to OnOK, which
 * subclasses override; the destructor unbinds it again.
 */
#include "dialogs/vabout.h"

#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

VAbout::VAbout(wxWindow* parent, const wxString& title, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog") {
  wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
  wxStaticBoxSizer* caja = new wxStaticBoxSizer(wxVERTICAL, this);

  wxBoxSizer* productoSizer = new wxBoxSizer(wxHORIZONTAL);
  // Controls inside the box are created as children of its static box, as wxStaticBoxSizer
  // expects; the 16 by 16 picture starts empty.
  iconoBitmap = new wxStaticBitmap(caja->GetStaticBox(), wxID_ANY, wxNullBitmap, wxDefaultPosition, wxSize(16, 16));
  productoSizer->Add(iconoBitmap, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  productoLabel = new wxStaticText(caja->GetStaticBox(), wxID_ANY, _("Tarvik"));
  // The name uses the normal font size, in bold.
  productoLabel->SetFont(wxFont(wxNORMAL_FONT->GetPointSize(), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                                wxFONTWEIGHT_BOLD));
  productoSizer->Add(productoLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  caja->Add(productoSizer, 0, wxEXPAND, 5);

  notasText = new wxTextCtrl(caja->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxTE_READONLY);
  caja->Add(notasText, 1, wxEXPAND | wxALL, 5);
  sizer->Add(caja, 1, wxEXPAND | wxALL, 5);

  // wxID_OK gives the button its standard label and lets the dialog end with OK; SetDefault makes
  // Enter press it.
  okButton = new wxButton(this, wxID_OK, wxEmptyString);
  okButton->SetDefault();
  sizer->Add(okButton, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);

  SetSizer(sizer);
  Layout();
  Centre(wxBOTH);

  okButton->Bind(wxEVT_BUTTON, &VAbout::OnOK, this);
}

VAbout::~VAbout() { okButton->Unbind(wxEVT_BUTTON, &VAbout::OnOK, this); }
