// libcurl at its first use: the functions the program calls, each going on to the library's own.
// Without the library a transfer cannot start (curl_easy_init gives null), as when libcurl fails
// to start one.
#define CURL_DISABLE_TYPECHECK
#include <cstdarg>
#include <curl/curl.h>
#include <mutex>

#include "platform/biblioteca_diferida.h"
#include "sonames.h"

namespace {

BibliotecaDiferida& Curl() {
  static BibliotecaDiferida b(TARVIK_SONAME_CURL, "libcurl");
  return b;
}

#define REAL(f) FUNCION_DIFERIDA(Curl(), f)

}  // namespace

CURLcode curl_global_init(long flags) {
  auto* f = REAL(curl_global_init);
  return f ? f(flags) : CURLE_FAILED_INIT;
}

void curl_global_cleanup() {
  // A library never loaded has nothing to clean up.
  if (!Curl().Cargada()) return;
  if (auto* f = REAL(curl_global_cleanup)) f();
}

CURL* curl_easy_init() {
  auto* f = REAL(curl_easy_init);
  if (!f) return nullptr;
  // Once, before the first handle, whichever thread makes it.
  static std::once_flag iniciada;
  std::call_once(iniciada, [] { curl_global_init(CURL_GLOBAL_ALL); });
  return f();
}

// The signatures are the header's: the variable arguments follow an enum, as in libcurl itself,
// where the enum has int's size and passes unchanged.
#ifdef __clang__
#pragma clang diagnostic ignored "-Wvarargs"
#endif

// The option's number says the type of its one argument.
CURLcode curl_easy_setopt(CURL* curl, CURLoption opcion, ...) {
  auto* f = REAL(curl_easy_setopt);
  if (!f) return CURLE_FAILED_INIT;
  va_list a;
  va_start(a, opcion);
  CURLcode r;
  if (opcion < CURLOPTTYPE_OBJECTPOINT) r = f(curl, opcion, va_arg(a, long));
  else if (opcion < CURLOPTTYPE_FUNCTIONPOINT) r = f(curl, opcion, va_arg(a, void*));
  else if (opcion < CURLOPTTYPE_OFF_T) r = f(curl, opcion, va_arg(a, void (*)()));
  else if (opcion < CURLOPTTYPE_BLOB) r = f(curl, opcion, va_arg(a, curl_off_t));
  else r = f(curl, opcion, va_arg(a, void*));
  va_end(a);
  return r;
}

// Every kind of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  auto* f = REAL(curl_easy_getinfo);
  if (!f) return CURLE_FAILED_INIT;
  va_list a;
  va_start(a, info);
  const CURLcode r = f(curl, info, va_arg(a, void*));
  va_end(a);
  return r;
}

CURLcode curl_easy_perform(CURL* curl) {
  auto* f = REAL(curl_easy_perform);
  return f ? f(curl) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL* curl) {
  if (auto* f = REAL(curl_easy_cleanup)) f(curl);
}

const char* curl_easy_strerror(CURLcode codigo) {
  auto* f = REAL(curl_easy_strerror);
  return f ? f(codigo) : "libcurl no disponible";
}

curl_slist* curl_slist_append(curl_slist* lista, const char* texto) {
  auto* f = REAL(curl_slist_append);
  return f ? f(lista, texto) : nullptr;
}

void curl_slist_free_all(curl_slist* lista) {
  if (auto* f = REAL(curl_slist_free_all)) f(lista);
}

curl_mime* curl_mime_init(CURL* curl) {
  auto* f = REAL(curl_mime_init);
  return f ? f(curl) : nullptr;
}

curl_mimepart* curl_mime_addpart(curl_mime* mime) {
  auto* f = REAL(curl_mime_addpart);
  return f ? f(mime) : nullptr;
}

CURLcode curl_mime_name(curl_mimepart* parte, const char* nombre) {
  auto* f = REAL(curl_mime_name);
  return f ? f(parte, nombre) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_data(curl_mimepart* parte, const char* datos, size_t n) {
  auto* f = REAL(curl_mime_data);
  return f ? f(parte, datos, n) : CURLE_FAILED_INIT;
}

void curl_mime_free(curl_mime* mime) {
  if (auto* f = REAL(curl_mime_free)) f(mime);
}
