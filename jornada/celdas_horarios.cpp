#include "jornada/celdas_horarios.h"

#include <cctype>
#include <cstdio>

int IndiceDiaSemana(int dia) {
  const int resto = ((dia % 7) + 7) % 7;  // a negative number from the service must not index outside
  return resto == 0 ? 6 : resto - 1;
}

namespace {

bool Digitos(const std::string& texto, size_t desde, size_t cuantos) {
  for (size_t i = desde; i < desde + cuantos; ++i)
    if (i >= texto.size() || !std::isdigit(static_cast<unsigned char>(texto[i]))) return false;
  return true;
}

}  // namespace

std::string FechaHorario(const std::string& fecha) {
  // Rearranging the characters of a garbled text would show a made-up date.
  if (!Digitos(fecha, 0, 4) || fecha.size() < 10 || fecha[4] != '-' || !Digitos(fecha, 5, 2) || fecha[7] != '-' ||
      !Digitos(fecha, 8, 2))
    return fecha;
  return fecha.substr(8, 2) + "/" + fecha.substr(5, 2) + "/" + fecha.substr(0, 4);
}

std::string HoraMinutos(int segundos) {
  char texto[32];
  snprintf(texto, sizeof texto, "%02d:%02d", segundos / 3600, segundos % 3600 / 60);
  return texto;
}

std::string MinutosDescanso(int segundos) { return std::to_string(segundos / 60); }

bool TextoNegroSobre(unsigned char rojo, unsigned char verde, unsigned char azul) {
  return 0.299 * rojo + 0.587 * verde + 0.114 * azul > 186;
}
