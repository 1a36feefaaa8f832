// X session management (libSM): the session manager of desktops without a D-Bus one asks its
// clients to save themselves before a log-off or shut-down, then tells them to die, or that the
// shut-down was cancelled.
#pragma once
#include <X11/SM/SMlib.h>
#include <glib.h>
#include <memory>

#include "platform/despachador_energia.h"

class ClienteXsmp {
 public:
  /// Connects to the manager named by SESSION_MANAGER (read now) without waiting for it: the
  /// connection is opened on a thread of its own and given up after kEsperaConexionMs. Without a
  /// manager, logs a line and does nothing.
  explicit ClienteXsmp(DespachadorEnergia& despachador);
  ~ClienteXsmp();
  ClienteXsmp(const ClienteXsmp&) = delete;
  ClienteXsmp& operator=(const ClienteXsmp&) = delete;

  bool Conectado() const { return conexion != nullptr; }

  /// libSM has no time-out of its own: a manager that accepts and never answers would hold it forever.
  static constexpr unsigned kEsperaConexionMs = 3000;

 /// What the thread that opens the connection shares with this client.
  struct Apertura;

 private:
  static void Abrir(std::shared_ptr<Apertura> a, SmcCallbacks llamadas);
  static gboolean Abierta(gpointer apertura);
  static gboolean PlazoVencido(gpointer yo);
  static void GuardarTe(SmcConn, SmPointer apertura, int tipo, Bool apagado, int interaccion, Bool rapido);
  static void Muere(SmcConn, SmPointer apertura);
  static void GuardadoCompleto(SmcConn, SmPointer);
  static void ApagadoCancelado(SmcConn, SmPointer apertura);
  static gboolean Leer(gint fd, GIOCondition condicion, gpointer yo);
  void Adoptar(SmcConn nueva, const char* id);
  void PonerPropiedades();
  void Cerrar();

  DespachadorEnergia& despachador;
  std::shared_ptr<Apertura> apertura;  ///< shared with the opening thread
  SmcConn conexion = nullptr;
  guint vigilancia = 0;
  guint plazo = 0;
  bool apagado_anunciado = false;  ///< a save for a shut-down came and no die or cancel yet
};
