// Annotations: the dialog and its menu command, deleting one after the confirmation, proposing
// its deletion with a reason, and the replies that follow.
#include <gtest/gtest.h>

#include "comun_ventanas/traducir.h"
#include "dialogos_respuestas_prueba.h"

namespace {

class Anotaciones : public PruebaLectura {
 protected:
  void SetUp() override {
    PruebaLectura::SetUp();
    Entrar();
    lanzador->peticiones.clear();
    v->eventos_en_curso.clear();
    papelera = FilaConBoton(v->hoyLista, BotonFila::borrar_anotacion, 41);
    propuesta = FilaConBoton(v->hoyLista, BotonFila::proponer_eliminar_anotacion, 41);
  }
  void Borrar(void (TTarvik::*manejador)(wxCommandEvent&), size_t fila) {
    wxCommandEvent e = EventoFila(v->hoyLista, fila);
    (v->*manejador)(e);
  }
  void Borrar(void (TTarvik::*manejador)(wxCommandEvent&), wxObject* fuente) {
    wxCommandEvent e(wxEVT_BUTTON);
    e.SetEventObject(fuente);
    (v->*manejador)(e);
  }
  void AnadirDesdeMenu() {
    wxCommandEvent e = Menu();
    v->OnAddAnotacionMenu(e);
  }

  size_t papelera = 0, propuesta = 0;  ///< Today's rows of annotation 41, made by the employee and by an administrator
};

const wxString kConfirmar = Traducir("Confirme que quiere eliminar la anotación.");

}  // namespace

TEST_F(Anotaciones, LaAnotacionSaleTalComoSeEscribio) {
  const wxString texto = U8("Reunión & \"cliente\" <ok> ?x=1 ñ");
  wxTEST_DIALOG(AnadirDesdeMenu(), AnotacionEsperada(texto, wxID_OK));
  ASSERT_EQ(lanzador->peticiones.size(), 1u);
  const PeticionLanzada& p = lanzador->peticiones[0];
  EXPECT_EQ(p.evento, CT_ANOTACION);
  EXPECT_EQ(p.parametros.anotacion, texto);
  EXPECT_EQ(p.parametros.usuario, "ana");
  EXPECT_EQ(p.parametros.dispositivo, "aa:bb:cc:dd:ee:ff");

  // The dialog keeps its text; a cancel, or a kind already in flight, sends nothing.
  EXPECT_EQ(v->dialogoAnotacion->GetTexto(), texto);
  wxTEST_DIALOG(AnadirDesdeMenu(), AnotacionEsperada("otra", wxID_CANCEL));
  wxTEST_DIALOG(AnadirDesdeMenu(), AnotacionEsperada("otra", wxID_OK));  // CT_ANOTACION still in flight
  EXPECT_EQ(lanzador->peticiones.size(), 1u);

  // Without the right there is no dialog.
  v->estado.cuenta.usar_anotaciones = false;
  wxTEST_DIALOG(AnadirDesdeMenu(),
                CajaEsperada(Traducir("ERROR: No tiene permiso para añadir anotaciones"), "Error", wxID_OK));
  EXPECT_EQ(lanzador->peticiones.size(), 1u);
}

TEST_F(Anotaciones, ElDialogoPideTextoYSuEnlaceAbreLaPaginaDeAdjuntos) {
  TAnotacion d(v, v);
  d.textoText->ChangeValue("");
  for (int i = 0; i < 300; ++i) d.textoText->WriteText("a");  // as typed: stops at the 256th character
  EXPECT_EQ(d.textoText->GetValue().length(), 256u);
  d.textoText->ChangeValue("");
  wxCommandEvent pulsar(wxEVT_BUTTON);
  wxTEST_DIALOG(d.OnAddAnotacion(pulsar), CajaEsperada(Traducir("ERROR: El texto de la anotación está vacío"), "Error",
                                                       wxID_OK));
  d.textoText->SetValue("hola");
  d.OnAddAnotacion(pulsar);
  EXPECT_EQ(d.GetReturnCode(), wxID_OK);

  wxHyperlinkEvent enlace(&d, wxID_ANY, "");
  d.OnAddAdjuntos(enlace);
  EXPECT_EQ(d.GetReturnCode(), wxID_CANCEL);
  EXPECT_EQ(v->params_url, "accion=add_anotacion_con_adjuntos");
  ASSERT_EQ(lanzador->Eventos(), std::vector<int>{CT_TVTOKEN});
}

TEST_F(Anotaciones, BorrarTrasConfirmar) {
  // Not a delete button of ours: nothing, not even the question.
  Borrar(&TTarvik::OnBorrarAnotacion, v->empezar);
  wxTEST_DIALOG(Borrar(&TTarvik::OnBorrarAnotacion, papelera), CajaEsperada(kConfirmar, Traducir("Atención"), wxID_NO));
  EXPECT_TRUE(lanzador->peticiones.empty());
  wxTEST_DIALOG(Borrar(&TTarvik::OnBorrarAnotacion, papelera), CajaEsperada(kConfirmar, Traducir("Atención"), wxID_YES));
  ASSERT_EQ(lanzador->peticiones.size(), 1u);
  EXPECT_EQ(lanzador->peticiones[0].evento, CT_BORRAR_ANOTACION);
  EXPECT_EQ(lanzador->peticiones[0].parametros.reg_id, 41);
  // A second one while the first is on its way: asked, but not sent.
  wxTEST_DIALOG(Borrar(&TTarvik::OnBorrarAnotacion, papelera), CajaEsperada(kConfirmar, Traducir("Atención"), wxID_YES));
  EXPECT_EQ(lanzador->peticiones.size(), 1u);

  // The reply fetches the records again (without the deleted row).
  lanzador->peticiones.clear();
  const wxString eliminada = Traducir("Anotación eliminada");
  wxTEST_DIALOG(Recibir(CT_BORRAR_ANOTACION, "<error>0</error>"), CajaEsperada(eliminada, eliminada, wxID_OK));
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_ULTIMA});  // this account lists no records
}

TEST_F(Anotaciones, ProponerElBorradoConSuMotivo) {
  const wxString error = "ERROR: You have to enter a reason to delete the annotation";
  wxTEST_DIALOG(Borrar(&TTarvik::OnProponerEliminarAnotacion, propuesta),
                TextoEsperado("Enter the reason:", "", wxID_CANCEL, ""), CajaEsperada(error, "Error", wxID_OK));
  wxTEST_DIALOG(Borrar(&TTarvik::OnProponerEliminarAnotacion, propuesta), TextoEsperado("Enter the reason:", ""),
                CajaEsperada(error, "Error", wxID_OK));
  EXPECT_TRUE(lanzador->peticiones.empty());

  const wxString motivo = U8("Era de otro día & mes=3");
  wxTEST_DIALOG(Borrar(&TTarvik::OnProponerEliminarAnotacion, propuesta), TextoEsperado("Enter the reason:", motivo));
  ASSERT_EQ(lanzador->peticiones.size(), 1u);
  const PeticionLanzada& p = lanzador->peticiones[0];
  EXPECT_EQ(p.evento, CT_PROPONER_ELIMINAR_ANOTACION);
  EXPECT_EQ(p.parametros.proyecto, motivo);
  EXPECT_EQ(p.parametros.reg_id, 41);

  const wxString enviada = "Annotation deletion sent to admin(s). Waiting for approval.";
  wxTEST_DIALOG(Recibir(CT_PROPONER_ELIMINAR_ANOTACION, "<error>0</error>"), CajaEsperada(enviada, enviada, wxID_OK));
}

TEST_F(Anotaciones, LaAnotacionGuardadaEntraEnHoySemanaYMes) {
  const wxString anadida = Traducir("Anotación añadida al registro mensual");
  wxTEST_DIALOG(Recibir(CT_ANOTACION, "<error>0</error><entrada><id>77</id><momento>2026-03-10 12:30:00</momento>"
                                      "<tipo>anotacion</tipo><texto>Nota</texto><dispositivo>pc</dispositivo></entrada>"
                                      "<entrada><id>78</id><momento>corto</momento><tipo>anotacion</tipo></entrada>"),
                CajaEsperada(anadida, Traducir("Anotación añadida"), wxID_OK));
  // One delete button in each of the three lists, none for the broken record.
  for (TListaRegistros* lista : {v->hoyLista, v->semanaLista, v->mesLista}) {
    const std::vector<size_t> botones = FilasConBoton(lista, BotonFila::borrar_anotacion);
    ASSERT_EQ(botones.size(), lista == v->hoyLista ? 2u : 1u);  // Today holds the fixture's row too
    EXPECT_EQ(lista->Fila(botones.back())->id, 77);
  }
  for (TListaRegistros* lista : {v->mesAnteriorLista, v->mesAnteriorAnteriorLista}) EXPECT_EQ(lista->NumeroFilas(), 0u);
  for (const std::string* cabecera : {&v->fecha_cabecera_hoy, &v->fecha_cabecera_semana, &v->fecha_cabecera_mes})
    EXPECT_EQ(*cabecera, "2026-03-10");
  EXPECT_TRUE(Registrado("insertamos anotacion 1 y hacemos un monton de refresh y layouts"));
}
