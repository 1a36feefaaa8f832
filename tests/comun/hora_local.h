// A fixed zone for date tests: Madrid changes to summer time on 2026-03-29 at 02:00 and back on
// 2026-10-25 at 03:00.
#pragma once
#include <cstdlib>
#include <ctime>

#include "comun/entorno.h"

inline void ZonaMadrid() {
  setenv("TZ", "Europe/Madrid", 1);
  tzset();
}
