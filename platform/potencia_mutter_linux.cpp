/*
 * Follows GNOME's PowerSaveMode property and feeds it to the CombinadorPantalla as the
 * potencia_mutter source. A name watch reads the property with an asynchronous Get whenever the
 * service appears, including at start, and withdraws the source when the service leaves. A
 * PropertiesChanged subscription delivers the later changes. Both readings pass through Modo,
 * which withdraws the source on a negative mode.
 */
#include "platform/potencia_mutter.h"

#include "app/log.h"
#include "platform/bus_dbus.h"

namespace {

const char* const kNombre = "org.gnome.Mutter.DisplayConfig";
const char* const kRuta = "/org/gnome/Mutter/DisplayConfig";
const char* const kPropiedades = "org.freedesktop.DBus.Properties";

}  // namespace

// Standby, suspend and off (1 to 3) count as off; 0 is on.
bool ModoAhorroApagada(int modo) { return modo > 0; }

FuentePotenciaMutter::FuentePotenciaMutter(GDBusConnection* bus_, CombinadorPantalla& c)
    : bus(bus_), combinador(c), cancelar(g_cancellable_new()) {
  if (!bus) return;
  g_object_ref(bus);
  presente = NombreConDueno(bus, kNombre);
  if (!presente) manda_printf("[Pantalla] no hay %s en el bus de sesion\n", kNombre);
  // Matched on the service's name, its path and the Properties interface, with the first argument
  // equal to the DisplayConfig interface, so only that interface's property changes arrive.
  suscripcion = g_dbus_connection_signal_subscribe(bus, kNombre, kPropiedades, "PropertiesChanged", kRuta, kNombre,
                                                   G_DBUS_SIGNAL_FLAGS_NONE, &FuentePotenciaMutter::Cambiado, this,
                                                   nullptr);
  // Appearing is also how the first reading is taken.
  vigilancia = g_bus_watch_name_on_connection(bus, kNombre, G_BUS_NAME_WATCHER_FLAGS_NONE, &FuentePotenciaMutter::Aparecido,
                                              &FuentePotenciaMutter::Desaparecido, this, nullptr);
}

FuentePotenciaMutter::~FuentePotenciaMutter() {
  // Cancelling first makes a pending Get finish as cancelled, which Leido handles without touching
  // this object; the bus is released last, after unsubscribing from it.
  g_cancellable_cancel(cancelar);
  if (vigilancia) g_bus_unwatch_name(vigilancia);
  if (suscripcion) g_dbus_connection_signal_unsubscribe(bus, suscripcion);
  g_object_unref(cancelar);
  if (bus) g_object_unref(bus);
}

void FuentePotenciaMutter::Aparecido(GDBusConnection*, const gchar*, const gchar*, gpointer yo) {
  auto* f = static_cast<FuentePotenciaMutter*>(yo);
  // Waits at most 2000 ms and does not start the service if it is not running.
  g_dbus_connection_call(f->bus, kNombre, kRuta, kPropiedades, "Get", g_variant_new("(ss)", kNombre, "PowerSaveMode"),
                         G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, 2000, f->cancelar,
                         &FuentePotenciaMutter::Leido, f);
}

void FuentePotenciaMutter::Desaparecido(GDBusConnection*, const gchar*, gpointer yo) {
  static_cast<FuentePotenciaMutter*>(yo)->combinador.Quitar(CombinadorPantalla::potencia_mutter);
}

void FuentePotenciaMutter::Leido(GObject* origen, GAsyncResult* resultado, gpointer yo) {
  GError* error = nullptr;
  GVariant* r = g_dbus_connection_call_finish(G_DBUS_CONNECTION(origen), resultado, &error);
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {  // the source is gone
    g_error_free(error);
    return;
  }
  auto* f = static_cast<FuentePotenciaMutter*>(yo);
  if (!r) {
    manda_printf("[Pantalla] %s no dice PowerSaveMode: %s\n", kNombre, error ? error->message : "?");
    g_clear_error(&error);
    return;
  }
  GVariant* valor = nullptr;
  g_variant_get(r, "(v)", &valor);
  // A value of any other type is ignored.
  if (g_variant_is_of_type(valor, G_VARIANT_TYPE_INT32)) f->Modo(g_variant_get_int32(valor));
  g_variant_unref(valor);
  g_variant_unref(r);
}

void FuentePotenciaMutter::Cambiado(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                    GVariant* parametros, gpointer yo) {
  if (!g_variant_is_of_type(parametros, G_VARIANT_TYPE("(sa{sv}as)"))) return;
  GVariant* cambios = g_variant_get_child_value(parametros, 1);
  gint32 modo = 0;
  // Only a changed PowerSaveMode read as an int32 counts; the invalidated list is not looked at.
  if (g_variant_lookup(cambios, "PowerSaveMode", "i", &modo)) static_cast<FuentePotenciaMutter*>(yo)->Modo(modo);
  g_variant_unref(cambios);
}

void FuentePotenciaMutter::Modo(int modo) {
  manda_printf("[Pantalla] %s PowerSaveMode=%d\n", kNombre, modo);
  if (modo < 0)
    combinador.Quitar(CombinadorPantalla::potencia_mutter);  // no reading: the lock stands in again
  else
    combinador.Estado(CombinadorPantalla::potencia_mutter, ModoAhorroApagada(modo));
}
