// The version endpoint's body: any bytes give two dotted versions of digits (or nothing) and one
// decision, in every mode; only digits and white space ever decide anything.
#include <string>

#include "comun_fuzz.h"
#include "wx_actualizador/cuerpo_version.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  IniciarFuzz();
  return 0;
}

namespace {

void ComprobarPunteada(const std::string& v) {
  COMPROBAR(v.size() <= 31);
  for (size_t i = 0; i < v.size(); ++i) COMPROBAR(i % 2 == 0 ? (v[i] >= '0' && v[i] <= '9') : v[i] == '.');
  COMPROBAR(v.empty() || v.size() % 2 == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  const std::string cuerpo(reinterpret_cast<const char*>(datos), n);
  const CuerpoVersion r = AnalizarCuerpoVersion(cuerpo);
  ComprobarPunteada(r.ultima);
  ComprobarPunteada(r.minima);
  if (r.valido) {
    COMPROBAR(!r.ultima.empty() && !r.minima.empty());
    for (char c : cuerpo) COMPROBAR((c >= '0' && c <= '9') || c == ' ' || (c >= '\t' && c <= '\r'));
  } else {
    COMPROBAR(r.ultima.empty() && r.minima.empty());
  }
  for (int modo = 0; modo < 8; ++modo) {
    const DecisionVersion d = DecidirVersion(r, "1.7.0", modo & 1, modo & 2, modo & 4);
    if (!r.valido) COMPROBAR(d == DecisionVersion::nada);
    if (r.minima > "1.7.0") COMPROBAR(d == DecisionVersion::demasiado_antigua);
  }
  return 0;
}
