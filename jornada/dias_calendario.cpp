/*
 * Picks out one calendar month's non-working days from the employee's whole list.
 */
#include "jornada/dias_calendario.h"

#include <cstdlib>

#include "app/log.h"

bool LeerFechaDia(const std::string& texto, int* anyo, int* mes, int* dia) {
  // Only the length is checked: atoi stops at each '-', so "2021-03-15" gives 2021, 3 and 15.
  if (texto.size() < 10) return false;
  *anyo = std::atoi(texto.c_str());
  *mes = std::atoi(texto.c_str() + 5);
  *dia = std::atoi(texto.c_str() + 8);
  return true;
}

std::vector<DiaVacacionesMes> DiasDelMes(const std::vector<DiaVacaciones>& dias, int mes, int anyo) {
  std::vector<DiaVacacionesMes> del_mes;
  for (const DiaVacaciones& d : dias) {
    int a = 0, m = 0, dia = 0;
    if (!LeerFechaDia(d.dia, &a, &m, &dia)) continue;
    // Yearly entries skip the year test.
    if (m != mes || (a != anyo && !d.siguientes)) continue;
    manda_printf("Poner dia de vacaciones %04d-%02d-%02d\n", a, m, dia);
    del_mes.push_back({dia, d.siguientes, d.tipo});
  }
  return del_mes;
}
