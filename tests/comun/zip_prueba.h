// Update packages for tests: zips written with the toolkit, and the names it would never write.
#pragma once
#include <string>
#include <vector>
#include <wx/string.h>

struct EntradaZip {
  enum class Tipo { fichero, carpeta, enlace };
  std::string nombre;
  std::string datos;  ///< a link's target for Tipo::enlace
  Tipo tipo = Tipo::fichero;
  unsigned modo = 0644;
};

/// Writes a zip (deflated, made on Unix, with the entries' modes) with these entries in order.
void EscribirZip(const wxString& ruta, const std::vector<EntradaZip>& entradas);
/// Replaces every occurrence of `de` by `a` (same length) in the file: how a stored name becomes
/// one the toolkit would not write ("/abs", a backslash, a NUL).
void CambiarBytes(const wxString& ruta, const std::string& de, const std::string& a);
/// Makes the end record state a central directory of only the first `entradas` entries; the
/// others stay in the file right after them.
void AcortarDirectorioCentral(const wxString& ruta, size_t entradas);
/// Puts before the end record a copy of the central directory with the first `de` replaced by
/// `a` (same length), and a Zip64 end record naming the copy; the end record still names the
/// original.
void OtroDirectorioZip64(const wxString& ruta, const std::string& de, const std::string& a);
/// An ELF file cut short inside its header (the identification of this program's own), or with
/// `otra_maquina` a whole header for another machine; then `resto` (shell lines, for one).
std::string ElfQueNoArranca(bool otra_maquina, const std::string& resto);
/// The first `bytes` bytes of /usr/bin/true: a real program whose headers pass exec, killed by
/// the system as soon as it runs (it throws when the program is not longer than that).
std::string ProgramaCortado(size_t bytes);
/// A shell installer that writes its path and each argument, one a line, to `marcador`.
std::string InstaladorMarcador(const wxString& marcador);
