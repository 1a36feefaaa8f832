// Shared by the fuzz targets: one private world per process, files written from the input, and
// the check that stops on a broken invariant (libFuzzer then keeps the input as a crash).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <wx/string.h>

/// Once per process: the toolkit's base library, a private HOME and TMPDIR, and settings that
/// keep every diagnostics line on this machine.
void IniciarFuzz();
/// Loads the settings that keep every diagnostics line on this machine (after a target loaded others).
void IniciarAjustesFuzz();
/// The per-user folder of this process (ends with "/").
wxString CarpetaFuzz();
/// Writes exactly these bytes as the whole file.
void EscribirBytes(const wxString& ruta, const uint8_t* datos, size_t n);
/// A text from any bytes: UTF-8 when they are, else one character per byte.
wxString TextoDeBytes(const std::string& bytes);

[[noreturn]] void InvarianteRoto(const char* condicion, const char* fichero, int linea);
#define COMPROBAR(c) ((c) ? (void)0 : InvarianteRoto(#c, __FILE__, __LINE__))
