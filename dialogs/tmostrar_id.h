// The device-identity dialog: shows this computer's identity, copies it to the clipboard and
// asks the main window to send it to the account's administrators. One per run, modeless,
// hidden when closed.
#pragma once
#include "dialogs/vmostrar_id.h"
#include "window/isolicitud_url.h"

class TMostrarID : public VMostrarID {
 public:
  TMostrarID(wxWindow* parent, ISolicitudURL* solicitud_url);

  // Reachable by the window tests.
  void OnCerrarMostrarID(wxCloseEvent& event) override;
  void OnEnviarDispositivo(wxCommandEvent& event) override;
  void OnCopiarID(wxCommandEvent& event) override;

 private:
  [[maybe_unused]] wxWindow* ventanaPrincipal;  // the parent; not owned
  ISolicitudURL* solicitudURL;  // the main window's; not owned
};
