// GNOME's display configuration (org.gnome.Mutter.DisplayConfig on the session bus, on X11 and
// Wayland): its PowerSaveMode property is the monitors' power state (0 on; 1, 2, 3 standby,
// suspend, off; -1 unknown).
#pragma once
#include <gio/gio.h>

#include "platform/combinador_pantalla.h"

/// Whether a PowerSaveMode value means the monitors are off; -1 (unknown) is no reading.
bool ModoAhorroApagada(int modo);

class FuentePotenciaMutter {
 public:
  /// Watches the display configuration on `bus` (null: nothing).
  FuentePotenciaMutter(GDBusConnection* bus, CombinadorPantalla& combinador);
  ~FuentePotenciaMutter();
  FuentePotenciaMutter(const FuentePotenciaMutter&) = delete;
  FuentePotenciaMutter& operator=(const FuentePotenciaMutter&) = delete;

  /// The service was there when watching began.
  bool Presente() const { return presente; }

 private:
  static void Aparecido(GDBusConnection*, const gchar*, const gchar*, gpointer yo);
  static void Desaparecido(GDBusConnection*, const gchar*, gpointer yo);
  static void Leido(GObject* origen, GAsyncResult* resultado, gpointer yo);
  static void Cambiado(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parametros,
                       gpointer yo);
  void Modo(int modo);

  GDBusConnection* bus;
  CombinadorPantalla& combinador;
  GCancellable* cancelar;
  guint suscripcion = 0;
  guint vigilancia = 0;
  bool presente = false;
};
