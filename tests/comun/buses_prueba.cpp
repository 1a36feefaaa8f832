#include "comun/buses_prueba.h"

#include "comun/entorno.h"
#include "comun/espera.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Reloj = std::chrono::steady_clock;

// Uses TMPDIR when set and non-empty, otherwise /tmp; mkdtemp replaces the six X's, so prefix
// "bus" gives something like /tmp/bus-a1b2c3. Returns an empty string when the folder cannot be
// made.
std::string CarpetaTemporal(const char* prefijo) {
  const char* tmp = getenv("TMPDIR");
  std::string plantilla = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefijo + "-XXXXXX";
  if (!mkdtemp(&plantilla[0])) return "";
  return plantilla;
}

// Polls every 10 ms up to the limit widened by HolguraMs, and checks once more at the deadline so
// a condition that turned true during the last sleep still counts.
bool Esperar(const std::function<bool()>& condicion, int limite_ms) {
  const auto fin = Reloj::now() + std::chrono::milliseconds(HolguraMs(limite_ms));
  while (!condicion()) {
    if (Reloj::now() >= fin) return condicion();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace

// Example: 12 s and 345,678,901 ns give 12,345 ms; the sub-millisecond part is dropped.
long long MonotonoMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Each inherited variable whose NAME= prefix matches an entry of `extra` is dropped and `extra` is
// appended, so `extra` overrides, e.g. a new DBUS_SESSION_BUS_ADDRESS replaces the inherited one.
ProcesoHijo::ProcesoHijo(std::vector<std::string> argv, std::vector<std::string> extra, const std::string& salida) {
  std::vector<std::string> entorno;
  for (char** e = environ; *e; ++e) {
    const std::string v(*e);
    bool sustituida = false;
    for (const std::string& x : extra) sustituida = sustituida || v.rfind(x.substr(0, x.find('=') + 1), 0) == 0;
    if (!sustituida) entorno.push_back(v);
  }
  entorno.insert(entorno.end(), extra.begin(), extra.end());
  std::vector<char*> env, args;
  // The char pointers point into `entorno` and `argv`, which stay alive until the spawn call
  // below.
  for (std::string& e : entorno) env.push_back(&e[0]);
  env.push_back(nullptr);
  for (std::string& a : argv) args.push_back(&a[0]);
  args.push_back(nullptr);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  // With an output file, stdout is created or truncated there with mode 0600 and stderr is
  // duplicated onto it.
  if (!salida.empty()) {
    posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&acciones, STDOUT_FILENO, STDERR_FILENO);
  }
  // posix_spawnp looks the program up in PATH; on failure pid_ becomes -1, which Terminado reports
  // as finished and Terminar skips.
  if (posix_spawnp(&pid_, args[0], &acciones, nullptr, args.data(), env.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&acciones);
}

ProcesoHijo::~ProcesoHijo() { Terminar(); }

// Non-blocking; once the child is reaped its status is cached, since a reaped pid cannot be waited
// on again. Without a child it returns true and leaves `estado` untouched.
bool ProcesoHijo::Terminado(int* estado) {
  if (pid_ <= 0) return true;
  if (!terminado_) {
    int e = 0;
    const pid_t r = waitpid(pid_, &e, WNOHANG);
    if (r == pid_) {
      terminado_ = true;
      estado_ = e;
    }
  }
  if (estado) *estado = estado_;
  return terminado_;
}

// SIGTERM first; if the child has not exited within 5 s (with slack) it gets SIGKILL and a
// blocking reap.
void ProcesoHijo::Terminar() {
  if (pid_ <= 0 || Terminado()) return;
  kill(pid_, SIGTERM);
  if (!Esperar([this] { return Terminado(); }, 5000)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    terminado_ = true;
  }
}

// Runs one non-blocking iteration of the default main context per turn, sleeping 5 ms only when
// nothing was dispatched, so D-Bus replies and signals keep arriving while waiting.
bool BombearHasta(const std::function<bool()>& condicion, int limite_ms) {
  const auto fin = Reloj::now() + std::chrono::milliseconds(HolguraMs(limite_ms));
  while (!condicion()) {
    if (Reloj::now() >= fin) return condicion();
    if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The condition never holds, so this pumps for the whole time.
void Bombear(int ms) {
  BombearHasta([] { return false; }, ms);
}

// Requires the newline after SESSION_MANAGER= so a half-written line is not taken; 16 is that
// prefix's length. Returns an empty string when the manager exits first or time runs out.
std::string DireccionGestorXsmp(ProcesoHijo& gestor, const std::string& salida) {
  std::string id;
  BombearHasta([&] {
    const std::string s = LeerFichero(salida);
    const size_t i = s.find("SESSION_MANAGER=");
    if (i == std::string::npos || s.find('\n', i) == std::string::npos) return gestor.Terminado();
    id = s.substr(i + 16, s.find('\n', i) - i - 16);
    return true;
  }, kArranqueMs);
  return id;
}

// The config listens on a socket in the temporary folder and allows every user to own, send and
// eavesdrop.
BusPrivado::BusPrivado(bool sistema) : carpeta_(CarpetaTemporal("bus")) {
  const std::string socket = carpeta_ + "/bus";
  const std::string config = carpeta_ + "/bus.conf";
  std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig>\n<type>"
                        << (sistema ? "system" : "session") << "</type>\n<listen>unix:path=" << socket
                        << "</listen>\n<auth>EXTERNAL</auth>\n<policy context=\"default\">\n"
                           "<allow user=\"*\"/><allow own=\"*\"/><allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                           "<allow eavesdrop=\"true\"/>\n</policy>\n</busconfig>\n";
  // --nofork keeps the daemon as the spawned process itself, so deleting the ProcesoHijo stops it.
  daemon_ = new ProcesoHijo({"dbus-daemon", "--nofork", "--nopidfile", "--config-file=" + config}, {});
  direccion_ = "unix:path=" + socket;
  Esperar([&] { return access(socket.c_str(), F_OK) == 0 || daemon_->Terminado(); }, kArranqueMs);
  // Without its bus a test would only fail later, through whatever first missed it.
  if (carpeta_.empty() || daemon_->Terminado() || access(socket.c_str(), F_OK) != 0) {
    // A constructor that throws runs no destructor, so the daemon and the folder are cleaned up
    // here.
    delete daemon_;
    BorrarCarpeta(carpeta_);
    throw std::runtime_error("BusPrivado: dbus-daemon did not start (see its stderr)");
  }
}

BusPrivado::~BusPrivado() {
  delete daemon_;
  BorrarCarpeta(carpeta_);
}

// Opens a new connection on each call, which the caller must unref; it is null on failure, as no
// error is requested.
GDBusConnection* BusPrivado::Conectar() const {
  return g_dbus_connection_new_for_address_sync(
      direccion_.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
}

namespace {

// Any role not listed falls back to the notifications name.
const char* NombreDeRol(const std::string& rol) {
  if (rol == "logind") return "org.freedesktop.login1";
  if (rol == "gnome") return "org.gnome.SessionManager";
  if (rol == "xfce") return "org.xfce.SessionManager";
  if (rol == "salvapantallas_gnome") return "org.gnome.ScreenSaver";
  if (rol == "salvapantallas_freedesktop") return "org.freedesktop.ScreenSaver";
  if (rol == "mutter") return "org.gnome.Mutter.DisplayConfig";
  return "org.freedesktop.Notifications";
}

}  // namespace

// The service counts as ready only if "listo" reaches its output file before the script exits; the
// control connection is opened either way.
Sustituto::Sustituto(const BusPrivado& bus, const std::string& rol, bool mudo) : nombre_(NombreDeRol(rol)) {
  const std::string salida = bus.Carpeta() + "/" + rol + ".salida";
  std::vector<std::string> argv = {"/usr/bin/python3", "-B",
                                   std::string(TARVIK_FUENTES) + "/tests/sustitutos/sustituto_dbus.py", rol};
  if (mudo) argv.push_back("--mudo");
  proceso_ = new ProcesoHijo(argv, {"DBUS_SESSION_BUS_ADDRESS=" + bus.Direccion()}, salida);
  listo_ = Esperar([&] { return LeerFichero(salida).find("listo") != std::string::npos || proceso_->Terminado(); },
                   kArranqueMs) &&
           !proceso_->Terminado();
  control_ = bus.Conectar();
}

Sustituto::~Sustituto() {
  Parar();
  if (control_) g_object_unref(control_);
}

// Deleting the process terminates it; nulling the pointer makes a second call, and the destructor,
// do nothing more.
void Sustituto::Parar() {
  delete proceso_;
  proceso_ = nullptr;
}

// Calls Emitir(sb) on /control; the reply is discarded and a failed call goes unnoticed.
void Sustituto::Emitir(const std::string& senal, bool valor) {
  GVariant* r = g_dbus_connection_call_sync(control_, nombre_.c_str(), "/control", "org.prueba.Control", "Emitir",
                                            g_variant_new("(sb)", senal.c_str(), valor), nullptr,
                                            G_DBUS_CALL_FLAGS_NONE, HolguraMs(5000), nullptr, nullptr);
  if (r) g_variant_unref(r);
}

// Returns an empty list when the call fails; the "&s" strings borrow from the reply, so they are
// copied before it is unreffed.
std::vector<std::string> Sustituto::Registro() const {
  std::vector<std::string> lineas;
  GVariant* r = g_dbus_connection_call_sync(control_, nombre_.c_str(), "/control", "org.prueba.Control", "Registro",
                                            nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, HolguraMs(5000), nullptr,
                                            nullptr);
  if (!r) return lineas;
  GVariantIter* it = nullptr;
  const gchar* linea = nullptr;
  g_variant_get(r, "(as)", &it);
  while (g_variant_iter_next(it, "&s", &linea)) lineas.push_back(linea);
  g_variant_iter_free(it);
  g_variant_unref(r);
  return lineas;
}

// Each log line is a moment, a space and the event; the moment is dropped, e.g. "1234 Inhibir x"
// gives "Inhibir x".
std::vector<std::string> Sustituto::Eventos() const {
  std::vector<std::string> eventos;
  for (const std::string& l : Registro()) eventos.push_back(l.substr(l.find(' ') + 1));
  return eventos;
}

// The moment of the first event starting with `prefijo`, read as the leading number of its line;
// -1 when none matches.
long long Sustituto::Momento(const std::string& prefijo) const {
  for (const std::string& l : Registro()) {
    const std::string evento = l.substr(l.find(' ') + 1);
    if (evento.rfind(prefijo, 0) == 0) return std::atoll(l.c_str());
  }
  return -1;
}
