// The desktop session manager's client protocol on the session bus (GNOME, Cinnamon and MATE
// share one set of names, XFCE has its own): the program registers as a client and quits when
// the session ends.
#pragma once
#include <functional>
#include <gio/gio.h>
#include <memory>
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

  /// Hears the client object's signals on a thread of its own, so that a query is answered even
  /// while the GUI thread is busy (a forced clock-out); the rest goes to the GUI thread.
  struct Oyente;

 private:
  static void Registrado(GObject* origen, GAsyncResult* resultado, gpointer yo);
  static gboolean Atender(gpointer aviso);
  void Senal(const std::string& senal);
  void Responder();

  GDBusConnection* bus;
  const NombresGestorSesion& nombres;
  DespachadorEnergia& despachador;
  std::function<void(bool)> registrado;
  GCancellable* cancelar;
  std::string cliente;  ///< our object path at the manager; empty until registered
  std::shared_ptr<ClienteGestorSesion*> enlace;  ///< this object while it lives (GUI thread)
  std::unique_ptr<Oyente> oyente;
};
