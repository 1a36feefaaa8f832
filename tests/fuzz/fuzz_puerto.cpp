// The single-instance guard's inputs: the port file, and the system's socket table it checks a
// stale port against.
#include <string>
#include <unistd.h>

#include "app/solito.h"
#include "comun_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  IniciarFuzz();
  return 0;
}

// First byte even: the rest is the port file; odd: a socket table, asked about the port that
// the next two bytes give.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  if (n < 1) return 0;
  if (datos[0] % 2 == 0) {
    const wxString fichero = CarpetaFuzz() + "tarvik.puerto";
    EscribirBytes(fichero, datos + 1, n - 1);
    int puerto = -12345;
    COMPROBAR(LeerPuerto(fichero, puerto));
    COMPROBAR(puerto != -12345);
    return 0;
  }
  if (n < 3) return 0;
  const int puerto = datos[1] << 8 | datos[2];
  const std::string tabla(reinterpret_cast<const char*>(datos + 3), n - 3);
  PuertoEscuchadoSoloPorOtros(tabla, puerto, getuid());
  return 0;
}
