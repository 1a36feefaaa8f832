#include "app/solito.h"

#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

#include "app/carpetas.h"
#include "app/log.h"
#include "app/reloj.h"

namespace {

// The guards that exist, for the end of the program to wait for (EsperarFin).
std::mutex mutex_guardias;
std::condition_variable guardias_cambian;
int guardias = 0;

const char kDespierta[] = "Despierta";
const char kTerminaHilo[] = "Termina hilo";
constexpr int kIntentosBind = 200;
constexpr int kEsperaClienteSegundos = 3;  // a client that sends nothing must not hold the listener

sockaddr_in DireccionLocal(int puerto) {
  sockaddr_in d{};
  d.sin_family = AF_INET;
  d.sin_port = htons(static_cast<uint16_t>(puerto));
  d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return d;
}

}  // namespace

bool LeerPuerto(const wxString& fichero, int& puerto) {
  FILE* f = std::fopen(fichero.utf8_str(), "r");
  if (!f) return false;
  char linea[1024] = {};
  if (!std::fgets(linea, sizeof(linea), f)) linea[0] = '\0';
  std::fclose(f);
  long v = std::strtol(linea, nullptr, 10);
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  puerto = static_cast<int>(v);
  return true;
}

namespace {

bool PuertoValido(int puerto) { return puerto > 0 && puerto <= 65535; }

// A loopback port that this process can bind has no listener; cheaper to learn than reading the
// socket tables, which on a busy machine take milliseconds, and nothing reaches anybody.
bool SinEscuchaEn(int puerto) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  const int si = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &si, sizeof(si));
  const sockaddr_in d = DireccionLocal(puerto);
  const bool libre = bind(s, reinterpret_cast<const sockaddr*>(&d), sizeof(d)) == 0;
  close(s);
  return libre;
}

std::string LeerTablasSockets() {
  std::string tablas;
  for (const char* ruta : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream f(ruta);
    std::ostringstream s;
    s << f.rdbuf();
    tablas += s.str();
  }
  return tablas;
}

// The program a process runs; an executable replaced on disk since it started still names its path.
std::string Ejecutable(const std::string& proceso) {
  char ruta[PATH_MAX];
  const ssize_t n = readlink(("/proc/" + proceso + "/exe").c_str(), ruta, sizeof(ruta) - 1);
  if (n <= 0) return std::string();
  std::string r(ruta, static_cast<size_t>(n));
  const std::string borrado = " (deleted)";
  if (r.size() > borrado.size() && r.compare(r.size() - borrado.size(), borrado.size(), borrado) == 0)
    r.resize(r.size() - borrado.size());
  return r;
}

bool TieneAlgunSocket(const std::string& proceso, const std::vector<unsigned long>& inodos) {
  const std::string carpeta = "/proc/" + proceso + "/fd";
  DIR* d = opendir(carpeta.c_str());
  if (!d) return false;
  bool tiene = false;
  char enlace[64];
  while (!tiene) {
    const dirent* e = readdir(d);
    if (!e) break;
    const ssize_t n = readlink((carpeta + "/" + e->d_name).c_str(), enlace, sizeof(enlace) - 1);
    if (n <= 0) continue;
    enlace[n] = '\0';
    unsigned long inodo = 0;
    char fin = '\0';
    if (std::sscanf(enlace, "socket:[%lu%c", &inodo, &fin) != 2 || fin != ']') continue;
    for (unsigned long i : inodos) tiene = tiene || i == inodo;
  }
  closedir(d);
  return tiene;
}

// Whether a process running this very executable holds one of the sockets.
bool SocketDeEstePrograma(const std::vector<unsigned long>& inodos) {
  const std::string propio = Ejecutable("self");
  if (propio.empty() || inodos.empty()) return false;
  DIR* d = opendir("/proc");
  if (!d) return false;
  bool encontrado = false;
  while (!encontrado) {
    const dirent* e = readdir(d);
    if (!e) break;
    if (!std::isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
    const std::string proceso = e->d_name;
    encontrado = Ejecutable(proceso) == propio && TieneAlgunSocket(proceso, inodos);
  }
  closedir(d);
  return encontrado;
}

// Sends one message to the listener named in a port file: 1 nobody listens there, 0 sent,
// -1 error. A start-up check (`comprobando`) also refuses a port file without a usable port.
int AvisarAlQueEscucha(const char* quien, const wxString& fichero, const char* mensaje, bool comprobando,
                       int& puerto) {
  manda_printf("[TSolito::%s] Vamos a buscar el fichero %s\n", quien, static_cast<const char*>(fichero.utf8_str()));
  if (!LeerPuerto(fichero, puerto)) {
    manda_printf("[TSolito::%s] El fichero no existe, asi que no hay nadie\n", quien);
    return 1;
  }
  if (comprobando && !PuertoValido(puerto)) {
    manda_printf("[TSolito::%s] error, puerto = %d (%d)", quien, puerto, __LINE__);
    return -1;
  }
  if (comprobando && SinEscuchaEn(puerto)) {
    manda_printf("[TSolito::%s] El fichero existe, pero el socket no esta abierto, asi que no hay nadie\n", quien);
    return 1;
  }
  if (comprobando) {
    // A port file left by a killed instance may name a port another program listens on now.
    const std::string tablas = LeerTablasSockets();
    if (PuertoEscuchadoSoloPorOtros(tablas, puerto, getuid())) {
      manda_printf("[TSolito::%s] El puerto %d es de otro usuario, asi que no hay nadie\n", quien, puerto);
      return 1;
    }
    const std::vector<unsigned long> inodos = InodosDeEscucha(tablas, puerto, getuid());
    if (!inodos.empty() && !SocketDeEstePrograma(inodos)) {
      manda_printf("[TSolito::%s] El puerto %d es de otro programa, asi que no hay nadie\n", quien, puerto);
      return 1;
    }
  }
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) {
    manda_printf("[TSolito::%s] !socket (%d)", quien, __LINE__);
    return -1;
  }
  const sockaddr_in d = DireccionLocal(puerto);
  if (!PuertoValido(puerto) || connect(s, reinterpret_cast<const sockaddr*>(&d), sizeof(d)) != 0) {
    manda_printf("[TSolito::%s] El fichero existe, pero el socket no esta abierto, asi que no hay nadie\n", quien);
    close(s);
    return 1;
  }
  manda_printf("[TSolito::%s] Hay alguien, enviamos un %s\n", quien, mensaje);
  send(s, mensaje, std::strlen(mensaje), MSG_NOSIGNAL);
  close(s);
  return 0;
}

bool Empieza(const char* datos, ssize_t largo, const char* palabra) {
  const size_t n = std::strlen(palabra);
  return largo >= static_cast<ssize_t>(n) && std::memcmp(datos, palabra, n) == 0;
}

}  // namespace

TSolito::TSolito(const wxString& nombre_app) : wxThread(wxTHREAD_DETACHED) {
  {
    const std::lock_guard<std::mutex> cierre(mutex_guardias);
    ++guardias;
  }
  nombre_fichero = GetPreferencesPath() + nombre_app + ".puerto";
  manda_printf("[TSolito] TSolito(id=%d, mi_nombre_app=%s)\n", id_evento,
               static_cast<const char*>(nombre_app.utf8_str()));
}

TSolito::~TSolito() {
  manda_printf("[TSolito] destruimos...\n");
  // Only the file this guard published, and only while it still names this guard's port.
  int en_fichero = 0;
  if (fichero_publicado && LeerPuerto(nombre_fichero, en_fichero) && en_fichero == puerto)
    std::remove(nombre_fichero.utf8_str());
  if (socket_escucha >= 0) close(socket_escucha);
  // Last: the program may end as soon as it hears of it.
  const std::lock_guard<std::mutex> cierre(mutex_guardias);
  --guardias;
  guardias_cambian.notify_all();
}

bool TSolito::EsperarFin(int milisegundos) {
  std::unique_lock<std::mutex> cierre(mutex_guardias);
  return guardias_cambian.wait_for(cierre, std::chrono::milliseconds(milisegundos), [] { return guardias == 0; });
}

wxString TSolito::ObtenerFichero() const { return nombre_fichero; }

int TSolito::comprobar() {
  manda_printf("[TSolito] comprobar()\n");
  return AvisarAlQueEscucha("comprobar", nombre_fichero, kDespierta, true, puerto);
}

int TSolito::terminar_hilo() { return terminar_hilo(nombre_fichero); }

int TSolito::terminar_hilo(const wxString& fichero_puerto) {
  manda_printf("[TSolito] terminar_hilo()\n");
  int puerto_leido = 0;
  return AvisarAlQueEscucha("terminar_hilo", fichero_puerto, kTerminaHilo, false, puerto_leido);
}

wxThread::ExitCode TSolito::Entry() {
  manda_printf("[TSolito] Entry()\n");
  if (!AbrirEscucha()) return reinterpret_cast<ExitCode>(-1);
  Atender();
  manda_printf("[TSolito::Entry] Salimos del hilo...\n");
  return 0;
}

int TSolito::SortearPuerto() { return sorteo_puerto ? sorteo_puerto() : std::rand() % 50000 + 10000; }

bool TSolito::AbrirEscucha() {
  if (!sorteo_puerto) std::srand(static_cast<unsigned>(AhoraSegundos()));
  puerto = SortearPuerto();
  manda_printf("[TSolito::Entry] puerto = %d\n", puerto);
  manda_printf("[TSolito::Entry] nombre_fichero = %s\n", static_cast<const char*>(nombre_fichero.utf8_str()));
  for (int intento = 0; intento < kIntentosBind; ++intento) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s >= 0) {
      // A port left in TIME_WAIT by an earlier run can be bound again; a listening one cannot.
      const int si = 1;
      setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &si, sizeof(si));
      const sockaddr_in d = DireccionLocal(puerto);
      if (bind(s, reinterpret_cast<const sockaddr*>(&d), sizeof(d)) == 0 && listen(s, 5) == 0) {
        manda_printf("[TSolito::Entry] puerto:%d OK (%d)", puerto, __LINE__);
        socket_escucha = s;
        // Published only now, so that whoever reads the file finds a port that answers.
        if (!PublicarPuerto()) {
          manda_printf("[TSolito::Entry] !fopen (%d)", __LINE__);
          close(socket_escucha);
          socket_escucha = -1;
          return false;
        }
        manda_printf("[TSolito::Entry] Nos quedamos a la escucha...\n");
        return true;
      }
      close(s);
    }
    manda_printf("[TSolito::Entry] !bind puerto:%d (%d)", puerto, __LINE__);
    if (intento == 50 || intento == 100 || intento == 150)
      puerto = SortearPuerto();
    else
      ++puerto;
  }
  manda_printf("[TSolito::Entry] no se pudo encontrar un puerto libre (%d)", __LINE__);
  return false;
}

bool TSolito::PublicarPuerto() {
  // Written aside and renamed into place: a reader sees the whole number or no file at all.
  std::string temporal = std::string(nombre_fichero.utf8_str()) + ".XXXXXX";
  const int fd = mkostemp(&temporal[0], O_CLOEXEC);
  if (fd < 0) return false;
  char texto[16];
  const int n = std::snprintf(texto, sizeof(texto), "%d", puerto);
  bool ok = write(fd, texto, n) == n;
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temporal.c_str(), nombre_fichero.utf8_str()) == 0;
  if (!ok) unlink(temporal.c_str());
  fichero_publicado = ok;
  return ok;
}

void TSolito::Atender() {
  for (;;) {
    const int cliente = accept4(socket_escucha, nullptr, nullptr, SOCK_CLOEXEC);
    if (cliente < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      manda_printf("[TSolito::Entry] Fallo el accept!!! z=%d WSAGetLastError=%d\n", cliente, errno);
      return;
    }
    const timeval espera{kEsperaClienteSegundos, 0};
    setsockopt(cliente, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof(espera));
    manda_printf("[TSolito::Entry] Llega el cliente %d\n", cliente);
    char datos[256];
    const ssize_t n = recv(cliente, datos, sizeof(datos), 0);
    if (n > 0) {
      manda_printf("[TSolito::Entry] Llegan %d caracteres\n", static_cast<int>(n));
      if (Empieza(datos, n, kDespierta)) {
        manda_printf("[TSolito::Entry] Nos mandan a despertar, mandamos un evento a la GUI\n");
        Despertar();
      } else if (Empieza(datos, n, kTerminaHilo)) {
        manda_printf("[TSolito::Entry] Nos mandan a terminar el hilo\n");
        close(cliente);
        return;
      }
    } else if (n < 0) {
      const int error = errno;
      manda_printf("[TSolito::Entry] Salimos!!! cars=%d errno=%d (%s)\n", static_cast<int>(n), error,
                   std::strerror(error));
    }
    manda_printf("[TSolito::Entry] Cerramos al cliente %d\n", cliente);
    close(cliente);
  }
}

void TSolito::Despertar() {
  if (!manejador) return;
  wxCommandEvent* evento = new wxCommandEvent(wxEVT_COMMAND_ENTER, id_evento);
  evento->SetInt(1);
  wxQueueEvent(manejador, evento);
}

namespace {

struct Escucha {
  unsigned long dueno;
  unsigned long inodo;
};

// The listening sockets of a port in a table of the /proc/net/tcp form.
std::vector<Escucha> EscuchasDelPuerto(const std::string& tabla, int puerto) {
  // Lines: "sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode ...", ports
  // in hex, state 0A for a listening socket. Other lines (the heading) do not parse and are skipped.
  std::vector<Escucha> escuchas;
  std::istringstream lineas(tabla);
  std::string linea;
  while (std::getline(lineas, linea)) {
    std::istringstream campos(linea);
    std::string sl, local, remota, estado, colas, temporizador, reintentos;
    Escucha e{};
    long espera = 0;
    if (!(campos >> sl >> local >> remota >> estado >> colas >> temporizador >> reintentos >> e.dueno)) continue;
    if (!(campos >> espera >> e.inodo)) e.inodo = 0;
    const size_t dos_puntos = local.rfind(':');
    if (estado != "0A" || dos_puntos == std::string::npos) continue;
    char* fin = nullptr;
    const unsigned long p = std::strtoul(local.c_str() + dos_puntos + 1, &fin, 16);
    if (*fin != '\0' || p != static_cast<unsigned long>(puerto)) continue;
    escuchas.push_back(e);
  }
  return escuchas;
}

}  // namespace

bool PuertoEscuchadoSoloPorOtros(const std::string& tabla, int puerto, unsigned long uid) {
  const std::vector<Escucha> escuchas = EscuchasDelPuerto(tabla, puerto);
  for (const Escucha& e : escuchas)
    if (e.dueno == uid) return false;
  return !escuchas.empty();
}

std::vector<unsigned long> InodosDeEscucha(const std::string& tabla, int puerto, unsigned long uid) {
  std::vector<unsigned long> inodos;
  for (const Escucha& e : EscuchasDelPuerto(tabla, puerto))
    if (e.dueno == uid && e.inodo != 0) inodos.push_back(e.inodo);
  return inodos;
}
