// Listeners of the power and session layer that record what reaches them, in order.
#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/despachador_energia.h"

/// The window's procedure: each message as "suspend", "resume", "screen 0"/"screen 1", "other".
class ProcedimientoGrabador : public IProcedimientoVentana {
 public:
  ResultadoMensaje MSWWindowProc(unsigned nMsg, ParamMensajeW wParam, ParamMensajeL lParam) override {
    if (nMsg != WM_POWERBROADCAST) {
      mensajes.push_back("other");
    } else if (wParam == PBT_APMSUSPEND) {
      mensajes.push_back("suspend");
    } else if (wParam == PBT_APMRESUMEAUTOMATIC) {
      mensajes.push_back("resume");
    } else if (wParam == PBT_POWERSETTINGCHANGE && lParam) {
      const auto* a = reinterpret_cast<const AjusteEnergiaCambiado*>(lParam);
      uint32_t valor = 0;
      std::memcpy(&valor, a->Data, sizeof(valor));
      const bool monitor = MismoGuid(a->PowerSetting, GUID_MONITOR_POWER_ON) && a->DataLength >= 4;
      mensajes.push_back(monitor ? "screen " + std::to_string(valor) : "other");
    } else {
      mensajes.push_back("other");
    }
    if (al_recibir) al_recibir(mensajes.back());
    return 1;
  }
  std::vector<std::string> mensajes;
  std::function<void(const std::string&)> al_recibir;
};

/// The application's end of session: counts the calls, runs `al_terminar` inside each.
class FinSesionGrabador : public IFinSesion {
 public:
  void FinSesion() override {
    ++veces;
    if (al_terminar) al_terminar();
  }
  int veces = 0;
  std::function<void()> al_terminar;
};
