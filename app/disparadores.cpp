/*
 * Decides from small trigger files whether diagnostics start at launch: a valid trigger is owned
 * by the current user or root and was modified less than kValidezDisparador seconds ago.
 * LeerDisparadoresLog looks first for the trigger of the remote log and only when none is valid
 * for the trigger of a local log file. The remote branch takes its unlock values from the
 * settings.
 */
#include "app/disparadores.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "app/ajustes.h"
#include "app/log.h"
#include "app/reloj.h"
#include "app/version.h"

bool DisparadorValido(const wxString& fichero, time_t ahora) {
  struct stat st;
  if (stat(fichero.utf8_str(), &st) != 0) return false;
  // A trigger planted by another local user must not switch this user's diagnostics on.
  if (st.st_uid != getuid() && st.st_uid != 0) return false;
  long long edad = static_cast<long long>(ahora) - static_cast<long long>(st.st_mtime);
  // Age is the current time minus the modification time, in seconds; the limit is exclusive.
  return edad < kValidezDisparador;
}

wxString BuscarDisparador(const char* nombre, std::initializer_list<wxString> carpetas) {
  // Folders are tried in the order given, and the first valid trigger wins.
  for (const wxString& c : carpetas)
    if (DisparadorValido(c + nombre, AhoraSegundos())) return c + nombre;
  return wxString();
}

void LeerDisparadoresLog(const char* mac, const wxString& nombre_app, const wxString& carpeta_preferencias,
                         const wxString& carpeta_programa) {
  // The remote trigger is looked for in both folders and takes precedence; when it is found, the
  // local trigger is never looked at.
  const wxString remoto = BuscarDisparador("manda_printf_desde_inicio.txt", {carpeta_preferencias, carpeta_programa});
  if (!remoto.empty()) {
    if (mac[0] != '\0') manda_printf_poner_mac(mac);
    const Ajustes& a = Ajustes::Get();
    manda_printf_desbloquear(a.Texto("diagnostico/codigo_a").utf8_str(),
                             a.Texto("diagnostico/semilla").utf8_str());
    manda_printf("Conectando a quimbel, app = %s (MANDA_PRINTF_DESDE_INICIO, por fichero)\n",
                 static_cast<const char*>(nombre_app.utf8_str()));
    manda_printf("Version = %s (%d)\n", kVersionTarvik, kVersionTarvikNumero);
    return;
  }
  // The local-file trigger is looked for only in the per-user folder.
  const wxString local = BuscarDisparador("manda_printf_desde_inicio_fichero.txt", {carpeta_preferencias});
  if (local.empty()) return;
  const wxScopedCharBuffer ruta = local.utf8_str();
  // A path that does not fit would send the log to another file: leave the local log off.
  if (std::strlen(ruta) > 511) return;
  manda_printf_poner_fichero(ruta);
  manda_printf("Conectando a quimbel, app = %s (manda_printf_desde_inicio_fichero.txt)\n",
               static_cast<const char*>(nombre_app.utf8_str()));
  manda_printf("Version = %s (%d)\n", kVersionTarvik, kVersionTarvikNumero);
}
