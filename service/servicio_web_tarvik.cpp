/*
 * Runs one clock-service request end to end on the calling thread. Entrada builds the request with
 * ConstruirPeticion and creates the reply file. Transferir then configures and performs the
 * libcurl transfer with the user's cookie jar, taking over the handle and the file and releasing
 * both. When a handler is set, a CompletionServicio with the kind, the file path and a success
 * flag is queued to it. TServicioWebTarvikHilo runs the same work on a detached wxThread and keeps
 * hilos_activos current, so EsperarHilosServicio can wait for all such threads before shut-down.
 */
#include "service/servicio_web_tarvik.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <curl/curl.h>
#include <random>
#include <thread>
#include <wx/event.h>

#include "app/ajustes.h"
#include "app/carpetas.h"
#include "app/log.h"
#include "service/codigo_evento.h"
#include "service/completion_servicio.h"
#include "service/ficheros_servicio.h"
#include "service/peticion.h"
#include "service/proxy_transferencia.h"
#include "service/tarro_cookies.h"
#include "service/verificacion_tls.h"

namespace {

// The pointer lives only until the end of the full expression, so U8 fits only inside a call's
// arguments, as every use here does.
#define U8(s) static_cast<const char*>((s).utf8_str())

// One generator per thread, seeded once, so concurrent workers never share its state; values run
// from 0 to 9999.
int Azar() {
  thread_local std::mt19937 generador{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 9999)(generador);
}

bool EsPdf(const wxString& tipo) {
  return tipo == "pdf_registro_mes_actual" || tipo == "pdf_registro_mes_anterior" ||
         tipo == "pdf_registro_mes_anterior_anterior";
}

// The primary address's failover kinds must give up connecting early.
bool EsperaConexionCorta(const wxString& servidor, int evento) {
  // Only the exact text of the primario setting counts, and only for login, clocking and the plain
  // listing.
  if (servidor != Ajustes::Get().Texto("servicio/primario")) return false;
  return evento == CT_LOGIN || evento == CT_EMPEZAR || evento == CT_TERMINAR || evento == CT_LISTAR;
}

// Sets every option of the transfer, performs it and releases the handle and the reply file.
// Returns false when the transfer failed.
bool Transferir(CURL* curl, FILE* fd, const PeticionServicio& pet, const ParametrosServicioWeb& p,
                unsigned long hilo) {
  // The jar is loaded before any other option and saved after the perform, failed or not, so the
  // cookies the service set are kept.
  TarroCookies tarro(RutaFicheroCookies(p.usuario));
  tarro.Cargar(curl);
  manda_printf("[TServicioWebTarvik 0x%lx] usuario=%s, pass=xxxxxxxxx\n", hilo, U8(p.usuario));

  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip");
  VerificarTls(curl);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, fd);
  UsarProxy(curl, p.proxy);

  // Stays null for GET and DELETE, so only a POST form is freed at the end.
  curl_mime* formulario = nullptr;
  if (pet.metodo == MetodoPeticion::borrar) {
    manda_printf("[TServicioWebTarvik 0x%lx] Envio DELETE\n", hilo);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
    // The size is set first so that COPYPOSTFIELDS copies exactly that many bytes into the handle.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(pet.cuerpo_borrar.size()));
    curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, pet.cuerpo_borrar.c_str());
  } else if (pet.metodo == MetodoPeticion::post) {
    manda_printf("[TServicioWebTarvik 0x%lx] Envio POST\n", hilo);
    formulario = curl_mime_init(curl);
    for (const auto& [nombre, valor] : pet.campos) {
      curl_mimepart* parte = curl_mime_addpart(formulario);
      curl_mime_name(parte, nombre.c_str());
      // The explicit size keeps values that hold NUL bytes whole.
      curl_mime_data(parte, valor.data(), valor.size());
    }
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, formulario);
  }

  curl_easy_setopt(curl, CURLOPT_URL, pet.url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get signals
  manda_printf("[TServicioWebTarvik 0x%lx] evento=%d, servidor=%s\n", hilo, pet.evento, U8(p.servidor));

  // A set espera_maxima_ms caps both connecting and the whole transfer at the same number of
  // milliseconds. Otherwise both limits come from the settings in seconds, and the connect limit
  // applies only to the failover kinds.
  if (p.espera_maxima_ms > 0) {
    // Someone waits for this transfer and cannot do anything else meanwhile.
    const long espera = p.espera_maxima_ms;
    manda_printf("[TServicioWebTarvik 0x%lx] CURLOPT_CONNECTTIMEOUT_MS=CURLOPT_TIMEOUT_MS=%ld (evento=%d)\n", hilo,
                 espera, pet.evento);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, espera);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, espera);
  } else {
    if (EsperaConexionCorta(p.servidor, pet.evento)) {
      const long espera = Ajustes::Get().Entero("servicio/espera_conexion");
      manda_printf("[TServicioWebTarvik 0x%lx] CURLOPT_CONNECTTIMEOUT=%ld (evento=%d)\n", hilo, espera, pet.evento);
      curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, espera);
    }
    const long total = Ajustes::Get().Entero("servicio/espera_total");
    manda_printf("[TServicioWebTarvik 0x%lx] CURLOPT_TIMEOUT=%ld (evento=%d)\n", hilo, total, pet.evento);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, total);
  }

  // The POST line shows registro_consulta, so passwords and codes appear masked.
  if (pet.metodo == MetodoPeticion::borrar)
    manda_printf("[TServicioWebTarvik 0x%lx] url=%s?%s (DELETE, evento=%d)\n", hilo, pet.url.c_str(),
                 pet.cuerpo_borrar.c_str(), pet.evento);
  else if (pet.metodo == MetodoPeticion::post)
    manda_printf("[TServicioWebTarvik 0x%lx] url=%s?%s (POST, evento=%d)\n", hilo, pet.url.c_str(),
                 pet.registro_consulta.c_str(), pet.evento);
  else
    manda_printf("[TServicioWebTarvik 0x%lx] url=%s (evento=%d)\n", hilo, pet.url.c_str(), pet.evento);

  manda_printf("[TServicioWebTarvik 0x%lx] vamos a hacer el curl_easy_perform\n", hilo);
  // With WRITEDATA set to a FILE* and no write callback, libcurl's default writer stores the body
  // in fd.
  const CURLcode rc = curl_easy_perform(curl);
  manda_printf("[TServicioWebTarvik 0x%lx] curl_easy_perform devuelve %d\n", hilo, static_cast<int>(rc));
  // Any HTTP status with a body is the service's answer: only the transfer itself can fail.
  if (rc != CURLE_OK) manda_printf_error("ERROR (cURL): %s (%d)", curl_easy_strerror(rc), __LINE__);
  if (!tarro.Guardar(curl))
    manda_printf_error("ERROR: no se pudo guardar el fichero de cookies (servicioWebTarvik:%d)\n", __LINE__);

  // From the call on, Transferir owns curl and fd: both are released here whatever the result.
  if (formulario) {
    manda_printf("[TServicioWebTarvik 0x%lx] liberamos el post con curl_formfree\n", hilo);
    curl_mime_free(formulario);
  }
  manda_printf("[TServicioWebTarvik 0x%lx] limpiamos con curl_easy_cleanup\n", hilo);
  curl_easy_cleanup(curl);
  manda_printf("[TServicioWebTarvik 0x%lx] cerramos fd;\n", hilo);
  fclose(fd);
  return rc == CURLE_OK;
}

}  // namespace

TServicioWebTarvik::TServicioWebTarvik(const ParametrosServicioWeb& parametros) : p(parametros) {
  manda_printf(
      "[TServicioWebTarvik] TServicioWebTarvik::TServicioWebTarvik(proxy='%s', usuario='%s', pass='xxxxxxx', "
      "activo='%s', dispositivo='%s', ultimaEntrada='%s', tipo='%s', dia='%s', proyecto='%s')\n",
      U8(ProxyParaRegistro(p.proxy)), U8(p.usuario), U8(p.activo), U8(DispositivoParaRegistro(p)),
      U8(p.ultimaEntrada), U8(p.tipo), U8(p.dia), U8(p.proyecto));
}

int TServicioWebTarvik::Entrada(unsigned long hilo) {
  manda_printf("[TServicioWebTarvik 0x%lx] TServicioWebTarvik::Entrada()\n", hilo);
  wxString dispositivo = DispositivoParaRegistro(p);
  dispositivo.Replace(" ", "%20");  // as the request carries it
  manda_printf(
      "[TServicioWebTarvik 0x%lx] usuario='%s', pass='xxxxxxx', activo='%s', dispositivo='%s', "
      "ultimaEntrada='%s', tipo='%s', dia='%s', proyecto='%s'\n",
      hilo, U8(p.usuario), U8(p.activo), U8(dispositivo), U8(p.ultimaEntrada), U8(p.tipo), U8(p.dia),
      U8(p.proyecto));

  // The request is built before any file is opened, so that every completion carries its kind.
  const PeticionServicio pet = ConstruirPeticion(p, dame_segundos_a_cumplir, EntornoDelSistema());
  // Stays 1 unless opening the file, starting libcurl or the transfer fails; it becomes the
  // completion's success flag.
  long exito = 1;

  wxString ruta;
  FILE* fd = CrearFicheroRespuesta(GetPreferencesPath(), p.usuario, hilo, EsPdf(p.tipo), Azar, ruta);
  manda_printf("[TServicioWebTarvik 0x%lx] Fichero Tarvik = %s\n", hilo, U8(ruta));
  manda_printf("[TServicioWebTarvik 0x%lx] Fichero = %s\n", hilo, U8(ruta));
  if (!fd) {
    manda_printf_error("ERROR: no se pudo abrir %s (servicioWebTarvik:%d)\n", U8(ruta), __LINE__);
    exito = 0;
  }
  manda_printf("[TServicioWebTarvik 0x%lx] Fichero Cookies = %s\n", hilo, U8(RutaFicheroCookies(p.usuario)));

  CURL* curl = curl_easy_init();
  if (!curl) {
    manda_printf_error("ERROR: No se puede iniciar cURL (%d)\n", __LINE__);
    exito = 0;
  }
  // If either resource is missing, whatever was obtained is released and no transfer runs, but the
  // completion is still queued with exito 0.
  if (!curl || !fd) {
    manda_printf("[TServicioWebTarvik 0x%lx] Error al escribir en el fichero %s\n", hilo, U8(ruta));
    if (curl) curl_easy_cleanup(curl);
    if (fd) fclose(fd);
  } else if (!Transferir(curl, fd, pet, p, hilo)) {
    exito = 0;
  }

  manda_printf("[TServicioWebTarvik 0x%lx] creamos el evento con ID_THREAD_SERVICIO\n", hilo);
  // The completion is queued only when a handler is set.
  if (p.manejador) {
    // wxQueueEvent takes ownership of the heap event, so it is not deleted here.
    auto* evento = new CompletionServicio(pet.evento, ruta, exito != 0, p.secundario);
    manda_printf("[TServicioWebTarvik 0x%lx] mandamos el evento=%d\n", hilo, pet.evento);
    wxQueueEvent(p.manejador, evento);  // handled later on the GUI thread
  }
  manda_printf("[TServicioWebTarvik 0x%lx] Fin de hacer hilo\n", hilo);
  return 0;
}

namespace {
// Request threads made and not yet finished; shut-down must not clean up libcurl under their feet.
std::atomic<int> hilos_activos{0};
}  // namespace

// Polls every 10 ms until no thread is counted or the time is up; with zero milliseconds it only
// reports the current state.
bool EsperarHilosServicio(int milisegundos) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(milisegundos);
  while (hilos_activos > 0 && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return hilos_activos == 0;
}

TServicioWebTarvikHilo::TServicioWebTarvikHilo(const ParametrosServicioWeb& parametros)
    : wxThread(wxTHREAD_DETACHED), TServicioWebTarvik(parametros) {
  // Counted here and uncounted in the destructor, which wxWidgets runs when the detached thread
  // ends.
  ++hilos_activos;
}

TServicioWebTarvikHilo::~TServicioWebTarvikHilo() { --hilos_activos; }

wxThread::ExitCode TServicioWebTarvikHilo::Entry() {
  const unsigned long hilo = static_cast<unsigned long>(GetCurrentId());
  manda_printf("[TServicioWebTarvikHilo 0x%lx] TServicioWebTarvikHilo::Entry() FUE POR UN HILO\n", hilo);
  // Entrada's 0 travels in the pointer-sized ExitCode.
  return reinterpret_cast<ExitCode>(static_cast<intptr_t>(Entrada(hilo)));
}
