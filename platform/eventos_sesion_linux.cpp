/*
 * Builds the running set of power and session sources for one dispatcher: logind on the system
 * bus, a desktop session manager on the session bus, and the ending signals. The session managers
 * are tried one after another, GNOME names first and then XFCE, and each failed registration
 * schedules the next try from the main loop. X session management is used when both fail or there
 * is no session bus. One global pointer names the set in use, so the window's notices reach its
 * dispatcher and steps left over from a destroyed set are dropped.
 */
#include "platform/eventos_sesion.h"

#include "platform/bus_dbus.h"
#include "platform/gestor_sesion_dbus.h"
#include "platform/logind.h"
#include "platform/senales_fin.h"
#include "platform/xsmp.h"

namespace {

class EventosSesionLinux;
// Set as the last step of construction and cleared as the first step of destruction;
// AvisarJornada, AvisarSuspensionAtendida and Siguiente check it before touching the set.
EventosSesionLinux* en_marcha = nullptr;

class EventosSesionLinux : public EventosSesion {
 public:
  EventosSesionLinux(IProcedimientoVentana* ventana, IFinSesion* sesion, FuentesSesion f)
      : despachador(ventana, sesion),
        bus_sesion(f.buses_propios ? ConectarBus(G_BUS_TYPE_SESSION, "Sesion") : f.bus_sesion),
        logind(f.buses_propios ? ConectarBus(G_BUS_TYPE_SYSTEM, "logind") : f.bus_sistema, despachador),
        senales(f.senales) {
    despachador.PonerBloqueos(&logind);
    if (senales) InstalarSenalesFin(&despachador);
    ProbarGestor(0);
    en_marcha = this;
  }
  // The global pointer is cleared first, so no queued step or window notice reaches this object
  // while its members are being released.
  ~EventosSesionLinux() override {
    en_marcha = nullptr;
    if (senales) InstalarSenalesFin(nullptr);
    despachador.PonerBloqueos(nullptr);
    xsmp.reset();
    gestores[0].reset();
    gestores[1].reset();
    if (bus_sesion) g_object_unref(bus_sesion);
  }
  DespachadorEnergia& Despachador() override { return despachador; }

 private:
  // The D-Bus managers in turn; X session management where neither answers.
  void ProbarGestor(int i) {
    if (i == 2 || !bus_sesion) {
      xsmp = std::make_unique<ClienteXsmp>(despachador);
      return;
    }
    const NombresGestorSesion& n = i == 0 ? kGestorGnome : kGestorXfce;
    // The answer comes from inside the client: the next one is started from the main loop.
    gestores[i] = std::make_unique<ClienteGestorSesion>(bus_sesion, n, despachador, [this, i](bool registrado) {
      // A success starts nothing more; only a failure moves on, with index 2 meaning that X
      // session management is next.
      if (!registrado) g_idle_add(&EventosSesionLinux::Siguiente, new Paso{this, i + 1});
    });
  }
  struct Paso {
    EventosSesionLinux* yo;
    int i;
  };
  // Takes ownership of the heap Paso and frees it before acting, so it is freed whether or not the
  // step runs.
  static gboolean Siguiente(gpointer datos) {
    Paso p = *static_cast<Paso*>(datos);
    delete static_cast<Paso*>(datos);
    // A step queued before this set was destroyed finds en_marcha changed, and does nothing.
    if (en_marcha == p.yo) p.yo->ProbarGestor(p.i);
    return G_SOURCE_REMOVE;
  }

  DespachadorEnergia despachador;
  GDBusConnection* bus_sesion;
  FuenteLogind logind;
  bool senales;
  std::unique_ptr<ClienteGestorSesion> gestores[2];
  std::unique_ptr<ClienteXsmp> xsmp;
};

}  // namespace

std::unique_ptr<EventosSesion> ArrancarEventosSesion(IProcedimientoVentana* ventana, IFinSesion* sesion,
                                                     FuentesSesion fuentes) {
  return std::make_unique<EventosSesionLinux>(ventana, sesion, fuentes);
}

void AvisarJornada(const EstadoJornada& estado) {
  if (en_marcha) en_marcha->Despachador().Jornada(estado);
}

void AvisarSuspensionAtendida() {
  if (en_marcha) en_marcha->Despachador().SuspensionAtendida();
}
