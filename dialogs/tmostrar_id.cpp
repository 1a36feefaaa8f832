/*
 * Shows the identity the main window gives and fits the dialog to it. Closing only hides the
 * dialog, so it can be shown again. The send button hands the request to the main window, and the
 * copy button puts the shown text on the clipboard.
 */
#include "dialogs/tmostrar_id.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/sizer.h>

#include "app/log.h"

TMostrarID::TMostrarID(wxWindow* parent, ISolicitudURL* solicitud_url)
    : VMostrarID(parent, _("Device ID")), ventanaPrincipal(parent), solicitudURL(solicitud_url) {
  idLabel->SetLabel(solicitudURL->ObtenerMAC());
  Layout();
  GetSizer()->Fit(this);
  Centre(wxBOTH);
}

void TMostrarID::OnCerrarMostrarID(wxCloseEvent&) {
  manda_printf("TMostrarID::OnCerrarMostrarID()\n");
  Hide();
}

void TMostrarID::OnEnviarDispositivo(wxCommandEvent&) {
  manda_printf("TMostrarID::OnEnviarDispositivo()\n");
  solicitudURL->EnviarIDAdmins();
}

void TMostrarID::OnCopiarID(wxCommandEvent&) {
  manda_printf("TMostrarID::OnCopiarID()\n");
  // When the clipboard cannot be opened, the copy is dropped without notice.
  if (!wxTheClipboard->Open()) return;
  wxTheClipboard->SetData(new wxTextDataObject(idLabel->GetLabel()));
  // Left to the desktop's clipboard keeper, the text outlives this program.
  wxTheClipboard->Flush();
  wxTheClipboard->Close();
}
