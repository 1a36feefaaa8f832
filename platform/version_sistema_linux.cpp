#include "platform/version_sistema.h"

// Linux has no counterpart of the Windows version record: the caller falls back to the
// toolkit's own description of the system.
bool ConsultarVersionSistema(VersionSistema& v) {
  v = VersionSistema{};
  return false;
}
