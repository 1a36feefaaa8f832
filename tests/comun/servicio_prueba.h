// The project's own clock service for tests: tests/servicio/servicio.py run as a child process on
// 127.0.0.1 (two ports, a CA that the tests of this build share), driven through its control
// endpoint.
#pragma once
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>
#include <wx/string.h>

/// One request the service received, as it arrived.
struct PeticionRegistrada {
  std::string metodo, ruta, consulta, cuerpo, cookie, accept_encoding;
  std::vector<std::pair<std::string, std::string>> campos;  // multipart fields in order
  bool secundario = false;                                  // arrived on the secondary port
  long long momento_ms = 0;                                 // when it arrived, on the monotonic clock
};

class ServicioPrueba {
 public:
  /// Which of the two ports a failure applies to.
  enum class Puerto { ambos, primario, secundario };

  /// Starts the service with this scenario (JSON text; empty = the built-in one) and returns once
  /// it listens. Throws std::runtime_error when it ends first or does not start within minutes.
  /// With `fichero_datos` the accounts' changes are kept in that file and read back by the next
  /// service started on it.
  explicit ServicioPrueba(const std::string& escenario_json = "", const std::string& fichero_datos = "");
  /// Stops it (SIGTERM, then waits for it) and removes its folder.
  ~ServicioPrueba();
  ServicioPrueba(const ServicioPrueba&) = delete;
  ServicioPrueba& operator=(const ServicioPrueba&) = delete;

  /// "https://127.0.0.1:<port>/" of the primary port.
  std::string Url() const;
  /// "https://127.0.0.1:<port>/" of the secondary port.
  std::string UrlSecundaria() const;
  /// PEM file of the CA that signed the service's certificate.
  std::string FicheroCA() const;
  /// Writes an ajustes.ini whose [servicio] primario, secundario and ca, and [actualizacion]
  /// version and paquete point at this service.
  void EscribirAjustes(const wxString& fichero) const;
  /// "http://127.0.0.1:<port>/cgi-bin/sonvira2/apiversion?producto=tarvik": the version endpoint.
  std::string UrlVersion() const;
  /// "https://127.0.0.1:<primary port>/sonvira2/private/tarvik/<nombre>": the update package.
  std::string UrlPaquete(const std::string& nombre = "tarvik.zip") const;
  /// What the update side answers from now on. `version`: the version body; `paquete`: a file
  /// whose bytes are served as the package (empty: unchanged); `modo_version`: "" or "silencio"
  /// (never answers) or "404"; `modo_paquete`: "", "404", "lento" (half, then stalls),
  /// "sin_longitud" (no Content-Length) or "lento_sin_longitud" (both).
  void Actualizacion(const std::string& version, const std::string& paquete = "",
                     const std::string& modo_version = "", const std::string& modo_paquete = "");
  /// The HTTP status of the version replies from now on; 0: 200, or 301 for a body holding
  /// "301 Moved Permanently".
  void EstadoVersion(int estado);
  /// "http://127.0.0.1:<port>": the service's plain HTTP proxy (it forwards http and tunnels
  /// CONNECT, to 127.0.0.1 only).
  std::string UrlProxy() const;
  /// The requests that reached the proxy so far, one line each ("metodo=GET&destino=http://..."
  /// or "metodo=CONNECT&destino=127.0.0.1:<port>").
  std::vector<std::string> PasadasProxy() const;
  /// The version and package requests received so far, one line each ("puerto=...&ruta=...&
  /// consulta=...&content_type=...", values percent-encoded).
  std::vector<std::string> PeticionesActualizacion() const;
  /// Every request received so far (control requests excluded), in order of arrival.
  std::vector<PeticionRegistrada> Peticiones() const;
  /// The "activo" of every clocking received so far, in order ("t" in, "f" out).
  std::string Fichajes() const;
  /// The clockings account `usuario` has stored, in order of time ("t" in, "f" out): what it
  /// keeps, where Fichajes() is what reached it.
  std::string FichajesGuardados(const std::string& usuario) const;
  /// Makes every request of kind `tipo` (the path after "cgi-bin/tarvik/") fail: "cerrar", "lento",
  /// "500", "basura", "rechazar" (its POSTs refused with a reason); "" answers normally again.
  void Fallar(const std::string& tipo, const std::string& modo);
  /// The same, on one port only (e.g. the primary, to drive a failover to the secondary); a slow
  /// answer ("lento") comes after `segundos` (0: the service's longest, 10 s).
  void Fallar(const std::string& tipo, const std::string& modo, Puerto puerto, double segundos = 0);
  /// Ends every open session: later requests with an old cookie get "Sesión caducada".
  void CaducarSesiones();
  /// Process id of the service.
  pid_t Pid() const { return pid_; }

 private:
  void Parar();
  std::string Control(const std::string& ruta_y_consulta) const;
  std::string Obtener(const std::string& url) const;

  std::string carpeta_;
  pid_t pid_ = -1;
  int puerto_ = 0;
  int puerto_secundario_ = 0;
  int puerto_version_ = 0;
  int puerto_proxy_ = 0;
  std::string ca_;
};
