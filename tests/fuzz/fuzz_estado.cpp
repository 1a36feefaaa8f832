// The small files of the per-user folder that hold state between runs: the generated device
// identity (idisp.dat), the previous identity (ult_mac.dat), the last row (ult_reg.dat), the
// language (idioma.dat) and the proxy (proxy.dat).
#include <cstring>
#include <wx/filefn.h>

#include "app/identidad.h"
#include "app/idioma.h"
#include "app/preferencias.h"
#include "comun_fuzz.h"
#include "window/fila_login.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  IniciarFuzz();
  return 0;
}

// The first byte chooses the file; the rest is its content.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  if (n < 1) return 0;
  static const char* const kFicheros[] = {"idisp.dat", "ult_mac.dat", "ult_reg.dat", "idioma.dat", "proxy.dat"};
  const int cual = datos[0] % 5;
  const wxString fichero = CarpetaFuzz() + kFicheros[cual];
  EscribirBytes(fichero, datos + 1, n - 1);
  switch (cual) {
    case 0: {
      // A generated identity is replaced by the stored one, which must fit the 64-byte buffer.
      char mac[64] = "99:01:02:03:04:99";
      ConservarMACFicticia(mac);
      COMPROBAR(strnlen(mac, sizeof mac) < sizeof mac);
      break;
    }
    case 1: {
      ObtenerMACAnterior("aa:bb:cc:dd:ee:ff");
      COMPROBAR(ObtenerMACAnterior("aa:bb:cc:dd:ee:ff") == "aa:bb:cc:dd:ee:ff");  // stored and read back
      break;
    }
    case 2:
      CargarUltReg();
      break;
    case 3: {
      int lenguaje = -1;
      LenguajeDeFichero(fichero, lenguaje);
      break;
    }
    case 4: {
      ProxyGuardado proxy;
      if (LeerProxyGuardado(fichero, proxy)) COMPROBAR(proxy.puerto >= 1 && proxy.puerto <= 65535);
      break;
    }
  }
  wxRemoveFile(fichero);
  return 0;
}
