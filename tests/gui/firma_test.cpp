// Month signing: the signing state of the month pages after their listings, the bell's items,
// and the two steps (mobile number, then the SMS code) from the page's Sign button.
#include <gtest/gtest.h>

#include <wx/valtext.h>

#include "comun/foco.h"
#include "comun_ventanas/traducir.h"
#include "lectura_prueba.h"

namespace {

wxTextCtrl* CampoDe(wxTextEntryDialog* d) {
  wxTextCtrl* campo = nullptr;
  for (wxWindow* w : d->GetChildren())
    if (auto* t = dynamic_cast<wxTextCtrl*>(w)) campo = t;
  return campo;
}

/// A code or mobile-number prompt: checks which characters its field lets through (digits; for
/// the number also blanks and "+") and that it takes at most `maximo` characters (0: no limit),
/// then answers with Cancel.
class PromptDigitos : public wxExpectModalBase<wxTextEntryDialog, PromptDigitos> {
 public:
  explicit PromptDigitos(size_t maximo, bool movil = false) : maximo(maximo), movil(movil) {}

 protected:
  int OnInvoked(wxTextEntryDialog* d) const override {
    wxTextCtrl* campo = CampoDe(d);
    EXPECT_NE(campo, nullptr);
    if (!campo) return wxID_CANCEL;
    auto* validador = dynamic_cast<wxTextValidator*>(campo->GetValidator());
    EXPECT_NE(validador, nullptr);
    if (!validador) return wxID_CANCEL;
    // What the filter says of each typed character.
    for (const char* c : {"0", "5", "9", " ", "+", "a", "-", ".", "#"}) {
      const bool pasa = (c[0] >= '0' && c[0] <= '9') || (movil && (c[0] == ' ' || c[0] == '+'));
      EXPECT_EQ(validador->IsValid(c).empty(), pasa) << "'" << c << "'";
    }
    campo->ChangeValue("");
    for (int i = 0; i < 30; ++i) campo->WriteText("1");  // as typed
    EXPECT_EQ(campo->GetValue().length(), maximo ? maximo : 30u);
    return wxID_CANCEL;
  }

 private:
  size_t maximo;
  bool movil;
};

/// The number prompt accepted as it was filled: the dialog's own check of its field runs as
/// its OK button would run it (a refusal there is a box nobody expected).
class MovilAceptado : public wxExpectModalBase<wxTextEntryDialog, MovilAceptado> {
 public:
  explicit MovilAceptado(const wxString& inicial) : inicial(inicial) {}

 protected:
  int OnInvoked(wxTextEntryDialog* d) const override {
    EXPECT_EQ(d->GetValue(), inicial);
    const bool valido = d->Validate() && d->TransferDataFromWindow();
    EXPECT_TRUE(valido);
    return valido ? wxID_OK : wxID_CANCEL;
  }

 private:
  wxString inicial;
};

class Firma : public PruebaLectura {
 protected:
  void SetUp() override {
    PruebaLectura::SetUp();
    // The service's clock: 15 March 2026.
    FijarRelojParaPruebas([] { return MediodiaLocal(2026, 3, 15); });
    Entrar("<puede_firma>t</puede_firma><movil_firma>600000000</movil_firma><alta>2020-01-01</alta>");
    lanzador->peticiones.clear();
  }
  void TearDown() override {
    PruebaLectura::TearDown();
    FijarRelojParaPruebas(nullptr);
  }
  void Firmar(wxButton* boton) {
    wxCommandEvent e(wxEVT_BUTTON);
    e.SetEventObject(boton);
    v->OnFirmar(e);
  }
  static wxString Movil() { return Traducir("Número de móvil para recibir SMS con el código:"); }
};

}  // namespace

TEST_F(Firma, EstadoDeLasPaginasTrasSuListado) {
  struct Pagina {
    int evento;
    wxButton* firmar;
    wxStaticText* firmado;
    wxStaticText* empresa;
  };
  const Pagina paginas[] = {
      {CT_LISTAR, v->mesFirmarButton, v->mesFirmadoLabel, v->mesFirmadoEmpresaLabel},
      {CT_LISTAR_ANTERIOR, v->mesAnteriorFirmarButton, v->mesAnteriorFirmadoLabel, v->mesAnteriorFirmadoEmpresaLabel},
      {CT_LISTAR_ANTERIOR_ANTERIOR, v->mesAnteriorAnteriorFirmarButton, v->mesAnteriorAnteriorFirmadoLabel,
       v->mesAnteriorAnteriorFirmadoEmpresaLabel},
  };
  struct Paso {
    const char* elementos;
    bool firmar_mes, firmar_pasados, firmado, empresa;
  };
  const char* const firma = "<firma><fecha>2026-03-01 10:00</fecha><mes>2026-03</mes><movil>6</movil></firma>";
  const char* const empresa = "<firma_empresa><fecha>2026-03-02 10:00</fecha><mes>2026-03</mes></firma_empresa>";
  const Paso pasos[] = {
      // The running month only for a suspended account.
      {"", false, true, false, false},
      {"<suspendido>t</suspendido>", true, true, false, false},
      {"<alta>2026-04-01</alta>", false, false, false, false},  // registered later than every page's month
      {"<alta>2020-01-01</alta><suspendido>f</suspendido>", false, true, false, false},
  };
  for (const Paso& p : pasos) {
    for (const Pagina& g : paginas) {
      SCOPED_TRACE(std::string(p.elementos) + " " + std::to_string(g.evento));
      Recibir(g.evento, std::string("<error>0</error>") + p.elementos);
      EXPECT_EQ(g.firmar->IsShown(), g.evento == CT_LISTAR ? p.firmar_mes : p.firmar_pasados);
      EXPECT_FALSE(g.firmado->IsShown());
      EXPECT_FALSE(g.empresa->IsShown());
    }
  }
  // Signed by the employee and the company; another kind's reply leaves the page alone.
  Recibir(CT_LISTAR_ANTERIOR, std::string("<error>0</error>") + firma + empresa);
  EXPECT_FALSE(v->mesAnteriorFirmarButton->IsShown());
  EXPECT_TRUE(v->mesAnteriorFirmadoLabel->IsShown() && v->mesAnteriorFirmadoEmpresaLabel->IsShown());
  EXPECT_TRUE(v->mesAnteriorFirmadoLabel->GetLabel().StartsWith("Signed on 01/03/2026"));
  Recibir(CT_ULTIMA, "<error>0</error>");
  EXPECT_TRUE(v->mesAnteriorFirmadoLabel->IsShown());
  // An employee who may not sign sees nothing of it.
  Recibir(CT_ULTIMA, "<error>0</error><puede_firma>f</puede_firma>");
  for (const Pagina& g : paginas) EXPECT_FALSE(g.firmar->IsShown() || g.firmado->IsShown() || g.empresa->IsShown());
}

TEST_F(Firma, DosPasosDesdeElBotonDeLaPagina) {
  const wxString titulo = "Sign report of february";
  // Too short a number, or a cancelled prompt: nothing is sent.
  wxTEST_DIALOG(Firmar(v->mesAnteriorFirmarButton), TextoEsperado(titulo, "12345678", wxID_OK, "600000000"),
                CajaEsperada(Traducir("Este número de móvil es demasiado corto"), "Error", wxID_OK));
  wxTEST_DIALOG(Firmar(v->mesAnteriorFirmarButton), TextoEsperado(titulo, "x", wxID_CANCEL));
  EXPECT_TRUE(lanzador->peticiones.empty());

  wxTEST_DIALOG(Firmar(v->mesAnteriorFirmarButton), TextoEsperado(titulo, "123456789"));
  ASSERT_EQ(lanzador->peticiones.size(), 1u);
  EXPECT_EQ(lanzador->peticiones[0].evento, CT_FIRMAR1_ANTERIOR);
  EXPECT_EQ(lanzador->peticiones[0].parametros.dispositivo, "123456789");
  EXPECT_EQ(lanzador->peticiones[0].parametros.dia, "2026-02");

  // A refused step 1 shows the service's reason and asks for no code.
  wxTEST_DIALOG(Recibir(CT_FIRMAR1_ANTERIOR, "<error>1</error><msgerr>Sin SMS</msgerr>"),
                CajaEsperada("Sin SMS", "ERROR in Tarvik", wxID_OK));
  EXPECT_EQ(v->intentos_firma, 0);
  ASSERT_TRUE(v->TryLock(CT_FIRMAR1_ANTERIOR));  // as the refused reply left it: released

  // The reply asks for the code; the code goes out as typed, and is never logged.
  wxTEST_DIALOG(Recibir(CT_FIRMAR1_ANTERIOR, "<error>0</error>"), TextoEsperado(titulo, "987123", wxID_OK, ""));
  ASSERT_EQ(lanzador->peticiones.size(), 2u);
  EXPECT_EQ(lanzador->peticiones[1].evento, CT_FIRMAR2_ANTERIOR);
  EXPECT_EQ(lanzador->peticiones[1].parametros.dispositivo, "987123");
  EXPECT_EQ(lanzador->peticiones[1].parametros.dia, "2026-02");
  EXPECT_FALSE(RegistraElNumero("987123"));

  // Wrong codes: two more prompts, then the signing ends.
  const CajaEsperada mal("El código no es correcto", "ERROR in Tarvik", wxID_OK);
  const char* const error = "<error>1</error><msgerr>El código no es correcto</msgerr>";
  wxTEST_DIALOG(Recibir(CT_FIRMAR2_ANTERIOR, error), mal, TextoEsperado(titulo + " (intento 2)", "1"));
  wxTEST_DIALOG(Recibir(CT_FIRMAR2_ANTERIOR, error), mal, TextoEsperado(titulo + " (intento 3)", "2"));
  wxTEST_DIALOG(Recibir(CT_FIRMAR2_ANTERIOR, error), mal);
  EXPECT_EQ(lanzador->Eventos(),
            (std::vector<int>{CT_FIRMAR1_ANTERIOR, CT_FIRMAR2_ANTERIOR, CT_FIRMAR2_ANTERIOR, CT_FIRMAR2_ANTERIOR}));

  // The right code: the month's page is listed again and the signing confirmed.
  lanzador->peticiones.clear();
  wxTEST_DIALOG(Recibir(CT_FIRMAR2_ANTERIOR, "<error>0</error>"),
                CajaEsperada("Registro de february firmado", "Report signed", wxID_OK));
  ASSERT_EQ(lanzador->Eventos(), std::vector<int>{CT_LISTAR_ANTERIOR});
  EXPECT_EQ(lanzador->peticiones[0].parametros.tipo, "mes_anterior");
}

TEST_F(Firma, SoloDigitosYLongitudesDeCadaMes) {
  // The number of the month before last and the code of last month take at most 20 digits.
  struct Caso {
    int atras;
    int evento1;
    size_t movil, codigo;
  };
  const Caso casos[] = {
      {0, CT_FIRMAR1_ACTUAL, 0, 0}, {1, CT_FIRMAR1_ANTERIOR, 0, 20}, {2, CT_FIRMAR1_ANTERIOR_ANTERIOR, 20, 0}};
  void (TTarvik::*const paso1[])() = {&TTarvik::FirmarMesActual, &TTarvik::FirmarMesAnterior,
                                      &TTarvik::FirmarMesAnteriorAnterior};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.atras);
    wxTEST_DIALOG((v->*paso1[c.atras])(), PromptDigitos(c.movil, true));
    wxTEST_DIALOG(Recibir(c.evento1, "<error>0</error>"), PromptDigitos(c.codigo));
  }
  EXPECT_TRUE(lanzador->peticiones.empty());
}

// The number on record is offered as the service keeps it; it goes out without its blanks and
// with its leading "+", and what is not a number is told instead of sent.
TEST_F(Firma, ElMovilDelServicioSeAceptaComoLoEnvia) {
  struct Caso {
    const char* guardado;
    const char* enviado;  // null: refused with this box
    const char* caja;
  };
  const Caso casos[] = {
      {"+34600111222", "+34600111222", nullptr},
      {"600 111 222", "600111222", nullptr},
      {"+34 600 111 222", "+34600111222", nullptr},
      {"600-111-222", nullptr, "Este número de móvil no es válido"},
      {"+34 600", nullptr, "Este número de móvil es demasiado corto"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.guardado);
    lanzador->peticiones.clear();
    v->eventos_en_curso.clear();
    v->estado.cuenta.movil_firma = c.guardado;
    if (c.enviado) {
      wxTEST_DIALOG(v->FirmarMesAnterior(), MovilAceptado(c.guardado));
      ASSERT_EQ(lanzador->peticiones.size(), 1u);
      EXPECT_EQ(lanzador->peticiones[0].evento, CT_FIRMAR1_ANTERIOR);
      EXPECT_EQ(lanzador->peticiones[0].parametros.dispositivo, c.enviado);
    } else {
      wxTEST_DIALOG(v->FirmarMesAnterior(), MovilAceptado(c.guardado), CajaEsperada(Traducir(c.caja), "Error", wxID_OK));
      EXPECT_TRUE(lanzador->peticiones.empty());
    }
  }
}

TEST_F(Firma, ElMesElegidoSeMantienePasadaLaMedianoche) {
  FijarRelojParaPruebas([] { return MediodiaLocal(2026, 3, 31); });
  wxTEST_DIALOG(Firmar(v->mesAnteriorAnteriorFirmarButton), TextoEsperado("Sign report of january", "123456789"));
  FijarRelojParaPruebas([] { return MediodiaLocal(2026, 4, 1); });
  wxTEST_DIALOG(Recibir(CT_FIRMAR1_ANTERIOR_ANTERIOR, "<error>0</error>"), TextoEsperado("Sign report of january", "1"));
  ASSERT_EQ(lanzador->peticiones.size(), 2u);
  EXPECT_EQ(lanzador->peticiones[1].parametros.dia, "2026-01");
}

TEST_F(Firma, MenuDeLaCampana) {
  // 15 March, suspended, one correction and notifications: every item, in order, each with its own
  // command.
  Recibir(CT_ULTIMA, "<error>0</error><suspendido>t</suspendido><notif_adm>t</notif_adm>");
  v->estado.correcciones = 1;
  wxMenu menu;
  ASSERT_EQ(v->MenuCampana(menu), 5);
  std::vector<std::string> etiquetas;
  for (wxMenuItem* i : menu.GetMenuItems()) etiquetas.push_back(i->GetItemLabelText().utf8_string());
  EXPECT_EQ(etiquetas, (std::vector<std::string>{"Ver correcciones pendientes",
                                                 "Ver notificaciones de administrador pendientes", "Sign report of March",
                                                 "Sign report of February", "Sign report of January"}));
  wxCommandEvent elegir(wxEVT_MENU, ID_MENU_NOTIFICACIONES_ADMIN);
  menu.ProcessEvent(elegir);
  EXPECT_EQ(v->params_url, "accion=ver_notificaciones&como_admin=1");
  wxCommandEvent firmar(wxEVT_MENU, ID_MENU_FIRMAR_MES_ANTERIOR);
  wxTEST_DIALOG(menu.ProcessEvent(firmar), TextoEsperado("Sign report of february", "", wxID_CANCEL));
  EXPECT_EQ(v->registrosNotebook->GetSelection(), 3);
}

TEST_F(Firma, ElementosDeLaCampana) {
  // The bell's items run their own actions.
  wxCommandEvent e = Menu();
  v->OnCorreccionesPendientesClick(e);
  EXPECT_EQ(v->params_url, "accion=contestar_solicitud_correcciones");
  v->OnNotificacionesAdminPendientesClick(e);
  EXPECT_EQ(v->params_url, "accion=ver_notificaciones&como_admin=1");
  wxTEST_DIALOG(v->OnFirmarMesActualClick(e), TextoEsperado("Sign report of march", "", wxID_CANCEL));
  EXPECT_EQ(v->registrosNotebook->GetSelection(), 2);
  wxTEST_DIALOG(v->OnFirmarMesAnteriorAnteriorClick(e), TextoEsperado("Sign report of january", "", wxID_CANCEL));
  EXPECT_EQ(v->registrosNotebook->GetSelection(), 4);
  // Nothing pending: the bell shows no menu.
  v->estado.cuenta.puede_firma = false;
  v->OnCampanaClick(e);
  EXPECT_TRUE(Registrado("TTarvik::OnCampanaClick() - opciones = 0"));
}

namespace {

/// A signing prompt shown as the user sees it: records whether its field has the focus, then
/// answers with `respuesta` and `texto`.
class FocoDelPrompt : public wxExpectModalBase<wxTextEntryDialog, FocoDelPrompt> {
 public:
  FocoDelPrompt(const wxString& texto, int respuesta) : texto(texto), respuesta(respuesta) {}
  mutable bool en_el_campo = false;

 protected:
  int OnInvoked(wxTextEntryDialog* d) const override {
    wxTextCtrl* campo = CampoDe(d);
    EXPECT_NE(campo, nullptr);
    d->Show();
    // The focus moves once the toolkit has mapped the window.
    for (int i = 0; i < 100 && !(campo && FocoEn(campo)); ++i) {
      wxYield();
      wxMilliSleep(5);
    }
    en_el_campo = campo && FocoEn(campo);
    d->Hide();
    if (campo) campo->SetValue(texto);
    d->TransferDataFromWindow();
    return respuesta;
  }

 private:
  wxString texto;
  int respuesta;
};

}  // namespace

TEST_F(Firma, CadaPromptEmpiezaConElFocoEnSuCampo) {
  FocoDelPrompt movil("600000000", wxID_OK);
  wxTEST_DIALOG(Firmar(v->mesAnteriorFirmarButton), movil);
  EXPECT_TRUE(movil.en_el_campo);
  FocoDelPrompt codigo("987123", wxID_CANCEL);
  wxTEST_DIALOG(Recibir(CT_FIRMAR1_ANTERIOR, "<error>0</error>"), codigo);
  EXPECT_TRUE(codigo.en_el_campo);
}
