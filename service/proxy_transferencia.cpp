/*
 * Hands the user's proxy text to a curl handle when one is set.
 */
#include "service/proxy_transferencia.h"

void UsarProxy(CURL* curl, const wxString& proxy) {
  if (proxy.length() > 4) curl_easy_setopt(curl, CURLOPT_PROXY, static_cast<const char*>(proxy.utf8_str()));
}
