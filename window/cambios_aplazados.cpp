/*
 * Queues deferred employee changes: deletions pile up in a vector, while the choice and the quit
 * each keep only the latest one given, and Tomar drains all three.
 */
#include "window/cambios_aplazados.h"

#include <utility>

void CambiosAplazados::Eliminar(Cambio cambio) { eliminaciones.push_back(std::move(cambio)); }

void CambiosAplazados::Olvidar(Cambio cambio) {
  eleccion = nullptr;
  eliminaciones.push_back(std::move(cambio));
}

void CambiosAplazados::Elegir(Cambio cambio) { eleccion = std::move(cambio); }

void CambiosAplazados::Salir(Cambio cambio) {
  eleccion = nullptr;
  salida = std::move(cambio);
}

std::vector<CambiosAplazados::Cambio> CambiosAplazados::Tomar() {
  std::vector<Cambio> orden;
  // Swapping moves the deletions out and leaves the member empty in one step.
  orden.swap(eliminaciones);
  if (eleccion) orden.push_back(std::move(eleccion));
  if (salida) orden.push_back(std::move(salida));
  eleccion = nullptr;
  salida = nullptr;
  return orden;
}
