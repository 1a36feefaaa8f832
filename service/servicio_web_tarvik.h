// The worker that performs one request to the clock service and posts its completion, and the
// detached thread it normally runs on.
#pragma once
#include <wx/thread.h>

#include "service/parametros_servicio_web.h"

// One object performs exactly one request: build it, optionally set dame_segundos_a_cumplir,
// run Entrada once, destroy it.
class TServicioWebTarvik {
 public:
  explicit TServicioWebTarvik(const ParametrosServicioWeb& parametros);
  ~TServicioWebTarvik() = default;
  TServicioWebTarvik(const TServicioWebTarvik&) = delete;
  TServicioWebTarvik& operator=(const TServicioWebTarvik&) = delete;

  /// The schedules request also asks for the seconds still to work.
  bool dame_segundos_a_cumplir = false;

  /// Performs the request on the calling thread (hilo: this thread's id, 0 on the GUI thread)
  /// and always ends by queueing one ID_THREAD_SERVICIO event to the handler. Returns 0.
  int Entrada(unsigned long hilo);

 private:
  ParametrosServicioWeb p;
};

/// Waits up to `milisegundos` for every request thread to end; true when none is running.
bool EsperarHilosServicio(int milisegundos);

// Runs the worker on a detached thread of its own, which deletes itself at the end.
class TServicioWebTarvikHilo : public wxThread, public TServicioWebTarvik {
 public:
  explicit TServicioWebTarvikHilo(const ParametrosServicioWeb& parametros);
  ~TServicioWebTarvikHilo() override;

 protected:
  ExitCode Entry() override;
};
