// The non-working days of one month of the calendar, taken from the employee's whole list.
#pragma once
#include <string>
#include <vector>

#include "service/registros.h"

/// One non-working day of the month shown.
struct DiaVacacionesMes {
  int dia = 0;  ///< day of the month
  bool siguientes = false;  ///< the day repeats every year
  int tipo = 0;  ///< the day type
};

/// Year, month and day of a "YYYY-MM-DD" text; false when the text is too short to hold them.
bool LeerFechaDia(const std::string& texto, int* anyo, int* mes, int* dia);

/// The entries of `dias` in month `mes` (1–12) of `anyo`, in list order; a yearly entry counts
/// in every year. Each one taken is logged.
std::vector<DiaVacacionesMes> DiasDelMes(const std::vector<DiaVacaciones>& dias, int mes, int anyo);
