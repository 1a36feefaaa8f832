#include "app/disparadores.h"

#include <sys/stat.h>
#include <unistd.h>

bool DisparadorValido(const wxString& fichero, time_t ahora) {
  struct stat st;
  if (stat(fichero.utf8_str(), &st) != 0) return false;
  // A trigger planted by another local user must not switch this user's diagnostics on.
  if (st.st_uid != getuid() && st.st_uid != 0) return false;
  long long edad = static_cast<long long>(ahora) - static_cast<long long>(st.st_mtime);
  return edad < kValidezDisparador;
}
