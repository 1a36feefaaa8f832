// The power messages of the main window's procedure, with the numbers and values its tables use.
// The power and screen sources of the platform layer deliver them; the window's procedure is
// their listener.
#pragma once
#include <cstdint>

using ResultadoMensaje = intptr_t;
using ParamMensajeW = uintptr_t;
using ParamMensajeL = intptr_t;

constexpr unsigned WM_POWER = 72;
constexpr ParamMensajeW PWR_SUSPENDREQUEST = 1;
constexpr ParamMensajeW PWR_SUSPENDRESUME = 2;
constexpr ParamMensajeW PWR_CRITICALRESUME = 3;

constexpr unsigned WM_POWERBROADCAST = 536;
constexpr ParamMensajeW PBT_APMSUSPEND = 4;
constexpr ParamMensajeW PBT_APMRESUMESUSPEND = 7;
constexpr ParamMensajeW PBT_APMPOWERSTATUSCHANGE = 10;
constexpr ParamMensajeW PBT_APMRESUMEAUTOMATIC = 18;
constexpr ParamMensajeW PBT_POWERSETTINGCHANGE = 32787;

/// The monitor-power setting: 02731015-4510-4526-99E6-E5A17EBD1AEA, in its byte layout.
struct GuidAjuste {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
constexpr GuidAjuste GUID_MONITOR_POWER_ON = {0x02731015, 0x4510, 0x4526,
                                              {0x99, 0xE6, 0xE5, 0xA1, 0x7E, 0xBD, 0x1A, 0xEA}};

inline bool MismoGuid(const GuidAjuste& a, const GuidAjuste& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}

/// What lParam points at for PBT_POWERSETTINGCHANGE: the setting and its value (for the
/// monitor, a 32-bit 0 = off, 1 = on, 2 = dimmed).
struct AjusteEnergiaCambiado {
  GuidAjuste PowerSetting;
  uint32_t DataLength;
  uint8_t Data[4];
};

/// Who receives the messages: the main window's procedure.
class IProcedimientoVentana {
 public:
  virtual ~IProcedimientoVentana() = default;
  virtual ResultadoMensaje MSWWindowProc(unsigned nMsg, ParamMensajeW wParam, ParamMensajeL lParam) = 0;
};
