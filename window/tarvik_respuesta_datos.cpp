// The replies that bring the account's schedules and calendar, confirm what was sent (device
// identity, correction request) or carry figures for a dialog (hours balance, colleagues).
#include <algorithm>
#include <climits>
#include <cstdint>
#include <wx/msgdlg.h>

#include "app/log.h"
#include "comun_ventanas/traducir.h"
#include "dialogs/tecla_escape.h"
#include "dialogs/tmostrar_id.h"
#include "dialogs/tresumen_horas.h"
#include "service/codigo_evento.h"
#include "service/lector_respuesta.h"
#include "window/tarvik.h"

void TTarvik::Informar(const wxString& texto, const wxString& titulo, wxWindow* sobre) {
  wxMessageDialog d(sobre ? sobre : this, texto, titulo, wxOK | wxICON_INFORMATION);
  d.ShowModal();
}

void TTarvik::RespuestaHorarios(int evento, const RespuestaServicio& r) {
  const char* nombre = evento == CT_HORARIOS ? "CT_HORARIOS" : "CT_HORARIOS_DAME_SEGS_A_CUMPLIR";
  manda_printf("%s\n", nombre);
  horarios = r.horarios;  // also an empty list: the account has no schedule now
  ActualizarContadores();
  manda_printf("fin %s\n", nombre);
}

void TTarvik::RespuestaVacaciones(const RespuestaServicio& r) {
  manda_printf("CT_VACACIONES\n");
  dias_vacaciones = r.dias_vacaciones;
  dias_custom = r.dias_custom;
  ActualizarContadores();
  manda_printf("fin CT_VACACIONES\n");
}

void TTarvik::RespuestaSolicitudCorreccion(const RespuestaServicio& r) {
  manda_printf("CT_SOLICITUD_CORRECCION\n");
  if (r.hay_momento_aprobacion) {
    const wxString aprobada = Traducir("Su solicitud de corrección ha sido aprobada");
    Informar(aprobada, aprobada);
  } else {
    Informar(Traducir("Solicitud de corrección enviada a su administrador"), Traducir("Solicitud de corrección enviada"));
  }
  manda_printf("fin CT_SOLICITUD_CORRECCION\n");
}

void TTarvik::RespuestaEnviarDispositivo() {
  manda_printf("CT_ENVIAR_DISPOSITIVO\n");
  // Sent from the identity dialog: the box shows over it, and the dialog has the keyboard again
  // afterwards.
  TMostrarID* dialogo = dialogoMostrarID && dialogoMostrarID->IsShown() ? dialogoMostrarID : nullptr;
  Informar(_("ID sent to your admin(s)"), _("Sent ID"), dialogo);
  if (dialogo) RecuperarFoco(dialogo->enviarButton);
}

void TTarvik::RespuestaColegas(const RespuestaServicio& r) {
  // Nothing of this version shows the colleagues: they are read and dropped.
  manda_printf("CT_COLEGAS, colegas.size() = %ld\n", static_cast<long>(r.colegas.size()));
  Informar(_("Soon"), _("TODO"));
}

void TTarvik::RespuestaResumenHoras(const RespuestaServicio& r) {
  manda_printf("CT_RESUMEN_HORAS\n");
  const DatosCuenta& c = estado.cuenta;
  std::vector<std::pair<wxString, int>> filas;
  if (r.trabajadas > 0) {
    filas.emplace_back(_("Worked hours"), r.trabajadas);
  } else if (r.establecidas > 0) {
    filas.emplace_back(_("Set hours"), r.establecidas);
    if (r.ordinarias > 0) filas.emplace_back(_("Ordinary hours"), r.ordinarias);
    if (r.extra > 0)
      filas.emplace_back(c.horas_complementarias ? _("Additional hours") : _("Extra hours"), r.extra);
    else if (r.extra_pagadas > 0)
      filas.emplace_back(c.horas_complementarias ? _("Paid additional hours") : _("Paid extra hours"), r.extra_pagadas);
    if (r.compensadas > 0) filas.emplace_back(_("Compensated hours"), r.compensadas);
    if (r.extra == 0 || !c.compensar_horas_extra) {
      // In 64 bits: the service's figures may be anything an int holds.
      const int64_t restantes = int64_t{r.establecidas} - r.no_laborables_retribuidas - r.ordinarias;
      if (restantes > 0) filas.emplace_back(_("Remaining hours"), static_cast<int>(std::min<int64_t>(restantes, INT_MAX)));
    }
    if (r.no_laborables_retribuidas > 0) filas.emplace_back(_("Paid non-working hours"), r.no_laborables_retribuidas);
  }
  filas_resumen_horas = std::move(filas);
  if (TResumenHoras* d = TResumenHoras::GetInstancia(this, this, estado.seg_corregidos)) d->MostrarFilas(filas_resumen_horas);
  manda_printf("fin CT_RESUMEN_HORAS, filas = %ld\n", static_cast<long>(filas_resumen_horas.size()));
}
