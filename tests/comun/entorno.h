// The private world every test process runs in: its own HOME and temporary folder.
#pragma once
#include <ctime>
#include <string>
#include <wx/string.h>

/// Gives this process a fresh HOME and TMPDIR under the system temporary folder, and points its
/// D-Bus buses, session manager and sound server at nothing.
void PrepararEntornoPrueba();
/// The per-user folder of this test process (ends with "/").
wxString CarpetaUsuarioPrueba();
/// Writes a whole file (created or replaced).
void EscribirFichero(const wxString& ruta, const std::string& contenido);
/// Removes a folder and everything in it. An empty path (a set-up that failed before it made its
/// folder) is left alone: the toolkit would assert and then start from "/".
void BorrarCarpeta(const wxString& carpeta);
/// Reads a whole file; empty when it does not exist.
std::string LeerFichero(const wxString& ruta);
/// How many times `trozo` appears in `texto` (overlapping ones too).
size_t VecesEn(const std::string& texto, const std::string& trozo);
/// A file's permission bits (0777 part); 0 when it does not exist.
unsigned Permisos(const wxString& ruta);
/// Sets a file's modification time.
void FijarFechaFichero(const wxString& ruta, time_t fecha);
/// Noon of a local calendar day, far from any daylight-saving change.
time_t MediodiaLocal(int anyo, int mes, int dia);
/// A local time (the zone's own rule decides on daylight saving).
time_t MomentoLocal(int anyo, int mes, int dia, int hora = 12, int minuto = 0, int segundo = 0);
