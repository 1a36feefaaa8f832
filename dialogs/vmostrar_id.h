// Layout of the device-identity dialog: the identity, and the buttons that send it to the
// administrators and copy it. Handlers only skip the event.
#pragma once
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include "comun_ventanas/manejador_defecto.h"

class VMostrarID : public wxDialog {
 public:
  VMostrarID(wxWindow* parent, const wxString& title);
  ~VMostrarID() override;

  /// Showing the dialog puts the focus on its first button.
  bool Show(bool show = true) override;

  wxStaticText* idLabel;
  wxButton* enviarButton;
  wxButton* copiarButton;

 protected:
  virtual void OnCerrarMostrarID(wxCloseEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnEnviarDispositivo(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnCopiarID(wxCommandEvent& event) { ManejadorPorDefecto(event); }

 private:
  void OnTecla(wxKeyEvent& event);
};
