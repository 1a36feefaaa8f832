// A desktop screen saver on the session bus (org.freedesktop.ScreenSaver of KDE and others,
// org.gnome.ScreenSaver of GNOME, also on Wayland): ActiveChanged(true) is the session locked.
#pragma once
#include <gio/gio.h>

#include "platform/combinador_pantalla.h"

struct NombresSalvapantallas {
  const char* nombre;
  const char* ruta;
  const char* interfaz;
  CombinadorPantalla::Fuente fuente;
};

extern const NombresSalvapantallas kSalvapantallasFreedesktop;
extern const NombresSalvapantallas kSalvapantallasGnome;

class FuenteSalvapantallasDbus {
 public:
  /// Watches `nombres` on `bus` (null: nothing).
  FuenteSalvapantallasDbus(GDBusConnection* bus, const NombresSalvapantallas& nombres, CombinadorPantalla& combinador);
  ~FuenteSalvapantallasDbus();
  FuenteSalvapantallasDbus(const FuenteSalvapantallasDbus&) = delete;
  FuenteSalvapantallasDbus& operator=(const FuenteSalvapantallasDbus&) = delete;

  /// The service was there when watching began.
  bool Presente() const { return presente; }

 private:
  static void Senal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parametros,
                    gpointer yo);
  static void Desaparecido(GDBusConnection*, const gchar*, gpointer yo);

  GDBusConnection* bus;
  const NombresSalvapantallas& nombres;
  CombinadorPantalla& combinador;
  guint suscripcion = 0;
  guint vigilancia = 0;
  bool presente = false;
};
