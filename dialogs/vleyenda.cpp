/*
 * Fills the Legend dialog from a fixed table of day types: each becomes a translated label in
 * white on its own colour, placed row by row in a two-column grid, followed by a separator and a
 * Close button that Escape also presses. The dialog is sized to fit its contents.
 */
#include "dialogs/vleyenda.h"

#include <wx/settings.h>
#include <wx/stattext.h>

#include "comun_ventanas/traducir.h"

namespace {

// One legend entry: the untranslated label key and its 8-bit red, green and blue background.
struct TipoLeyenda {
  const char* clave;
  unsigned char rojo, verde, azul;
};

// Two columns, read row by row.
const TipoLeyenda kTipos[VLeyenda::kFilasFijas] = {
    {"Holidays", 219, 68, 55},
    {"Death", 0, 0, 0},
    {"Vacations", 98, 195, 116},
    {"Marriage", 253, 108, 158},
    {"Leaves", 102, 102, 102},
    {"Moving", 255, 170, 15},
    {"Personal days", 194, 106, 50},
    {"Compensated day", 153, 0, 51},
    {"Medical rest", 161, 161, 161},
    {"Working holiday", 0, 153, 204},
    {"Family member's operation", 156, 156, 15},
    {"Recoverable work permit", 32, 80, 255},
    {"Family member's illness", 99, 99, 0},
};

}  // namespace

VLeyenda::VLeyenda(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog") {
  SetSizeHints(wxDefaultSize, wxDefaultSize);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);

  // Seven rows of two hold the 13 entries, so the last cell stays empty.
  tiposSizer = new wxGridSizer(7, 2, 0, 0);
  for (const TipoLeyenda& t : kTipos) {
    wxStaticText* texto = new wxStaticText(this, wxID_ANY, Traducir(t.clave));
    texto->SetForegroundColour(*wxWHITE);
    texto->SetBackgroundColour(wxColour(t.rojo, t.verde, t.azul));
    tiposSizer->Add(texto, 0, wxEXPAND | wxALL, 5);
  }
  sizer->Add(tiposSizer, 1, wxEXPAND, 5);

  lineaSeparador = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
  sizer->Add(lineaSeparador, 0, wxEXPAND | wxALL, 5);

  // An ordinary id does not close the dialog by itself; OnCerrar decides what Close does.
  cerrarButton = new wxButton(this, wxID_ANY, _("Close"));
  sizer->Add(cerrarButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  // Escape presses Close.
  SetEscapeId(cerrarButton->GetId());

  SetSizer(sizer);
  Layout();
  // No size is given to the constructor, so Fit sizes the dialog around the labels.
  sizer->Fit(this);
  Centre(wxBOTH);

  cerrarButton->Bind(wxEVT_BUTTON, &VLeyenda::OnCerrar, this);
}

VLeyenda::~VLeyenda() { cerrarButton->Unbind(wxEVT_BUTTON, &VLeyenda::OnCerrar, this); }
