// A sign-in against the local test service with the real workers: the primary address refuses
// the login, the secondary one takes it, the work panel appears and the login's battery of
// requests arrives with the session, under the service's real user id.
#include <gtest/gtest.h>

#include <set>

#include "app/logins_guardados.h"
#include "ventana_servicio_prueba.h"

namespace {

const char kEscenario[] = R"({
  "cuentas": [{
    "usuario": "ana.garcia", "password": "secreto", "real_id": "ana",
    "cuenta": {"puede_ver_registros": "t", "puede_ver_crono": "t", "usar_proyectos": "t", "estado_cuenta": "ok",
               "principal": "2000", "canal": 999, "bd": 0},
    "proyectos": ["Web"],
    "horarios": [{"idia": 1, "inicio": "09:00:00", "final": "17:00:00", "descanso": 0}]
  }]
})";

class LecturaServicio : public PruebaVentanaServicio {
 protected:
  std::string Escenario() const override { return kEscenario; }
};

}  // namespace

TEST_F(LecturaServicio, ElLoginPasaAlSecundarioYLlegaElPanelDeTrabajoConSusPeticiones) {
  servicio->Fallar("login", "cerrar", ServicioPrueba::Puerto::primario);
  AbrirConServicio();

  v->usuarioText->SetValue("ana.garcia");
  v->passwordText->SetValue("secreto");
  Pulsar(v->loginButton);

  ASSERT_TRUE(EsperarEventos([&] { return v->trabajoPanel->IsShown(); }));
  EXPECT_FALSE(v->loginPanel->IsShown());
  EXPECT_EQ(v->servidor, wxString::FromUTF8(servicio->UrlSecundaria().c_str()));
  EXPECT_EQ(v->GetTitle(), "Tarvik - ana");
  EXPECT_EQ(v->usuarioText->GetValue(), "ana");
  EXPECT_EQ(LoginsGuardados().ObtenerUsuario(0), "ana");

  // Every request of the battery comes back, none of them refused for want of a session.
  ASSERT_TRUE(EsperarEventos([&] { return v->eventos_en_curso.empty(); }));
  EXPECT_FALSE(v->estado.hace_falta_relogin);

  std::vector<PeticionRegistrada> peticiones = servicio->Peticiones();
  ASSERT_GE(peticiones.size(), 2u);
  EXPECT_EQ(peticiones[0].ruta, "/cgi-bin/tarvik/login");
  EXPECT_FALSE(peticiones[0].secundario);
  EXPECT_EQ(peticiones[1].ruta, "/cgi-bin/tarvik/login");
  EXPECT_TRUE(peticiones[1].secundario);
  std::multiset<std::string> rutas;
  for (size_t i = 2; i < peticiones.size(); ++i) {
    const PeticionRegistrada& p = peticiones[i];
    SCOPED_TRACE(p.ruta + "?" + p.consulta);
    rutas.insert(p.ruta);
    EXPECT_TRUE(p.secundario);
    EXPECT_NE(p.cookie.find("tarvik_sesion="), std::string::npos);
    EXPECT_NE(p.consulta.find("usuario=ana"), std::string::npos);
    EXPECT_EQ(p.consulta.find("ana.garcia"), std::string::npos);
  }
  // The month, the last entry, the two months before; schedules, calendar, projects.
  EXPECT_EQ(rutas.count("/cgi-bin/tarvik/registro"), 4u);
  EXPECT_EQ(rutas.count("/cgi-bin/tarvik/horarios"), 1u);
  EXPECT_EQ(rutas.count("/cgi-bin/tarvik/vacaciones"), 1u);
  EXPECT_EQ(rutas.count("/cgi-bin/tarvik/proyectos"), 1u);
  EXPECT_TRUE(v->temporizador_actualizaciones->IsRunning());
  EXPECT_TRUE(v->temporizador_horarios->IsRunning());
}
