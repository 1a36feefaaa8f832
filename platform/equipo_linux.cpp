/*
 * Asks the C library for this computer's host name and the current zone abbreviation, giving an
 * empty text on failure.
 */
#include "platform/equipo.h"

#include <climits>
#include <ctime>
#include <unistd.h>

wxString NombreEquipo() {
  char nombre[HOST_NAME_MAX + 1] = {};
  if (gethostname(nombre, sizeof(nombre) - 1) != 0) return wxString();
  return wxString::FromUTF8(nombre);
}

wxString ZonaHoraria() {
  const time_t ahora = time(nullptr);
  struct tm t;
  if (!localtime_r(&ahora, &t) || !t.tm_zone) return wxString();
  return wxString::FromUTF8(t.tm_zone);
}
