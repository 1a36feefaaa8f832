// Choice of the user-interface language at start-up.
#pragma once
#include <wx/string.h>

class wxLocale;

/// Language named by idioma.dat: English (U.S.) for a first line "en", French for "fr", Spanish
/// for anything else. Returns false, leaving `lenguaje` alone, when the file is missing or
/// does not open (the system language is then used).
bool LenguajeDeFichero(const wxString& fichero, int& lenguaje);
/// The language the program uses for a system language: Spanish for every region of Spanish,
/// Basque, Catalan and Galician, English (U.S.) for every region of English, French for every
/// region of French; the system language itself otherwise.
int LenguajeParaSistema(int lenguaje_sistema);
/// The interface language of this start: the one `fichero_idioma` (idioma.dat) names, else the
/// system's as `LenguajeParaSistema` maps it.
int LenguajeElegido(const wxString& fichero_idioma);
/// Sets up the interface for `lenguaje`: its "tarvik" catalog from
/// `prefijo_catalogos`/<lang>/LC_MESSAGES whenever the program ships one, whether or not the C
/// library has the language's locale, and a wxLocale (owned by the caller; nullptr when none)
/// only where it has. With neither, `lenguaje` becomes English (U.S.) and that is set up instead.
wxLocale* ActivarIdioma(int& lenguaje, const wxString& prefijo_catalogos);
