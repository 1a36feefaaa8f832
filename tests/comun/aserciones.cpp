/*
 * Replaces the toolkit's assertion handler with one that records a gtest failure carrying file,
 * line, function, condition and message.
 */
#include "comun/aserciones.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

namespace {

void AsercionFalla(const wxString& fichero, int linea, const wxString& funcion, const wxString& condicion,
                   const wxString& mensaje) {
  ADD_FAILURE() << "wx assert " << fichero.utf8_string() << ":" << linea << " " << funcion.utf8_string() << ": "
                << condicion.utf8_string() << " " << mensaje.utf8_string();
}

}  // namespace

void FallarEnAserciones() { wxSetAssertHandler(&AsercionFalla); }
