// X session management (libSM): the session manager of desktops without a D-Bus one tells its
// clients to save themselves before a log-off or shut-down, then to die.
#pragma once
#include <X11/SM/SMlib.h>
#include <glib.h>

#include "platform/despachador_energia.h"

class ClienteXsmp {
 public:
  /// Connects to the manager named by SESSION_MANAGER; without one, logs a line and does nothing.
  explicit ClienteXsmp(DespachadorEnergia& despachador);
  ~ClienteXsmp();
  ClienteXsmp(const ClienteXsmp&) = delete;
  ClienteXsmp& operator=(const ClienteXsmp&) = delete;

  bool Conectado() const { return conexion != nullptr; }

 private:
  static void GuardarTe(SmcConn, SmPointer yo, int tipo, Bool apagado, int interaccion, Bool rapido);
  static void Muere(SmcConn, SmPointer yo);
  static void GuardadoCompleto(SmcConn, SmPointer);
  static void ApagadoCancelado(SmcConn, SmPointer);
  static gboolean Leer(gint fd, GIOCondition condicion, gpointer yo);
  void PonerPropiedades();
  void Cerrar();

  DespachadorEnergia& despachador;
  SmcConn conexion = nullptr;
  guint vigilancia = 0;
};
