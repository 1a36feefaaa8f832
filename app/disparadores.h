// Diagnostics trigger files: present and recent enough to count.
#pragma once
#include <ctime>
#include <initializer_list>
#include <wx/string.h>

/// Seconds a trigger file counts after its last change (7 days).
constexpr long long kValidezDisparador = 604800;

/// True when the file exists, belongs to this user (or to the system), and was modified less
/// than seven days before `ahora`; a modification time in the future counts too.
bool DisparadorValido(const wxString& fichero, time_t ahora);

/// The first valid trigger called `nombre` among the folders, in order; empty when none.
wxString BuscarDisparador(const char* nombre, std::initializer_list<wxString> carpetas);

/// Start-up's diagnostics triggers. "manda_printf_desde_inicio.txt" in the preferences folder,
/// else in the program's, unlocks the remote log with the start-up code (24 hours) and heads its
/// lines with `mac`; otherwise "manda_printf_desde_inicio_fichero.txt" in the preferences folder
/// turns the local daily file on, next to it.
void LeerDisparadoresLog(const char* mac, const wxString& nombre_app, const wxString& carpeta_preferencias,
                         const wxString& carpeta_programa);
