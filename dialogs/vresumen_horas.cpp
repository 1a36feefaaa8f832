/*
 * Lays out the Hours balance dialog: two date pickers and Request in a right-aligned row, then a
 * read-only grid of three rows and two columns with no labels. Key presses on the dialog go first
 * to OnTecla, which turns Enter inside either picker into a Request press and passes the rest to
 * EscapeCierra. OnTabEnTabla sends Tab in the grid on to the dialog's other controls. Only the
 * Request handler is virtual.
 */
#include "dialogs/vresumen_horas.h"

#include <wx/sizer.h>

#include "comun_ventanas/inactividad.h"
#include "dialogs/tecla_escape.h"

VResumenHoras::VResumenHoras(wxWindow* parent, const wxString& title, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE, "dialog") {
  // The dialog cannot be made smaller than 300 by 150 pixels.
  SetSizeHints(wxSize(300, 150), wxDefaultSize);
  wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);

  wxBoxSizer* periodoSizer = new wxBoxSizer(wxHORIZONTAL);
  desdePicker = new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, 0,
                                     wxDefaultValidator, "datectrl");
  periodoSizer->Add(desdePicker, 0, wxALL, 5);
  hastaPicker = new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, 0,
                                     wxDefaultValidator, "datectrl");
  periodoSizer->Add(hastaPicker, 0, wxALL, 5);
  // Both pickers get the same inactivity and Escape handling.
  for (wxDatePickerCtrl* picker : {desdePicker, hastaPicker}) {
    RecibirInactividadEnCombos(picker);
    EscapeCierraSuCalendario(picker);
  }
  solicitarButton = new wxButton(this, wxID_ANY, _("Request"), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "button");
  periodoSizer->Add(solicitarButton, 0, wxALL, 5);
  sizer->Add(periodoSizer, 0, wxALIGN_RIGHT, 5);

  // The grid takes key presses itself, Tab included, so a Tab in it raises the tabbing event
  // handled by OnTabEnTabla.
  resultadoGrid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grid");
  resultadoGrid->CreateGrid(3, 2, wxGrid::wxGridSelectCells);
  resultadoGrid->EnableEditing(false);
  resultadoGrid->EnableGridLines(true);
  resultadoGrid->EnableDragGridSize(false);
  resultadoGrid->SetMargins(0, 0);
  resultadoGrid->EnableDragColMove(false);
  resultadoGrid->EnableDragColSize(true);
  // Column and row labels are both 0 wide, so only the cells show.
  resultadoGrid->SetColLabelSize(0);
  resultadoGrid->SetColLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
  resultadoGrid->EnableDragRowSize(true);
  resultadoGrid->SetRowLabelSize(0);
  resultadoGrid->SetRowLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
  resultadoGrid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_TOP);
  sizer->Add(resultadoGrid, 1, wxEXPAND | wxALL, 5);

  SetSizer(sizer);
  Layout();
  Centre(wxBOTH);

  solicitarButton->Bind(wxEVT_BUTTON, &VResumenHoras::OnRHSolicitar, this);
  resultadoGrid->Bind(wxEVT_GRID_TABBING, &VResumenHoras::OnTabEnTabla, this);
  Bind(wxEVT_CHAR_HOOK, &VResumenHoras::OnTecla, this);
}

VResumenHoras::~VResumenHoras() {
  solicitarButton->Unbind(wxEVT_BUTTON, &VResumenHoras::OnRHSolicitar, this);
  resultadoGrid->Unbind(wxEVT_GRID_TABBING, &VResumenHoras::OnTabEnTabla, this);
  Unbind(wxEVT_CHAR_HOOK, &VResumenHoras::OnTecla, this);
}

bool VResumenHoras::Show(bool show) {
  // The state is read before wxDialog::Show changes it; only a change from hidden to shown moves
  // the focus.
  const bool nuevo = show && !IsShown();
  const bool hecho = wxDialog::Show(show);
  if (nuevo) EnfocarPrimerControl(desdePicker);
  return hecho;
}

// Enter in a date field asks for the period, as "Request" does (the pickers' own fields keep Enter
// to themselves); their calendars are windows of their own, where Enter picks the day.
void VResumenHoras::OnTecla(wxKeyEvent& event) {
  const int tecla = event.GetKeyCode();
  // Only plain Enter with no modifier counts, and only while Request is enabled, so the keyboard
  // cannot send a request that the button would refuse.
  if ((tecla == WXK_RETURN || tecla == WXK_NUMPAD_ENTER) && event.GetModifiers() == wxMOD_NONE &&
      solicitarButton->IsEnabled()) {
    // Walks up from the window that got the key, so Enter in a picker's inner field still counts;
    // the walk stops at the first top-level window, which leaves a picker's popup calendar out.
    for (auto* w = dynamic_cast<wxWindow*>(event.GetEventObject()); w && !w->IsTopLevel(); w = w->GetParent()) {
      if (w != desdePicker && w != hastaPicker) continue;
      // A button event sent to the button runs the same handler as a click.
      wxCommandEvent pulsado(wxEVT_BUTTON, solicitarButton->GetId());
      pulsado.SetEventObject(solicitarButton);
      solicitarButton->ProcessWindowEvent(pulsado);
      // Not skipping keeps this Enter from reaching the picker.
      return;
    }
  }
  // Any other key, or Enter outside the pickers, goes to EscapeCierra.
  EscapeCierra(this, event);
}

// The grid only shows figures: Tab leaves it for the next control and Shift+Tab for the one before,
// where the grid's own Tab would only move between its two columns.
void VResumenHoras::OnTabEnTabla(wxGridEvent& event) {
  // The focus leaves the grid as a dialog-level Tab would move it. The event is not skipped, so
  // the grid does not also move between its cells.
  resultadoGrid->Navigate(wxNavigationKeyEvent::FromTab |
                          (event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward));
}
