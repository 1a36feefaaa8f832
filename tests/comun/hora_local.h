// Local times of a fixed zone for date tests: Madrid changes to summer time on 2026-03-29 at
// 02:00 and back on 2026-10-25 at 03:00.
#pragma once
#include <cstdlib>
#include <ctime>

inline void ZonaMadrid() {
  setenv("TZ", "Europe/Madrid", 1);
  tzset();
}

/// The moment of a local time in the current zone.
inline time_t Local(int anyo, int mes, int dia, int hora = 12, int minuto = 0, int segundo = 0) {
  struct tm t = {};
  t.tm_year = anyo - 1900;
  t.tm_mon = mes - 1;
  t.tm_mday = dia;
  t.tm_hour = hora;
  t.tm_min = minuto;
  t.tm_sec = segundo;
  t.tm_isdst = -1;
  return mktime(&t);
}
