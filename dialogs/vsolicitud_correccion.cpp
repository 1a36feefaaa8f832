/*
 * Builds the correction request dialog: one vertical sizer holds a row with the clocking's type
 * and the delete button, then the date picker, the hour caption, the project label and combo, the
 * reason field and a centred row with the Request and Cancel buttons. The constructor binds each
 * button and the close event to a virtual handler, and the destructor unbinds the same four pairs,
 * so a subclass only overrides the handlers.
 */
#include "dialogs/vsolicitud_correccion.h"

#include <wx/font.h>

#include "comun_ventanas/inactividad.h"
#include "dialogs/tecla_escape.h"

VSolicitudCorreccion::VSolicitudCorreccion(wxWindow* parent, const wxString& title, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE, "dialog") {
  // Width never shrinks below 300 pixels; -1 leaves the height free.
  SetSizeHints(wxSize(300, -1), wxDefaultSize);
  principalSizer = new wxBoxSizer(wxVERTICAL);

  wxBoxSizer* tipoSizer = new wxBoxSizer(wxHORIZONTAL);
  tipoLabel = new wxStaticText(this, wxID_ANY, _("Sign type:"));
  tipoLabel->Wrap(-1);
  tipoSizer->Add(tipoLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  tipoValorLabel = new wxStaticText(this, wxID_ANY, _("Entry"));
  tipoValorLabel->Wrap(-1);
  // Bold at the normal font's point size, so the value stands out from its caption.
  tipoValorLabel->SetFont(wxFont(wxNORMAL_FONT->GetPointSize(), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                                 wxFONTWEIGHT_BOLD, false, wxEmptyString));
  tipoSizer->Add(tipoValorLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // A stretching empty spacer pushes the delete button to the row's right end.
  tipoSizer->Add(0, 0, 1, wxEXPAND, 5);
  // Created without a bitmap; one must be set elsewhere for the button to show an image.
  borrarButton = new wxBitmapButton(this, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
  borrarButton->SetToolTip(_("Delete signing"));
  tipoSizer->Add(borrarButton, 0, wxALL, 5);
  principalSizer->Add(tipoSizer, 0, wxEXPAND, 5);

  fechaPicker = new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, 0,
                                     wxDefaultValidator, "datectrl");
  principalSizer->Add(fechaPicker, 0, wxEXPAND | wxALL, 5);
  RecibirInactividadEnCombos(fechaPicker);
  EscapeCierraSuCalendario(fechaPicker);
  horaLabel = new wxStaticText(this, wxID_ANY, _("New hour:"));
  horaLabel->Wrap(-1);
  principalSizer->Add(horaLabel, 0, wxALL, 5);
  proyectoLabel = new wxStaticText(this, wxID_ANY, _("Project:"));
  proyectoLabel->Wrap(-1);
  // The project label and combo start hidden; the sizer gives hidden items no space until they are
  // shown and the layout is redone.
  proyectoLabel->Hide();
  principalSizer->Add(proyectoLabel, 0, wxALL, 5);
  proyectoCombo = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxCB_READONLY);
  proyectoCombo->Hide();
  principalSizer->Add(proyectoCombo, 0, wxEXPAND | wxALL, 5);
  motivoLabel = new wxStaticText(this, wxID_ANY, _("Correction reason:"));
  motivoLabel->Wrap(-1);
  principalSizer->Add(motivoLabel, 0, wxALL, 5);
  motivoText = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
  principalSizer->Add(motivoText, 0, wxEXPAND | wxALL, 5);
  // Request sends the proposal; Cancel (also Escape, through its standard id) closes without it.
  wxBoxSizer* botonesSizer = new wxBoxSizer(wxHORIZONTAL);
  solicitarButton = new wxButton(this, wxID_ANY, _("Request correction"));
  // The default button is the one Enter presses.
  solicitarButton->SetDefault();
  botonesSizer->Add(solicitarButton, 0, wxALL, 5);
  cancelarButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
  botonesSizer->Add(cancelarButton, 0, wxALL, 5);
  principalSizer->Add(botonesSizer, 0, wxALIGN_CENTER_HORIZONTAL, 0);

  SetSizer(principalSizer);
  Layout();
  Centre(wxBOTH);

  Bind(wxEVT_CLOSE_WINDOW, &VSolicitudCorreccion::OnCloseSolicitud, this);
  borrarButton->Bind(wxEVT_BUTTON, &VSolicitudCorreccion::OnSolicitudBorradoClick, this);
  solicitarButton->Bind(wxEVT_BUTTON, &VSolicitudCorreccion::OnSolicitudClick, this);
  cancelarButton->Bind(wxEVT_BUTTON, &VSolicitudCorreccion::OnCancelarSolicitud, this);
}

VSolicitudCorreccion::~VSolicitudCorreccion() {
  // Each Unbind names the same event, handler and object as its Bind in the constructor; a
  // mismatch would leave the binding in place.
  Unbind(wxEVT_CLOSE_WINDOW, &VSolicitudCorreccion::OnCloseSolicitud, this);
  borrarButton->Unbind(wxEVT_BUTTON, &VSolicitudCorreccion::OnSolicitudBorradoClick, this);
  solicitarButton->Unbind(wxEVT_BUTTON, &VSolicitudCorreccion::OnSolicitudClick, this);
  cancelarButton->Unbind(wxEVT_BUTTON, &VSolicitudCorreccion::OnCancelarSolicitud, this);
}
