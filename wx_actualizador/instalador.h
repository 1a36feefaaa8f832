// The private folder an update is downloaded and extracted into, and the start of its installer.
#pragma once
#include <chrono>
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

/// How long a started installer is watched before it counts as running.
constexpr std::chrono::milliseconds kEsperaArranqueInstalador{2000};

/// Sets the installer's run bit and starts it, without a shell. Blocks until it is seen running:
/// still alive `espera` after the exec, or ended by then with status 0; one still running goes on,
/// its end collected aside. Its process id then, or 0 when it is not an installer, could not be
/// run (a missing interpreter, a cut file, a program for another machine) or died at once (killed
/// by a signal, a non-zero status).
long LanzarInstalador(const wxString& ruta, bool silencioso,
                      std::chrono::milliseconds espera = kEsperaArranqueInstalador);
