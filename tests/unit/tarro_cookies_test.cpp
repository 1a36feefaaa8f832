// Writing a user's cookie file back after a transfer.
#include <algorithm>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "comun/entorno.h"
#include "service/tarro_cookies.h"

namespace {

std::vector<std::string> CookiesDeUnaTransferencia(const wxString& fichero) {
  CURL* curl = curl_easy_init();
  TarroCookies tarro(fichero);
  tarro.Cargar(curl);
  struct curl_slist* lista = nullptr;
  curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &lista);
  std::vector<std::string> r;
  for (struct curl_slist* l = lista; l; l = l->next) r.emplace_back(l->data);
  curl_slist_free_all(lista);
  curl_easy_cleanup(curl);
  return r;
}

}  // namespace

// A file that names one cookie twice (the last line is the one that counts, and curl takes names
// and domains without case): after the service sets the cookie, the next transfer sends the new
// session, whatever the file held.
TEST(TarroCookies, LaCookieNuevaSustituyeATodasLasLineasDeSuNombre) {
  const std::string ajena = "otra.example\tFALSE\t/\tTRUE\t0\tajena\tx";
  const std::string segundas[] = {"#HttpOnly_127.0.0.1\tFALSE\t/\tTRUE\t0\tsesion\tsegunda",
                                  "127.0.0.1\tFALSE\t/\tTRUE\t0\tSESION\tsegunda",
                                  ".127.0.0.1\tfalse\t\"/\"\tTRUE\t0\tsesion\tsegunda"};
  const std::string nueva = "127.0.0.1\tFALSE\t/\tTRUE\t0\tsesion\tnueva";
  for (const std::string& segunda : segundas) {
    SCOPED_TRACE(segunda);
    const wxString fichero = CarpetaUsuarioPrueba() + "cookies_repetidas.txt";
    EscribirFichero(fichero, "127.0.0.1\tFALSE\t/\tTRUE\t0\tsesion\tprimera\n" + ajena + "\n" + segunda + "\n");
    CURL* curl = curl_easy_init();
    TarroCookies tarro(fichero);
    tarro.Cargar(curl);
    curl_easy_setopt(curl, CURLOPT_COOKIELIST, nueva.c_str());
    ASSERT_TRUE(tarro.Guardar(curl));
    curl_easy_cleanup(curl);

    std::vector<std::string> siguiente = CookiesDeUnaTransferencia(fichero);
    std::sort(siguiente.begin(), siguiente.end());
    EXPECT_EQ(siguiente, (std::vector<std::string>{nueva, ajena}));
    EXPECT_EQ(LeerFichero(fichero).find("primera"), std::string::npos);
  }
}
