/*
 * Watches one desktop screen saver on the session bus and reports its ActiveChanged signal to the
 * CombinadorPantalla under that screen saver's source. The name watch only handles disappearance,
 * which withdraws the source. No reading is taken at start, so the state is known from the first
 * signal on.
 */
#include "platform/salvapantallas_dbus.h"

#include "app/log.h"
#include "platform/bus_dbus.h"

// Each table pairs the bus name, object path and interface with the combiner source its readings
// go to.
const NombresSalvapantallas kSalvapantallasFreedesktop = {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                                          "org.freedesktop.ScreenSaver",
                                                          CombinadorPantalla::salvapantallas_freedesktop};
const NombresSalvapantallas kSalvapantallasGnome = {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver",
                                                    "org.gnome.ScreenSaver", CombinadorPantalla::salvapantallas_gnome};

FuenteSalvapantallasDbus::FuenteSalvapantallasDbus(GDBusConnection* bus_, const NombresSalvapantallas& n,
                                                   CombinadorPantalla& c)
    : bus(bus_), nombres(n), combinador(c) {
  if (!bus) return;
  g_object_ref(bus);
  presente = NombreConDueno(bus, nombres.nombre);
  if (!presente) manda_printf("[Pantalla] no hay %s en el bus de sesion\n", nombres.nombre);
  // Subscribed also when absent: a screen saver started later is heard as well.
  suscripcion = g_dbus_connection_signal_subscribe(bus, nombres.nombre, nombres.interfaz, "ActiveChanged", nombres.ruta,
                                                   nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &FuenteSalvapantallasDbus::Senal,
                                                   this, nullptr);
  // No appeared handler: a screen saver that comes back reports nothing until its next signal.
  vigilancia = g_bus_watch_name_on_connection(bus, nombres.nombre, G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
                                              &FuenteSalvapantallasDbus::Desaparecido, this, nullptr);
}

FuenteSalvapantallasDbus::~FuenteSalvapantallasDbus() {
  if (vigilancia) g_bus_unwatch_name(vigilancia);
  if (suscripcion) g_dbus_connection_signal_unsubscribe(bus, suscripcion);
  // The bus is released only after the unsubscribe, which still uses it.
  if (bus) g_object_unref(bus);
}

void FuenteSalvapantallasDbus::Senal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                     GVariant* parametros, gpointer yo) {
  auto* f = static_cast<FuenteSalvapantallasDbus*>(yo);
  // A signal with other arguments is dropped; otherwise true reports the session locked and false
  // unlocked.
  if (!g_variant_is_of_type(parametros, G_VARIANT_TYPE("(b)"))) return;
  gboolean activo = FALSE;
  g_variant_get(parametros, "(b)", &activo);
  manda_printf("[Pantalla] %s ActiveChanged(%s)\n", f->nombres.nombre, activo ? "true" : "false");
  f->combinador.Estado(f->nombres.fuente, activo);
}

// A screen saver that went away keeps nothing off.
void FuenteSalvapantallasDbus::Desaparecido(GDBusConnection*, const gchar*, gpointer yo) {
  auto* f = static_cast<FuenteSalvapantallasDbus*>(yo);
  f->combinador.Quitar(f->nombres.fuente);
}
