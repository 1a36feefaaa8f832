#include "platform/xsmp.h"

#include <X11/ICE/ICElib.h>
#include <algorithm>
#include <cstdlib>
#include <glib-unix.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/log.h"

// What the opening thread and the GUI thread share. `cliente` is used on the GUI thread only
// (the callbacks run there, from Leer).
struct ClienteXsmp::Apertura {
  std::string direccion;
  ClienteXsmp* cliente = nullptr;
  std::mutex cerrojo;
  bool hecha = false;       ///< the open call has returned
  bool abandonada = false;  ///< nobody waits for it any more: the thread closes what it got
  SmcConn conexion = nullptr;
  std::string id;
  char error[256] = {};
};

namespace {

// libICE's own handler ends the process on a broken connection: ours only drops it.
void ErrorEntradaSalidaIce(IceConn) {}

using PunteroApertura = std::shared_ptr<ClienteXsmp::Apertura>;

}  // namespace

ClienteXsmp::ClienteXsmp(DespachadorEnergia& d) : despachador(d) {
  const char* direccion = std::getenv("SESSION_MANAGER");
  if (!direccion || !*direccion) {
    manda_printf("[XSMP] no hay gestor de sesion X (SESSION_MANAGER)\n");
    return;
  }
  IceSetIOErrorHandler(&ErrorEntradaSalidaIce);
  SmcCallbacks llamadas{};
  apertura = std::make_shared<Apertura>();
  apertura->direccion = direccion;
  apertura->cliente = this;
  llamadas.save_yourself.callback = &ClienteXsmp::GuardarTe;
  llamadas.save_yourself.client_data = apertura.get();
  llamadas.die.callback = &ClienteXsmp::Muere;
  llamadas.die.client_data = apertura.get();
  llamadas.save_complete.callback = &ClienteXsmp::GuardadoCompleto;
  llamadas.save_complete.client_data = apertura.get();
  llamadas.shutdown_cancelled.callback = &ClienteXsmp::ApagadoCancelado;
  llamadas.shutdown_cancelled.client_data = apertura.get();
  plazo = g_timeout_add(kEsperaConexionMs, &ClienteXsmp::PlazoVencido, this);
  std::thread(&ClienteXsmp::Abrir, apertura, llamadas).detach();
}

ClienteXsmp::~ClienteXsmp() {
  if (plazo) g_source_remove(plazo);
  if (apertura) {
    std::lock_guard<std::mutex> l(apertura->cerrojo);
    apertura->abandonada = true;
    apertura->cliente = nullptr;
  }
  Cerrar();
}

// The opening thread: the only place that may wait for the manager.
void ClienteXsmp::Abrir(PunteroApertura a, SmcCallbacks llamadas) {
  char* id = nullptr;
  char error[256] = {};
  SmcConn c = SmcOpenConnection(&a->direccion[0], nullptr, SmProtoMajor, SmProtoMinor,
                                SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask |
                                    SmcShutdownCancelledProcMask,
                                &llamadas, nullptr, &id, sizeof(error), error);
  {
    std::lock_guard<std::mutex> l(a->cerrojo);
    a->hecha = true;
    if (!a->abandonada) {
      a->conexion = c;
      a->id = id ? id : "";
      std::copy(error, error + sizeof(error), a->error);
      free(id);
      g_idle_add_full(G_PRIORITY_DEFAULT, &ClienteXsmp::Abierta, new PunteroApertura(a),
                      [](gpointer p) { delete static_cast<PunteroApertura*>(p); });
      return;
    }
  }
  // Given up meanwhile: nobody else will touch it.
  free(id);
  if (c) SmcCloseConnection(c, 0, nullptr);
}

gboolean ClienteXsmp::Abierta(gpointer datos) {
  Apertura& a = **static_cast<PunteroApertura*>(datos);
  ClienteXsmp* c = nullptr;
  {
    std::lock_guard<std::mutex> l(a.cerrojo);
    c = a.cliente;
  }
  if (!c) {  // the client went away after the open returned
    if (a.conexion) SmcCloseConnection(a.conexion, 0, nullptr);
    return G_SOURCE_REMOVE;
  }
  if (c->plazo) g_source_remove(c->plazo);
  c->plazo = 0;
  if (!a.conexion) {
    manda_printf("[XSMP] no responde el gestor de sesion X: %s\n", a.error);
    return G_SOURCE_REMOVE;
  }
  c->Adoptar(a.conexion, a.id.c_str());
  return G_SOURCE_REMOVE;
}

gboolean ClienteXsmp::PlazoVencido(gpointer yo) {
  auto* c = static_cast<ClienteXsmp*>(yo);
  c->plazo = 0;
  std::lock_guard<std::mutex> l(c->apertura->cerrojo);
  if (c->apertura->hecha) return G_SOURCE_REMOVE;  // its answer is on its way to Abierta
  c->apertura->abandonada = true;
  c->apertura->cliente = nullptr;
  manda_printf("[XSMP] el gestor de sesion X no contesta en %u ms, seguimos sin el\n", kEsperaConexionMs);
  return G_SOURCE_REMOVE;
}

void ClienteXsmp::Adoptar(SmcConn nueva, const char* id) {
  conexion = nueva;
  manda_printf("[XSMP] registrados como %s\n", *id ? id : "?");
  PonerPropiedades();
  vigilancia = g_unix_fd_add(IceConnectionNumber(SmcGetIceConnection(conexion)),
                             static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), &ClienteXsmp::Leer, this);
}

void ClienteXsmp::Cerrar() {
  if (vigilancia) g_source_remove(vigilancia);
  vigilancia = 0;
  if (conexion) SmcCloseConnection(conexion, 0, nullptr);
  conexion = nullptr;
}

// What the manager needs to list the client; it is never restarted by the session.
void ClienteXsmp::PonerPropiedades() {
  std::string programa = "tarvik";
  std::string usuario = std::to_string(getuid());
  char nunca = SmRestartNever;
  SmPropValue v_programa{static_cast<int>(programa.size()), &programa[0]};
  SmPropValue v_usuario{static_cast<int>(usuario.size()), &usuario[0]};
  SmPropValue v_estilo{1, &nunca};
  SmProp p_programa{const_cast<char*>(SmProgram), const_cast<char*>(SmARRAY8), 1, &v_programa};
  SmProp p_usuario{const_cast<char*>(SmUserID), const_cast<char*>(SmARRAY8), 1, &v_usuario};
  SmProp p_reiniciar{const_cast<char*>(SmRestartCommand), const_cast<char*>(SmLISTofARRAY8), 1, &v_programa};
  SmProp p_clonar{const_cast<char*>(SmCloneCommand), const_cast<char*>(SmLISTofARRAY8), 1, &v_programa};
  SmProp p_estilo{const_cast<char*>(SmRestartStyleHint), const_cast<char*>(SmCARD8), 1, &v_estilo};
  SmProp* propiedades[] = {&p_programa, &p_usuario, &p_reiniciar, &p_clonar, &p_estilo};
  SmcSetProperties(conexion, 5, propiedades);
}

gboolean ClienteXsmp::Leer(gint, GIOCondition, gpointer yo) {
  auto* c = static_cast<ClienteXsmp*>(yo);
  Bool respuesta = False;
  if (IceProcessMessages(SmcGetIceConnection(c->conexion), nullptr, &respuesta) == IceProcessMessagesIOError) {
    manda_printf("[XSMP] el gestor de sesion X cerro la conexion\n");
    c->vigilancia = 0;
    SmcCloseConnection(c->conexion, 0, nullptr);
    c->conexion = nullptr;
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

namespace {

ClienteXsmp* Cliente(SmPointer apertura) {
  auto* a = static_cast<ClienteXsmp::Apertura*>(apertura);
  std::lock_guard<std::mutex> l(a->cerrojo);
  return a->cliente;
}

}  // namespace

// A save, also for a log-off, only asks whether we are ready: another program may still cancel
// the log-off, so nothing is done until "die".
void ClienteXsmp::GuardarTe(SmcConn conexion, SmPointer a, int, Bool apagado, int, Bool) {
  manda_printf("[XSMP] save yourself (shutdown=%s)\n", apagado ? "true" : "false");
  if (ClienteXsmp* c = Cliente(a)) c->apagado_anunciado = c->apagado_anunciado || apagado;
  SmcSaveYourselfDone(conexion, True);
}

void ClienteXsmp::Muere(SmcConn, SmPointer a) {
  manda_printf("[XSMP] die\n");
  if (ClienteXsmp* c = Cliente(a)) c->despachador.FinSesion("XSMP die");
}

void ClienteXsmp::GuardadoCompleto(SmcConn, SmPointer) {}

void ClienteXsmp::ApagadoCancelado(SmcConn, SmPointer a) {
  ClienteXsmp* c = Cliente(a);
  manda_printf("[XSMP] apagado cancelado%s\n", c && c->apagado_anunciado ? ", seguimos como estabamos" : "");
  if (c) c->apagado_anunciado = false;
}
