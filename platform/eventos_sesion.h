// The power and session sources of this machine, started together: logind (suspend, resume,
// shut-down and its delay locks), the desktop session manager (D-Bus, or X session management
// where none answers) and the ending signals. Each missing one is logged once and left out.
#pragma once
#include <gio/gio.h>
#include <memory>

#include "platform/despachador_energia.h"

class EventosSesion {
 public:
  virtual ~EventosSesion() = default;
  virtual DespachadorEnergia& Despachador() = 0;
};

/// Where the sources come from; the defaults are the user's own buses and signals.
struct FuentesSesion {
  GDBusConnection* bus_sistema = nullptr;  ///< taken over; null with `buses_propios`: none
  GDBusConnection* bus_sesion = nullptr;   ///< taken over; likewise
  bool buses_propios = true;               ///< connect to the user's buses instead
  bool senales = true;                     ///< take SIGTERM, SIGHUP and SIGINT
};

/// Starts the sources, delivering to `ventana` and `sesion` (both outlive the result).
std::unique_ptr<EventosSesion> ArrancarEventosSesion(IProcedimientoVentana* ventana, IFinSesion* sesion,
                                                     FuentesSesion fuentes = FuentesSesion());

/// What the window tells the running sources (nothing happens while none runs).
void AvisarJornada(const EstadoJornada& estado);
void AvisarSuspensionAtendida();
