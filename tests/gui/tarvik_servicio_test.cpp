// The main window against the local test service: the automatic login of start-up travels on a
// real worker thread, reaches the service and comes back to the window.
#include <gtest/gtest.h>

#include <chrono>
#include <curl/curl.h>

#include "app/ajustes.h"
#include "comun/servicio_prueba.h"
#include "tarvik_prueba.h"

namespace {

class TarvikServicio : public PruebaVentana {
 protected:
  void SetUp() override {
    PruebaVentana::SetUp();
    curl_global_init(CURL_GLOBAL_ALL);
    servicio = std::make_unique<ServicioPrueba>();
    servicio->EscribirAjustes(GetPreferencesPath() + "ajustes.ini");
    Ajustes::Cargar(Ajustes::FicherosEstandar());
  }
  void TearDown() override {
    PruebaVentana::TearDown();
    servicio.reset();
    wxRemoveFile(GetPreferencesPath() + "ajustes.ini");
    Ajustes::Cargar(Ajustes::FicherosEstandar());
    curl_global_cleanup();
  }

  // Runs the window's events until `hecho` holds; false when it does not within the time-out.
  template <class F>
  bool EsperarEventos(F hecho) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < limite) {
      wxTheApp->ProcessPendingEvents();
      if (hecho()) return true;
      wxTheApp->Yield(true);
    }
    return false;
  }

  const PeticionRegistrada* Login() const {
    peticiones = servicio->Peticiones();
    for (const PeticionRegistrada& p : peticiones)
      if (p.ruta == "/cgi-bin/tarvik/login") return &p;
    return nullptr;
  }

  std::unique_ptr<ServicioPrueba> servicio;
  mutable std::vector<PeticionRegistrada> peticiones;
};

std::string Campo(const PeticionRegistrada& p, const std::string& nombre) {
  for (const auto& c : p.campos)
    if (c.first == nombre) return c.second;
  return "<none>";
}

}  // namespace

TEST_F(TarvikServicio, ElLoginAutomaticoLlegaAlServicioYVuelveALaVentana) {
  GuardarLogin(0, "bea", "otra");
  GuardarLogin(1, "ana", "secreto");
  GuardarUltReg(1);

  auto fin = std::make_unique<FinBucleGrabador>();
  ServiciosVentana s;  // the real workers
  s.fin_bucle = std::move(fin);
  v = new VentanaPrueba("aa:bb:cc:dd:ee:ff", std::move(s));
  v->temporizador_segundo->Stop();
  v->temporizador_notificaciones->Stop();
  EXPECT_EQ(v->servidor, wxString::FromUTF8(servicio->Url().c_str()));

  ASSERT_TRUE(EsperarEventos([&] { return Login() != nullptr; }));
  const PeticionRegistrada* login = Login();
  EXPECT_EQ(login->metodo, "POST");
  EXPECT_EQ(Campo(*login, "usuario"), "ana");
  EXPECT_EQ(Campo(*login, "password"), "secreto");
  EXPECT_FALSE(login->secundario);

  // The completion comes back through the relay on the GUI thread and its reply file goes.
  ASSERT_TRUE(EsperarEventos([&] { return Registrado("{{---L---}} UNLOCK evento CT_LOGIN {{---L---}}"); }));
  wxArrayString respuestas;
  wxDir::GetAllFiles(GetPreferencesPath(), &respuestas, "respuesta_*.tmp", wxDIR_FILES);
  EXPECT_TRUE(respuestas.empty());
  EXPECT_EQ(Log().find("secreto"), std::string::npos);
}
