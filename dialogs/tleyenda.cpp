#include "dialogs/tleyenda.h"

#include <wx/stattext.h>

#include "app/log.h"
#include "dialogs/fin_modal.h"

TLeyenda* TLeyenda::instancia = nullptr;

TLeyenda* TLeyenda::GetInstancia(wxWindow* parent) {
  if (!instancia) instancia = new TLeyenda(parent);
  return instancia;
}

TLeyenda::TLeyenda(wxWindow* parent) : VLeyenda(parent, _("Legend")) {}

// The dialog goes with its parent window; the next main window builds a new one.
TLeyenda::~TLeyenda() {
  nombres.clear();
  if (instancia == this) instancia = nullptr;
}

void TLeyenda::AddDiaCustom(wxString nombre, wxString color) {
  if (nombres.count(nombre)) return;
  manda_printf("TLeyenda::AddDiaCustom(%s, %s)\n", static_cast<const char*>(nombre.utf8_str()),
               static_cast<const char*>(color.utf8_str()));
  // The grid has room for the fixed rows and the custom ones added so far, two a row.
  if (kFilasFijas + custom >= tiposSizer->GetRows() * tiposSizer->GetCols())
    tiposSizer->SetRows(tiposSizer->GetRows() + 1);
  wxStaticText* texto = new wxStaticText(this, wxID_ANY, nombre, wxDefaultPosition, wxDefaultSize, 0, "staticText");
  texto->Wrap(-1);
  // A colour the toolkit cannot read leaves the row in the default colours: white text on the
  // dialog's own background could not be read.
  wxColour fondo;
  if (fondo.Set(color)) {
    texto->SetForegroundColour(*wxWHITE);
    texto->SetBackgroundColour(fondo);
  }
  tiposSizer->Add(texto, 0, wxEXPAND | wxALL, 5);
  tiposSizer->Layout();
  GetSizer()->Fit(this);
  Layout();
  nombres.insert(nombre);
  ++custom;
}

int TLeyenda::Mostrar() {
  cerrarButton->SetFocus();
  return ShowModal();
}

void TLeyenda::OnCerrar(wxCommandEvent&) { TerminarDialogo(this, 4); }
