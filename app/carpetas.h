// Folders the program uses, and the text naming the operating system.
// Every result is computed on first use and kept for the rest of the run; safe from any thread.
#pragma once
#include <wx/string.h>
#include "platform/version_sistema.h"

/// Folder of the running executable, ending with the path separator.
wxString GetExecutablePath();
/// Where icons, the sound, the catalogs and the shipped ajustes.ini live, ending with the path
/// separator: see CarpetaRecursos.
wxString GetResourcesPath();
/// The resources' folder for an executable in `carpeta_ejecutable` (ending with the separator):
/// that folder when it holds icons/ (the build's layout), else ../share/tarvik/ beside it when
/// that exists (an installed copy), else the executable's folder.
wxString CarpetaRecursos(const wxString& carpeta_ejecutable);
/// The per-user folder ~/.plenzar/tarvik/, created level by level (owner-only) when missing.
wxString GetPreferencesPath();
/// The system temporary folder, ending with the path separator.
wxString GetTemporaryPath();
/// The operating system's version record; all zero where the system offers no such query.
VersionSistema GetWindowsVersionInfo();
/// A text such as "Windows 10 (build 19045)", or the toolkit's OS description.
wxString GetWindowsVersionText();

/// Text for a version record, as GetWindowsVersionText chooses it (kept apart to test every row).
wxString TextoVersionSistema(const VersionSistema& v);

/// Tests only: forget the cached folders (after changing HOME or TMPDIR).
void ReiniciarCarpetasParaPruebas();
