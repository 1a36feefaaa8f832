/*
 * Reads the version endpoint's body into two dotted versions, then picks the client's action by
 * comparing them as byte strings with the running version. AnalizarCuerpoVersion's result feeds
 * DecidirVersion, which does nothing when the body is invalid.
 */
#include "wx_actualizador/cuerpo_version.h"

#include <cstring>

namespace {

constexpr size_t kMaxDigitos = 16;

bool EsDigito(char c) { return c >= '0' && c <= '9'; }
bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// "171..." -> "1.7.1": each digit a component.
std::string Punteado(const std::string& texto, size_t desde) {
  std::string r;
  // Stops at the first non-digit, at the end, or after 16 digits. For "171 170" from 0 this gives
  // "1.7.1".
  for (size_t i = desde; i < texto.size() && i - desde < kMaxDigitos && EsDigito(texto[i]); ++i) {
    if (!r.empty()) r += '.';
    r += texto[i];
  }
  return r;
}

}  // namespace

CuerpoVersion AnalizarCuerpoVersion(const std::string& cuerpo) {
  // Digits, one white-space character, digits, then at most white space. Anything else (a
  // redirect's page, a proxy's, a portal's: "302 Found", "x 9") must not read as versions.
  CuerpoVersion r;
  const size_t n = cuerpo.size();
  size_t i = 0;
  while (i < n && EsDigito(cuerpo[i])) ++i;
  if (i == 0 || i == n || !EsBlanco(cuerpo[i])) return r;
  // ++i steps over exactly one white-space character, so "171  170" fails at the next check.
  const size_t minima = ++i;
  while (i < n && EsDigito(cuerpo[i])) ++i;
  if (i == minima) return r;
  while (i < n && EsBlanco(cuerpo[i])) ++i;
  if (i != n) return r;
  r.valido = true;
  r.ultima = Punteado(cuerpo, 0);
  r.minima = Punteado(cuerpo, minima);
  return r;
}

DecisionVersion DecidirVersion(const CuerpoVersion& cuerpo, const char* actual, bool inicio,
                               bool comprobar_al_inicio, bool silencioso) {
  if (!cuerpo.valido) return DecisionVersion::nada;
  // The minimum is tested first: with minima "1.7.2" and actual "1.7.1", strcmp is positive and
  // the newer-version branches are never reached.
  if (std::strcmp(cuerpo.minima.c_str(), actual) > 0) return DecisionVersion::demasiado_antigua;
  if (std::strcmp(cuerpo.ultima.c_str(), actual) <= 0) return DecisionVersion::nada;
  if (inicio && !comprobar_al_inicio) return DecisionVersion::nueva_sin_mostrar;
  return silencioso ? DecisionVersion::actualizar : DecisionVersion::preguntar_nueva;
}
