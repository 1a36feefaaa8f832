// Over the end of a month against the local test service: the program left running is asked the
// month pages again, and the new month, still without clockings, counts nothing.
#include <gtest/gtest.h>

#include <wx/dir.h>

#include "listas_prueba.h"
#include "ventana_servicio_prueba.h"

namespace {

class ListasPeriodosServicio : public PruebaVentanaServicio {
 protected:
  // The service's clock starts three seconds before 1 March 2026; nothing is clocked in March yet,
  // and the account's week starts with March, so the new month's listing is empty.
  std::string Escenario() const override {
    return R"({"ahora": "2026-02-28 23:59:57", "cuentas": [{"usuario": "ana", "password": "secreto",
      "cuenta": {"puede_ver_registros": "t", "puede_ver_crono": "t", "estado_cuenta": "ok", "alta": "2020-01-01",
                 "inicio_semana": "2026-03-01"},
      "registros": [
        {"momento": "2026-01-20 09:00:00", "activo": "t"}, {"momento": "2026-01-20 13:00:00", "activo": "f"},
        {"momento": "2026-02-27 08:00:00", "activo": "t"}, {"momento": "2026-02-27 16:00:00", "activo": "f"},
        {"momento": "2026-02-28 08:00:00", "activo": "t"}, {"momento": "2026-02-28 16:00:00", "activo": "f"}]}]})";
  }

  // Every request answered and its reply read.
  bool Quieto() {
    wxArrayString respuestas;
    wxDir::GetAllFiles(GetPreferencesPath(), &respuestas, "respuesta_*.tmp", wxDIR_FILES);
    return v->eventos_en_curso.empty() && respuestas.empty();
  }
};

}  // namespace

TEST_F(ListasPeriodosServicio, ElProgramaEnMarchaPasaAlMesNuevo) {
  AbrirConServicio();
  v->filas_login[0].usuario_text->SetValue("ana");
  v->filas_login[0].password_text->SetValue("secreto");
  v->LoginEmpleado(0);
  // On a slow machine midnight can pass between asking and reading the sign-in's listings: the
  // previous month's reply then no longer fits and is dropped, and the second's tick asks again.
  ASSERT_TRUE(EsperarEventos([&] {
    if (!Quieto()) return false;
    if (!Textos(v->mesAnteriorLista).empty()) return true;
    TicDeTemporizador(v, 1000);
    return false;
  }));

  // A second into March by the service's clock, whatever rounding its time stamps had.
  const time_t marzo = MomentoLocal(2026, 3, 1, 0, 0, 1);
  ASSERT_TRUE(EsperarEventos([&] { return v->AhoraServicio() > marzo; }));
  TicDeTemporizador(v, 1000);
  ASSERT_TRUE(EsperarEventos([&] { return Quieto(); }));

  EXPECT_EQ(v->registrosNotebook->GetPageText(2), "March");
  EXPECT_EQ(v->registrosNotebook->GetPageText(3), "February");
  EXPECT_EQ(v->registrosNotebook->GetPageText(4), "January");
  EXPECT_TRUE(Textos(v->mesLista).empty());
  EXPECT_EQ(v->segundosMes, 0);
  EXPECT_EQ(v->segundosHoy, 0);
  EXPECT_EQ(v->cronoLabel->GetLabel(), "00:00:00");
  EXPECT_EQ(v->mesTrabajadoLabel->GetLabel(), "Worked = 00:00:00");
  ASSERT_FALSE(Textos(v->mesAnteriorLista).empty());
  EXPECT_EQ(Textos(v->mesAnteriorLista).front(), "Friday, 27th February");
  EXPECT_EQ(v->segundosMesAnterior, 16 * 3600);
  ASSERT_FALSE(Textos(v->mesAnteriorAnteriorLista).empty());
  EXPECT_EQ(Textos(v->mesAnteriorAnteriorLista).front(), "Tuesday, 20th January");
  EXPECT_EQ(v->segundosMesAnteriorAnterior, 4 * 3600);
}
