/*
 * Decides whether a non-working-day entry falls on a given day, finds the type that makes a day
 * non-working and names each type; the entries' date texts are compared as strings with the texts
 * Fecha and MesDia build.
 */
#include "jornada/dias_no_laborables.h"

#include <string>

#include "app/log.h"

const char* MensajeTipoDia(int tipo) {
  switch (tipo) {
    case 1: return "Está de vacaciones, no debería estar trabajando.";
    case 2: return "Está de baja, no debería estar trabajando.";
    case 3: return "Hoy es un día de asuntos propios";
    case 4: return "Hoy es día de reposo médico";
    case 5: return "Hoy es día de fallecimiento";
    case 6: return "Hoy es día de matrimonio";
    case 7: return "Hoy es día de mudanza";
    case 8: return "Hoy es un día compensado";
    case 9: return "Hoy tiene el día libre por la operación de un familiar";
    case 10: return "Hoy tiene el día libre por la enfermedad de un familiar";
    case 66: return "Hoy tiene permiso retribuido recuperable";
    // Any type not listed above, 0 and negatives included, lands here.
    default: return "Hoy es festivo";
  }
}

namespace {

std::string MesDia(const tm& dia) {
  char texto[32];
  snprintf(texto, sizeof texto, "%02d-%02d", dia.tm_mon + 1, dia.tm_mday);
  return texto;
}

}  // namespace

std::string Fecha(const tm& dia) {
  char texto[40];
  snprintf(texto, sizeof texto, "%04d-%02d-%02d", dia.tm_year + 1900, dia.tm_mon + 1, dia.tm_mday);
  return texto;
}

bool EsDiaNoLaborable(const DiaVacaciones& d, const tm& dia) {
  if (d.tipo < 0) return false;
  // A yearly entry counts by month and day whatever its year; a date too short to hold them is
  // compared whole.
  if (d.siguientes && d.dia.size() >= 10) return d.dia.substr(5, 5) == MesDia(dia);
  // A yearly entry stored short, such as "03-19", matches the day's "MM-DD"; any other entry needs
  // the exact "YYYY-MM-DD".
  return d.dia == (d.siguientes ? MesDia(dia) : Fecha(dia));
}

std::optional<int> TipoDiaNoLaborable(const std::vector<DiaVacaciones>& dias, const tm& dia) {
  std::optional<int> tipo;
  for (const DiaVacaciones& d : dias) {
    if (!EsDiaNoLaborable(d, dia)) continue;
    manda_printf("Hoy es no laborable\n");
    // No break: a later match overwrites an earlier one, so the last matching entry in list order
    // wins.
    tipo = d.tipo;
  }
  return tipo;
}

tm FechaLocal(time_t momento) {
  tm t{};
  localtime_r(&momento, &t);
  return t;
}
