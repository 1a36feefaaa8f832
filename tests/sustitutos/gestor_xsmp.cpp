// A small X session manager for tests, on libSM's server side. It prints
// "SESSION_MANAGER=<id>" once it listens, then one line per thing a client does
// ("RegisterClient", "SetProperties", "SaveYourselfDone", "CloseConnection"), and
// "ShutdownCancelled" once it has told its clients. Signals drive it:
// SIGUSR1 asks every client to save itself for a shut-down, SIGHUP to save itself without one,
// SIGALRM tells them the shut-down was cancelled, SIGUSR2 tells them to die. SIGTERM ends it.
#include <X11/ICE/ICEconn.h>
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <vector>

namespace {

volatile sig_atomic_t pedido = 0;
std::vector<SmsConn> clientes;

void Anotar(const char* que) {
  std::printf("%s\n", que);
  std::fflush(stdout);
}

void AlPedir(int s) { pedido = s; }

Status Registrar(SmsConn c, SmPointer, char*) {
  char* id = SmsGenerateClientID(c);
  SmsRegisterClientReply(c, id);
  free(id);
  Anotar("RegisterClient");
  return 1;
}
void NadaInteraccion(SmsConn, SmPointer, int) {}
void NadaInteraccionHecha(SmsConn, SmPointer, Bool) {}
void NadaPedirGuardar(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void NadaFase2(SmsConn, SmPointer) {}
void Guardado(SmsConn, SmPointer, Bool) { Anotar("SaveYourselfDone"); }
void Cerrado(SmsConn c, SmPointer, int, char**) {
  Anotar("CloseConnection");
  for (auto i = clientes.begin(); i != clientes.end(); ++i)
    if (*i == c) {
      clientes.erase(i);
      break;
    }
  // The connection itself is closed when the client's end goes away.
  SmsCleanUp(c);
}
void Propiedades(SmsConn, SmPointer, int n, SmProp** props) {
  Anotar("SetProperties");
  for (int i = 0; i < n; ++i) SmFreeProperty(props[i]);
  free(props);
}
void NadaBorrar(SmsConn, SmPointer, int, char**) {}
void NadaObtener(SmsConn, SmPointer) {}

Status NuevoCliente(SmsConn c, SmPointer, unsigned long* mascara, SmsCallbacks* cb, char**) {
  clientes.push_back(c);
  *mascara = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
             SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
             SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
             SmsGetPropertiesProcMask;
  cb->register_client.callback = Registrar;
  cb->interact_request.callback = NadaInteraccion;
  cb->interact_done.callback = NadaInteraccionHecha;
  cb->save_yourself_request.callback = NadaPedirGuardar;
  cb->save_yourself_phase2_request.callback = NadaFase2;
  cb->save_yourself_done.callback = Guardado;
  cb->close_connection.callback = Cerrado;
  cb->set_properties.callback = Propiedades;
  cb->delete_properties.callback = NadaBorrar;
  cb->get_properties.callback = NadaObtener;
  return 1;
}

Bool CualquierHost(char*) { return True; }

}  // namespace

int main() {
  char error[256] = {};
  if (!SmsInitialize("prueba", "1.0", NuevoCliente, nullptr, CualquierHost, sizeof(error), error)) {
    std::fprintf(stderr, "SmsInitialize: %s\n", error);
    return 1;
  }
  int n = 0;
  IceListenObj* escuchas = nullptr;
  if (!IceListenForConnections(&n, &escuchas, sizeof(error), error)) {
    std::fprintf(stderr, "IceListenForConnections: %s\n", error);
    return 1;
  }
  for (int i = 0; i < n; ++i) IceSetHostBasedAuthProc(escuchas[i], CualquierHost);
  char* id = IceComposeNetworkIdList(n, escuchas);
  std::printf("SESSION_MANAGER=%s\n", id);
  std::fflush(stdout);
  free(id);

  // The signals stay blocked except inside ppoll: one that comes after the check of `pedido` and
  // before the wait interrupts the wait instead of being left for the next message.
  struct sigaction sa {};
  sa.sa_handler = AlPedir;
  sigset_t senales, durante_espera;
  sigemptyset(&senales);
  for (int s : {SIGUSR1, SIGUSR2, SIGHUP, SIGALRM}) {
    sigaction(s, &sa, nullptr);
    sigaddset(&senales, s);
  }
  sigprocmask(SIG_BLOCK, &senales, &durante_espera);

  std::vector<IceConn> conexiones;
  for (;;) {
    if (pedido) {
      const int s = pedido;
      pedido = 0;
      for (SmsConn c : clientes) {
        if (s == SIGUSR2)
          SmsDie(c);
        else if (s == SIGALRM)
          SmsShutdownCancelled(c);
        else
          SmsSaveYourself(c, SmSaveBoth, s == SIGUSR1, SmInteractStyleNone, False);
        IceFlush(SmsGetIceConnection(c));
      }
      if (s == SIGALRM) Anotar("ShutdownCancelled");
    }
    std::vector<pollfd> fds;
    for (int i = 0; i < n; ++i) fds.push_back({IceGetListenConnectionNumber(escuchas[i]), POLLIN, 0});
    for (IceConn c : conexiones) fds.push_back({IceConnectionNumber(c), POLLIN, 0});
    if (ppoll(fds.data(), fds.size(), nullptr, &durante_espera) < 0) continue;  // a signal: handled above
    // Connections polled this round; the ones accepted now are polled from the next.
    std::vector<IceConn> vivas;
    for (size_t k = 0; k < conexiones.size(); ++k) {
      IceConn c = conexiones[k];
      if (fds[n + k].revents & (POLLIN | POLLHUP)) {
        if (IceProcessMessages(c, nullptr, nullptr) == IceProcessMessagesIOError ||
            IceConnectionStatus(c) == IceConnectIOError) {
          IceSetShutdownNegotiation(c, False);
          IceCloseConnection(c);
          continue;
        }
      }
      vivas.push_back(c);
    }
    for (int i = 0; i < n; ++i)
      if (fds[i].revents & POLLIN) {
        IceAcceptStatus estado;
        IceConn c = IceAcceptConnection(escuchas[i], &estado);
        if (c) vivas.push_back(c);
      }
    conexiones = vivas;
  }
}
