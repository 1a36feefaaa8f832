// The download of the update package over HTTPS on a detached thread of its own, which reaches
// its dialog only through queued events.
#pragma once
#include <cstdint>
#include <cstdio>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

/// Where one download posts its events. The dialog lets go of it when it is destroyed: later
/// events are dropped and the transfer is aborted.
class EnlaceDescarga {
 public:
  explicit EnlaceDescarga(wxEvtHandler* destino) : destino(destino) {}
  /// Queues `evento` to the dialog, or deletes it when the dialog is gone.
  void Enviar(wxEvent* evento);
  void Soltar();
  bool Vivo();

 private:
  std::mutex cerrojo;
  wxEvtHandler* destino;
};

class TServicioWebDescarga : public wxThread {
 public:
  /// `fichero` is where the package is written (created new, owner-only); a transfer that
  /// moves under one byte a second for `segundos_sin_datos`, or a package of more than
  /// `max_bytes`, is given up; `proxy`: the user's proxy, empty for none.
  TServicioWebDescarga(const wxString& url, const wxString& zipName, const wxString& fichero, bool silent,
                       std::shared_ptr<EnlaceDescarga> enlace, long segundos_sin_datos, uint64_t max_bytes,
                       const wxString& proxy);
  ~TServicioWebDescarga() override;

  /// The transfer library's progress function: posts the percentage (0 to 99) when it changes,
  /// and aborts the transfer once the dialog is gone.
  static int ProgresoCallback(void* yo, curl_off_t total, curl_off_t hecho, curl_off_t, curl_off_t);
  /// The transfer library's write function: into the package file, stopping past `max_bytes`.
  static size_t EscribirCallback(char* datos, size_t tam, size_t cuantos, void* yo);

 protected:
  ExitCode Entry() override;

 private:
  void Enviar(int id, int valor);

  wxString url, zipName, fichero, proxy;
  bool silent;
  std::shared_ptr<EnlaceDescarga> enlace;
  long segundos_sin_datos;
  uint64_t max_bytes;
  FILE* paquete = nullptr;
  uint64_t escritos = 0;
  int ultimo_porcentaje = -1;
};
