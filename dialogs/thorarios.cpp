/*
 * Drives the single Schedules dialog: GetInstancia builds it once, and the destructor clears the
 * pointer when the dialog goes. Rellenar rebuilds the grid from the slots in one batch, shows the
 * break and shift columns only when some slot uses them, and sets the type link's label and
 * tooltip from the flags. Mostrar then fits the dialog inside the screen's client area and shows
 * it. The type link repeats the tooltip in a box; the change link asks the main window for the
 * request page.
 */
#include "dialogs/thorarios.h"

#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

#include "app/log.h"
#include "comun_ventanas/traducir.h"
#include "jornada/celdas_horarios.h"

THorarios* THorarios::instancia = nullptr;

THorarios* THorarios::GetInstancia(wxWindow* parent, ISolicitudURL* solicitud_url) {
  if (!instancia) instancia = new THorarios(parent, solicitud_url);
  return instancia;
}

THorarios* THorarios::Existente() { return instancia; }

THorarios::THorarios(wxWindow* parent, ISolicitudURL* solicitud_url)
    : VHorarios(parent, _("Schedules"), wxSize(597, 695)), solicitudURL(solicitud_url) {
  horariosGrid->SetColLabelValue(kDia, Traducir("Día"));
  horariosGrid->SetColLabelValue(kEntrada, _("Entry"));
  horariosGrid->SetColLabelValue(kSalida, _("Exit"));
  horariosGrid->SetColLabelValue(kDescanso, _("Break"));
  horariosGrid->SetColLabelValue(kTurno, _("Shift"));
}

// The dialog goes with its parent window; the next main window builds a new one.
THorarios::~THorarios() {
  if (instancia == this) instancia = nullptr;
}

void THorarios::SetURLSolicitud(wxString url) { solicitarCambioLink->SetURL(url); }

void THorarios::HabilitarSolicitud(bool habilitar) { solicitarCambioLink->Enable(habilitar); }

void THorarios::MostrarColumna(int columna, bool mostrar) {
  // A hidden column keeps its width for when it is shown again.
  if (mostrar) {
    horariosGrid->ShowCol(columna);
  } else {
    horariosGrid->HideCol(columna);
  }
}

void THorarios::Rellenar(const std::vector<Horario>& horarios, bool estricto, bool auto_terminar) {
  horariosGrid->BeginBatch();
  // Every earlier row goes first, so the grid holds exactly the given slots.
  if (horariosGrid->GetNumberRows() > 0) horariosGrid->DeleteRows(0, horariosGrid->GetNumberRows());
  const wxString dias[7] = {_("Monday"), _("Tuesday"),        Traducir("Miércoles"), _("Thursday"),
                            _("Friday"), Traducir("Sábado"), _("Sunday")};
  // One pass over all slots: a single break over zero minutes, or a single shift name, shows that
  // column for every row.
  bool con_descanso = false, con_turno = false;
  for (const Horario& h : horarios) {
    con_descanso = con_descanso || h.descanso > 0;
    con_turno = con_turno || !h.nombre_turno.empty();
  }
  MostrarColumna(kDescanso, con_descanso);
  MostrarColumna(kTurno, con_turno);

  if (!horarios.empty()) horariosGrid->AppendRows(static_cast<int>(horarios.size()));
  for (size_t i = 0; i < horarios.size(); ++i) {
    const Horario h = horarios[i];
    manda_printf("horario { fecha:%s dia:%d inicio:%d final:%d descanso:%d nombre_turno:%s color_turno:%s rep_id:%d }\n",
                 h.fecha.c_str(), h.dia, h.inicio, h.final, h.descanso, h.nombre_turno.c_str(), h.color_turno.c_str(),
                 h.rep_id);
    PonerFila(static_cast<int>(i), h, dias);
  }

  wxString tipo, explicacion;
  // The flags are checked in order, and strict wins over auto-terminate. For example,
  // estricto=false with auto_terminar=true gives the semiflexible type even with no slots. With
  // neither flag set, only whether any slot exists decides.
  if (estricto) {
    tipo = _("Strict schedule");
    explicacion = Traducir(
        "No permite empezar la jornada antes del inicio del horario y termina automáticamente la jornada. No "
        "permite realizar horas extras.");
  } else if (auto_terminar) {
    tipo = _("Semiflexible schedule");
    explicacion = Traducir(
        "El usuario puede empezar y terminar antes o después del horario asignado, pero una vez cumpla con las "
        "horas establecidas la jornada se cierra automáticamente. No permite realizar horas extras.");
  } else if (!horarios.empty()) {
    tipo = _("Flexible schedule");
    explicacion = Traducir(
        "Establece un horario indicativo mostrando alertas y notificaciones al usuario si no está trabajando. "
        "Permite realizar horas extras.");
  } else {
    tipo = _("No schedule");
    explicacion = _("No schedule defined");
  }
  tipoHorarioLink->SetLabel(tipo);
  tipoHorarioLink->SetToolTip(explicacion);

  // Long dates, shift names and headings (a larger font) widen their column; no column gets
  // narrower than it was made.
  for (int c = 0; c < kColumnas; ++c) {
    if (!horariosGrid->IsColShown(c)) continue;
    // The width before autosizing is the floor: a column at 80 that autosizes to 60 goes back to
    // 80, while one that autosizes to 120 keeps 120.
    const int ancho = horariosGrid->GetColSize(c);
    horariosGrid->AutoSizeColumn(c, false);
    if (horariosGrid->GetColSize(c) < ancho) horariosGrid->SetColSize(c, ancho);
  }
  if (con_turno) horariosGrid->AutoSizeRows(true);
  horariosGrid->EndBatch();
}

void THorarios::PonerFila(int fila, const Horario& h, const wxString (&dias)[7]) {
  wxGrid* g = horariosGrid;
  // A date text shorter than ten characters is not a full date, so the row shows the weekday name
  // for `dia`; a longer one is shown as a date.
  const wxString dia = h.fecha.size() < 10 ? dias[IndiceDiaSemana(h.dia)] : wxString::FromUTF8(FechaHorario(h.fecha));
  g->SetCellValue(fila, kDia, dia);
  g->SetCellValue(fila, kEntrada, HoraMinutos(h.inicio));
  g->SetCellValue(fila, kSalida, HoraMinutos(h.final));
  g->SetCellValue(fila, kDescanso, MinutosDescanso(h.descanso));
  wxString turno = wxString::FromUTF8(h.nombre_turno);
  if (h.rep_id >= 1) turno += _(" (inf.)");
  g->SetCellValue(fila, kTurno, turno);
  if (h.color_turno.empty()) return;
  // A colour the toolkit cannot read leaves the cell as it is: white text on the grid's own
  // background could not be read.
  wxColour fondo;
  if (!fondo.Set(wxString::FromUTF8(h.color_turno))) return;
  g->SetCellBackgroundColour(fila, kTurno, fondo);
  g->SetCellTextColour(fila, kTurno, TextoNegroSobre(fondo.Red(), fondo.Green(), fondo.Blue()) ? *wxBLACK : *wxWHITE);
}

void THorarios::Mostrar() {
  // Otherwise the grid's cached best size would keep the dialog at the size the previous rows
  // needed.
  horariosGrid->InvalidateBestSize();
  Layout();
  Fit();
  // Thousands of slots would make the dialog taller than the screen: it stops there and the
  // grid scrolls instead.
  const wxRect area = wxDisplay(this).GetClientArea();
  wxSize tamano = GetSize();
  if (tamano.y > area.height) {
    tamano.y = area.height;
    // Capping the height makes the grid scroll, so the width gains a vertical scrollbar's room to
    // keep every column visible.
    tamano.x += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  }
  tamano.x = std::min(tamano.x, area.width);
  SetSize(tamano);
  // Only a hidden dialog is centred; one already shown stays where the user moved it and is just
  // pulled back inside the screen.
  if (!IsShown()) Centre(wxBOTH);
  wxPoint posicion = GetPosition();
  // Clamped into the client area: with x running from 0 to 1919 and a width of 600, an x of 1500
  // becomes 1319.
  posicion.x = std::max(area.x, std::min(posicion.x, area.GetRight() - tamano.x));
  posicion.y = std::max(area.y, std::min(posicion.y, area.GetBottom() - tamano.y));
  Move(posicion);
  Show();
  Raise();
  horariosGrid->SetFocus();
}

void THorarios::OnTipoHorario(wxHyperlinkEvent&) {
  wxMessageDialog d(this, tipoHorarioLink->GetToolTipText(), tipoHorarioLink->GetLabel(), wxOK);
  d.ShowModal();
}

void THorarios::OnSolicitarCambioHorario(wxHyperlinkEvent&) {
  solicitudURL->SolicitarURLDesde(horariosGrid, "accion=solicitar_cambio_horario");
}

void THorarios::OnTecla(wxKeyEvent& event) {
  // Escape with any modifier closes the dialog here, going through its normal close handling.
  if (event.GetKeyCode() == WXK_ESCAPE) {
    Close();
    return;
  }
  event.Skip();
}

void THorarios::VaciarYCerrar() {
  Hide();
  // Rebuilt from an empty list, so the break and shift columns are hidden and the type reads No
  // schedule again.
  Rellenar({}, false, false);
}
