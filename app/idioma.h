// Choice of the user-interface language at start-up.
#pragma once
#include <wx/string.h>

/// Language named by idioma.dat: English (U.S.) for a first line "en", French for "fr", Spanish
/// for anything else. Returns false, leaving `lenguaje` alone, when the file is missing or
/// does not open (the system language is then used).
bool LenguajeDeFichero(const wxString& fichero, int& lenguaje);
/// The language the program uses for a system language: Spanish, English (U.S.) or French for
/// their families, the system language itself otherwise.
int LenguajeParaSistema(int lenguaje_sistema);
