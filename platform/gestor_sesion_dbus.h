// The desktop session manager's client protocol on the session bus (GNOME, Cinnamon and MATE
// share one set of names, XFCE has its own): the program registers as a client and quits when
// the session ends.
#pragma once
#include <functional>
#include <gio/gio.h>
#include <string>

#include "platform/despachador_energia.h"

struct NombresGestorSesion {
  const char* nombre;            ///< well-known name of the manager
  const char* ruta;              ///< its object
  const char* interfaz;          ///< where RegisterClient is
  const char* interfaz_cliente;  ///< the client object's signals and EndSessionResponse
};

extern const NombresGestorSesion kGestorGnome;
extern const NombresGestorSesion kGestorXfce;

class ClienteGestorSesion {
 public:
  /// Registers with the manager of `nombres` on `bus` (not taken over); `registrado` is called
  /// once with true when the manager answered, false when it did not (missing, error, silent).
  ClienteGestorSesion(GDBusConnection* bus, const NombresGestorSesion& nombres, DespachadorEnergia& despachador,
                      std::function<void(bool)> registrado);
  ~ClienteGestorSesion();
  ClienteGestorSesion(const ClienteGestorSesion&) = delete;
  ClienteGestorSesion& operator=(const ClienteGestorSesion&) = delete;

  /// Milliseconds a manager has to answer the registration.
  static constexpr int kEsperaRegistroMs = 3000;

 private:
  static void Registrado(GObject* origen, GAsyncResult* resultado, gpointer yo);
  static void Senal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* senal, GVariant*,
                    gpointer yo);
  void Responder(bool esperar);

  GDBusConnection* bus;
  const NombresGestorSesion& nombres;
  DespachadorEnergia& despachador;
  std::function<void(bool)> registrado;
  GCancellable* cancelar;
  std::string cliente;  ///< our object path at the manager; empty until registered
  guint suscripcion = 0;
};
