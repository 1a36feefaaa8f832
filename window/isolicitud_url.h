// How the dialogs reach the clock service: only through the main window.
#pragma once
#include <wx/string.h>

class wxWindow;

class ISolicitudURL {
 public:
  virtual ~ISolicitudURL() = default;
  /// Opens a service web page with a token asked of the service; `params_url` are the page's
  /// parameters, such as "accion=solicitar_vacaciones".
  virtual void SolicitarURL(const wxString& params_url) = 0;
  /// The same, asked from a dialog: a box that the reply brings shows over that dialog, which has
  /// the keyboard back on `primer_control`, its first control, once the box is closed.
  virtual void SolicitarURLDesde(wxWindow* primer_control, const wxString& params_url) = 0;
  /// The same for the recharge page.
  virtual void SolicitarURLRecargar(const wxString& params_url) = 0;
  /// Asks the service for the hours balance of the dates the hours dialog shows.
  virtual void PedirResumenHoras() = 0;
  /// Sends this device's identity to the account's administrators.
  virtual void EnviarIDAdmins() = 0;
  /// This run's device identity.
  virtual wxString ObtenerMAC() = 0;
};
