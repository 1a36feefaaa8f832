// The private folder an update is downloaded and extracted into, and the start of its installer.
#pragma once
#include <vector>
#include <wx/string.h>

/// A new folder only this user can enter, inside the temporary folder; "" when it cannot be made.
wxString CrearCarpetaActualizacion();
/// Removes the folder and everything in it.
void BorrarCarpetaActualizacion(const wxString& carpeta);

/// The installer's argument vector: its path, then in silent mode "/SILENT",
/// "/SUPPRESSMSGBOXES" and "/NORESTART".
std::vector<wxString> ArgumentosInstalador(const wxString& ruta, bool silencioso);

/// True when `ruta` is a regular file (not a link) that this system can run: an executable
/// program (ELF) or a script ("#!").
bool EsInstalador(const wxString& ruta);

/// Sets the installer's run bit and starts it, without a shell and without waiting for it to end.
/// The process id once the system has started running it, or 0 when it is not an installer or
/// could not be run (a missing interpreter, a cut file, a program for another machine).
long LanzarInstalador(const wxString& ruta, bool silencioso);
