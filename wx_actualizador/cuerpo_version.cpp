#include "wx_actualizador/cuerpo_version.h"

#include <cstring>

namespace {

constexpr size_t kMaxDigitos = 16;

bool EsDigito(char c) { return c >= '0' && c <= '9'; }
bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// "171..." -> "1.7.1": each digit a component.
std::string Punteado(const std::string& texto, size_t desde) {
  std::string r;
  for (size_t i = desde; i < texto.size() && i - desde < kMaxDigitos && EsDigito(texto[i]); ++i) {
    if (!r.empty()) r += '.';
    r += texto[i];
  }
  return r;
}

}  // namespace

CuerpoVersion AnalizarCuerpoVersion(const std::string& cuerpo) {
  // Narrow text: what follows a NUL was never part of it.
  const std::string texto = cuerpo.substr(0, cuerpo.find('\0'));
  CuerpoVersion r;
  if (texto.find("301 Moved Permanently") != std::string::npos) return r;
  size_t blanco = 0;
  while (blanco < texto.size() && !EsBlanco(texto[blanco])) ++blanco;
  if (blanco == texto.size()) return r;
  r.valido = true;
  r.ultima = Punteado(texto, 0);
  r.minima = Punteado(texto, blanco + 1);
  return r;
}

DecisionVersion DecidirVersion(const CuerpoVersion& cuerpo, const char* actual, bool inicio,
                               bool comprobar_al_inicio, bool silencioso) {
  if (!cuerpo.valido) return DecisionVersion::nada;
  if (std::strcmp(cuerpo.minima.c_str(), actual) > 0) return DecisionVersion::demasiado_antigua;
  if (std::strcmp(cuerpo.ultima.c_str(), actual) <= 0) return DecisionVersion::nada;
  if (inicio && !comprobar_al_inicio) return DecisionVersion::nueva_sin_mostrar;
  return silencioso ? DecisionVersion::actualizar : DecisionVersion::preguntar_nueva;
}
