// Layout of the "Request correction" dialog: the clocking's type, its date, the new time, the
// project, the mandatory reason, and the buttons to send the request or to ask for the
// clocking's deletion. Handlers only skip the event.
#pragma once
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "comun_ventanas/manejador_defecto.h"

class VSolicitudCorreccion : public wxDialog {
 public:
  VSolicitudCorreccion(wxWindow* parent, const wxString& title, const wxSize& size);
  ~VSolicitudCorreccion() override;

  wxBoxSizer* principalSizer;
  wxStaticText* tipoLabel;
  wxStaticText* tipoValorLabel;
  wxBitmapButton* borrarButton;
  wxDatePickerCtrl* fechaPicker;
  wxStaticText* horaLabel;
  wxStaticText* proyectoLabel;
  wxComboBox* proyectoCombo;
  wxTextCtrl* motivoText;
  wxButton* solicitarButton;
  wxButton* cancelarButton;
  wxStaticText* motivoLabel;

 protected:
  virtual void OnCloseSolicitud(wxCloseEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnSolicitudBorradoClick(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnSolicitudClick(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnCancelarSolicitud(wxCommandEvent& event) { ManejadorPorDefecto(event); }
};
