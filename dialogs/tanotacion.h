// The "Add annotation" dialog: ends with OK when a text was written; its link asks the main
// window for the web page of annotations with attachments.
#pragma once
#include "dialogs/vanotacion.h"
#include "window/isolicitud_url.h"

class TAnotacion : public VAnotacion {
 public:
  TAnotacion(wxWindow* parent, ISolicitudURL* solicitud_url);

  /// The text written; each showing starts empty.
  wxString GetTexto() const;

  /// Shown empty, the focus in its text.
  int ShowModal() override;

  // Reachable by the window tests.
  void OnCloseAnotacion(wxCloseEvent& event) override;
  void OnAddAnotacion(wxCommandEvent& event) override;
  void OnAddAdjuntos(wxHyperlinkEvent& event) override;
  void OnCancelarAnotacion(wxCommandEvent& event) override;

 private:
  ISolicitudURL* solicitudURL;  // the main window's; not owned
};
