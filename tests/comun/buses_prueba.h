// Private desktop services for tests: a dbus-daemon of the test's own (playing the system or
// the session bus), stand-ins owning the well-known names on it, and a child process helper.
// Nothing of the machine's own buses is touched.
#pragma once
#include <functional>
#include <gio/gio.h>
#include <string>
#include <sys/types.h>
#include <vector>

#include "comun/espera.h"

/// A child process with extra environment; SIGTERM (then SIGKILL) when still running at the end.
class ProcesoHijo {
 public:
  /// `salida`: file for its stdout and stderr (empty: inherited).
  ProcesoHijo(std::vector<std::string> argv, std::vector<std::string> entorno_extra, const std::string& salida = "");
  ~ProcesoHijo();
  ProcesoHijo(const ProcesoHijo&) = delete;
  ProcesoHijo& operator=(const ProcesoHijo&) = delete;
  bool Arrancado() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  /// True once it has ended (its wait status in `estado`).
  bool Terminado(int* estado = nullptr);
  void Terminar();

 private:
  pid_t pid_ = -1;
  bool terminado_ = false;
  int estado_ = 0;
};

/// Runs the default main context (where GDBus and the X watches deliver) until `condicion`
/// holds or `limite_ms` passed; returns the condition.
bool BombearHasta(const std::function<bool()>& condicion, int limite_ms = 15000);
/// Runs the default main context for `ms` milliseconds.
void Bombear(int ms);
/// The address the test session manager `gestor` (tests/sustitutos/gestor_xsmp) printed as
/// "SESSION_MANAGER=..." in its output file `salida`, once it is there; empty when it ended or
/// the address never came.
std::string DireccionGestorXsmp(ProcesoHijo& gestor, const std::string& salida);

class BusPrivado {
 public:
  /// `sistema`: a bus of type system (as logind's), else a session bus. Returns once the bus
  /// listens; throws std::runtime_error when its daemon ends first or does not start within
  /// minutes.
  explicit BusPrivado(bool sistema);
  ~BusPrivado();
  BusPrivado(const BusPrivado&) = delete;
  BusPrivado& operator=(const BusPrivado&) = delete;
  const std::string& Direccion() const { return direccion_; }
  /// A new connection of the caller (to be unreffed), or null.
  GDBusConnection* Conectar() const;
  const std::string& Carpeta() const { return carpeta_; }

 private:
  std::string carpeta_, direccion_;
  ProcesoHijo* daemon_ = nullptr;
};

/// tests/sustitutos/sustituto_dbus.py in one role on a private bus.
class Sustituto {
 public:
  Sustituto(const BusPrivado& bus, const std::string& rol, bool mudo = false);
  ~Sustituto();
  /// Owns its name (its signals then pass a sender filter).
  bool Listo() const { return listo_; }
  /// Emits the role's signal.
  void Emitir(const std::string& senal, bool valor = true);
  /// What was asked of it so far: "<ms> <event>" lines (ms on the monotonic clock).
  std::vector<std::string> Registro() const;
  /// The events alone, without their times.
  std::vector<std::string> Eventos() const;
  /// The monotonic time (ms) of the first event starting with `prefijo`; -1 when none.
  long long Momento(const std::string& prefijo) const;
  /// Ends it (its name goes away).
  void Parar();

 private:
  GDBusConnection* control_ = nullptr;
  std::string nombre_;
  ProcesoHijo* proceso_ = nullptr;
  bool listo_ = false;
};

/// The monotonic clock in milliseconds, as the stand-ins write it.
long long MonotonoMs();

/// How long after PrepareForSleep the sleep lock may still be held, as measured from the test:
/// logind's own wait (InhibitDelayMaxSec, 5 s). The program gives its clock-out 4 s of it; the
/// second left, for the signal to reach it and the lock to go back through the bus and the
/// stand-in, grows with the wait factor (a sanitizer build, a loaded machine).
inline long long LimiteLogindMs() { return 4000 + HolguraMs(1000); }
