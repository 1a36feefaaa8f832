#include "platform/xsmp.h"

#include <X11/ICE/ICElib.h>
#include <cstdlib>
#include <glib-unix.h>
#include <string>
#include <unistd.h>

#include "app/log.h"

namespace {

// libICE's own handler ends the process on a broken connection: ours only drops it.
void ErrorEntradaSalidaIce(IceConn) {}

}  // namespace

ClienteXsmp::ClienteXsmp(DespachadorEnergia& d) : despachador(d) {
  if (!std::getenv("SESSION_MANAGER")) {
    manda_printf("[XSMP] no hay gestor de sesion X (SESSION_MANAGER)\n");
    return;
  }
  IceSetIOErrorHandler(&ErrorEntradaSalidaIce);
  SmcCallbacks llamadas{};
  llamadas.save_yourself.callback = &ClienteXsmp::GuardarTe;
  llamadas.save_yourself.client_data = this;
  llamadas.die.callback = &ClienteXsmp::Muere;
  llamadas.die.client_data = this;
  llamadas.save_complete.callback = &ClienteXsmp::GuardadoCompleto;
  llamadas.save_complete.client_data = this;
  llamadas.shutdown_cancelled.callback = &ClienteXsmp::ApagadoCancelado;
  llamadas.shutdown_cancelled.client_data = this;
  char* id = nullptr;
  char error[256] = {};
  conexion = SmcOpenConnection(nullptr, this, SmProtoMajor, SmProtoMinor,
                               SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask |
                                   SmcShutdownCancelledProcMask,
                               &llamadas, nullptr, &id, sizeof(error), error);
  if (!conexion) {
    manda_printf("[XSMP] no responde el gestor de sesion X: %s\n", error);
    return;
  }
  manda_printf("[XSMP] registrados como %s\n", id ? id : "?");
  free(id);
  PonerPropiedades();
  vigilancia = g_unix_fd_add(IceConnectionNumber(SmcGetIceConnection(conexion)),
                             static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), &ClienteXsmp::Leer, this);
}

ClienteXsmp::~ClienteXsmp() { Cerrar(); }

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

void ClienteXsmp::GuardarTe(SmcConn conexion, SmPointer yo, int, Bool apagado, int, Bool) {
  auto* c = static_cast<ClienteXsmp*>(yo);
  manda_printf("[XSMP] save yourself (shutdown=%s)\n", apagado ? "true" : "false");
  // A plain save (no log-off) keeps the program running.
  if (apagado) c->despachador.FinSesion("XSMP save yourself");
  SmcSaveYourselfDone(conexion, True);
}

void ClienteXsmp::Muere(SmcConn, SmPointer yo) {
  auto* c = static_cast<ClienteXsmp*>(yo);
  manda_printf("[XSMP] die\n");
  c->despachador.FinSesion("XSMP die");
}

void ClienteXsmp::GuardadoCompleto(SmcConn, SmPointer) {}

void ClienteXsmp::ApagadoCancelado(SmcConn, SmPointer) { manda_printf("[XSMP] apagado cancelado\n"); }
