#include "wx_actualizador/peticion_version.h"

#include <atomic>
#include <chrono>
#include <curl/curl.h>
#include <mutex>
#include <system_error>
#include <thread>

#include "app/log.h"
#include "service/proxy_transferencia.h"
#include "service/verificacion_tls.h"
#include "wx_actualizador/ids_actualizador.h"

namespace {

std::atomic<int> hilos_actualizacion{0};

// Once the program is ending, a version thread still waiting for its host queues nothing: the
// toolkit it would post through may already be gone.
std::mutex cerrojo_aviso;
bool avisos_cerrados = false;

size_t Guardar(char* datos, size_t tam, size_t n, void* destino) {
  auto* cuerpo = static_cast<std::string*>(destino);
  const size_t llegan = tam * n;
  // A body longer than the bound is no version reply, whatever its first bytes say: reading
  // stops there, so a huge reply costs nothing.
  if (llegan > kMaxCuerpoVersion - cuerpo->size()) return 0;
  cuerpo->append(datos, llegan);
  return llegan;
}

}  // namespace

RespuestaVersion PedirVersion(const std::string& url, const wxString& proxy, long espera_segundos) {
  RespuestaVersion r;
  CURL* curl = curl_easy_init();
  if (!curl) return r;
  curl_slist* cabeceras = curl_slist_append(nullptr, "Content-type: text/plain; charset=utf-8");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabeceras);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, espera_segundos);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, espera_segundos);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  VerificarTls(curl);
  UsarProxy(curl, proxy);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Guardar);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.cuerpo);

  const CURLcode rc = curl_easy_perform(curl);
  long estado = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &estado);
  curl_off_t conexion = 0;
  curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &conexion);
  if (rc == CURLE_OK) {
    // Only the endpoint's own answer is read: a redirect's or a proxy's page says no version.
    r.resultado = estado == 200 ? ResultadoVersion::cuerpo : ResultadoVersion::error;
  } else {
    r.resultado = conexion > 0 || estado > 0 ? ResultadoVersion::error : ResultadoVersion::sin_conexion;
  }
  if (r.resultado != ResultadoVersion::cuerpo) r.cuerpo.clear();
  manda_printf("[TTarvik::CompruebaVersion] curl=%d, HTTP %ld, %zu bytes\n", static_cast<int>(rc), estado, r.cuerpo.size());
  curl_slist_free_all(cabeceras);
  curl_easy_cleanup(curl);
  return r;
}

bool LanzarHiloVersion(const std::string& url, const wxString& proxy, bool inicio, wxEvtHandler* destino) {
  HiloActualizacionEmpieza();
  // The thread takes plain copies, sharing no toolkit string with the GUI thread.
  const std::string proxy_utf8(proxy.utf8_str());
  try {
    std::thread([url, proxy_utf8, inicio, destino] {
      const RespuestaVersion r = PedirVersion(url, wxString::FromUTF8(proxy_utf8));
      auto* evento = new wxCommandEvent(wxEVT_COMMAND_ENTER, ID_THREAD_VERSION);
      evento->SetInt(static_cast<int>(r.resultado));
      evento->SetString(wxString::From8BitData(r.cuerpo.data(), r.cuerpo.size()));
      evento->SetExtraLong(inicio ? 1 : 0);
      {
        std::lock_guard<std::mutex> l(cerrojo_aviso);
        if (avisos_cerrados) delete evento;
        else wxQueueEvent(destino, evento);
      }
      HiloActualizacionTermina();
    }).detach();
  } catch (const std::system_error&) {
    HiloActualizacionTermina();
    return false;
  }
  return true;
}

void HiloActualizacionEmpieza() { ++hilos_actualizacion; }
void HiloActualizacionTermina() { --hilos_actualizacion; }

bool EsperarHilosActualizacion(int milisegundos) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(milisegundos);
  while (hilos_actualizacion > 0 && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return hilos_actualizacion == 0;
}

bool AcabarHilosActualizacion(int milisegundos) {
  const bool acabados = EsperarHilosActualizacion(milisegundos);
  std::lock_guard<std::mutex> l(cerrojo_aviso);
  avisos_cerrados = true;
  return acabados;
}
