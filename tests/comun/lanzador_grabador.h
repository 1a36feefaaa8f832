// Stand-ins for the main window's request launcher and the end of the main loop: they record
// what the window asked for instead of starting threads or ending the test program.
#pragma once
#include <string>
#include <vector>

#include "service/parametros_servicio_web.h"
#include "window/lanzador_peticiones.h"

/// One request as the window handed it over.
struct PeticionLanzada {
  ParametrosServicioWeb parametros;
  bool dame_segundos_a_cumplir = false;
  bool hilo = true;
  int evento = 0;  ///< the kind the worker would derive from these inputs
  bool ocupado = false;  ///< the program showed itself busy while the request was handed over
};

class LanzadorGrabador : public ILanzadorPeticiones {
 public:
  bool Lanzar(const ParametrosServicioWeb& parametros, bool dame_segundos_a_cumplir, bool hilo) override;

  /// Every request so far, in order.
  std::vector<PeticionLanzada> peticiones;
  /// While set, threads "cannot be started": Lanzar records nothing and answers false.
  bool fallar_hilos = false;

  /// The kinds of the requests so far, in order.
  std::vector<int> Eventos() const;
};

class FinBucleGrabador : public IFinBucle {
 public:
  void TerminarBucle() override { ++veces; }
  int veces = 0;
};
