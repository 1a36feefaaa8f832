#include "app/log.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/ajustes.h"
#include "app/cifrador_aes.h"
#include "app/reloj.h"

namespace {

constexpr size_t kMensaje = 8192;       // a longer message is cut
constexpr size_t kLineaRemota = 8448;   // with its NUL: the datagram of a full line is 8448 bytes
constexpr size_t kFecha = 256;
constexpr size_t kIdentidad = 63;
constexpr size_t kRutaBase = 511;
constexpr size_t kMaxPendientes = 256;   // lines kept while connecting; later ones are lost
constexpr time_t kEsperaResolucion = 60;  // an unresolvable host is asked again at most this often

const char* const kDiasSemana[] = {"Domingo", "Lunes",   "Martes", "Miercoles",
                                   "Jueves",  "Viernes", "Sabado"};

// Unlock levels in the order they are tried: the first that matches wins.
struct NivelDesbloqueo {
  unsigned multiplicador;
  time_t duracion;
};
const NivelDesbloqueo kNiveles[] = {{37, 3600}, {53, 86400}, {71, 259200}};

// `conectando`: a thread of its own is resolving and connecting without the lock; the lines
// written meanwhile wait in `pendientes` and go out, in order, once it has connected.
enum class EstadoSocket { ninguno, conectando, conectado, fallido };

// What the first remote line needs from the settings.
struct DestinoRemoto {
  std::string host;
  std::string puerto;
  std::vector<unsigned char> clave;
};

struct EstadoLog {
  std::mutex cerrojo;
  time_t caducidad_remota = 0;
  std::string identidad;
  std::string ruta_base;
  EstadoSocket estado_socket = EstadoSocket::ninguno;
  int socket = -1;
  std::vector<std::string> pendientes;
  std::condition_variable fin_conexion;
  bool resolucion_fallida = false;
  time_t ultima_resolucion_fallida = 0;
  CifradorAES cifrador;
};

ResolutorLog& Resolutor() {
  static ResolutorLog* resolutor = new ResolutorLog;
  return *resolutor;
}

// Never destroyed: destructors of other static objects may still write lines at exit.
EstadoLog& Estado() {
  static EstadoLog* estado = new EstadoLog;
  return *estado;
}

bool EsBlanco(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

void QuitarBlancosFinales(std::string& s) {
  while (!s.empty() && EsBlanco(s.back())) s.pop_back();
}

const char* SinSaltoInicial(const char* mensaje) { return mensaje[0] == '\n' ? mensaje + 1 : mensaje; }

struct tm HoraLocal(time_t t) {
  struct tm partes{};
  localtime_r(&t, &partes);
  return partes;
}

std::string Fecha(const struct tm& t, const std::string& identidad) {
  char texto[kFecha];
  const char* dia = kDiasSemana[(t.tm_wday % 7 + 7) % 7];
  if (identidad.empty())
    snprintf(texto, sizeof texto, "%04d-%02d-%02d %02d:%02d:%02d %s", t.tm_year + 1900, t.tm_mon + 1,
             t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, dia);
  else
    snprintf(texto, sizeof texto, "%04d-%02d-%02d %02d:%02d:%02d %s [MAC=%s]", t.tm_year + 1900,
             t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, dia, identidad.c_str());
  return texto;
}

// Normal lines: trailing white space trimmed and exactly one "\n". Error lines keep everything
// but their trailing newlines.
std::string LineaRemota(const std::string& fecha, const char* mensaje, bool error) {
  std::string linea = fecha + " -- " + SinSaltoInicial(mensaje);
  if (linea.size() > kLineaRemota - 1) linea.resize(kLineaRemota - 1);
  if (error) {
    while (!linea.empty() && linea.back() == '\n') linea.pop_back();
    return linea;
  }
  QuitarBlancosFinales(linea);
  if (linea.size() > kLineaRemota - 2) linea.resize(kLineaRemota - 2);
  return linea + "\n";
}

// Owner-only: the lines carry user names, device identities and phone numbers.
void EscribirLocal(const std::string& ruta_base, const struct tm& t, const std::string& fecha,
                   const char* mensaje, bool error) {
  char fecha_fichero[32];
  snprintf(fecha_fichero, sizeof fecha_fichero, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1,
           t.tm_mday);
  const std::string ruta = ruta_base + "_log." + fecha_fichero;
  std::string cuerpo = SinSaltoInicial(mensaje);
  QuitarBlancosFinales(cuerpo);
  const std::string linea = fecha + (error ? " " : " -- ") + cuerpo + "\n";
  const int fd = open(ruta.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  size_t hecho = 0;
  while (hecho < linea.size()) {
    const ssize_t n = write(fd, linea.data() + hecho, linea.size() - hecho);
    if (n <= 0) break;
    hecho += static_cast<size_t>(n);
  }
  close(fd);
}

bool DebeConectar(const EstadoLog& e, time_t ahora) {
  if (e.estado_socket != EstadoSocket::ninguno) return false;
  if (!e.resolucion_fallida) return true;
  const time_t desde = ahora - e.ultima_resolucion_fallida;
  return desde >= kEsperaResolucion || desde < 0;
}

// Called without the lock: loading the settings may write a log line itself, and that line
// must not start loading them again.
thread_local bool leyendo_ajustes = false;

DestinoRemoto LeerDestino() {
  leyendo_ajustes = true;
  const Ajustes& a = Ajustes::Get();
  leyendo_ajustes = false;
  return DestinoRemoto{std::string(a.Texto("diagnostico/host").utf8_str()),
                       std::to_string(a.Entero("diagnostico/puerto")), a.Bytes("diagnostico/clave")};
}

// Under the lock: true when this thread is now the one that connects.
bool ReclamarConexion(EstadoLog& e, time_t ahora) {
  if (leyendo_ajustes || !DebeConectar(e, ahora)) return false;
  e.estado_socket = EstadoSocket::conectando;
  return true;
}

// What one connection attempt found.
struct Conexion {
  bool resuelto = false;
  int socket = -1;
};

// Without the lock: resolving may wait for the resolver's time-out.
Conexion Conectar(const DestinoRemoto& destino) {
  addrinfo pistas{};
  pistas.ai_family = AF_UNSPEC;
  pistas.ai_socktype = SOCK_DGRAM;
  pistas.ai_protocol = IPPROTO_UDP;
  addrinfo* lista = nullptr;
  const ResolutorLog& resolutor = Resolutor();
  const int rc = resolutor ? resolutor(destino.host.c_str(), destino.puerto.c_str(), &pistas, &lista)
                           : getaddrinfo(destino.host.c_str(), destino.puerto.c_str(), &pistas, &lista);
  Conexion c;
  if (rc != 0) {
    printf("%s\n", gai_strerror(rc));
    fflush(stdout);
    return c;
  }
  c.resuelto = true;
  for (addrinfo* a = lista; a; a = a->ai_next) {
    const int s = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (s < 0) continue;
    if (connect(s, a->ai_addr, a->ai_addrlen) == 0) {
      c.socket = s;
      break;
    }
    close(s);
  }
  freeaddrinfo(lista);
  return c;
}

// Under the lock: the result of one connection attempt.
void GuardarConexion(EstadoLog& e, const DestinoRemoto& destino, const Conexion& c, time_t ahora) {
  if (!c.resuelto) {
    e.estado_socket = EstadoSocket::ninguno;
    e.resolucion_fallida = true;
    e.ultima_resolucion_fallida = ahora;
    return;
  }
  if (c.socket < 0) {
    e.estado_socket = EstadoSocket::fallido;
    return;
  }
  e.socket = c.socket;
  e.estado_socket = EstadoSocket::conectado;
  const bool clave_valida = destino.clave.size() == CifradorAES::kLongitudClave;
  e.cifrador.init(clave_valida ? destino.clave.data() : nullptr);
}

void Enviar(EstadoLog& e, const std::string& linea);

// Takes the lock itself. When this thread is the one that connects, the settings are read here,
// without the lock (loading them may write lines of its own) and from local files only, so that
// the first settings load of a process never runs on two threads at once.
std::unique_ptr<DestinoRemoto> ReclamarConexionYLeerDestino(EstadoLog& e, time_t ahora, bool siempre = false) {
  {
    std::lock_guard<std::mutex> l(e.cerrojo);
    if (!(siempre || ahora < e.caducidad_remota) || !ReclamarConexion(e, ahora)) return nullptr;
  }
  return std::make_unique<DestinoRemoto>(LeerDestino());
}

// The resolver on a thread of its own, so that no line ever waits for the network; the lines
// kept meanwhile go out (or are dropped) when it ends. Under the lock.
void ConectarEnSegundoPlano(EstadoLog& e, DestinoRemoto destino, time_t ahora) {
  try {
    std::thread([&e, destino = std::move(destino), ahora] {
      const Conexion c = Conectar(destino);
      std::lock_guard<std::mutex> l(e.cerrojo);
      GuardarConexion(e, destino, c, ahora);
      for (const std::string& linea : e.pendientes) Enviar(e, linea);
      e.pendientes.clear();
      e.fin_conexion.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    e.estado_socket = EstadoSocket::ninguno;
    e.pendientes.clear();
  }
}

// Under the lock: sends a remote line, or keeps it while the connection is being made.
// `destino` is where this line's thread claimed the connection to; null when it did not.
void EnviarOGuardar(EstadoLog& e, std::string linea, std::unique_ptr<DestinoRemoto> destino, time_t ahora) {
  if (destino) {
    e.pendientes.push_back(std::move(linea));
    ConectarEnSegundoPlano(e, std::move(*destino), ahora);
  } else if (e.estado_socket == EstadoSocket::conectando) {
    if (e.pendientes.size() < kMaxPendientes) e.pendientes.push_back(std::move(linea));
  } else {
    Enviar(e, linea);
  }
}

// Under the lock.
void Enviar(EstadoLog& e, const std::string& linea) {
  if (e.estado_socket != EstadoSocket::conectado) return;
  unsigned char datagrama[kLineaRemota];
  const size_t n = std::min(linea.size(), kLineaRemota - 1);
  const int r = e.cifrador.EncryptPadded(reinterpret_cast<const unsigned char*>(linea.data()),
                                         static_cast<int>(n), datagrama);
  if (r <= 0) {
    printf("ERROR %d\n", r);
    fflush(stdout);
    return;
  }
  // A lost datagram is a lost line: there is nobody to tell.
  send(e.socket, datagrama, static_cast<size_t>(r), 0);
}

void Escribir(const char* mensaje, bool error) {
  const time_t ahora = AhoraSegundos();
  EstadoLog& e = Estado();
  std::unique_ptr<DestinoRemoto> destino = ReclamarConexionYLeerDestino(e, ahora);
  std::lock_guard<std::mutex> l(e.cerrojo);
  const bool remoto = ahora < e.caducidad_remota;
  if (!remoto && e.ruta_base.empty() && !destino) return;
  const struct tm t = HoraLocal(ahora);
  const std::string fecha = Fecha(t, e.identidad);
  if (remoto || destino) EnviarOGuardar(e, LineaRemota(fecha, mensaje, error), std::move(destino), ahora);
  if (!e.ruta_base.empty() && mensaje[0] != '\0') EscribirLocal(e.ruta_base, t, fecha, mensaje, error);
}

// Outside text in the arguments must not start lines of its own: every control character is
// written escaped, except the message's leading newline and its trailing white space (the line
// end, which each destination trims its own way).
std::string SinControles(const char* mensaje) {
  const size_t largo = std::strlen(mensaje);
  const size_t inicio = mensaje[0] == '\n' ? 1 : 0;
  size_t fin = largo;
  while (fin > inicio && EsBlanco(mensaje[fin - 1])) --fin;
  std::string r(mensaje, inicio);
  for (size_t i = inicio; i < fin; ++i) {
    const unsigned char c = static_cast<unsigned char>(mensaje[i]);
    if (c >= 0x20 && c != 0x7f) {
      r += static_cast<char>(c);
    } else if (c == '\n') {
      r += "\\n";
    } else if (c == '\r') {
      r += "\\r";
    } else if (c == '\t') {
      r += "\\t";
    } else {
      char escapado[8];
      snprintf(escapado, sizeof escapado, "\\x%02x", c);
      r += escapado;
    }
  }
  r.append(mensaje + fin, largo - fin);
  if (r.size() > kMensaje - 1) r.resize(kMensaje - 1);
  return r;
}

// With the log off, as it is unless a trigger turned it on, a line is not even formatted: a long
// listing writes a few for every record.
bool LogApagado() {
  const time_t ahora = AhoraSegundos();
  EstadoLog& e = Estado();
  std::lock_guard<std::mutex> l(e.cerrojo);
  return e.ruta_base.empty() && ahora >= e.caducidad_remota;
}

__attribute__((format(printf, 1, 0))) void Formatear(const char* formato, va_list args, bool error) {
  if (LogApagado()) return;
  char mensaje[kMensaje];
  vsnprintf(mensaje, sizeof mensaje, formato, args);
  Escribir(SinControles(mensaje).c_str(), error);
}

// Moves three of the first six characters: 0 -> 2 -> 5 -> 0.
void Permutar(char* t) {
  const char a = t[0], b = t[2], c = t[5];
  t[2] = a;
  t[5] = b;
  t[0] = c;
}

std::string CodigoSeisCifras(unsigned long long n) {
  char texto[32];
  snprintf(texto, sizeof texto, "%06llu", n);
  Permutar(texto);
  texto[6] = '\0';
  return texto;
}

}  // namespace

void manda_printf(const char* formato, ...) {
  va_list args;
  va_start(args, formato);
  Formatear(formato, args, false);
  va_end(args);
}

void manda_printf_error(const char* formato, ...) {
  va_list args;
  va_start(args, formato);
  Formatear(formato, args, true);
  va_end(args);
}

std::string manda_printf_fecha() {
  const time_t ahora = AhoraSegundos();
  EstadoLog& e = Estado();
  std::lock_guard<std::mutex> l(e.cerrojo);
  return Fecha(HoraLocal(ahora), e.identidad);
}

void manda_printf_enviar(const char* linea) {
  if (!linea) return;
  const time_t ahora = AhoraSegundos();
  EstadoLog& e = Estado();
  std::unique_ptr<DestinoRemoto> destino = ReclamarConexionYLeerDestino(e, ahora, true);
  std::lock_guard<std::mutex> l(e.cerrojo);
  EnviarOGuardar(e, linea, std::move(destino), ahora);
}

int manda_printf_poner_mac(const char* texto) {
  if (!texto) return 0;
  std::string identidad(texto, strnlen(texto, kIdentidad));
  QuitarBlancosFinales(identidad);
  EstadoLog& e = Estado();
  std::lock_guard<std::mutex> l(e.cerrojo);
  e.identidad = identidad;
  return 0;
}

std::string manda_printf_generar_id() {
  const long long ahora = static_cast<long long>(AhoraSegundos());
  const long long modulo = 1LL << 20;
  return CodigoSeisCifras(static_cast<unsigned long long>((ahora % modulo + modulo) % modulo));
}

int manda_printf_desbloquear(const char* clave, const char* semilla) {
  if (!clave || !semilla || std::strlen(clave) != 6) return -1;
  // Leading digits only; past 17 of them the product could overflow, and no seed is that long.
  unsigned long long numero = 0;
  for (int i = 0; i < 17 && std::isdigit(static_cast<unsigned char>(semilla[i])); ++i)
    numero = numero * 10 + static_cast<unsigned>(semilla[i] - '0');
  for (const NivelDesbloqueo& nivel : kNiveles) {
    if (CodigoSeisCifras(numero * nivel.multiplicador) != clave) continue;
    const time_t ahora = AhoraSegundos();
    EstadoLog& e = Estado();
    std::lock_guard<std::mutex> l(e.cerrojo);
    e.caducidad_remota = ahora + nivel.duracion;
    return 1;
  }
  return -1;
}

void manda_printf_poner_fichero(const char* ruta_base) {
  EstadoLog& e = Estado();
  std::lock_guard<std::mutex> l(e.cerrojo);
  // A path cut to fit would send the lines to another file: too long leaves the local log off.
  if (!ruta_base || std::strlen(ruta_base) > kRutaBase)
    e.ruta_base.clear();
  else
    e.ruta_base = ruta_base;
}

void EsperarConexionLogParaPruebas() {
  EstadoLog& e = Estado();
  std::unique_lock<std::mutex> l(e.cerrojo);
  e.fin_conexion.wait_for(l, std::chrono::seconds(10), [&] { return e.estado_socket != EstadoSocket::conectando; });
}

void ReiniciarLogParaPruebas() {
  EsperarConexionLogParaPruebas();
  EstadoLog& e = Estado();
  std::lock_guard<std::mutex> l(e.cerrojo);
  e.pendientes.clear();
  if (e.socket >= 0) close(e.socket);
  e.socket = -1;
  e.estado_socket = EstadoSocket::ninguno;
  e.resolucion_fallida = false;
  e.ultima_resolucion_fallida = 0;
  e.caducidad_remota = 0;
  e.identidad.clear();
  e.ruta_base.clear();
}

void FijarResolutorLogParaPruebas(ResolutorLog resolutor) { Resolutor() = std::move(resolutor); }
