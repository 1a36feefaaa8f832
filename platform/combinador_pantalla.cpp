/*
 * Keeps each source's last report in a map and recomputes the merged state on every change. It
 * sends the window a power-setting message only when that merged state flips.
 */
#include "platform/combinador_pantalla.h"

#include <cstring>

CombinadorPantalla::CombinadorPantalla(IProcedimientoVentana* v) : ventana(v) {}

void CombinadorPantalla::Estado(Fuente fuente, bool apagada_fuente) {
  fuentes[fuente] = apagada_fuente;
  Revisar();
}

void CombinadorPantalla::Quitar(Fuente fuente) {
  fuentes.erase(fuente);
  Revisar();
}

bool CombinadorPantalla::HayPotencia() const {
  for (const auto& [fuente, off] : fuentes)
    if (EsPotencia(fuente)) return true;
  return false;
}

void CombinadorPantalla::Revisar() {
  // While a power source is present, lock reports are left out. For example, gnome locked (true)
  // with DPMS on (false) counts as on.
  const bool contar_bloqueo = !HayPotencia();
  bool ahora = false;
  for (const auto& [fuente, off] : fuentes)
    if (contar_bloqueo || !EsBloqueo(fuente)) ahora = ahora || off;
  if (ahora == apagada) return;
  apagada = ahora;
  // The message data carries 0 for off and 1 for on.
  Enviar(apagada ? 0 : 1);
}

void CombinadorPantalla::Enviar(uint32_t valor) {
  AjusteEnergiaCambiado ajuste{};
  ajuste.PowerSetting = GUID_MONITOR_POWER_ON;
  ajuste.DataLength = sizeof(valor);
  std::memcpy(ajuste.Data, &valor, sizeof(valor));
  ventana->MSWWindowProc(WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<ParamMensajeL>(&ajuste));
}
