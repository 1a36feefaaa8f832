// Layout of the "Add annotation" dialog: the text, a note, the Add button and the link to the
// web page for annotations with attachments. Handlers only skip the event.
#pragma once
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/hyperlink.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "comun_ventanas/manejador_defecto.h"

class VAnotacion : public wxDialog {
 public:
  VAnotacion(wxWindow* parent, const wxString& title, const wxSize& size);
  ~VAnotacion() override;

  /// Longest annotation that can be typed.
  static constexpr int kMaxTexto = 256;

  wxTextCtrl* textoText;
  wxStaticText* notaLabel;
  wxButton* anadirButton;
  wxButton* cancelarButton;
  wxStaticLine* lineaSeparador;
  wxHyperlinkCtrl* adjuntosLink;

 protected:
  virtual void OnCloseAnotacion(wxCloseEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnAddAnotacion(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnAddAdjuntos(wxHyperlinkEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnCancelarAnotacion(wxCommandEvent& event) { ManejadorPorDefecto(event); }
};
