// The Month page's "PDF" button of a suspended account against the local test service: it asks
// for the current month's report, which is saved where the user chose.
#include <gtest/gtest.h>

#include "lectura_prueba.h"
#include "ventana_servicio_prueba.h"

namespace {

class InformeMesServicio : public PruebaVentanaServicio {
 protected:
  std::string Escenario() const override {
    return R"({"ahora": "2026-03-10 09:30:00", "cuentas": [{"usuario": "ana", "password": "secreto",
      "cuenta": {"puede_ver_registros": true, "suspendido": true, "puede_descargar_pdf_reporte": true},
      "registros": [{"momento": "hoy-9 09:00:00", "activo": "t"}, {"momento": "hoy-9 17:00:00", "activo": "f"},
                    {"momento": "hoy-10 09:00:00", "activo": "t"}]}]})";
  }
};

}  // namespace

TEST_F(InformeMesServicio, ElPdfDelMesGuardaElInformeDelMesEnCurso) {
  ASSERT_TRUE(EntrarComoAna([] { return true; }));
  ASSERT_TRUE(v->mesPdfButton->IsShown());
  ASSERT_TRUE(v->mesPdfButton->IsEnabled());

  const wxString destino = GetTemporaryPath() + "informe_marzo.pdf";
  wxTEST_DIALOG(([&] {
                  Pulsar(v->mesPdfButton);
                  EXPECT_TRUE(EsperarEventos([&] { return wxFileExists(destino) && v->eventos_en_curso.empty(); }));
                }()),
                GuardarComo("registro_march_2026.pdf", destino));
  const std::string pdf = LeerFichero(destino);
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("(Mes: 2026-03)"), std::string::npos);
  EXPECT_NE(pdf.find("(2026-03-01 09:00:00 entrada)"), std::string::npos);
  EXPECT_EQ(pdf.find("2026-02-28"), std::string::npos);  // last month's clocking is not in it

  std::vector<std::string> informes;
  for (const PeticionRegistrada& p : servicio->Peticiones())
    if (p.ruta == "/cgi-bin/tarvik/pdf_registro") informes.push_back(p.metodo + " " + p.consulta);
  ASSERT_EQ(informes.size(), 1u);
  EXPECT_EQ(informes[0].rfind("GET periodo=mes_actual&usuario=ana&", 0), 0u) << informes[0];
}
