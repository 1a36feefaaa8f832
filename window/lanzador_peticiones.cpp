/*
 * Supplies the real request launcher and main-loop ender behind the interfaces the main window
 * uses. A request either runs on the calling thread with a service object on the stack, or goes to
 * a thread object made on the heap, started, and then left to itself.
 */
#include "window/lanzador_peticiones.h"

#include <wx/app.h>

#include "service/servicio_web_tarvik.h"

namespace {

class LanzadorServicio : public ILanzadorPeticiones {
 public:
  bool Lanzar(const ParametrosServicioWeb& parametros, bool dame_segundos_a_cumplir, bool hilo) override {
    if (!hilo) {
      TServicioWebTarvik servicio(parametros);
      servicio.dame_segundos_a_cumplir = dame_segundos_a_cumplir;
      // The synchronous path always reports success.
      servicio.Entrada(0);
      return true;
    }
    auto* h = new TServicioWebTarvikHilo(parametros);
    h->dame_segundos_a_cumplir = dame_segundos_a_cumplir;
    if (h->Run() != wxTHREAD_NO_ERROR) {
      delete h;  // never started, so it cannot delete itself
      return false;
    }
    return true;
  }
};

class FinBucleAplicacion : public IFinBucle {
 public:
  void TerminarBucle() override {
    // With no application object there is no loop to leave.
    if (wxTheApp) wxTheApp->ExitMainLoop();
  }
};

}  // namespace

std::unique_ptr<ILanzadorPeticiones> CrearLanzadorServicio() { return std::make_unique<LanzadorServicio>(); }

std::unique_ptr<IFinBucle> CrearFinBucleAplicacion() { return std::make_unique<FinBucleAplicacion>(); }
