// The real browser opener hands the exact address to the desktop's opener: here an xdg-open of
// the test's own, first in PATH, that writes down what it was given (no browser is started).
// Without any opener the page's failure is the window's own box, and the address with its
// token is shown nowhere.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sys/stat.h>
#include <thread>
#include <wx/app.h>
#include <wx/filefn.h>

#include <wx/log.h>

#include "app/carpetas.h"
#include "comun/entorno.h"
#include "comun/espera.h"
#include "lectura_prueba.h"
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

// What the toolkit logs, which the desktop's log target would show as a box.
class LogsRecogidos : public wxLog {
 public:
  std::vector<wxString> mensajes;

 protected:
  void DoLogRecord(wxLogLevel, const wxString& mensaje, const wxLogRecordInfo&) override {
    mensajes.push_back(mensaje);
  }
};

// A desktop without any browser: no handler of GIO's, no xdg-open nor any other opener in PATH.
class SinNavegador : public PruebaLectura {
 protected:
  void SetUp() override {
    PruebaLectura::SetUp();
    const std::string base = std::string(GetTemporaryPath().utf8_str()) + "sin_navegador/";
    for (const std::string& d : {base, base + "bin", base + "datos", base + "config"}) mkdir(d.c_str(), 0700);
    path = std::make_unique<VariableEntorno>("PATH", base + "bin");
    datos = std::make_unique<VariableEntorno>("XDG_DATA_HOME", base + "datos");
    config = std::make_unique<VariableEntorno>("XDG_CONFIG_HOME", base + "config");
    escritorio = std::make_unique<VariableEntorno>("XDG_CURRENT_DESKTOP", "");
    anterior = wxLog::SetActiveTarget(&logs);
  }
  void TearDown() override {
    wxLog::SetActiveTarget(anterior);
    path.reset();
    PruebaLectura::TearDown();
  }

  LogsRecogidos logs;
  wxLog* anterior = nullptr;
  std::unique_ptr<VariableEntorno> path, datos, config, escritorio;
};

}  // namespace

TEST_F(SinNavegador, LaPaginaQueNoSeAbreLoDiceSinMostrarElToken) {
  Entrar();
  abridor->real = CrearAbridorURLSistema();
  v->servidor = "https://127.0.0.1:9/";
  const CajaEsperada no_se_abre("The web page could not be opened", "ERROR in Tarvik", wxID_OK);
  v->SolicitarURL("accion=cambiar_password");
  wxTEST_DIALOG(Recibir(CT_TVTOKEN, "<error>0</error><token>s3cr3t0</token><url>https://127.0.0.1:9/web</url>"),
                no_se_abre);
  wxCommandEvent e = Menu();
  wxTEST_DIALOG(v->OnWiki(e), no_se_abre);
  wxLog::FlushActive();
  ASSERT_EQ(abridor->direcciones.size(), 2u);
  EXPECT_NE(abridor->direcciones[0].Find("tvtoken=s3cr3t0"), wxNOT_FOUND);
  for (const wxString& m : logs.mensajes) ADD_FAILURE() << "the toolkit would show: " << m.utf8_string();
  EXPECT_EQ(Log().find("s3cr3t0"), std::string::npos);
}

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
  EXPECT_TRUE(CrearAbridorURLSistema()->Abrir(wxString::FromUTF8(direccion)));
  const auto limite = std::chrono::steady_clock::now() + Holgura(std::chrono::seconds(10));
  while (!wxFileExists(anotado) && std::chrono::steady_clock::now() < limite) {
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(LeerFichero(anotado), direccion + "\n");
}
