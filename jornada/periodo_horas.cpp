/*
 * Computes the hours dialog's starting dates from the service's local calendar, writes second
 * counts as hours, minutes and seconds, and checks a period's two dates by shape and order.
 */
#include "jornada/periodo_horas.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>

namespace {

std::string Fecha(int anyo, int mes, int dia) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", anyo, mes, dia);
  return texto;
}

bool EsFecha(const std::string& f) {
  if (f.size() != 10 || f[4] != '-' || f[7] != '-') return false;
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (!std::isdigit(static_cast<unsigned char>(f[i]))) return false;
  return true;
}

}  // namespace

PeriodoInicial CalcularPeriodoInicial(time_t ahora_servicio) {
  std::tm t{};
  localtime_r(&ahora_servicio, &t);
  const int anyo = t.tm_year + 1900, mes = t.tm_mon + 1;
  // tm_year counts from 1900 and tm_mon from 0; minimo is 1 January of the year before.
  return {Fecha(anyo, mes, 1), Fecha(anyo, mes, t.tm_mday), Fecha(anyo - 1, 1, 1)};
}

std::string FormatoSegundos(int64_t segundos) {
  // In 64 bits, so the most negative int the service may send still has a positive amount.
  const bool negativo = segundos < 0;
  const uint64_t s = negativo ? 0 - static_cast<uint64_t>(segundos) : static_cast<uint64_t>(segundos);
  char texto[48];
  // For -3725, s is 3725 and the text is "-01:02:05": 3725/3600 is 1, the remaining 125/60 is 2,
  // and 125%60 is 5.
  std::snprintf(texto, sizeof texto, "%s%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64, negativo ? "-" : "", s / 3600,
                s % 3600 / 60, s % 60);
  return texto;
}

bool PeriodoValido(const std::string& desde, const std::string& hasta) {
  // Same-width dates compare as texts in calendar order.
  return EsFecha(desde) && EsFecha(hasta) && desde <= hasta;
}
