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

void CombinadorPantalla::Revisar() {
  bool ahora = false;
  for (const auto& [fuente, off] : fuentes) ahora = ahora || off;
  if (ahora == apagada) return;
  apagada = ahora;
  Enviar(apagada ? 0 : 1);
}

void CombinadorPantalla::Enviar(uint32_t valor) {
  AjusteEnergiaCambiado ajuste{};
  ajuste.PowerSetting = GUID_MONITOR_POWER_ON;
  ajuste.DataLength = sizeof(valor);
  std::memcpy(ajuste.Data, &valor, sizeof(valor));
  ventana->MSWWindowProc(WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<ParamMensajeL>(&ajuste));
}
