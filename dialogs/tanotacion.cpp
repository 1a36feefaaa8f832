/*
 * Runs the modal annotation dialog. Each showing clears the text and focuses it. Add ends the
 * dialog with OK only when some text was written; otherwise it shows an error box. Closing or
 * Cancel ends it with Cancel. The attachments link ends it with Cancel and then passes the request
 * to the main window.
 */
#include "dialogs/tanotacion.h"

#include <wx/msgdlg.h>

#include "comun_ventanas/tamano_contenido.h"
#include "dialogs/fin_modal.h"

#include "app/log.h"
#include "comun_ventanas/traducir.h"

TAnotacion::TAnotacion(wxWindow* parent, ISolicitudURL* solicitud_url)
    : VAnotacion(parent, _("Add annotation"), wxSize(418, 154)), solicitudURL(solicitud_url) {
  AgrandarHastaContenido(this);
  Centre(wxBOTH);
}

int TAnotacion::ShowModal() {
  // The last annotation was sent already: another one starts from nothing.
  textoText->Clear();
  textoText->SetFocus();
  Centre(wxBOTH);
  return VAnotacion::ShowModal();
}

wxString TAnotacion::GetTexto() const { return textoText->GetValue(); }

void TAnotacion::OnCloseAnotacion(wxCloseEvent&) {
  manda_printf("OnCloseAnotacion\n");
  TerminarDialogo(this, wxID_CANCEL);
}

void TAnotacion::OnAddAnotacion(wxCommandEvent&) {
  manda_printf("OnAddAnotacion\n");
  // With an empty text the dialog stays open behind the error box, so the caller never gets OK
  // with nothing to send.
  if (!GetTexto().empty()) {
    TerminarDialogo(this, wxID_OK);
    return;
  }
  wxMessageDialog d(this, Traducir("ERROR: El texto de la anotación está vacío"), _("Error"), wxOK | wxICON_ERROR);
  d.ShowModal();
}

void TAnotacion::OnAddAdjuntos(wxHyperlinkEvent&) {
  manda_printf("OnAddAdjuntos()\n");
  TerminarDialogo(this, wxID_CANCEL);
  // Requested after ending with Cancel, so the caller adds no plain annotation for this showing.
  solicitudURL->SolicitarURL("accion=add_anotacion_con_adjuntos");
}

// Cancel goes through Close, so OnCloseAnotacion ends it with Cancel exactly as the close box
// does.
void TAnotacion::OnCancelarAnotacion(wxCommandEvent&) { Close(); }
