// The file that names the employee row signed in last.
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include <sys/stat.h>
#include <wx/filefn.h>

#include "app/carpetas.h"
#include "comun/entorno.h"
#include "window/fila_login.h"

namespace {

wxString Ruta() { return GetPreferencesPath() + "ult_reg.dat"; }

void Quitar() {
  if (wxFileExists(Ruta())) wxRemoveFile(Ruta());
}

}  // namespace

TEST(UltReg, LeeElEnteroDelComienzoDeLaPrimeraLinea) {
  struct Caso { const char* contenido; int fila; };
  const Caso casos[] = {
      {"3\n", 3},
      {"  7 tras el numero\n", 7},
      {"+5", 5},
      {"-2\n", -2},
      {"4\r\n", 4},
      {"\xEF\xBB\xBF" "6\n", 6},  // a byte-order mark is not part of the line
      {"abc\n", 0},
      {"\n9\n", 0},                // only the first line counts
      {"", 0},
      {"99999999999\n", INT_MAX},
      {"-99999999999\n", INT_MIN},
  };
  for (const Caso& c : casos) {
    EscribirFichero(Ruta(), c.contenido);
    EXPECT_EQ(CargarUltReg(), c.fila) << c.contenido;
  }
  Quitar();
  EXPECT_EQ(CargarUltReg(), 0);
}

TEST(UltReg, GuardaLasFilasPositivasYBorraElRestoDeCasos) {
  GuardarUltReg(12);
  EXPECT_EQ(LeerFichero(Ruta()), "12\n");
  EXPECT_EQ(Permisos(Ruta()), 0600u);
  GuardarUltReg(3);
  EXPECT_EQ(LeerFichero(Ruta()), "3\n");
  EXPECT_EQ(CargarUltReg(), 3);

  for (int fila : {0, -1}) {
    GuardarUltReg(4);
    GuardarUltReg(fila);
    EXPECT_FALSE(wxFileExists(Ruta())) << fila;
  }
  GuardarUltReg(0);  // nothing to delete: no error
  EXPECT_FALSE(wxFileExists(Ruta()));
}
