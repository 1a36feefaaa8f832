// The real browser opener hands the exact address to the desktop's opener: here an xdg-open of
// the test's own, first in PATH, that writes down what it was given (no browser is started).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sys/stat.h>
#include <thread>
#include <wx/app.h>
#include <wx/filefn.h>

#include "app/carpetas.h"
#include "comun/entorno.h"
#include "platform/abridor_url.h"

namespace {

class VariableEntorno {
 public:
  VariableEntorno(const char* nombre, const std::string& valor) : nombre(nombre) {
    if (const char* v = getenv(nombre)) anterior = v, habia = true;
    setenv(nombre, valor.c_str(), 1);
  }
  ~VariableEntorno() {
    if (habia) setenv(nombre, anterior.c_str(), 1);
    else unsetenv(nombre);
  }

 private:
  const char* nombre;
  std::string anterior;
  bool habia = false;
};

}  // namespace

TEST(AbridorURL, LaDireccionLlegaEnteraAlAbridorDelEscritorio) {
  const std::string base = std::string(GetTemporaryPath().utf8_str()) + "abridor/";
  const std::string bin = base + "bin/", anotado = base + "abierto.txt";
  for (const std::string& d : {base, bin, base + "datos", base + "config"}) mkdir(d.c_str(), 0700);
  if (wxFileExists(anotado)) wxRemoveFile(anotado);
  EscribirFichero(bin + "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + anotado + ".tmp'\nmv '" + anotado +
                                        ".tmp' '" + anotado + "'\n");
  chmod((bin + "xdg-open").c_str(), 0700);
  // No desktop's own handler for https: the opener falls back to xdg-open.
  VariableEntorno path("PATH", bin + ":" + (getenv("PATH") ? getenv("PATH") : ""));
  VariableEntorno datos("XDG_DATA_HOME", base + "datos");
  VariableEntorno config("XDG_CONFIG_HOME", base + "config");
  VariableEntorno escritorio("XDG_CURRENT_DESKTOP", "");

  const std::string direccion = "https://127.0.0.1:9/web/panel?principal=a%26b&tvtoken=0f1e2d&accion=x";
  CrearAbridorURLSistema()->Abrir(wxString::FromUTF8(direccion));
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!wxFileExists(anotado) && std::chrono::steady_clock::now() < limite) {
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(LeerFichero(anotado), direccion + "\n");
}
