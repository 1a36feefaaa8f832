// A change of the employee on screen, and what stays with the employee who leaves it: a clocking
// on its way is carried through for them before anyone else is chosen, and their presses keep
// counting towards the minimum time between their own presses.
#include "app/log.h"
#include "service/codigo_evento.h"
#include "window/tarvik.h"

#define UTF8(s) static_cast<const char*>((s).utf8_str())

bool TTarvik::FichajeEnCamino() const {
  return eventos_en_curso.count(CT_EMPEZAR) || eventos_en_curso.count(CT_TERMINAR) || (saliendo && !salida_decidida);
}

// The clocking's reply is read for the employee it was sent for, its repeat on the secondary goes
// out under their name, and their logout cannot overtake it at the service.
bool TTarvik::AplazarCambio(std::function<void()> cambio) {
  if (!FichajeEnCamino() && cambios_aplazados.empty()) return false;
  manda_printf("[TTarvik] un fichaje de %s va de camino: el cambio de empleado espera a su respuesta\n",
               UTF8(estado.usuario));
  cambios_aplazados.push_back(std::move(cambio));
  return true;
}

void TTarvik::SeguirCambiosAplazados() {
  if (cambios_aplazados.empty() || FichajeEnCamino() || salida_decidida) return;
  manda_printf("[TTarvik] el fichaje ya se ha atendido: seguimos con %d cambio(s) de empleado\n",
               static_cast<int>(cambios_aplazados.size()));
  std::vector<std::function<void()>> pendientes;
  pendientes.swap(cambios_aplazados);
  for (size_t i = 0; i < pendientes.size(); ++i) {
    if (FichajeEnCamino()) {
      // Put back, in order, before anything kept meanwhile.
      cambios_aplazados.insert(cambios_aplazados.begin(), pendientes.begin() + static_cast<long>(i), pendientes.end());
      return;
    }
    pendientes[i]();
  }
}

void TTarvik::GuardarToques() {
  if ((tocado != 0 || segundos_desde_toque != 0) && !estado.usuario.empty())
    toques_de_otros[estado.usuario] = {tocado, segundos_desde_toque};
  tocado = 0;
  segundos_desde_toque = 0;
}

void TTarvik::RecuperarToques() {
  tocado = 0;
  segundos_desde_toque = 0;
  const auto it = toques_de_otros.find(estado.usuario);
  if (it == toques_de_otros.end()) return;
  tocado = it->second.first;
  segundos_desde_toque = it->second.second;
  toques_de_otros.erase(it);
}
