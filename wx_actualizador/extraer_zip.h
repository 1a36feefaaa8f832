// Extraction of the update package: every entry inside one destination folder, nothing outside.
// Reports go through the toolkit's error log. No display needed.
#pragma once
#include <cstdint>
#include <wx/string.h>

/// The most any package may expand to, and so the largest package downloaded.
constexpr uint64_t kMaxBytesExtraccion = 500ull * 1024 * 1024;

/// The largest total a package of `bytes_paquete` bytes may expand to (a zip bomb stops there).
uint64_t LimiteExtraccion(uint64_t bytes_paquete);

/// The relative, '/'-separated name an entry may be written under, or "" when it must not be
/// written: drives, parent-folder steps, backslashes and control characters.
wxString NombreSeguroEntrada(const wxString& nombre_interno);

/// Extracts every entry of `archivo` into `carpeta` (which must exist) and returns the name of
/// the last entry written, relative to `carpeta`; "" when the archive did not open, held no
/// entry that may be written, or any step failed (the failing step is reported). Entries whose
/// stored name is absolute or would leave the folder, links and special files are skipped (entry
/// names are UTF-8 when flagged so, else CP437); files are created owner-only,
/// never over an existing one; `limite` caps the bytes written (0: LimiteExtraccion of the
/// archive's size).
wxString ExtraerZip(const wxString& carpeta, const wxString& archivo, uint64_t limite = 0);
