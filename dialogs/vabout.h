// Layout of the About dialog: the product's picture and name beside each other, the release
// notes below them and the OK button. The handler only skips the event.
#pragma once
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "comun_ventanas/manejador_defecto.h"

class VAbout : public wxDialog {
 public:
  VAbout(wxWindow* parent, const wxString& title, const wxSize& size);
  ~VAbout() override;

  wxStaticBitmap* iconoBitmap;
  wxStaticText* productoLabel;
  wxTextCtrl* notasText;
  wxButton* okButton;

 protected:
  virtual void OnOK(wxCommandEvent& event) { ManejadorPorDefecto(event); }
};
