// Small state files of the per-user folder: read and removed without ever showing the user a
// box, since a missing or unreadable file just means "nothing saved"; written whole or not at all.
#pragma once
#include <cstddef>
#include <wx/string.h>

/// First line of a text file, its encoding detected; false when the file is missing, does not
/// open or has no line.
bool LeerPrimeraLinea(const wxString& ruta, wxString& linea);
/// Removes the file when it exists; a failure is silent.
void BorrarSiExiste(const wxString& ruta);
/// Writes the whole file owner-only (0600) through "<ruta>.tmp" renamed into place, so that a
/// failure or a kill halfway leaves the previous file whole. False, logged, when it failed.
bool ReemplazarFichero(const wxString& ruta, const void* datos, size_t largo);
