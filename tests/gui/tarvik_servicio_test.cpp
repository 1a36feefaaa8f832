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
