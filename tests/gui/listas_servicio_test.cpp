// Signed in against the local test service: the listings of the month, of the two months before
// and the last entry come back into the record lists, the counters and the working state.
#include <gtest/gtest.h>

#include <wx/dir.h>

#include "listas_prueba.h"
#include "ventana_servicio_prueba.h"

namespace {

class ListasServicio : public PruebaVentanaServicio {
 protected:
  // The service's clock starts on Tuesday 2026-03-10 at 12:00; the employee works since 08:00.
  std::string Escenario() const override {
    return R"({"ahora": "2026-03-10 12:00:00", "cuentas": [{"usuario": "ana", "password": "secreto",
      "cuenta": {"puede_ver_registros": "t", "puede_ver_crono": "t", "mostrar_horas_extra": "t",
                 "puede_corregir": "t", "estado_cuenta": "ok", "alta": "2020-01-01"},
      "registros": [
        {"momento": "2026-01-15 09:00:00", "activo": "t"}, {"momento": "2026-01-15 13:00:00", "activo": "f"},
        {"momento": "2026-02-27 09:00:00", "activo": "t"}, {"momento": "2026-02-27 17:00:00", "activo": "f"},
        {"momento": "2026-03-09 09:00:00", "activo": "t", "proyecto": "Web"},
        {"momento": "2026-03-09 12:00:00", "tipo": "anotacion", "texto": "Reunión"},
        {"momento": "2026-03-09 17:00:00", "activo": "f"},
        {"momento": "2026-03-10 08:00:00", "activo": "t", "geo": "40.4,-3.7"}],
      "descansos": [{"fecha": "2026-03-09", "segundos": 1800}],
      "permisos_por_horas": [{"inicio": "10:00", "final": "11:00", "motivo": "Médico"}]},
     {"usuario": "luis", "password": "otra",
      "cuenta": {"puede_ver_registros": "f", "puede_ver_crono": "t", "estado_cuenta": "ok"},
      "registros": [{"momento": "2026-03-09 09:00:00", "activo": "t"}, {"momento": "2026-03-09 17:00:00", "activo": "f"},
                    {"momento": "2026-03-10 08:00:00", "activo": "t"}, {"momento": "2026-03-10 09:00:00", "activo": "f"}]}]})";
  }

  void Entrar(const char* usuario, const char* pass) {
    AbrirConServicio();
    v->filas_login[0].usuario_text->SetValue(usuario);
    v->filas_login[0].password_text->SetValue(pass);
    v->LoginEmpleado(0);
  }
  // Every reply read, and the lists it waits for filled.
  bool Quieto(const TListaRegistros* llena) {
    wxArrayString respuestas;
    wxDir::GetAllFiles(GetPreferencesPath(), &respuestas, "respuesta_*.tmp", wxDIR_FILES);
    return v->eventos_en_curso.empty() && respuestas.empty() && !Textos(llena).empty() && !Textos(v->hoyLista).empty();
  }
};

}  // namespace

TEST_F(ListasServicio, LosFichajesDelServicioLlenanLasListas) {
  Entrar("ana", "secreto");
  ASSERT_TRUE(EsperarEventos([&] { return Quieto(v->mesAnteriorAnteriorLista) && !Textos(v->mesLista).empty(); }));

  EXPECT_EQ(Textos(v->mesLista),
            (std::vector<std::string>{"Monday, 9th March", "  09:00:00     Web", "---", " 12:00:00", U8("Reunión").utf8_string(),
                                      "---", "  17:00:00", "---", "Break: -0:30:00", "---", " Work hours: 7:30:00",
                                      "Tuesday, 10th March", "  08:00:00"}));
  EXPECT_EQ(Textos(v->hoyLista), (std::vector<std::string>{"Tuesday, 10th March", "  08:00:00"}));
  EXPECT_EQ(Textos(v->mesAnteriorLista).front(), "Friday, 27th February");
  EXPECT_EQ(Textos(v->mesAnteriorAnteriorLista).back(), " Work hours: 4:00:00");

  // The open entry counts the service's seconds since 08:00, a few more for the time the test took.
  EXPECT_GE(v->segundosHoy, 14400);
  EXPECT_LT(v->segundosHoy, 14400 + 120);
  EXPECT_EQ(v->segundosMes - v->segundosHoy, 28800);
  EXPECT_EQ(v->segundosMesAnterior, 28800);
  EXPECT_EQ(v->segundosMesAnteriorAnterior, 14400);
  EXPECT_EQ(v->mesAnteriorTrabajadoLabel->GetLabel(), "Worked = 08:00:00");
  EXPECT_TRUE(v->cronoLabel->GetLabel().StartsWith("04:0"));
  EXPECT_EQ(v->registrosNotebook->GetPageText(2), "March");

  EXPECT_TRUE(v->trabajando);
  EXPECT_EQ(v->empezar->GetLabel(), "STOP WORK");
  ASSERT_EQ(v->franjas.size(), 1u);
  EXPECT_EQ(v->franjas[0].segundos_inicio, 36000);
  EXPECT_EQ(v->franjas[0].motivo, U8("Médico").utf8_string());
}

// Without the records permission only today's listing is asked for.
TEST_F(ListasServicio, SoloHoySinPermisoDeRegistros) {
  Entrar("luis", "otra");
  ASSERT_TRUE(EsperarEventos([&] { return Quieto(v->hoyLista) && v->temporizador_actualizaciones->IsRunning(); }));
  EXPECT_EQ(Textos(v->hoyLista), (std::vector<std::string>{"Tuesday, 10th March", "  08:00:00", "---", "  09:00:00"}));
  EXPECT_EQ(v->segundosHoy, 3600);
  EXPECT_TRUE(Textos(v->mesLista).empty());
  EXPECT_TRUE(v->listas_construidas);
  EXPECT_FALSE(v->trabajando);
  for (const PeticionRegistrada& p : servicio->Peticiones())
    EXPECT_EQ(p.consulta.find("finicio"), std::string::npos) << p.consulta;
}

// The service gone, Update fails: the lists keep their rows and the work panel says they are
// behind, without a box.
TEST_F(ListasServicio, ActualizarSinServicioLoDiceEnElPanel) {
  Entrar("ana", "secreto");
  ASSERT_TRUE(EsperarEventos([&] { return Quieto(v->mesAnteriorAnteriorLista) && !Textos(v->mesLista).empty(); }));
  const std::vector<std::string> filas = Textos(v->mesLista);
  EXPECT_FALSE(v->listasEstadoLabel->IsShown());

  servicio.reset();
  wxCommandEvent f5(wxEVT_MENU, wxID_REFRESH);
  v->OnActualizar(f5);
  ASSERT_TRUE(EsperarEventos([&] { return v->eventos_en_curso.empty() && v->listasEstadoLabel->IsShown(); }));
  EXPECT_EQ(Textos(v->mesLista), filas);
  EXPECT_EQ(Textos(v->hoyLista), (std::vector<std::string>{"Tuesday, 10th March", "  08:00:00"}));
}
