/*
 * Runs the test service as a child python process in a fresh temporary folder, waits for the ready
 * file it writes, and reads four ports and the CA path from its key=value lines. Every later
 * instruction or query is a curl GET of a "_control/" path, on the primary port or, for the proxy,
 * on the proxy's own port. The replies are parsed here: request-log lines into PeticionRegistrada,
 * other replies into percent-decoded lines. Parar, reached from the destructor and from each
 * failing path of the constructor, signals the child, reaps it and removes the folder.
 */
#include "comun/servicio_prueba.h"

#include "comun/entorno.h"
#include "comun/espera.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <curl/curl.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <wx/filename.h>

// Handed to posix_spawn so the service inherits this process's whole environment.
extern char** environ;

namespace {

using Reloj = std::chrono::steady_clock;

// Debian's own interpreter: a python3 found first in PATH (a version manager's shim) took a
// second of its own at every start, before the service's first line.
constexpr const char* kPython = "/usr/bin/python3";
// Grace between SIGTERM and SIGKILL in Parar; it is used only after passing through Holgura.
constexpr auto kEsperaParada = std::chrono::seconds(5);
// Poll interval, both for the ready file to appear and for the child to exit.
constexpr auto kPausaSondeo = std::chrono::milliseconds(20);
// The service's own lifetime limit, in case this process dies without stopping it: no shorter
// than CTest lets a test run (scripts/test), so a slow test never loses its service.
constexpr int kVidaSegundos = 600;

// An unreadable file gives an empty string, which the constructor then rejects because every port
// reads as 0.
std::string LeerTodo(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// "clave=valor" lines, as the service writes its ready file.
std::map<std::string, std::string> LeerClaves(const std::string& texto) {
  std::map<std::string, std::string> r;
  std::istringstream s(texto);
  std::string linea;
  while (std::getline(s, linea)) {
    // Only the first '=' splits, so a value may itself hold '='; lines without one are skipped,
    // and a repeated key keeps its last value.
    size_t igual = linea.find('=');
    if (igual != std::string::npos) r[linea.substr(0, igual)] = linea.substr(igual + 1);
  }
  return r;
}

// Turns each %XX with two hex digits into its byte, so "a%3Db" gives "a=b"; a '%' without two hex
// digits after it is copied as it is, and '+' stays '+'.
std::string DescodificarPorcientos(const std::string& v) {
  std::string r;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '%' && i + 2 < v.size() && isxdigit(static_cast<unsigned char>(v[i + 1])) &&
        isxdigit(static_cast<unsigned char>(v[i + 2]))) {
      r += static_cast<char>(std::stoi(v.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      r += v[i];
    }
  }
  return r;
}

// curl_easy_escape percent-encodes every byte outside the unreserved set, and curl_free releases
// its buffer through the unique_ptr; a null result becomes an empty string.
std::string Codificar(const std::string& v) {
  std::unique_ptr<char, void (*)(void*)> c(curl_easy_escape(nullptr, v.c_str(), static_cast<int>(v.size())),
                                           curl_free);
  return c ? std::string(c.get()) : std::string();
}

// One line of the request log: "metodo=...&ruta=...&...&campo=N&valor=V&..." with encoded values.
PeticionRegistrada LeerPeticion(const std::string& linea) {
  // Values are decoded only after the split on '&', so an encoded '&' inside a body survives. Each
  // "campo" opens a new pair that the next "valor" fills; a "valor" before any "campo" is dropped,
  // as are unknown keys.
  PeticionRegistrada p;
  std::istringstream s(linea);
  std::string par;
  while (std::getline(s, par, '&')) {
    size_t igual = par.find('=');
    if (igual == std::string::npos) continue;
    const std::string clave = par.substr(0, igual);
    const std::string valor = DescodificarPorcientos(par.substr(igual + 1));
    if (clave == "metodo") p.metodo = valor;
    else if (clave == "ruta") p.ruta = valor;
    else if (clave == "consulta") p.consulta = valor;
    else if (clave == "cuerpo") p.cuerpo = valor;
    else if (clave == "cookie") p.cookie = valor;
    else if (clave == "accept_encoding") p.accept_encoding = valor;
    else if (clave == "puerto") p.secundario = valor == "secundario";
    else if (clave == "momento") p.momento_ms = std::atoll(valor.c_str());
    else if (clave == "campo") p.campos.emplace_back(valor, "");
    else if (clave == "valor" && !p.campos.empty()) p.campos.back().second = valor;
  }
  return p;
}

// The non-empty lines of a control reply, each percent-decoded.
std::vector<std::string> LineasDescodificadas(const std::string& texto) {
  std::vector<std::string> r;
  std::istringstream s(texto);
  std::string linea;
  while (std::getline(s, linea))
    if (!linea.empty()) r.push_back(DescodificarPorcientos(linea));
  return r;
}

// The curl write callback: it returns the full tam*n, which tells curl every byte was taken; any
// other value would abort the transfer.
size_t Acumular(char* datos, size_t tam, size_t n, void* destino) {
  static_cast<std::string*>(destino)->append(datos, tam * n);
  return tam * n;
}

// Non-blocking check: 0 from waitpid means the child still runs. ECHILD means it was already
// reaped, so asking again after a reap still reports it ended.
bool Termino(pid_t pid) {
  int estado;
  const pid_t r = waitpid(pid, &estado, WNOHANG);
  return r == pid || (r < 0 && errno == ECHILD);
}

}  // namespace

ServicioPrueba::ServicioPrueba(const std::string& escenario_json, const std::string& fichero_datos) {
  const char* tmp = getenv("TMPDIR");
  // TMPDIR is used only when set and non-empty. mkdtemp rewrites the XXXXXX in place, so it needs
  // the string's own writable buffer.
  std::string plantilla = std::string(tmp && *tmp ? tmp : "/tmp") + "/servicio-XXXXXX";
  if (!mkdtemp(&plantilla[0])) throw std::runtime_error("ServicioPrueba: mkdtemp failed");
  carpeta_ = plantilla;
  const std::string listo = carpeta_ + "/listo";
  const std::string guion = std::string(TARVIK_FUENTES) + "/tests/servicio/servicio.py";

  // Every service of this build shares one CA and certificate (made by the first of the day).
  std::vector<std::string> args = {kPython, "-B", guion, "--carpeta", carpeta_,
                                   "--certificados", TARVIK_CERTIFICADOS, "--listo", listo,
                                   "--vida", std::to_string(kVidaSegundos * FactorEspera())};
  // The scenario goes to a file in the service's folder; with empty text no --escenario is passed
  // and the service keeps its built-in one.
  if (!escenario_json.empty()) {
    const std::string fichero = carpeta_ + "/escenario.json";
    std::ofstream(fichero, std::ios::binary) << escenario_json;
    args.insert(args.end(), {"--escenario", fichero});
  }
  if (!fichero_datos.empty()) args.insert(args.end(), {"--datos", fichero_datos});
  // argv points into the strings of args, so args must not change until posix_spawn returns; the
  // trailing null ends the list.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  // Its stdout only repeats the ready file; its stderr stays visible in the test's output.
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  // Only stdout is redirected; stderr is inherited.
  posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const int arrancado = posix_spawn(&pid_, kPython, &acciones, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acciones);
  // posix_spawn returns an error number rather than setting errno. With pid_ reset, Parar only
  // removes the folder.
  if (arrancado != 0) {
    pid_ = -1;
    Parar();
    throw std::runtime_error(std::string("ServicioPrueba: ") + kPython + " could not be started");
  }

  // Polls until the ready file exists, the child exits, or LimiteArranque runs out, whichever
  // comes first.
  const auto limite = Reloj::now() + LimiteArranque();
  while (!wxFileName::FileExists(listo)) {
    if (Termino(pid_)) {
      // The child is already reaped here, so pid_ is cleared before Parar to keep it from
      // signalling a pid that may have been reused.
      pid_ = -1;
      Parar();
      throw std::runtime_error("ServicioPrueba: the service ended before listening (see its stderr)");
    }
    if (Reloj::now() > limite) {
      // Here the child still runs, and Parar stops it. An exception from a constructor skips the
      // destructor, so each failing path calls Parar itself.
      Parar();
      throw std::runtime_error("ServicioPrueba: the service did not start in time");
    }
    std::this_thread::sleep_for(kPausaSondeo);
  }
  // The service writes the file under another name and renames it, so it is complete here.
  auto claves = LeerClaves(LeerTodo(listo));
  // A missing key makes atoi give 0, which the check below catches.
  puerto_ = std::atoi(claves["primario"].c_str());
  puerto_secundario_ = std::atoi(claves["secundario"].c_str());
  puerto_version_ = std::atoi(claves["version"].c_str());
  puerto_proxy_ = std::atoi(claves["proxy"].c_str());
  ca_ = claves["ca"];
  if (puerto_ <= 0 || puerto_secundario_ <= 0 || puerto_version_ <= 0 || puerto_proxy_ <= 0 || ca_.empty()) {
    Parar();
    throw std::runtime_error("ServicioPrueba: unreadable ready file");
  }
}

ServicioPrueba::~ServicioPrueba() { Parar(); }

// Safe to call twice, because pid_ becomes -1 after the first stop; the folder is removed even
// when no child was started.
void ServicioPrueba::Parar() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    const auto limite = Reloj::now() + Holgura(kEsperaParada);
    bool fin = false;
    while (!(fin = Termino(pid_)) && Reloj::now() < limite) std::this_thread::sleep_for(kPausaSondeo);
    if (!fin) {
      kill(pid_, SIGKILL);
      // After SIGKILL a blocking waitpid reaps the child so no zombie is left behind.
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
  BorrarCarpeta(carpeta_);
}

std::string ServicioPrueba::Url() const { return "https://127.0.0.1:" + std::to_string(puerto_) + "/"; }

std::string ServicioPrueba::UrlSecundaria() const {
  return "https://127.0.0.1:" + std::to_string(puerto_secundario_) + "/";
}

std::string ServicioPrueba::FicheroCA() const { return ca_; }

void ServicioPrueba::EscribirAjustes(const wxString& fichero) const {
  // Truncates the file, so only this service's two sections remain in it.
  std::ofstream f(fichero.utf8_str().data(), std::ios::binary | std::ios::trunc);
  f << "[servicio]\nprimario=" << Url() << "\nsecundario=" << UrlSecundaria() << "\nca=" << ca_ << "\n";
  f << "[actualizacion]\nversion=" << UrlVersion() << "\npaquete=" << UrlPaquete() << "\n";
}

std::string ServicioPrueba::UrlVersion() const {
  return "http://127.0.0.1:" + std::to_string(puerto_version_) + "/cgi-bin/sonvira2/apiversion?producto=tarvik";
}

std::string ServicioPrueba::UrlPaquete(const std::string& nombre) const {
  return Url() + "sonvira2/private/tarvik/" + nombre;
}

void ServicioPrueba::Actualizacion(const std::string& version, const std::string& paquete,
                                   const std::string& modo_version, const std::string& modo_paquete) {
  // Each value is encoded so that an '&' or '=' in a version body cannot split the query. The
  // package is sent only when given, so an empty one leaves the served package unchanged.
  std::string ruta = "_control/actualizacion?version=" + Codificar(version) + "&modo_version=" +
                     Codificar(modo_version) + "&modo_paquete=" + Codificar(modo_paquete);
  if (!paquete.empty()) ruta += "&paquete=" + Codificar(paquete);
  Control(ruta);
}

void ServicioPrueba::EstadoVersion(int estado) {
  Control("_control/actualizacion?estado_version=" + std::to_string(estado));
}

std::vector<std::string> ServicioPrueba::PeticionesActualizacion() const {
  return LineasDescodificadas(Control("_control/actualizacion_peticiones"));
}

std::string ServicioPrueba::UrlProxy() const { return "http://127.0.0.1:" + std::to_string(puerto_proxy_); }

std::vector<std::string> ServicioPrueba::PasadasProxy() const {
  // The proxy's control path is fetched on the proxy's own plain-HTTP port, not through Control on
  // the primary.
  return LineasDescodificadas(Obtener(UrlProxy() + "/_control/pasadas"));
}

std::vector<PeticionRegistrada> ServicioPrueba::Peticiones() const {
  std::vector<PeticionRegistrada> r;
  std::istringstream s(Control("_control/peticiones"));
  std::string linea;
  while (std::getline(s, linea))
    if (!linea.empty()) r.push_back(LeerPeticion(linea));
  return r;
}

std::string ServicioPrueba::Fichajes() const {
  std::string r;
  for (const PeticionRegistrada& p : Peticiones()) {
    // Only POSTs to the clocking path count; their "activo" values are concatenated in arrival
    // order, so a clock-in followed by a clock-out gives "tf".
    if (p.ruta != "/cgi-bin/tarvik/registro" || p.metodo != "POST") continue;
    for (const auto& [nombre, valor] : p.campos)
      if (nombre == "activo") r += valor;
  }
  return r;
}

std::string ServicioPrueba::FichajesGuardados(const std::string& usuario) const {
  return Control("_control/fichajes?usuario=" + usuario);
}

// Both ports with segundos 0, which means no "segundos" is sent and the service uses its own
// delay.
void ServicioPrueba::Fallar(const std::string& tipo, const std::string& modo) { Fallar(tipo, modo, Puerto::ambos); }

void ServicioPrueba::Fallar(const std::string& tipo, const std::string& modo, Puerto puerto, double segundos) {
  std::string ruta = "_control/fallar?tipo=" + Codificar(tipo) + "&modo=" + Codificar(modo);
  if (puerto == Puerto::primario) ruta += "&puerto=primario";
  if (puerto == Puerto::secundario) ruta += "&puerto=secundario";
  // std::to_string writes six decimals, so 2.5 is sent as "2.500000".
  if (segundos > 0) ruta += "&segundos=" + std::to_string(segundos);
  Control(ruta);
}

void ServicioPrueba::CaducarSesiones() { Control("_control/caducar"); }

// Prefixes the primary's URL, which already ends in '/', so the path is given without a leading
// slash.
std::string ServicioPrueba::Control(const std::string& ruta_y_consulta) const {
  return Obtener(Url() + ruta_y_consulta);
}

// A GET of one of the service's control endpoints (https ones checked against its CA); throws
// unless it is answered with status 200.
std::string ServicioPrueba::Obtener(const std::string& url) const {
  // A new easy handle per request, released by curl_easy_cleanup when the unique_ptr goes.
  std::unique_ptr<CURL, void (*)(CURL*)> c(curl_easy_init(), curl_easy_cleanup);
  if (!c) throw std::runtime_error("ServicioPrueba: curl_easy_init failed");
  std::string cuerpo;
  curl_easy_setopt(c.get(), CURLOPT_URL, url.c_str());
  // https replies are verified against the service's own CA.
  curl_easy_setopt(c.get(), CURLOPT_CAINFO, ca_.c_str());
  // Keeps curl from using signals for its timeout, which matters when tests run threads.
  curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
  // Ten seconds scaled by FactorEspera.
  curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, 10L * FactorEspera());
  curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, Acumular);
  curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &cuerpo);
  CURLcode r = curl_easy_perform(c.get());
  long estado = 0;
  // estado stays 0 when no reply arrived, and that 0 is what the error message then shows.
  curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &estado);
  if (r != CURLE_OK || estado != 200)
    throw std::runtime_error("ServicioPrueba: control request " + url + " failed: " +
                             curl_easy_strerror(r) + ", HTTP " + std::to_string(estado) + " " + cuerpo);
  return cuerpo;
}
