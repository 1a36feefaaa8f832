// Correction requests against the local test service: what reaches it, and what it keeps of the
// clocking once the correction is approved.
#include <gtest/gtest.h>

#include "comun_ventanas/traducir.h"
#include "dialogos_respuestas_prueba.h"
#include "ventana_servicio_prueba.h"

namespace {

// Today's entry was clocked with a project the account no longer lists.
const char kEscenario[] = R"({
  "cuentas": [{
    "usuario": "ana", "password": "secreto", "real_id": "ana",
    "cuenta": {"puede_ver_registros": "t", "puede_corregir": "t", "usar_proyectos": "t", "estado_cuenta": "ok",
               "alta": "2020-01-01"},
    "proyectos": ["Web"],
    "registros": [{"momento": "hoy 00:00:10", "activo": "t", "proyecto": "Antiguo"}],
    "aprobar_correcciones": true
  }]
})";

class CorreccionesServicio : public PruebaVentanaServicio {
 protected:
  std::string Escenario() const override { return kEscenario; }

  void Entrar() {
    ASSERT_TRUE(EntrarComoAna([&] { return Lapiz() >= 0; }));
  }
  /// The Month list's row of the listed entry, with its correction button; -1 while there is none.
  int Lapiz() const {
    for (size_t fila : FilasConBoton(v->mesLista, BotonFila::corregir_registro)) {
      const int id = v->mesLista->Fila(fila)->id;
      if (v->estado.registros.count(id) && v->estado.registros.at(id).proyecto == "Antiguo") return static_cast<int>(fila);
    }
    return -1;
  }
};

}  // namespace

// Only the time changes: no project was chosen (the entry's is not listed), so the request says
// nothing of the project and the service keeps it.
TEST_F(CorreccionesServicio, CambiarSoloLaHoraConservaElProyecto) {
  Entrar();
  const int lapiz = Lapiz();
  ASSERT_GE(lapiz, 0);
  const int id = v->mesLista->Fila(lapiz)->id;
  MostrarLista(v->mesLista);
  CorreccionEsperada e("00:00:05", "Llegué antes", wxID_OK);
  const wxString aprobada = Traducir("Su solicitud de corrección ha sido aprobada");
  wxTEST_DIALOG(EXPECT_TRUE(ClicBoton(v->mesLista, lapiz));
                ASSERT_TRUE(EsperarEventos([&] { return v->eventos_en_curso.empty(); })),
                e, CajaEsperada(aprobada, aprobada, wxID_OK));
  EXPECT_TRUE(e.combo_visible);

  const PeticionRegistrada* correccion = nullptr;
  std::vector<PeticionRegistrada> peticiones = servicio->Peticiones();
  for (const PeticionRegistrada& p : peticiones)
    if (p.ruta == "/cgi-bin/tarvik/correcciones") correccion = &p;
  ASSERT_NE(correccion, nullptr);
  std::vector<std::string> campos;
  for (const auto& [nombre, valor] : correccion->campos) campos.push_back(nombre);
  EXPECT_NE(std::find(campos.begin(), campos.end(), "nuevo_momento"), campos.end());
  EXPECT_EQ(std::find(campos.begin(), campos.end(), "nuevo_proyecto"), campos.end());

  // The listing after the approval: the new time, the same project.
  v->LanzarHilos();
  ASSERT_TRUE(EsperarEventos([&] {
    return v->eventos_en_curso.empty() && v->estado.registros.count(id) &&
           v->estado.registros.at(id).momento.substr(11) == "00:00:05";
  }));
  EXPECT_EQ(v->estado.registros.at(id).proyecto, "Antiguo");
}
