// A settings file of any content: every key still gives a usable value (the default when the
// file's does not parse). Read without making it the run's settings, which Ajustes::Cargar
// keeps alive for good.
#include <wx/filefn.h>

#include "app/ajustes.h"
#include "comun_fuzz.h"

namespace {

const char* const kTextos[] = {"servicio/ca", "diagnostico/host", "diagnostico/codigo_a", "diagnostico/codigo_b",
                               "diagnostico/semilla", "claves/soporte", "web/principal", "web/formularios",
                               "web/producto", "web/wiki_sonvira", "web/wiki_dalbeno", "web/mapa",
                               "cuentas/no_recordar", "actualizacion/version", "actualizacion/paquete"};
const char* const kEnteros[] = {"servicio/espera_conexion", "servicio/espera_total", "diagnostico/puerto"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  IniciarFuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  const wxString fichero = CarpetaFuzz() + "ajustes.ini";
  EscribirBytes(fichero, datos, n);
  const Ajustes a = Ajustes::Leer({fichero});
  for (const char* clave : {"servicio/primario", "servicio/secundario"}) {
    const wxString url = a.Texto(clave);
    COMPROBAR((url.StartsWith("https://") || url.StartsWith("http://")) && url.EndsWith("/"));
  }
  for (const char* clave : kTextos) a.Texto(clave);
  for (const char* clave : kEnteros) a.Entero(clave);
  COMPROBAR(a.Bytes("claves/login").size() == 16);
  COMPROBAR(a.Bytes("diagnostico/clave").size() == 24);
  wxRemoveFile(fichero);
  return 0;
}
