/*
 * Opens D-Bus connections, either to a standard bus or to an explicit address, logging and
 * returning null on failure. It also asks the bus daemon whether a name has an owner. Each
 * connection returned carries a reference that the caller must release.
 */
#include "platform/bus_dbus.h"

#include "app/log.h"

GDBusConnection* ConectarBus(GBusType tipo, const char* quien) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(tipo, nullptr, &error);
  if (!bus) {
    manda_printf("[%s] no hay bus %s: %s\n", quien, tipo == G_BUS_TYPE_SYSTEM ? "del sistema" : "de sesion",
                 error ? error->message : "?");
    g_clear_error(&error);
    return nullptr;
  }
  // The program decides when it ends, not the bus going away.
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  return bus;
}

GDBusConnection* ConectarBusDireccion(const char* direccion) {
  GError* error = nullptr;
  // Authenticates as a client and registers on the bus with Hello, so this connection behaves like
  // one from g_bus_get_sync.
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      direccion,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (!bus) {
    manda_printf("[Bus] no se pudo conectar a %s: %s\n", direccion, error ? error->message : "?");
    g_clear_error(&error);
    return nullptr;
  }
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  return bus;
}

bool NombreConDueno(GDBusConnection* bus, const char* nombre) {
  if (!bus) return false;
  GError* error = nullptr;
  // Waits at most 1000 ms, and the reply must have type (b).
  GVariant* r = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                            "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", nombre),
                                            G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
  // A failed or timed-out call counts as no owner.
  if (!r) {
    g_clear_error(&error);
    return false;
  }
  gboolean tiene = FALSE;
  g_variant_get(r, "(b)", &tiene);
  g_variant_unref(r);
  return tiene;
}
