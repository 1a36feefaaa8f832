#include "dialogs/tresumen_horas.h"

#include <algorithm>

#include "app/log.h"
#include "app/reloj.h"
#include "dialogs/tecla_escape.h"
#include "jornada/periodo_horas.h"

namespace {

constexpr int kAnchoNombre = 180;
constexpr int kAnchoHoras = 100;

wxDateTime DeTexto(const std::string& fecha) {
  wxDateTime d;
  wxString::const_iterator fin;
  const wxString texto(fecha);
  if (!d.ParseFormat(texto, "%Y-%m-%d", &fin)) return wxDateTime::Today();
  return d.ResetTime();
}

wxString ATexto(const wxDateTime& d) { return d.IsValid() ? d.Format("%Y-%m-%d") : wxString(); }

#define UTF8(s) static_cast<const char*>((s).utf8_str())

}  // namespace

TResumenHoras* TResumenHoras::instancia = nullptr;

TResumenHoras* TResumenHoras::GetInstancia(wxWindow* parent, ISolicitudURL* solicitud_url, int seg_corregidos) {
  if (!instancia) instancia = new TResumenHoras(parent, solicitud_url, seg_corregidos);
  return instancia;
}

TResumenHoras* TResumenHoras::Existente() { return instancia; }

TResumenHoras::TResumenHoras(wxWindow* parent, ISolicitudURL* solicitud_url, int seg_corregidos)
    : VResumenHoras(parent, _("Hours balance"), wxSize(320, 198)),
      ventanaPrincipal(parent),
      solicitudURL(solicitud_url) {
  const PeriodoInicial p = CalcularPeriodoInicial(AhoraSegundos() + seg_corregidos);
  const wxDateTime minimo = DeTexto(p.minimo), hasta = DeTexto(p.hasta);
  for (wxDatePickerCtrl* picker : {desdePicker, hastaPicker}) picker->SetRange(minimo, hasta);
  desdePicker->SetValue(DeTexto(p.desde));
  hastaPicker->SetValue(hasta);
  resultadoGrid->SetColSize(0, kAnchoNombre);
  resultadoGrid->SetColSize(1, kAnchoHoras);
  AjustarColumnas();
  Centre(wxBOTH);
}

// The dialog goes with its parent window; the next main window builds a new one.
TResumenHoras::~TResumenHoras() {
  if (instancia == this) instancia = nullptr;
}

wxString TResumenHoras::GetFechaDesde() const { return ATexto(desdePicker->GetValue()); }

wxString TResumenHoras::GetFechaHasta() const { return ATexto(hastaPicker->GetValue()); }

void TResumenHoras::AmpliarHastaHoy(int seg_corregidos) {
  const wxDateTime hoy = DeTexto(CalcularPeriodoInicial(AhoraSegundos() + seg_corregidos).hasta);
  for (wxDatePickerCtrl* picker : {desdePicker, hastaPicker}) {
    wxDateTime minimo, maximo;
    picker->GetRange(&minimo, &maximo);
    // Only later: a clock correction that goes back must not push a chosen date out of range.
    if (maximo.IsValid() && hoy.IsLaterThan(maximo)) picker->SetRange(minimo, hoy);
  }
}

void TResumenHoras::Habilitar() {
  manda_printf("TResumenHoras::Habilitar()\n");
  for (wxWindow* w : std::initializer_list<wxWindow*>{desdePicker, hastaPicker, resultadoGrid, solicitarButton})
    w->Enable();
  // Disabled, the controls lost the focus, and the dialog's keys would reach none of them (Escape
  // would not close it) until a click: the first one has it again.
  if (IsShown() && !FocoDelTecladoEn(this)) EnfocarPrimerControl(desdePicker);
}

void TResumenHoras::Deshabilitar() {
  manda_printf("TResumenHoras::Deshabilitar()\n");
  // GTK's Tab chains are built at an idle time, from the controls that can take the focus then: a
  // new dialog disabled by its first request before it had one would keep the dates out of them
  // for good, and Tab would go past them. It has that idle time now, while they are enabled.
  wxIdleEvent inactividad;
  SendIdleEvents(inactividad);
  for (wxWindow* w : std::initializer_list<wxWindow*>{desdePicker, hastaPicker, resultadoGrid, solicitarButton})
    w->Disable();
}

void TResumenHoras::Limpiar() {
  manda_printf("TResumenHoras::Limpiar()\n");
  if (resultadoGrid->GetNumberRows() > 0) resultadoGrid->DeleteRows(0, resultadoGrid->GetNumberRows());
}

void TResumenHoras::AddHoras(wxString nombre, int segundos) {
  manda_printf("TResumenHoras::AddHoras(%s,%d)\n", UTF8(nombre), segundos);
  resultadoGrid->AppendRows(1);
  const int fila = resultadoGrid->GetNumberRows() - 1;
  resultadoGrid->SetCellValue(fila, 0, nombre);
  resultadoGrid->SetCellValue(fila, 1, wxString::FromUTF8(FormatoSegundos(segundos)));
  if (nombre == _("Remaining hours")) {
    resultadoGrid->SetCellTextColour(fila, 1, *wxWHITE);
    resultadoGrid->SetCellBackgroundColour(fila, 1, wxColour(217, 83, 79));
  } else if (nombre == _("Extra hours") || nombre == _("Additional hours")) {
    resultadoGrid->SetCellTextColour(fila, 1, *wxWHITE);
    resultadoGrid->SetCellBackgroundColour(fila, 1, wxColour(39, 174, 111));
  } else {
    resultadoGrid->SetCellTextColour(fila, 1, resultadoGrid->GetCellTextColour(fila, 0));
    resultadoGrid->SetCellBackgroundColour(fila, 1, resultadoGrid->GetCellBackgroundColour(fila, 0));
  }
}

void TResumenHoras::MostrarFilas(const std::vector<std::pair<wxString, int>>& filas) {
  Limpiar();
  for (const auto& [nombre, segundos] : filas) AddHoras(nombre, segundos);
  AjustarColumnas();
  Habilitar();
  Show();
}

void TResumenHoras::VaciarYCerrar() {
  Hide();
  Limpiar();
  Habilitar();  // not left greyed out for a reply that was another employee's
}

void TResumenHoras::AjustarColumnas() {
  const int anchos[2] = {kAnchoNombre, kAnchoHoras};
  for (int c = 0; c < 2; ++c) {
    resultadoGrid->AutoSizeColumn(c, false);
    resultadoGrid->SetColSize(c, std::max(anchos[c], resultadoGrid->GetColSize(c)));
  }
  resultadoGrid->InvalidateBestSize();
  // Grows to show every row; never shrinks below what the user widened it to.
  const wxSize actual = GetSize();
  Fit();
  wxSize tamano = GetSize();
  tamano.IncTo(actual);
  SetSize(tamano);
  Layout();
  // The figures' column takes what the dates and the button leave over on the right.
  const int sobra = resultadoGrid->GetClientSize().x - resultadoGrid->GetColSize(0) - resultadoGrid->GetColSize(1);
  if (sobra > 0) resultadoGrid->SetColSize(1, resultadoGrid->GetColSize(1) + sobra);
}

void TResumenHoras::OnRHSolicitar(wxCommandEvent&) {
  manda_printf("TResumenHoras::OnRHSolicitar()\n");
  solicitudURL->PedirResumenHoras();
}
