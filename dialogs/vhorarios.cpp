/*
 * Builds the Schedules dialog: a read-only five-column grid with no rows yet and, below it, a row
 * holding the schedule-type link and the change-request link between stretchable spacers. The
 * request link's address is built from the web/principal setting when the dialog is built. Both
 * links and key presses reach virtual handlers that subclasses override, and the destructor
 * unbinds them.
 */
#include "dialogs/vhorarios.h"

#include <wx/sizer.h>

#include "app/ajustes.h"

namespace {
// Width in pixels of each spacer around the links; their height is 0.
constexpr int kHueco = 12;
}  // namespace

VHorarios::VHorarios(wxWindow* parent, const wxString& title, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE, "dialog") {
  SetSizeHints(wxDefaultSize, wxDefaultSize);
  wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);

  // The host is read from the settings only here, so a later change of the setting does not reach
  // this link.
  solicitarCambioLink = new wxHyperlinkCtrl(this, wxID_ANY, _("Request change"),
                                            "https://" + Ajustes::Get().Texto("web/principal") + "/cgi-bin/sonvira2/tarvik", wxDefaultPosition,
                                            wxDefaultSize, wxHL_DEFAULT_STYLE, "hyperlink");

  horariosGrid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "grid");
  // The five columns are fixed here; rows are added by whoever fills the grid.
  horariosGrid->CreateGrid(0, 5, wxGrid::wxGridSelectCells);
  horariosGrid->EnableEditing(false);
  horariosGrid->EnableGridLines(true);
  horariosGrid->EnableDragGridSize(false);
  horariosGrid->SetMargins(0, 0);
  horariosGrid->EnableDragColMove(false);
  horariosGrid->EnableDragColSize(true);
  horariosGrid->SetColLabelSize(30);
  horariosGrid->SetColLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
  horariosGrid->EnableDragRowSize(true);
  // Row labels one pixel wide are hidden in effect, while column labels stay 30 pixels high.
  horariosGrid->SetRowLabelSize(1);
  horariosGrid->SetRowLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
  horariosGrid->SetDefaultCellAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
  sizer->Add(horariosGrid, 1, wxEXPAND | wxALL, 5);

  // The spacers keep the two links apart also when they are all the dialog's width.
  wxBoxSizer* enlaces = new wxBoxSizer(wxHORIZONTAL);
  // Each spacer has proportion 1, so the three share the spare width equally and never shrink
  // below kHueco.
  enlaces->Add(kHueco, 0, 1, wxEXPAND, 5);
  tipoHorarioLink = new wxHyperlinkCtrl(this, wxID_ANY, _("Flexible schedule"), wxEmptyString, wxDefaultPosition,
                                        wxDefaultSize, wxHL_DEFAULT_STYLE, "hyperlink");
  enlaces->Add(tipoHorarioLink, 0, 0, 0);
  enlaces->Add(kHueco, 0, 1, wxEXPAND, 5);
  enlaces->Add(solicitarCambioLink, 0, wxALIGN_CENTER_VERTICAL, 0);
  enlaces->Add(kHueco, 0, 1, wxEXPAND, 5);
  sizer->Add(enlaces, 0, wxEXPAND | wxBOTTOM, 5);

  SetSizer(sizer);
  Layout();
  Centre(wxBOTH);

  tipoHorarioLink->Bind(wxEVT_HYPERLINK, &VHorarios::OnTipoHorario, this);
  solicitarCambioLink->Bind(wxEVT_HYPERLINK, &VHorarios::OnSolicitarCambioHorario, this);
  // wxEVT_CHAR_HOOK sees key presses before the focused control does.
  Bind(wxEVT_CHAR_HOOK, &VHorarios::OnTecla, this);
}

VHorarios::~VHorarios() {
  tipoHorarioLink->Unbind(wxEVT_HYPERLINK, &VHorarios::OnTipoHorario, this);
  solicitarCambioLink->Unbind(wxEVT_HYPERLINK, &VHorarios::OnSolicitarCambioHorario, this);
  Unbind(wxEVT_CHAR_HOOK, &VHorarios::OnTecla, this);
}
