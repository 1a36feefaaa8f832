/*
 * Records each request the window hands over, along with the busy state and the event kind the
 * worker would derive. This lets tests check the requests without starting threads.
 */
#include "comun/lanzador_grabador.h"

#include <wx/utils.h>

#include "service/peticion.h"

bool LanzadorGrabador::Lanzar(const ParametrosServicioWeb& parametros, bool dame_segundos_a_cumplir, bool hilo) {
  // Only threaded requests are refused; requests with `hilo` false are still recorded.
  if (fallar_hilos && hilo) return false;
  PeticionLanzada p;
  p.parametros = parametros;
  p.dame_segundos_a_cumplir = dame_segundos_a_cumplir;
  p.hilo = hilo;
  // Read at hand-over time, so it shows whether the busy cursor was already up.
  p.ocupado = wxIsBusy();
  p.evento = ConstruirPeticion(parametros, dame_segundos_a_cumplir, EntornoPeticion()).evento;
  peticiones.push_back(p);
  return true;
}

std::vector<int> LanzadorGrabador::Eventos() const {
  std::vector<int> r;
  for (const PeticionLanzada& p : peticiones) r.push_back(p.evento);
  return r;
}
