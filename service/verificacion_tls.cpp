/*
 * Turns on curl's certificate and host-name checks; a non-empty servicio/ca setting replaces the
 * CA file and clears the CA directory.
 */
#include "service/verificacion_tls.h"

#include <wx/string.h>

#include "app/ajustes.h"

void VerificarTls(CURL* curl) {
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  const wxString ca = Ajustes::Get().Texto("servicio/ca");
  if (ca.empty()) return;
  curl_easy_setopt(curl, CURLOPT_CAINFO, static_cast<const char*>(ca.utf8_str()));
  curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
}
