// A cookie file of any content, loaded into a transfer and written back with a cookie the
// service set: whatever the file held, the next transfer sends that cookie.
#include <curl/curl.h>
#include <string>
#include <wx/filefn.h>

#include "comun_fuzz.h"
#include "service/tarro_cookies.h"

namespace {
// As the service sets its session: HttpOnly and Secure (curl keeps an HttpOnly cookie from being
// replaced by one that is not).
const char* const kNueva = "#HttpOnly_127.0.0.1\tFALSE\t/\tTRUE\t0\tfuzz_sesion\tnueva";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  IniciarFuzz();
  curl_global_init(CURL_GLOBAL_DEFAULT);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  const wxString fichero = CarpetaFuzz() + "cookies_fuzz.txt";
  EscribirBytes(fichero, datos, n);
  CURL* curl = curl_easy_init();
  if (!curl) return 0;
  TarroCookies tarro(fichero);
  tarro.Cargar(curl);
  curl_easy_setopt(curl, CURLOPT_COOKIELIST, kNueva);
  COMPROBAR(tarro.Guardar(curl));
  curl_easy_cleanup(curl);

  // The next transfer of this user sends it.
  curl = curl_easy_init();
  if (!curl) return 0;
  TarroCookies siguiente(fichero);
  siguiente.Cargar(curl);
  struct curl_slist* lista = nullptr;
  curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &lista);
  bool esta = false;
  for (struct curl_slist* l = lista; l; l = l->next) esta = esta || std::string(l->data) == kNueva;
  curl_slist_free_all(lista);
  curl_easy_cleanup(curl);
  COMPROBAR(esta);
  wxRemoveFile(fichero);
  return 0;
}
