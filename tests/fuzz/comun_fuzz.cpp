#include "comun_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <libxml/xmlerror.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/log.h>

#include "app/ajustes.h"
#include "app/carpetas.h"
#include "app/ficheros_estado.h"
#include "comun/entorno.h"

namespace {

void SinMensajes(void*, const char*, ...) {}

// In the program a failed toolkit assertion is a box in front of the user: here, a finding.
void AsercionDelToolkit(const wxString& fichero, int linea, const wxString& funcion, const wxString& condicion,
                        const wxString& mensaje) {
  std::fprintf(stderr, "TOOLKIT ASSERT: %s:%d %s: %s %s\n", static_cast<const char*>(fichero.utf8_str()), linea,
               static_cast<const char*>(funcion.utf8_str()), static_cast<const char*>(condicion.utf8_str()),
               static_cast<const char*>(mensaje.utf8_str()));
  std::abort();
}

}  // namespace

void IniciarFuzz() {
  PrepararEntornoPrueba();
  static wxInitializer inicio;
  if (!inicio.IsOk()) abort();
  wxLog::EnableLogging(false);
  wxSetAssertHandler(AsercionDelToolkit);
  xmlSetGenericErrorFunc(nullptr, SinMensajes);  // libxml2's I/O complaints about broken files
  IniciarAjustesFuzz();
}

void IniciarAjustesFuzz() {
  // Unlock codes that never match: a "debug" element of a reply cannot switch the remote log on.
  const wxString ajustes = CarpetaFuzz() + "ajustes_fuzz.ini";
  const std::string texto = "[diagnostico]\nhost=127.0.0.1\ncodigo_a=x\ncodigo_b=x\n";
  EscribirBytes(ajustes, reinterpret_cast<const uint8_t*>(texto.data()), texto.size());
  Ajustes::Cargar({ajustes});
}

wxString CarpetaFuzz() { return GetPreferencesPath(); }

void EscribirBytes(const wxString& ruta, const uint8_t* datos, size_t n) {
  std::ofstream f(ruta.utf8_str().data(), std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(datos), static_cast<std::streamsize>(n));
}

wxString TextoDeBytes(const std::string& bytes) {
  // As every text the program holds: the toolkit's controls, libxml2 and the file readers never
  // hand over a code point that does not exist.
  const wxString utf8 = SoloCaracteresValidos(wxString::FromUTF8(bytes.data(), bytes.size()));
  if (!utf8.empty() || bytes.empty()) return utf8;
  return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

void InvarianteRoto(const char* condicion, const char* fichero, int linea) {
  std::fprintf(stderr, "INVARIANT BROKEN: %s (%s:%d)\n", condicion, fichero, linea);
  std::abort();
}
