// Small state files of the per-user folder: read and removed without ever showing the user a
// box, since a missing or unreadable file just means "nothing saved"; written whole or not at all.
#pragma once
#include <cstddef>
#include <wx/arrstr.h>
#include <wx/string.h>

/// First line of a text file, its encoding detected; false when the file is missing, does not
/// open or has no line. Code points that do not exist are read as U+FFFD.
bool LeerPrimeraLinea(const wxString& ruta, wxString& linea);
/// Every line of a text file, appended to `lineas`, the same way; false when it is missing or
/// does not open.
bool LeerLineas(const wxString& ruta, wxArrayString& lineas);
/// Removes the file when it exists; a failure is silent.
void BorrarSiExiste(const wxString& ruta);
/// The text with every code point that does not exist (past U+10FFFF, or a lone surrogate) as
/// U+FFFD. A file in UTF-32, or bytes that the toolkit takes for UTF-8, can hold them, and a
/// text with one cannot be converted to UTF-8 again (the toolkit asserts).
wxString SoloCaracteresValidos(const wxString& texto);
/// Writes the whole file owner-only (0600) through "<ruta>.tmp" renamed into place, so that a
/// failure or a kill halfway leaves the previous file whole. False, logged, when it failed.
bool ReemplazarFichero(const wxString& ruta, const void* datos, size_t largo);
