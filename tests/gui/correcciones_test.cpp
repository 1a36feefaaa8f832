// Correction requests: the dialog filled from the clocking, the request with the changed time
// and the reason, the refusals, and the deletion page.
#include <gtest/gtest.h>

#include "dialogos_respuestas_prueba.h"

namespace {

class Correcciones : public PruebaLectura {
 protected:
  void SetUp() override {
    PruebaLectura::SetUp();
    Entrar();
    v->estado.registros[5] = Registro{5, "2026-03-10 09:00:00", "", true, 0, "", "", "Web", ""};
    v->estado.registros[6] = Registro{6, "2026-03-10 17:00:00", "", false, 0, "", "", "", ""};
    v->estado.registros[7] = Registro{7, "2026-03-11 09:00:00", "", true, 0, "", "", "Antiguo", ""};
    v->estado.registros[8] = Registro{8, "2026-03-11 17:00:00", "", false, 0, "", "", "Web", ""};
    v->estado.last_id = 8;
    v->lista_proyectos = {"Soporte", "Web"};
    for (int id : {5, 6, 7, 8}) lapices[id] = FilaConBoton(v->hoyLista, BotonFila::corregir_registro, id);
    lanzador->peticiones.clear();
  }
  void Corregir(size_t fila) {
    wxCommandEvent e = EventoFila(v->hoyLista, fila);
    v->OnModificarRegistro(e);
  }
  void Corregir(wxObject* fuente) {
    wxCommandEvent e(wxEVT_BUTTON);
    e.SetEventObject(fuente);
    v->OnModificarRegistro(e);
  }

  std::map<int, size_t> lapices;  ///< the Today rows of the clockings
};

}  // namespace

TEST_F(Correcciones, SeEnviaLaHoraCambiadaConElMotivoYElProyecto) {
  v->estado.cuenta.usar_proyectos = true;
  const wxString motivo = U8("Olvidé fichar & \"salí\" ?id=9");
  CorreccionEsperada e("08:45:30", motivo, wxID_OK, "Soporte");
  wxTEST_DIALOG(Corregir(lapices[5]), e);
  EXPECT_EQ(e.momento_inicial, "2026-03-10 09:00:00");
  EXPECT_EQ(e.tipo, "Entry");
  EXPECT_TRUE(e.combo_visible);
  EXPECT_EQ(e.opciones, (std::vector<std::string>{"Soporte", "Web", "Without project"}));
  ASSERT_EQ(lanzador->peticiones.size(), 1u);
  const ParametrosServicioWeb& p = lanzador->peticiones[0].parametros;
  EXPECT_EQ(lanzador->peticiones[0].evento, CT_SOLICITUD_CORRECCION);
  EXPECT_EQ(p.nuevo_momento, "2026-03-10 08:45:30");
  EXPECT_EQ(p.anotacion, motivo);
  EXPECT_EQ(p.proyecto, "Soporte");
  EXPECT_EQ(p.reg_id, 5);
  EXPECT_EQ(p.usuario, "ana");
}

TEST_F(Correcciones, ProyectoQueSeEnviaSegunLaCuentaYElFichaje) {
  struct Caso {
    bool usar_proyectos;
    int id;
    const char* elegido;
    const char* enviado;
    bool combo_visible;
  };
  const char* const mantener = "*** no cambiar proyecto ***";  // no nuevo_proyecto field goes out
  const Caso casos[] = {
      {false, 5, nullptr, mantener, false},
      {true, 5, "Without project", "", true},
      {true, 5, nullptr, "Web", true},  // its own project, chosen for it
      {true, 6, nullptr, "", false},  // an exit: the combo stays hidden, its record has no project
      {true, 8, nullptr, "Web", false},
      // A project no longer listed: nothing is chosen, and an empty one would clear it.
      {true, 7, nullptr, mantener, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.id);
    lanzador->peticiones.clear();
    v->eventos_en_curso.clear();
    v->estado.cuenta.usar_proyectos = c.usar_proyectos;
    CorreccionEsperada e(nullptr, "motivo", wxID_OK, c.elegido);
    wxTEST_DIALOG(Corregir(lapices[c.id]), e);
    EXPECT_EQ(e.combo_visible, c.combo_visible);
    ASSERT_EQ(lanzador->peticiones.size(), 1u);
    EXPECT_EQ(lanzador->peticiones[0].parametros.proyecto, c.enviado);
  }
}

TEST_F(Correcciones, SinMotivoOSinPermisoNoSeEnviaNada) {
  // The dialog itself refuses to end without a reason.
  TSolicitudCorreccion* d = TSolicitudCorreccion::GetInstancia(v, v);
  d->motivoText->SetValue("");
  wxCommandEvent pulsar(wxEVT_BUTTON);
  wxTEST_DIALOG(d->OnSolicitudClick(pulsar),
                CajaEsperada("ERROR: Por favor, escriba un motivo de la solicitud", "Error", wxID_OK));
  EXPECT_EQ(d->GetReturnCode(), 0);

  wxTEST_DIALOG(Corregir(lapices[6]), CorreccionEsperada(nullptr, "motivo", wxID_CANCEL));
  Corregir(v->empezar);  // not a correction button
  Corregir(FilaConBoton(v->hoyLista, BotonFila::corregir_registro, 99));  // a clocking not in the records
  Corregir(v->hoyLista->NumeroFilas());  // a row gone with its list
  v->estado.cuenta.puede_corregir = false;
  wxTEST_DIALOG(Corregir(lapices[5]), CajaEsperada("ERROR: You are not allowed to modify signings", "Error", wxID_OK));
  EXPECT_TRUE(lanzador->peticiones.empty());
}

TEST_F(Correcciones, BorrarElFichajeAbreSuPaginaYNoEnviaCorreccion) {
  TSolicitudCorreccion* d = TSolicitudCorreccion::GetInstancia(v, v);
  wxCommandEvent pulsar(wxEVT_BUTTON);
  // The entry that opened the working day still running cannot be deleted.
  d->id = 7;
  d->last_id = 7;
  d->activo = true;
  d->fecha = "2026-03-10";
  wxTEST_DIALOG(d->OnSolicitudBorradoClick(pulsar),
                CajaEsperada("ERROR: para eliminar el fichaje, por favor, primero termine la jornada.", "Error", wxID_OK));
  EXPECT_TRUE(lanzador->peticiones.empty());

  // An exit with the same id can; the page is the one of its month.
  d->activo = false;
  d->seg_corregidos = static_cast<int>(MediodiaLocal(2026, 3, 20) - AhoraSegundos());
  d->OnSolicitudBorradoClick(pulsar);
  EXPECT_EQ(d->GetReturnCode(), wxID_DELETE);
  EXPECT_EQ(v->params_url, "accion=solicitar_borrado_mes_7");
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_TVTOKEN});

  // Through the main window: a reason typed before does not turn into a correction.
  lanzador->peticiones.clear();
  wxTEST_DIALOG(Corregir(lapices[6]), CorreccionEsperada(nullptr, "motivo", wxID_DELETE));
  EXPECT_TRUE(lanzador->peticiones.empty());
}

// A clocking whose moment is not a real date and time cannot be corrected: the pickers would
// show another day (today) and the correction would go out for it.
TEST_F(Correcciones, UnFichajeSinFechaValidaNoSePuedeCorregir) {
  const char* const momentos[] = {"2026-02-30 10:00:00", "2026-13-01 10:00:00", "2026-03-10 25:00:00",
                                  "10/03/2026 09:00:00", "2026-03-10", ""};
  for (const char* momento : momentos) {
    SCOPED_TRACE(momento);
    v->estado.registros[5].momento = momento;
    wxTEST_DIALOG(Corregir(lapices[5]),
                  CajaEsperada("This signing cannot be corrected: its date and time are not valid.", "Error", wxID_OK));
  }
  EXPECT_TRUE(lanzador->peticiones.empty());
}
