/*
 * Chooses the device identity: the first adapter that is up, not loopback and has a non-zero
 * address, in hex, or else a generated "99:nn:nn:nn:nn:99" text. ConservarMACFicticia keeps a
 * generated text stable across runs through idisp.dat in the preferences folder, and
 * ObtenerMACAnterior swaps the identity stored in ult_mac.dat for the current one.
 */
#include "app/identidad.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <wx/filefn.h>

#include "app/carpetas.h"
#include "app/ficheros_estado.h"
#include "app/reloj.h"

namespace {

constexpr size_t kLargoMaximo = 63;  // identity buffers are 64 bytes

// The file holds exactly these bytes afterwards, with no line end, owner-only; a failure is skipped.
void EscribirSinFinDeLinea(const wxString& ruta, const char* texto) {
  ReemplazarFichero(ruta, texto, std::strlen(texto));
}

// Exactly "99:dd:dd:dd:dd:99", as the generator writes it.
bool EsFormaGenerada(const char* mac) {
  static const char kPatron[] = "99:dd:dd:dd:dd:99";
  if (std::strlen(mac) != sizeof(kPatron) - 1) return false;
  for (size_t i = 0; kPatron[i] != '\0'; ++i) {
    if (kPatron[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(mac[i])) : mac[i] != kPatron[i]) return false;
  }
  return true;
}

// At most 63 bytes of UTF-8, cut before a character rather than inside it; always terminated.
void CopiarIdentidad(char* destino, const char* origen) {
  size_t n = strnlen(origen, kLargoMaximo + 1);
  if (n > kLargoMaximo) {
    n = kLargoMaximo;
    while (n > 0 && (static_cast<unsigned char>(origen[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(destino, origen, n);
  destino[n] = '\0';
}

}  // namespace

std::string ObtenerMACAdaptador(const std::vector<AdaptadorRed>& adaptadores, const std::function<int()>& azar) {
  char texto[64];
  for (const AdaptadorRed& a : adaptadores) {
    if (!a.activo || a.bucle) continue;
    bool vacia = true;
    for (uint8_t b : a.direccion) vacia = vacia && b == 0;
    if (vacia) continue;
    const auto& d = a.direccion;
    std::snprintf(texto, sizeof(texto), "%02x:%02x:%02x:%02x:%02x:%02x", d[0], d[1], d[2], d[3], d[4], d[5]);
    return texto;
  }
  int n[4];
  // Each draw is reduced to 0..99 and printed last draw first: draws 5, 17, 42, 99 give
  // "99:99:42:17:05:99".
  for (int& x : n) x = azar() % 100;
  std::snprintf(texto, sizeof(texto), "99:%02d:%02d:%02d:%02d:99", n[3], n[2], n[1], n[0]);
  return texto;
}

std::string ObtenerMACAdaptador() {
  bool sembrado = false;
  // The clock seeds rand() on the first draw only, and draws happen only when no adapter
  // qualifies.
  return ObtenerMACAdaptador(ListarAdaptadoresRed(), [&sembrado] {
    if (!sembrado) {
      std::srand(static_cast<unsigned>(AhoraSegundos()));
      sembrado = true;
    }
    return std::rand();
  });
}

int ConservarMACFicticia(char* mac) { return ConservarMACFicticia(mac, [] { return std::rand(); }); }

int ConservarMACFicticia(char* mac, const std::function<int()>& azar) {
  if (!mac) return 0;
  // An adapter identity is left unchanged, and its length, capped at 64 by strnlen, is returned.
  if (mac[0] != '\0' && !EsMACFicticia(mac)) return static_cast<int>(strnlen(mac, kLargoMaximo + 1));
  const wxString ruta = GetPreferencesPath() + "idisp.dat";
  wxString guardada;
  // A damaged file (an empty line, any other text) would become the identity of every request.
  if (LeerPrimeraLinea(ruta, guardada) && EsFormaGenerada(guardada.utf8_str())) {
    CopiarIdentidad(mac, guardada.utf8_str());
    return 0;
  }
  // A buffer already in the generated form is stored as it is; anything else, an empty buffer
  // included, is replaced by a new text drawn from `azar`.
  if (!EsFormaGenerada(mac)) CopiarIdentidad(mac, ObtenerMACAdaptador({}, azar).c_str());
  EscribirSinFinDeLinea(ruta, mac);
  return 0;
}

wxString ObtenerMACAnterior(const wxString& actual) {
  const wxString ruta = GetPreferencesPath() + "ult_mac.dat";
  wxString anterior;
  if (!LeerPrimeraLinea(ruta, anterior)) anterior.clear();
  EscribirSinFinDeLinea(ruta, actual.utf8_str());
  return anterior;
}

bool EsMACFicticia(const char* mac) {
  // Looser than EsFormaGenerada: "99:ab:99" passes here but would not be taken from idisp.dat.
  return mac && std::strlen(mac) >= 7 && std::strncmp(mac, "99:", 3) == 0 && std::strstr(mac, ":99");
}
