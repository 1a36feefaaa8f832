// How the main window hands a built request to a worker: on a thread of its own, or on the
// calling thread. Tests put a recorder in its place.
#pragma once
#include <memory>

#include "platform/abridor_url.h"
#include "platform/notificador.h"
#include "service/parametros_servicio_web.h"

class ILanzadorPeticiones {
 public:
  virtual ~ILanzadorPeticiones() = default;
  /// Runs one request: on a new detached thread (`hilo`), or on the calling thread until its
  /// completion has been queued. False when the thread could not be started: no completion
  /// will come for this request.
  virtual bool Lanzar(const ParametrosServicioWeb& parametros, bool dame_segundos_a_cumplir, bool hilo) = 0;
};

/// The real workers of the clock service.
std::unique_ptr<ILanzadorPeticiones> CrearLanzadorServicio();

/// How the main window leaves the application's main loop. Tests record it instead.
class IFinBucle {
 public:
  virtual ~IFinBucle() = default;
  virtual void TerminarBucle() = 0;
};

/// The toolkit's own: the application object leaves its main loop.
std::unique_ptr<IFinBucle> CrearFinBucleAplicacion();

/// What the main window uses from outside itself; empty members take the real ones.
struct ServiciosVentana {
  std::unique_ptr<ILanzadorPeticiones> lanzador;
  std::unique_ptr<IFinBucle> fin_bucle;
  std::unique_ptr<IAbridorURL> abridor_url;
  std::unique_ptr<INotificador> notificador;
};
