#include "service/valores_respuesta.h"

#include <climits>
#include <cstdlib>

int64_t Entero64De(const std::string& valor) {
  // strtoll saturates instead of overflowing, and stops at the first non-digit like the service expects.
  return static_cast<int64_t>(std::strtoll(valor.c_str(), nullptr, 10));
}

int AjustarAInt(int64_t n) {
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

int EnteroDe(const std::string& valor) { return AjustarAInt(Entero64De(valor)); }

int SegundosDe(const std::string& valor) {
  const int64_t n = Entero64De(valor);
  if (n > kMaxSegundosContador) return kMaxSegundosContador;
  if (n < -kMaxSegundosContador) return -kMaxSegundosContador;
  return static_cast<int>(n);
}

int EnteroDe(const std::string& valor, size_t desde) {
  return desde < valor.size() ? EnteroDe(valor.substr(desde)) : 0;
}

std::string CortarUtf8(const std::string& valor, size_t max_bytes) {
  if (valor.size() <= max_bytes) return valor;
  size_t corte = max_bytes;
  // A byte 10xxxxxx continues the character that started before it.
  while (corte > 0 && (static_cast<unsigned char>(valor[corte]) & 0xC0) == 0x80) --corte;
  return valor.substr(0, corte);
}

namespace {
int DosCifras(const std::string& hora, size_t desde) {
  return desde < hora.size() ? EnteroDe(hora.substr(desde, 2)) : 0;
}
}  // namespace

int SegundosDelDia(const std::string& hora) {
  return DosCifras(hora, 0) * 3600 + DosCifras(hora, 3) * 60 + DosCifras(hora, 6);
}

int SegundosHoraMinuto(const std::string& hora) {
  // 64 bits so that a garbled hour cannot overflow.
  return AjustarAInt(static_cast<int64_t>(EnteroDe(hora)) * 3600 + static_cast<int64_t>(EnteroDe(hora, 3)) * 60);
}
