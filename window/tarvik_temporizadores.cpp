// The periodic timers, told apart by their period: the 1-second counters, the 5-minute
// reminders, the 8-minute record refresh and the 17-minute schedule refresh (or, instead of
// either refresh, the login renewal when it is due).
#include <climits>
#include <wx/filename.h>

#include "app/log.h"
#include "app/preferencias.h"
#include "app/reloj.h"
#include "service/codigo_evento.h"
#include "jornada/reglas_notificacion.h"
#include "window/tarvik.h"
#include "jornada/tiempo_trabajado.h"

namespace {

constexpr int kPeriodoNotificaciones = 300000;   // ms
constexpr int kPeriodoActualizaciones = 480000;  // ms
constexpr int kPeriodoHorarios = 1020000;        // ms
constexpr int64_t kVidaLogin = 84600;            // s after a login or renewal before renewing
constexpr int kTocadoMaximo = 120;

// One second more since a press: `tocado` stops at its maximum, the seconds go on.
void ContarSegundoDesdeToque(int& tocado, int& segundos_desde_toque) {
  if (tocado > 0 && tocado < kTocadoMaximo) ++tocado;
  if (segundos_desde_toque > 0 && segundos_desde_toque < INT_MAX) ++segundos_desde_toque;
}

}  // namespace

void TTarvik::OnTimer(wxTimerEvent& event) {
  CompletarVentana();
  AvisarEstadoEnergia();
  SeguirCambiosAplazados();  // should a clocking have ended without a completion to carry them
  if (static_cast<size_t>(fila_actual) >= filas_login.size()) {
    manda_printf("TTarvik::OnTimer(): el usuario ya no esta, salimos\n");
    return;
  }
  if (UsuarioFilaActual().empty()) {
    manda_printf("TTarvik::OnTimer(): no hay usuario, salimos\n");
    return;
  }
  switch (event.GetInterval()) {
    case kPeriodoNotificaciones:
      manda_printf("*** TTarvik::OnTimer(): Evento de los %d minutos (notificaciones)\n", 5);
      manda_printf("** TTarvik::OnTimer(): comprobamos notificaciones\n");
      comprobarNotificaciones();
      return;
    case kPeriodoActualizaciones:
      manda_printf("*** TTarvik::OnTimer(): Evento de los %d minutos (actualizaciones)\n", 8);
      if (estado.hace_falta_relogin && ReloginPermitido()) {
        Relogin();
        return;
      }
      manda_printf("** TTarvik::OnTimer(): relanzamos hilos de ultima entrada\n");
      LanzarHilos();
      ReloginSiHaceFalta();
      return;
    case kPeriodoHorarios:
      manda_printf("*** TTarvik::OnTimer(): Evento de los %d minutos (actualizaciones de horarios y calendarios)\n",
                   17);
      if (estado.hace_falta_relogin && ReloginPermitido()) {
        Relogin();
        return;
      }
      manda_printf("** TTarvik::OnTimer(): relanzamos hilos de horarios, calendario y proyectos\n");
      LanzarHilosHorariosCalendarioProyectos();
      ReloginSiHaceFalta();
      return;
    default: TrabajoDelSegundo(); return;
  }
}

void TTarvik::TrabajoDelSegundo() {
  if (trabajando) {
    if (segundosHoy % 60 == 0) manda_printf("ha pasado un minuto (trabajando)\n");
    segundosHoy = SumarAlContador(segundosHoy, 1);
    segundosSemana = SumarAlContador(segundosSemana, 1);
    segundosMes = SumarAlContador(segundosMes, 1);
    ActualizarContadores(true);
  }
  ListarSiCambiaElMes();
  ContarSegundoDesdeToque(tocado, segundos_desde_toque);
  if (tocado == 61) manda_printf("Ya ha pasado 1 minuto desde el ultimo toque de boton\n");
  for (auto& [usuario, toques] : toques_de_otros) ContarSegundoDesdeToque(toques.first, toques.second);
}

// Sent once: while it is in flight the next ticks find its kind taken; its reply clears the flag.
void TTarvik::Relogin() {
  manda_printf("*** TTarvik::OnTimer(): RELOGIN\n");
  if (!TryLock(CT_RELOGIN)) return;
  manda_printf("lanzarHiloServicioWebTarvik: relogin (CT_RELOGIN, %d)\n", __LINE__);
  lanzarHiloServicioWebTarvik(UsuarioFilaActual(), PasswordFilaActual(), "relogin", "", "", "", "", "", "", "", 0,
                              true);
}

// A refused renewal would be refused again with the same password, and each refusal shows its
// box: the next try waits for the next renewal period (or a new sign-in), while the ticks go on
// refreshing as usual.
bool TTarvik::ReloginPermitido() const {
  if (relogin_rechazado == 0) return true;
  const int64_t desde = AhoraSegundos() - relogin_rechazado;
  if (desde >= 0 && desde <= kVidaLogin) {
    manda_printf("La renovacion del login fue rechazada hace %lld s, no la repetimos aun\n",
                 static_cast<long long>(desde));
    return false;
  }
  return true;
}

void TTarvik::ReloginSiHaceFalta() {
  if (AhoraSegundos() - hora_login <= kVidaLogin) return;
  manda_printf("hace_falta_relogin = true (%d)\n", __LINE__);
  estado.hace_falta_relogin = true;
}

void TTarvik::comprobarNotificaciones() {
  const SituacionNotificaciones s{estado.cuenta,
                                  dias_vacaciones,
                                  horarios,
                                  franjas,
                                  AhoraServicio(),
                                  trabajando,
                                  segundosHoy,
                                  estado.segundos_a_cumplir_hoy,
                                  estado.descanso_hoy};
  const wxString texto = ComprobarNotificaciones(s);
  if (texto.empty()) return;
  Notificar(texto, INotificador::kTiempoAutomatico);
  TPreferencias* p = Preferencias();
  if (!p || !p->GetSonidoNotificacion() || !fich_sonido_notificacion.FileExists()) return;
  const wxString sonido = fich_sonido_notificacion.GetFullPath();
  manda_printf("play %s\n", static_cast<const char*>(sonido.utf8_str()));
  notificador->Sonar(sonido);
}

void TTarvik::Notificar(const wxString& texto, int segundos) { notificador->Notificar(this, _("Tarvik"), texto, segundos); }

void TTarvik::AvisarCambioTrabajo(const wxString& texto) { Notificar(texto, 5); }
