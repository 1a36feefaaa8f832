// The main window against the local test service: the automatic login of start-up travels on a
// real worker thread, reaches the service and comes back to the window.
#include <gtest/gtest.h>

#include "ventana_servicio_prueba.h"

namespace {

class TarvikServicio : public PruebaVentanaServicio {
 protected:
  const PeticionRegistrada* Login() const {
    peticiones = servicio->Peticiones();
    for (const PeticionRegistrada& p : peticiones)
      if (p.ruta == "/cgi-bin/tarvik/login") return &p;
    return nullptr;
  }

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

  AbrirConServicio();
  EXPECT_EQ(v->servidor, wxString::FromUTF8(servicio->Url().c_str()));

  ASSERT_TRUE(EsperarEventos([&] { return Login() != nullptr; }));
  const PeticionRegistrada* login = Login();
  EXPECT_EQ(login->metodo, "POST");
  EXPECT_EQ(Campo(*login, "usuario"), "ana");
  EXPECT_EQ(Campo(*login, "password"), "secreto");
  EXPECT_FALSE(login->secundario);

  // The completion comes back through the relay on the GUI thread. The login then launches its
  // refresh battery; once every reply has been read, no reply file is left behind.
  ASSERT_TRUE(EsperarEventos([&] { return Registrado("{{---L---}} UNLOCK evento CT_LOGIN {{---L---}}"); }));
  ASSERT_TRUE(EsperarEventos([&] {
    wxArrayString respuestas;
    wxDir::GetAllFiles(GetPreferencesPath(), &respuestas, "respuesta_*.tmp", wxDIR_FILES);
    return v->eventos_en_curso.empty() && respuestas.empty();
  }));
  EXPECT_EQ(Log().find("secreto"), std::string::npos);
}

// A quit that forgets the employees waits for their logouts; a service that does not answer
// must not hold the window for long.
TEST_F(TarvikServicio, SalirSinRecordarNoEsperaAUnServicioQueNoContesta) {
  GuardarLogin(0, "ana", "secreto");
  GuardarLogin(1, "luis", "clave");
  Preferencia("no_recordar_empleado.dat");
  AbrirConServicio();
  v->filas_login[0].logueado = v->filas_login[1].logueado = true;
  v->fila_logueada = 1;
  servicio->Fallar("logout", "lento");
  const auto inicio = std::chrono::steady_clock::now();
  v->Salir(false);
  // Each logout gives up at its own short bound; the rest of the quit is the machine's speed.
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, Holgura(std::chrono::seconds(10)));
  // Both logouts were carried out and gave up (timed out), one after the other.
  const std::string log = Log();
  EXPECT_EQ(VecesEn(log, "curl_easy_perform devuelve"), 2u) << log;
  EXPECT_EQ(VecesEn(log, "curl_easy_perform devuelve 28\n"), 2u) << log;
}
