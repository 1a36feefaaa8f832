/*
 * Downloads one update package into a new owner-only file on a detached worker thread and reports
 * back only through the shared EnlaceDescarga. Entry opens the file and runs one HTTPS transfer.
 * Its write callback counts bytes against max_bytes, and its progress callback posts percentages
 * and aborts once the link has been let go. Entry then closes the file and posts one
 * ID_THREAD_DESCARGA event. The link's mutex orders each post against the dialog's Soltar, so an
 * event either reaches a live handler or is deleted. The constructor and destructor bracket the
 * thread in the shared running count.
 */
#include "wx_actualizador/servicio_web_descarga.h"

#include <cstdio>
#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include "app/log.h"
#include "service/proxy_transferencia.h"
#include "service/verificacion_tls.h"
#include "wx_actualizador/ids_actualizador.h"
#include "wx_actualizador/peticion_version.h"

#define U8(s) static_cast<const char*>((s).utf8_str())

void EnlaceDescarga::Enviar(wxEvent* evento) {
  // The lock is held across the check and the queueing, so Soltar cannot return in between; after
  // Soltar, every later event is deleted here.
  std::lock_guard<std::mutex> l(cerrojo);
  if (destino) wxQueueEvent(destino, evento);
  else delete evento;
}

void EnlaceDescarga::Soltar() {
  std::lock_guard<std::mutex> l(cerrojo);
  destino = nullptr;
}

bool EnlaceDescarga::Vivo() {
  std::lock_guard<std::mutex> l(cerrojo);
  return destino != nullptr;
}

TServicioWebDescarga::TServicioWebDescarga(const wxString& url, const wxString& zipName, const wxString& fichero,
                                           bool silent, std::shared_ptr<EnlaceDescarga> enlace,
                                           long segundos_sin_datos, uint64_t max_bytes, const wxString& proxy)
    : wxThread(wxTHREAD_DETACHED),
      url(url),
      zipName(zipName),
      fichero(fichero),
      proxy(proxy),
      silent(silent),
      enlace(std::move(enlace)),
      segundos_sin_datos(segundos_sin_datos),
      max_bytes(max_bytes) {
  // Counted from construction, before Run, so the end-of-program wait sees the thread even before
  // Entry starts; the destructor, run when the detached thread ends or when a failed Run deletes
  // it, uncounts it.
  HiloActualizacionEmpieza();
}

TServicioWebDescarga::~TServicioWebDescarga() { HiloActualizacionTermina(); }

void TServicioWebDescarga::Enviar(int id, int valor) {
  auto* e = new wxCommandEvent(wxEVT_COMMAND_ENTER, id);
  e->SetInt(valor);
  enlace->Enviar(e);
}

int TServicioWebDescarga::ProgresoCallback(void* yo, curl_off_t total, curl_off_t hecho, curl_off_t, curl_off_t) {
  auto* d = static_cast<TServicioWebDescarga*>(yo);
  // A non-zero return makes curl abort the transfer, so a download whose dialog is gone stops at
  // its next progress call, silent or not.
  if (!d->enlace->Vivo()) return 1;
  if (d->silent || total <= 0) return 0;
  // With total 2,000,000 and hecho 500,000 this gives 25; a total of 0 means the length is not
  // known yet, so nothing is posted.
  const int porcentaje = static_cast<int>(static_cast<double>(hecho) / static_cast<double>(total) * 100.0);
  // Only values from 0 to 99 that differ from the last one are posted, so many callbacks within
  // one percent queue a single event.
  if (porcentaje >= 0 && porcentaje <= 99 && porcentaje != d->ultimo_porcentaje) {
    d->ultimo_porcentaje = porcentaje;
    d->Enviar(ID_THREAD_DESCARGA_PROGRESO, porcentaje);
  }
  return 0;
}

size_t TServicioWebDescarga::EscribirCallback(char* datos, size_t tam, size_t cuantos, void* yo) {
  auto* d = static_cast<TServicioWebDescarga*>(yo);
  const size_t n = tam * cuantos;  // the library's tam is always 1
  // A body without its length announced is stopped here, before it passes the bound.
  if (n > d->max_bytes - d->escritos) {
    manda_printf_error("ERROR: el paquete pasa de %llu bytes (%d)\n", static_cast<unsigned long long>(d->max_bytes),
                       __LINE__);
    // Returning fewer bytes than were given makes curl end the transfer with a write error, so the
    // status stays 0 and the download is reported as failed.
    return 0;
  }
  // escritos grows only by accepted chunks, so max_bytes - escritos never wraps; with max_bytes
  // 100 and 90 written, a 20-byte chunk is refused and a 10-byte one is taken.
  d->escritos += n;
  // A short fwrite returns less than n, which curl also treats as a write error.
  return fwrite(datos, 1, n, d->paquete);
}

wxThread::ExitCode TServicioWebDescarga::Entry() {
  manda_printf("[TServicioWebDescarga] Entry(): %s -> %s\n", U8(url), U8(fichero));
  long estado = 0;
  CURL* curl = curl_easy_init();
  // A new file only: nothing planted under this name is followed or reused.
  const int fd = curl ? open(fichero.utf8_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600) : -1;
  paquete = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  // fdopen owns the descriptor only when it succeeds; otherwise it is closed here so it does not
  // leak.
  if (fd >= 0 && !paquete) close(fd);
  if (curl && paquete) {
    curl_easy_setopt(curl, CURLOPT_URL, U8(url));
    // Only https is accepted, unlike the version request, which also takes http.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    // The progress callback runs only with NOPROGRESS at 0, and it is what notices a dropped link,
    // so silent downloads need it too.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TServicioWebDescarga::ProgresoCallback);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    VerificarTls(curl);
    UsarProxy(curl, proxy);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &TServicioWebDescarga::EscribirCallback);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    // A body whose announced length is beyond the bound is refused before any of it is written.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_bytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Together with the next option, this gives up a transfer that averages under one byte a
    // second for segundos_sin_datos seconds.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, segundos_sin_datos);
    const CURLcode rc = curl_easy_perform(curl);
    // The status is read only on success, so any failure leaves estado at 0 and the outcome is an
    // error.
    if (rc == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &estado);
    manda_printf("[TServicioWebDescarga] curl_easy_perform devuelve %d, HTTP %ld\n", static_cast<int>(rc), estado);
  } else {
    manda_printf_error("ERROR: no se pudo empezar la descarga (%d)\n", __LINE__);
  }
  if (curl) curl_easy_cleanup(curl);
  // The file is closed before the event is sent, so the dialog never extracts a package that is
  // still buffered; a failed fclose also counts as an error.
  const bool cerrado = paquete ? fclose(paquete) == 0 : false;
  // The event id is ID_THREAD_DESCARGA in every case and the int carries the outcome: HTTP 404,
  // for example, gives ID_THREAD_DESCARGA_ERROR.
  Enviar(ID_THREAD_DESCARGA, estado == 200 && cerrado ? ID_THREAD_DESCARGA : ID_THREAD_DESCARGA_ERROR);
  return nullptr;
}
