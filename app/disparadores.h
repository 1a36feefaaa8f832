// Diagnostics trigger files: present and recent enough to count.
#pragma once
#include <ctime>
#include <wx/string.h>

/// Seconds a trigger file counts after its last change (7 days).
constexpr long long kValidezDisparador = 604800;

/// True when the file exists, belongs to this user (or to the system), and was modified less
/// than seven days before `ahora`; a modification time in the future counts too.
bool DisparadorValido(const wxString& fichero, time_t ahora);
