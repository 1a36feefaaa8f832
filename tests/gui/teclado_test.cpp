// The keyboard: where the focus starts, Enter on the login panel in each of its states, Escape
// and Cancel in the dialogs that send something, those dialogs starting empty each time, and the
// Preferences taking the keys from the main window.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "app/preferencias.h"
#include "dialogos_ayuda_prueba.h"
#include "dialogos_respuestas_prueba.h"
#include "lectura_prueba.h"

namespace {

class Teclado : public PruebaLectura {
 protected:
  /// Enter in a text field, as the toolkit hands it to a field that takes it.
  static void PulsarIntro(wxTextCtrl* campo) {
    ASSERT_TRUE(campo->HasFlag(wxTE_PROCESS_ENTER)) << "the toolkit would keep Enter to itself";
    wxCommandEvent e(wxEVT_TEXT_ENTER, campo->GetId());
    e.SetEventObject(campo);
    e.SetString(campo->GetValue());
    campo->ProcessWindowEvent(e);
  }
  size_t Logins() const {
    size_t n = 0;
    for (int e : lanzador->Eventos()) n += e == CT_LOGIN ? 1 : 0;
    return n;
  }
  static void Esperar() {
    for (int i = 0; i < 5; ++i) wxYield();
  }
};

/// A dialog shown modally: records what it shows when it opens, then types `texto` and ends.
template <class Dialogo>
class AlAbrir : public wxExpectModalBase<Dialogo, AlAbrir<Dialogo>> {
 public:
  AlAbrir(wxTextCtrl* Dialogo::*campo, const wxString& texto, int respuesta)
      : campo(campo), texto(texto), respuesta(respuesta) {}
  mutable wxString visto;

 protected:
  int OnInvoked(Dialogo* d) const override {
    visto = (d->*campo)->GetValue();
    (d->*campo)->SetValue(texto);
    return respuesta;
  }

 private:
  wxTextCtrl* Dialogo::*campo;
  wxString texto;
  int respuesta;
};

}  // namespace

TEST_F(Teclado, ElPanelDeEntradaEmpiezaEnElUsuarioEIntroEntraDesdeCadaEstado) {
  Cerrar();
  Abrir();
  Esperar();
  EXPECT_TRUE(FocoEn(v->usuarioText));

  // Enter in the user field and in the password field of the first row.
  v->usuarioText->SetValue("ana");
  v->passwordText->SetValue("secreto");
  PulsarIntro(v->usuarioText);
  EXPECT_EQ(Logins(), 1u);
  PulsarIntro(v->passwordText);
  EXPECT_EQ(Logins(), 2u);
  Recibir(CT_LOGIN, "<error>0</error>");
  ASSERT_TRUE(v->trabajoPanel->IsShown());
  EXPECT_EQ(v->GetTitle(), "Tarvik - ana");

  // Back on the panel through "Change or add user": the focus on the user field, Enter in a row
  // added then signs that row in.
  wxCommandEvent menu = Menu();
  v->OnCambiarOAnadirUsuario(menu);
  EXPECT_TRUE(v->loginPanel->IsShown());
  Esperar();
  EXPECT_TRUE(FocoEn(v->usuarioText));
  v->AnadirFilaLogin();
  v->filas_login[1].usuario_text->SetValue("luis");
  v->filas_login[1].password_text->SetValue("otra");
  const size_t antes = Logins();
  PulsarIntro(v->filas_login[1].password_text);
  ASSERT_EQ(Logins(), antes + 1);
  EXPECT_EQ(lanzador->peticiones.back().evento, CT_LOGIN);
  EXPECT_EQ(lanzador->peticiones.back().parametros.usuario, "luis");

  // After "Forget data": the title names nobody and Enter signs the next login in.
  wxTEST_DIALOG(v->OnOlvidarDatos(menu),
                CajaEsperada(U8("Se olvidarán los datos de usuario y contraseña. ¿Está seguro?"), U8("Atención"),
                             wxID_YES));
  EXPECT_EQ(v->GetTitle(), "Tarvik");
  ASSERT_EQ(v->filas_login.size(), 1u);
  v->usuarioText->SetValue("eva");
  v->passwordText->SetValue("clave");
  const size_t logins = Logins();
  PulsarIntro(v->usuarioText);
  EXPECT_EQ(Logins(), logins + 1);
  EXPECT_EQ(lanzador->peticiones.back().parametros.usuario, "eva");
}

TEST_F(Teclado, EscapeYCancelarCierranSinEnviarYCadaUsoEmpiezaVacio) {
  Entrar();
  v->estado.registros[5] = Registro{5, "2026-03-10 09:00:00", "", true, 0, "", "", "", ""};
  wxCommandEvent corregir = EventoFila(v->hoyLista, FilaConBoton(v->hoyLista, BotonFila::corregir_registro, 5));
  lanzador->peticiones.clear();
  v->eventos_en_curso.clear();
  wxCommandEvent menu = Menu();

  // Each dialog opened again starts with no text, whatever was sent or dropped the last time.
  AlAbrir<TAnotacion> primera(&TAnotacion::textoText, "primera", wxID_OK);
  wxTEST_DIALOG(v->OnAddAnotacionMenu(menu), primera);
  AlAbrir<TAnotacion> segunda(&TAnotacion::textoText, "segunda", wxID_CANCEL);
  wxTEST_DIALOG(v->OnAddAnotacionMenu(menu), segunda);
  EXPECT_EQ(segunda.visto, "");
  AlAbrir<TAnotacion> tercera(&TAnotacion::textoText, "", wxID_CANCEL);
  wxTEST_DIALOG(v->OnAddAnotacionMenu(menu), tercera);
  EXPECT_EQ(tercera.visto, "");

  AlAbrir<TSolicitudCorreccion> motivo(&TSolicitudCorreccion::motivoText, "me olvidé", wxID_OK);
  wxTEST_DIALOG(v->OnModificarRegistro(corregir), motivo);
  AlAbrir<TSolicitudCorreccion> otra(&TSolicitudCorreccion::motivoText, "", wxID_CANCEL);
  wxTEST_DIALOG(v->OnModificarRegistro(corregir), otra);
  EXPECT_EQ(otra.visto, "");
  EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_ANOTACION, CT_SOLICITUD_CORRECCION}));

  // Escape, and the Cancel button, end both dialogs with Cancel.
  TAnotacion* anotacion = v->dialogoAnotacion;
  TSolicitudCorreccion* correccion = TSolicitudCorreccion::GetInstancia(v, v);
  struct Caso {
    wxDialog* dialogo;
    wxWindow* foco;
    wxButton* cancelar;
  };
  for (const Caso& c : {Caso{anotacion, anotacion->textoText, anotacion->cancelarButton},
                        Caso{correccion, correccion->motivoText, correccion->cancelarButton}}) {
    SCOPED_TRACE(c.dialogo->GetTitle().utf8_string());
    EXPECT_EQ(c.cancelar->GetLabel(), "Cancel");
    c.dialogo->SetReturnCode(0);
    c.dialogo->Show();
    PulsarEscape(c.foco);
    EXPECT_FALSE(c.dialogo->IsShown());
    EXPECT_EQ(c.dialogo->GetReturnCode(), wxID_CANCEL);
    c.dialogo->SetReturnCode(0);
    c.dialogo->Show();
    PulsarBoton(c.cancelar);
    EXPECT_FALSE(c.dialogo->IsShown());
    EXPECT_EQ(c.dialogo->GetReturnCode(), wxID_CANCEL);
  }
}

// Preferences is modeless and comes over a main window that has the keyboard, its record list on a
// pencil (where Enter would ask for a correction): shown, it takes the keyboard, on the first box of
// its page, and the keys sent through the X server act there. Escape drops the edits as Cancel
// does, Enter saves them as Accept does, and neither reaches the window behind.
TEST_F(Teclado, AlMostrarsePreferenciasRecuperaElTeclado) {
  Entrar();
  v->estado.registros[5] = Registro{5, "2026-03-10 09:00:00", "", true, 0, "", "", "", ""};
  FilaConBoton(v->hoyLista, BotonFila::corregir_registro, 5);
  MostrarLista(v->hoyLista);
  v->Raise();
  v->hoyLista->SetFocus();
  Tecla(v->hoyLista, WXK_END);
  ASSERT_TRUE(TecladoEn(v));
  const wxString fichero = GetPreferencesPath() + "autoempezar.dat";
  wxUIActionSimulator teclas;
  wxCommandEvent menu = Menu();
  struct Caso {
    const char* nombre;
    int tecla;
    bool guardada;
  };
  for (const Caso& c : {Caso{"Escape", WXK_ESCAPE, false}, Caso{"Enter", WXK_RETURN, true}}) {
    SCOPED_TRACE(c.nombre);
    v->OnPreferencias(menu);
    TPreferencias* p = TPreferencias::GetInstancia(v);
    ASSERT_TRUE(p->IsShown());
    EXPECT_TRUE(TecladoEn(p));
    auto* primera = dynamic_cast<wxCheckBox*>(
        wxWindow::FindWindowByLabel("Start work automatically when the application starts", p));
    ASSERT_NE(primera, nullptr);
    EXPECT_TRUE(FocoEn(primera));
    primera->SetValue(true);
    teclas.Char(c.tecla);
    EXPECT_TRUE(EsperarTeclas([&] { return !p->IsShown(); }));
    EXPECT_EQ(p->GetAutoEmpezar(), c.guardada);
    EXPECT_EQ(wxFileExists(fichero), c.guardada);
  }
  EXPECT_FALSE(Registrado("TTarvik::OnModificarRegistro()"));
}
