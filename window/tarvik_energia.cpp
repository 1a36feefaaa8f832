// The power messages the platform layer hands to the window: suspend and resume of the computer,
// monitor off and on. They stop and start the working day as the preferences ask.
#include <chrono>
#include <cstring>
#include <memory>

#include "app/log.h"
#include "app/preferencias.h"
#include "platform/eventos_sesion.h"
#include "service/codigo_evento.h"
#include "window/relevo_eventos.h"
#include "window/tarvik.h"

namespace {

constexpr int kEsperaReanudar = 5000;  // ms after the resume: the network comes back first
constexpr int kMinimoSecundarioMs = 300;  // less than this left: no attempt on the secondary now

long long AhoraMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Keeps the completion that a request run on this thread queues for it.
class Colector : public wxEvtHandler {
 public:
  void QueueEvent(wxEvent* e) override { evento.reset(e); }
  std::unique_ptr<wxEvent> evento;
};

}  // namespace

// The system waits only a few seconds for a suspend's clock-out, and a clock-out sent after them
// races the sleep: its failover to the secondary address is made here, on this thread, inside
// the same time, before the sleep lock is given back.
void TTarvik::SalidaPorSuspension() {
  fin_salida_suspension_ms = AhoraMs() + kEsperaSalidaSuspensionMs;
  // The completion is caught here to be read at once when the transfer failed.
  Colector colector;
  manejador_en_este_hilo = &colector;
  TerminarTrabajo(true);
  manejador_en_este_hilo = nullptr;
  std::unique_ptr<wxEvent> completion = std::move(colector.evento);
  if (auto* c = dynamic_cast<wxCommandEvent*>(completion.get())) {
    if (c->GetExtraLong() == 0 && c->GetInt() == CT_TERMINAR)
      OnThreadServicioCompletion(*c);  // the failover below runs inside the suspend
    else
      wxQueueEvent(relevo, completion.release());  // read by the loop, after the lock is given back
  }
  fin_salida_suspension_ms = 0;
}

int TTarvik::EsperaSalidaForzada() const {
  if (!fin_salida_suspension_ms) return kEsperaSalidaForzadaMs;
  const long long queda = std::max(1LL, fin_salida_suspension_ms - AhoraMs());
  if (en_secundario) return static_cast<int>(queda);
  return static_cast<int>(std::min<long long>(queda, kEsperaSalidaSuspensionMs - kReservaSecundarioMs));
}

bool TTarvik::SalidaSuspensionAlSecundario() {
  if (!fin_salida_suspension_ms || fin_salida_suspension_ms - AhoraMs() < kMinimoSecundarioMs) return false;
  manda_printf("lanzarHiloServicioWebTarvik: repetimos la salida de la suspension en el servidor secundario (%d)\n",
               __LINE__);
  return TerminarTrabajo(true);
}

ResultadoMensaje TTarvik::MSWWindowProc(unsigned nMsg, ParamMensajeW wParam, ParamMensajeL lParam) {
  CompletarVentana();
  if (depurar_MSWWindowProc)
    manda_printf("MSWWindowProc(nMsg=%d, wParam=%d, lParam=%ld) en la linea %d\n", static_cast<int>(nMsg),
                 static_cast<int>(wParam), static_cast<long>(lParam), __LINE__);

  if (nMsg == WM_POWER) {
    switch (wParam) {
      case PWR_SUSPENDREQUEST: manda_printf("WM_POWER PWR_SUSPENDREQUEST\n"); return 0;
      case PWR_SUSPENDRESUME: manda_printf("WM_POWER PWR_SUSPENDRESUME\n"); break;
      case PWR_CRITICALRESUME: manda_printf("WM_POWER PWR_CRITICALRESUME\n"); break;
      default: manda_printf("WM_POWER ??\n"); break;
    }
    return 0;  // no default processing to hand over to on this toolkit
  }
  if (nMsg != WM_POWERBROADCAST) return 0;

  switch (wParam) {
    case PBT_APMPOWERSTATUSCHANGE: manda_printf("WM_POWERBROADCAST PBT_APMPOWERSTATUSCHANGE\n"); break;
    case PBT_APMRESUMEAUTOMATIC:
    case PBT_APMRESUMESUSPEND:
      manda_printf(wParam == PBT_APMRESUMEAUTOMATIC ? "WM_POWERBROADCAST PBT_APMRESUMEAUTOMATIC\n"
                                                     : "WM_POWERBROADCAST PBT_APMRESUMESUSPEND\n");
      temporizador_reanudar->StartOnce(kEsperaReanudar);
      break;
    case PBT_APMSUSPEND: {
      manda_printf("WM_POWERBROADCAST PBT_APMSUSPEND\n");
      if (!trabajando) break;
      manda_printf("[TTarvik] Esta trabajando\n");
      // The clock-out runs right after this message has been answered.
      TPreferencias* p = Preferencias();
      if (p && p->GetAutoSuspender()) temporizador_suspender->StartOnce(0);
      break;
    }
    case PBT_POWERSETTINGCHANGE: {
      manda_printf("WM_POWERBROADCAST PBT_POWERSETTINGCHANGE\n");
      const auto* ajuste = reinterpret_cast<const AjusteEnergiaCambiado*>(lParam);
      if (!ajuste || !MismoGuid(ajuste->PowerSetting, GUID_MONITOR_POWER_ON) || ajuste->DataLength < 4) break;
      uint32_t valor = 0;
      std::memcpy(&valor, ajuste->Data, sizeof valor);
      TPreferencias* p = Preferencias();
      if (valor == 0) {
        manda_printf("WM_POWERBROADCAST PBT_POWERSETTINGCHANGE: pantalla APAGADA\n");
        pantalla_apagada = true;
        if (!trabajando) break;
        manda_printf("[TTarvik] Esta trabajando\n");
        if (p && p->GetAutoSuspenderPantalla()) TerminarTrabajo(true);
      } else if (valor == 1) {
        manda_printf("WM_POWERBROADCAST PBT_POWERSETTINGCHANGE: pantalla ENCENDIDA\n");
        if (!pantalla_apagada) {
          manda_printf(
              "WM_POWERBROADCAST PBT_POWERSETTINGCHANGE: pantalla ENCENDIDA (ignorado, no hubo APAGADA previa)\n");
          break;
        }
        pantalla_apagada = false;
        if (trabajando) break;
        manda_printf("[TTarvik] No esta trabajando\n");
        if (p && p->GetAutoReanudarPantalla()) EmpezarTrabajo();
      } else if (valor == 2) {
        manda_printf("WM_POWERBROADCAST PBT_POWERSETTINGCHANGE: pantalla ATENUADA (dimmed)\n");
      }
      break;
    }
    default: manda_printf("WM_POWERBROADCAST ??\n"); break;
  }
  return 1;
}

// The power layer holds its delay locks by this: the sleep lock while the employee works with the
// clock-out on suspend, the shut-down lock while somebody is signed in.
void TTarvik::AvisarEstadoEnergia() {
  TPreferencias* p = Preferencias();
  AvisarJornada({trabajando, p && p->GetAutoSuspender(), fila_logueada >= 0});
}
