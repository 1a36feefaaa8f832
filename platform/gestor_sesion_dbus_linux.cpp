#include "platform/gestor_sesion_dbus.h"

#include <cstdlib>

#include "app/log.h"

const NombresGestorSesion kGestorGnome = {"org.gnome.SessionManager", "/org/gnome/SessionManager",
                                          "org.gnome.SessionManager", "org.gnome.SessionManager.ClientPrivate"};
const NombresGestorSesion kGestorXfce = {"org.xfce.SessionManager", "/org/xfce/SessionManager",
                                         "org.xfce.Session.Manager", "org.xfce.Session.Client"};

ClienteGestorSesion::ClienteGestorSesion(GDBusConnection* bus_, const NombresGestorSesion& n, DespachadorEnergia& d,
                                         std::function<void(bool)> r)
    : bus(bus_), nombres(n), despachador(d), registrado(std::move(r)), cancelar(g_cancellable_new()) {
  // The manager that started us hands its start-up id through the environment.
  const char* arranque = std::getenv("DESKTOP_AUTOSTART_ID");
  g_dbus_connection_call(bus, nombres.nombre, nombres.ruta, nombres.interfaz, "RegisterClient",
                         g_variant_new("(ss)", "tarvik", arranque ? arranque : ""), G_VARIANT_TYPE("(o)"),
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, kEsperaRegistroMs, cancelar, &ClienteGestorSesion::Registrado,
                         this);
  // Children started later must not reuse our id.
  unsetenv("DESKTOP_AUTOSTART_ID");
}

ClienteGestorSesion::~ClienteGestorSesion() {
  g_cancellable_cancel(cancelar);
  if (suscripcion) g_dbus_connection_signal_unsubscribe(bus, suscripcion);
  if (!cliente.empty()) {
    // Leaving on our own is not a crash the manager should report.
    GVariant* r = g_dbus_connection_call_sync(bus, nombres.nombre, nombres.ruta, nombres.interfaz, "UnregisterClient",
                                              g_variant_new("(o)", cliente.c_str()), nullptr,
                                              G_DBUS_CALL_FLAGS_NO_AUTO_START, 500, nullptr, nullptr);
    if (r) g_variant_unref(r);
  }
  g_object_unref(cancelar);
}

void ClienteGestorSesion::Registrado(GObject* origen, GAsyncResult* resultado, gpointer yo) {
  GError* error = nullptr;
  GVariant* r = g_dbus_connection_call_finish(G_DBUS_CONNECTION(origen), resultado, &error);
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    g_error_free(error);
    return;
  }
  auto* c = static_cast<ClienteGestorSesion*>(yo);
  if (!r) {
    manda_printf("[Sesion] no responde %s: %s\n", c->nombres.nombre, error ? error->message : "?");
    g_clear_error(&error);
    c->registrado(false);
    return;
  }
  const gchar* ruta = nullptr;
  g_variant_get(r, "(&o)", &ruta);
  c->cliente = ruta;
  g_variant_unref(r);
  manda_printf("[Sesion] registrados en %s como %s\n", c->nombres.nombre, c->cliente.c_str());
  c->suscripcion = g_dbus_connection_signal_subscribe(c->bus, c->nombres.nombre, c->nombres.interfaz_cliente, nullptr,
                                                      c->cliente.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                      &ClienteGestorSesion::Senal, c, nullptr);
  c->registrado(true);
}

void ClienteGestorSesion::Senal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* senal,
                                GVariant*, gpointer yo) {
  auto* c = static_cast<ClienteGestorSesion*>(yo);
  manda_printf("[Sesion] %s: %s\n", c->nombres.nombre, senal);
  if (g_strcmp0(senal, "QueryEndSession") == 0) {
    // Nothing is done yet: the session may still be cancelled.
    c->Responder(false);
  } else if (g_strcmp0(senal, "EndSession") == 0) {
    c->despachador.FinSesion(c->nombres.nombre);
    c->Responder(true);
  } else if (g_strcmp0(senal, "Stop") == 0) {
    c->despachador.FinSesion(c->nombres.nombre);
  }
}

// `esperar`: the program ends right after, so the answer must have left before.
void ClienteGestorSesion::Responder(bool esperar) {
  GVariant* argumentos = g_variant_new("(bs)", TRUE, "");
  if (!esperar) {
    g_dbus_connection_call(bus, nombres.nombre, cliente.c_str(), nombres.interfaz_cliente, "EndSessionResponse",
                           argumentos, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, 1000, nullptr, nullptr, nullptr);
    return;
  }
  GVariant* r = g_dbus_connection_call_sync(bus, nombres.nombre, cliente.c_str(), nombres.interfaz_cliente,
                                            "EndSessionResponse", argumentos, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                            1000, nullptr, nullptr);
  if (r) g_variant_unref(r);
}
