// The schedules and the working calendar: the View menu's two dialogs, the days and custom
// types the calendar asks for, the legend's custom types, and the per-day schedule correction.
#include <wx/msgdlg.h>

#include "app/log.h"
#include "dialogs/thorarios.h"
#include "dialogs/tleyenda.h"
#include "dialogs/tvacaciones.h"
#include "window/tarvik.h"

// The check is a substring search, so any account state that contains "deuda" anywhere counts as
// owing. An empty state passes. When it returns true the error box has already been shown, so
// callers only need to return.
bool TTarvik::AvisarSiCuentaEnDeuda() {
  if (estado.cuenta.estado_cuenta.find("deuda") == std::string::npos) return false;
  AvisarError(_("WARNING: your account has a pending payment. Contact your administrator."), _("Error"));
  return true;
}

void TTarvik::OnVerHorarios(wxCommandEvent&) {
  manda_printf("OnVerHorarios\n");
  if (AvisarSiCuentaEnDeuda()) return;
  // When no dialog instance comes back, the handler stops without showing anything or raising
  // another error.
  THorarios* d = THorarios::GetInstancia(this, this);
  if (!d) return;
  // The link follows the last sign-in and the last suspension seen.
  d->SetURLSolicitud(url_solicitud_horarios);
  d->HabilitarSolicitud(solicitudes_habilitadas);
  // The dialog is filled again on every opening from the latest schedules and account flags, so
  // what it shows reflects the state at the moment the menu was used.
  d->Rellenar(horarios, estado.cuenta.horario_estricto, estado.cuenta.auto_terminar);
  d->Mostrar();
}

void TTarvik::OnVerVacaciones(wxCommandEvent&) {
  manda_printf("OnVerVacaciones\n");
  if (AvisarSiCuentaEnDeuda()) return;
  TVacaciones* d = TVacaciones::GetInstancia(this, this);
  if (!d) return;
  d->SetURLSolicitud(url_solicitud_vacaciones);
  d->HabilitarSolicitud(solicitudes_habilitadas);
  d->Mostrar();
}

// The month is taken from the dialog, not from today. wxDateTime months count from zero, so a
// dialog showing March gives GetMonth() 2, and mes is 3.
std::vector<DiaVacacionesMes> TTarvik::ObtenerDiasVacaciones() {
  manda_printf("TTarvik::ObtenerDiasVacaciones()\n");
  TVacaciones* d = TVacaciones::GetInstancia(this, this);
  // With no dialog there is no month to ask about, so the calendar gets no holiday days.
  if (!d) return {};
  const wxDateTime fecha = d->FechaMostrada();
  const int mes = fecha.GetMonth() + 1;
  const int anyo = fecha.GetYear();
  manda_printf("mes_seleccionado = %d\n", mes);
  manda_printf("anyo_seleccionado = %d\n", anyo);
  return DiasDelMes(dias_vacaciones, mes, anyo);
}

std::map<int, DiaCustom> TTarvik::ObtenerDiasCustom() {
  manda_printf("TTarvik::ObtenerDiasCustom()\n");
  std::map<int, DiaCustom> custom;
  // With no calendar dialog the map stays empty, even when dias_custom holds entries.
  if (!TVacaciones::GetInstancia(this, this)) return custom;
  for (const DiaCustom& d : dias_custom) custom[d.tipo] = d;  // a later record of a type replaces it
  return custom;
}

void TTarvik::AnadirDiaCustom(const DiaCustom& dia) {
  manda_printf("TTarvik::AnadirDiaCustom(tipo=%d, nombre=%s)\n", dia.tipo, dia.nombre.c_str());
  // A custom type reaches the legend only while a legend instance exists. Its name and colour are
  // converted from UTF-8.
  if (TLeyenda* leyenda = TLeyenda::GetInstancia(this))
    leyenda->AddDiaCustom(wxString::FromUTF8(dia.nombre), wxString::FromUTF8(dia.color));
}

void TTarvik::OnModificarHorario(wxCommandEvent& event) {
  manda_printf("TTarvik::OnModificarHorario()\n");
  // The permission is checked before the row is looked up, so a user without it gets the error
  // even on a valid row.
  if (!estado.cuenta.puede_corregir) {
    AvisarError(_("ERROR: You are not allowed to modify schedules"), _("Error"));
    return;
  }
  // The result is null unless the click came from one of the five lists on a row whose button is
  // corregir_horario. In that case nothing is requested.
  const FilaRegistro* fila = FilaDelBoton(event, BotonFila::corregir_horario);
  if (!fila) return;
  const std::string fecha = fila->fecha;
  manda_printf("fecha = %s\n", fecha.c_str());
  // The row's date text is appended unchanged to the action name.
  SolicitarURL("accion=solicitar_hcorreccion_" + wxString::FromUTF8(fecha));
}
