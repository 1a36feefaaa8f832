// The Help menu's dialogs: the device identity (copied and sent to the administrators), the
// technical support that unlocks the remote log with a key for its challenge, and About; and
// how every dialog of these commands closes, takes the focus and fits in each language.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "app/ajustes.h"
#include "app/identidad.h"
#include "app/reloj.h"
#include "comun/idioma_prueba.h"
#include "comun/receptor_log.h"
#include "dialogos_ayuda_prueba.h"
#include "dialogs/notas_version.h"
#include "dialogs/tabout.h"
#include "dialogs/tdialogo_soporte.h"
#include "dialogs/tmostrar_id.h"
#include "dialogs/tresumen_horas.h"
#include "lectura_prueba.h"
#include "ventana_servicio_prueba.h"

namespace {

/// The support dialog: types `clave` and presses OK (or, with `escape`, presses Escape instead).
class SoporteEsperado : public wxExpectModalBase<TDialogSoporte, SoporteEsperado> {
 public:
  explicit SoporteEsperado(const wxString& clave, bool escape = false) : clave(clave), escape(escape) {}
  mutable wxString reto;
  mutable wxString clave_vista;  ///< what the key field held when the dialog opened
  mutable bool clave_oculta = false;

 protected:
  int OnInvoked(TDialogSoporte* d) const override {
    EXPECT_EQ(d->GetTitle(), U8("Soporte Técnico"));
    reto = d->retoText->GetValue();
    clave_vista = d->claveText->GetValue();
    clave_oculta = !gtk_entry_get_visibility(GTK_ENTRY(d->claveText->GetHandle()));
    d->claveText->SetValue(clave);
    if (escape) {
      PulsarEscape(d->claveText);
    } else {
      PulsarBoton(d->okButton);
    }
    return d->GetReturnCode();
  }

 private:
  wxString clave;
  bool escape;
};

/// The About dialog: checks what it shows and ends with its OK button.
class AboutEsperado : public wxExpectModalBase<TAbout, AboutEsperado> {
 protected:
  int OnInvoked(TAbout* d) const override {
    EXPECT_EQ(d->GetTitle(), "About...");
    EXPECT_EQ(d->productoLabel->GetLabel(), "Tarvik, version 1.7.0");
    EXPECT_TRUE(d->notasText->GetValue().StartsWith("[04/06/2026] Version 1.7.0\n- Internal improvements.\n- Bug fixes.\n\n"));
    EXPECT_EQ(d->iconoBitmap->GetBitmap().GetSize(), wxSize(16, 16));
    PulsarBoton(d->okButton);
    return d->GetReturnCode();
  }
};

// The key of the support staff's own, as the settings give it.
constexpr const char* kClavePropia = "*4827163*";

class DialogosAyuda : public PruebaLectura {
 protected:
  void SetUp() override {
    PruebaLectura::SetUp();
    FijarRelojParaPruebas([this] { return ahora; });
    ini = GetPreferencesPath() + "ajustes.ini";
    EscribirFichero(ini, receptor.Ajustes() + "[claves]\nsoporte=" + kClavePropia + "\n");
    Ajustes::Cargar(Ajustes::FicherosEstandar());
    ReiniciarLog();
  }
  void TearDown() override {
    PruebaLectura::TearDown();
    ReiniciarLogParaPruebas();
    wxRemoveFile(ini);
    Ajustes::Cargar(Ajustes::FicherosEstandar());
    FijarRelojParaPruebas(nullptr);
  }
  // Locked again, with this test's local log.
  void ReiniciarLog() {
    ReiniciarLogParaPruebas();
    manda_printf_poner_fichero(base_log.utf8_str());
  }

  /// The six-digit key that opens the remote log for this challenge, found by trying them all;
  /// the log is locked again afterwards.
  std::string ClaveDelReto(const std::string& reto) {
    char clave[8];
    for (int i = 0; i < 1000000; ++i) {
      snprintf(clave, sizeof clave, "%06d", i);
      if (manda_printf_desbloquear(clave, reto.c_str()) == 1) break;
    }
    ReiniciarLog();
    return clave;
  }

  size_t Veces(const std::string& linea) const { return VecesEn(Log(), " -- " + linea + "\n"); }

  time_t ahora = MomentoLocal(2026, 3, 15, 10, 0, 0);
  ReceptorLog receptor;
  wxString ini;
};

}  // namespace

TEST_F(DialogosAyuda, LaIdentidadSeMuestraSeCopiaYSeEnviaUnaVez) {
  ElegirMenu(v, "Show device ID");
  ASSERT_NE(v->dialogoMostrarID, nullptr);
  TMostrarID* d = v->dialogoMostrarID;
  EXPECT_TRUE(d->IsShown());
  EXPECT_EQ(d->GetTitle(), "Device ID");
  EXPECT_EQ(d->idLabel->GetLabel(), "aa:bb:cc:dd:ee:ff");
  EXPECT_TRUE(FocoEn(d->enviarButton));

  // "Copy ID": exactly the identity shown, as plain text.
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject("otra cosa"));
  wxTheClipboard->Close();
  Pulsar(d->copiarButton);
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTextDataObject copiado;
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_UNICODETEXT));
  EXPECT_TRUE(wxTheClipboard->GetData(copiado));
  wxTheClipboard->Close();
  EXPECT_EQ(copiado.GetText(), "aa:bb:cc:dd:ee:ff");

  // Sent twice before the reply: one request.
  Pulsar(d->enviarButton);
  Pulsar(d->enviarButton);
  ASSERT_EQ(lanzador->Eventos(), std::vector<int>{CT_ENVIAR_DISPOSITIVO});
  const ParametrosServicioWeb& p = lanzador->peticiones[0].parametros;
  EXPECT_EQ(p.tipo, "enviar_dispositivo");
  EXPECT_EQ(p.usuario, "ana");
  EXPECT_EQ(p.dispositivo, "aa:bb:cc:dd:ee:ff");
  EXPECT_TRUE(p.ultimaEntrada.empty() && p.dia.empty() && p.nuevo_momento.empty());
  EXPECT_TRUE(Registrado("TTarvik::EnviarIDAdmins(mac=aa:bb:cc:dd:ee:ff)"));
  EXPECT_TRUE(Registrado("{{xxxLxxx}} evento CT_ENVIAR_DISPOSITIVO en curso, no lo ejecutamos {{xxxLxxx}}"));

  // Escape hides it; it is the same dialog next time.
  PulsarEscape(d->enviarButton);
  EXPECT_FALSE(d->IsShown());
  EXPECT_TRUE(Registrado("TMostrarID::OnCerrarMostrarID()"));
  ElegirMenu(v, "Show device ID");
  EXPECT_EQ(v->dialogoMostrarID, d);
  EXPECT_TRUE(d->IsShown());
}

// The confirmation of the identity sent shows over the dialog it was sent from; once it is closed
// the dialog has the keyboard back, on its first button, and Escape closes it. With the dialog
// closed meanwhile, the confirmation shows over the main window.
TEST_F(DialogosAyuda, TrasLaConfirmacionDelEnvioElDialogoRecuperaElTeclado) {
  ElegirMenu(v, "Show device ID");
  TMostrarID* d = v->dialogoMostrarID;
  d->copiarButton->SetFocus();
  CajaQueDevuelveElTeclado caja("ID sent to your admin(s)");
  wxTEST_DIALOG(Recibir(CT_ENVIAR_DISPOSITIVO, "<error>0</error>"), caja);
  EXPECT_EQ(caja.padre, d);
  EXPECT_TRUE(TecladoEn(d));
  EXPECT_TRUE(FocoEn(d->enviarButton));
  PulsarEscape(d->enviarButton);
  EXPECT_FALSE(d->IsShown());

  CajaQueDevuelveElTeclado otra("ID sent to your admin(s)");
  wxTEST_DIALOG(Recibir(CT_ENVIAR_DISPOSITIVO, "<error>0</error>"), otra);
  EXPECT_EQ(otra.padre, v);
  EXPECT_FALSE(d->IsShown());
}

TEST_F(DialogosAyuda, LaClaveCorrectaAbreElLogRemotoConLaIdentidadEnCadaLinea) {
  const std::string reto = manda_printf_generar_id();
  const std::string clave = ClaveDelReto(reto);
  SoporteEsperado soporte(clave);
  wxTEST_DIALOG(ElegirMenu(v, "Technical Support"), soporte);
  EXPECT_EQ(soporte.reto, reto);

  const std::vector<std::string> lineas = receptor.Lineas();
  const std::string marca = "[MAC=" + ObtenerMACAdaptador() + "] -- ";
  const std::vector<std::string> esperadas = {
      "Conectando a quimbel, app = " + wxTheApp->GetAppName().utf8_string() + " (1)",
      "Datos:",
      "Version = 1.7.0",
      "GetExecutablePath() = " + GetExecutablePath().utf8_string(),
      "GetResourcesPath() = " + GetResourcesPath().utf8_string(),
      "GetPreferencesPath() = " + GetPreferencesPath().utf8_string(),
  };
  ASSERT_EQ(lineas.size(), esperadas.size());
  for (size_t i = 0; i < lineas.size(); ++i) {
    const size_t p = lineas[i].find(marca);
    ASSERT_NE(p, std::string::npos) << lineas[i];
    EXPECT_EQ(lineas[i].substr(p + marca.size()), esperadas[i] + "\n");
  }

  // The challenge is the run's: a later showing, minutes later, shows the same one.
  ahora += 600;
  SoporteEsperado otra("");
  wxTEST_DIALOG(ElegirMenu(v, "Technical Support"), otra);
  EXPECT_EQ(otra.reto, reto);
}

TEST_F(DialogosAyuda, OtraClaveNoAbreElLogYLosDatosQuedanEnElLocal) {
  const std::string reto = manda_printf_generar_id();
  const std::string buena = ClaveDelReto(reto);
  const std::string mala = buena == "000000" ? "000001" : "000000";
  const wxString claves[] = {wxString(mala), buena.substr(0, 5), buena + "0", " " + buena,
                             U8("ñ€\"%s%n<>;'\\"), wxString(20000, 'k')};
  size_t intentos = 0;
  for (const wxString& clave : claves) {
    SCOPED_TRACE(clave.Left(20).utf8_string());
    wxTEST_DIALOG(ElegirMenu(v, "Technical Support"), SoporteEsperado(clave));
    ++intentos;
    EXPECT_EQ(Veces("Conectando a quimbel, app = " + wxTheApp->GetAppName().utf8_string() + " (-1)"), intentos);
    EXPECT_EQ(Veces("Datos:"), intentos);  // a wrong key also ends with OK
    EXPECT_EQ(Veces("Version = 1.7.0"), intentos);
    EXPECT_TRUE(receptor.Lineas(100).empty());
  }

  // Nothing typed: OK without any attempt.
  wxTEST_DIALOG(ElegirMenu(v, "Technical Support"), SoporteEsperado(""));
  EXPECT_EQ(Veces("Datos:"), intentos + 1);
  EXPECT_EQ(Log().find("(1)\n"), std::string::npos);

  // Closed with Escape: ends as its close box does, nothing more is logged.
  wxTEST_DIALOG(ElegirMenu(v, "Technical Support"), SoporteEsperado(buena, true));
  EXPECT_EQ(Veces("Datos:"), intentos + 1);
  EXPECT_EQ(v->dialogoSoporte->GetReturnCode(), wxID_CANCEL);
  EXPECT_TRUE(receptor.Lineas(100).empty());
}

TEST_F(DialogosAyuda, LaClavePropiaDelSoporteNoIntentaAbrirNadaYSeRecuerda) {
  wxTEST_DIALOG(ElegirMenu(v, "Technical Support"), SoporteEsperado(kClavePropia));
  EXPECT_EQ(v->dialogoSoporte->codigo_salida, TDialogSoporte::kClaveSoporte);
  wxTEST_DIALOG(ElegirMenu(v, "Technical Support"), SoporteEsperado(""));
  EXPECT_EQ(v->dialogoSoporte->codigo_salida, TDialogSoporte::kClaveSoporte);
  EXPECT_EQ(Veces("Datos:"), 0u);
  EXPECT_EQ(Log().find("Conectando a quimbel"), std::string::npos);

  // Any other key clears the mark.
  wxTEST_DIALOG(ElegirMenu(v, "Technical Support"), SoporteEsperado("123"));
  EXPECT_EQ(v->dialogoSoporte->codigo_salida, 0);
  EXPECT_EQ(Veces("Datos:"), 1u);

  // Without a key in the settings, no typed text is the support staff's own.
  EscribirFichero(ini, receptor.Ajustes());
  Ajustes::Cargar(Ajustes::FicherosEstandar());
  wxTEST_DIALOG(ElegirMenu(v, "Technical Support"), SoporteEsperado(kClavePropia));
  EXPECT_EQ(v->dialogoSoporte->codigo_salida, 0);
  EXPECT_EQ(Veces("Datos:"), 2u);
}

// The dialog lives for the whole run: the key typed for the technician shows as dots, and
// nobody opening it later finds it, however the last showing ended.
TEST_F(DialogosAyuda, LaClaveSeTecleaOcultaYNoQuedaParaElSiguiente) {
  struct Caso {
    wxString clave;
    bool escape;
  };
  const Caso casos[] = {{kClavePropia, false}, {"123456", true}, {wxString(20000, '7'), false}, {"", false},
                        {"654321", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clave.Left(20).utf8_string() + (c.escape ? " + Escape" : " + OK"));
    SoporteEsperado soporte(c.clave, c.escape);
    wxTEST_DIALOG(ElegirMenu(v, "Technical Support"), soporte);
    EXPECT_EQ(soporte.clave_vista.utf8_string(), "");
    EXPECT_TRUE(soporte.clave_oculta);
    if (!c.escape) {
      EXPECT_EQ(v->dialogoSoporte->claveText->GetValue().utf8_string(), "");
    }
  }
}

TEST_F(DialogosAyuda, AcercaDeConSuVersionYNotas) {
  wxTEST_DIALOG(ElegirMenu(v, "About..."), AboutEsperado());

  // 48 releases, newest first, each a header, its lines and a blank line.
  const wxArrayString lineas = wxSplit(NotasVersion(), '\n', '\0');
  int versiones = 0;
  bool cabecera = true;
  for (const wxString& l : lineas) {
    if (cabecera) {
      EXPECT_TRUE(l.Matches("[*/*/20*] Version 1.*")) << l;
      ++versiones;
      cabecera = false;
    } else if (l.empty()) {
      cabecera = true;
    } else {
      EXPECT_TRUE(l.StartsWith("- ")) << l;
    }
  }
  EXPECT_EQ(versiones, 48);
  EXPECT_TRUE(lineas[lineas.size() - 4].EndsWith("Version 1.0.0")) << lineas[lineas.size() - 4];
}

TEST_F(DialogosAyuda, EscapeCierraYElFocoEmpiezaEnElPrimerControl) {
  TAbout about(v);
  about.Show();
  EXPECT_TRUE(FocoEn(about.notasText));
  PulsarEscape(about.notasText);
  EXPECT_FALSE(about.IsShown());
  EXPECT_EQ(about.GetReturnCode(), wxID_OK);

  TDialogSoporte soporte(v);
  soporte.Show();
  EXPECT_TRUE(FocoEn(soporte.claveText));
  soporte.claveText->SetValue("123456");
  PulsarEscape(soporte.claveText);
  EXPECT_FALSE(soporte.IsShown());
  EXPECT_EQ(soporte.GetReturnCode(), wxID_CANCEL);
  EXPECT_EQ(Log().find("Conectando a quimbel"), std::string::npos);
}

// Every control has the room its texts need, in each language, with every row the balance shows.
TEST_F(DialogosAyuda, CadaDialogoCabeEnLosTresIdiomas) {
  struct Caso {
    wxLanguage lenguaje;
    const char *titulo_resumen, *solicitar, *copiar, *producto;
  };
  const Caso casos[] = {
      {wxLANGUAGE_SPANISH, "Resumen de horas", "Solicitar", "Copiar ID", "Tarvik, versión 1.7.0"},
      {wxLANGUAGE_ENGLISH_US, "Hours balance", "Request", "Copy ID", "Tarvik, version 1.7.0"},
      {wxLANGUAGE_FRENCH, "Solde d'heures", "Demander", "Copier l'ID", "Tarvik, version 1.7.0"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo_resumen);
    Cerrar();
    IdiomaPrueba locale(c.lenguaje);
    ASSERT_TRUE(locale.CargarCatalogo());
    Abrir();
    HacerActual();

    TResumenHoras* resumen = TResumenHoras::GetInstancia(v, v, 0);
    EXPECT_EQ(resumen->GetTitle(), U8(c.titulo_resumen));
    EXPECT_EQ(resumen->solicitarButton->GetLabel(), U8(c.solicitar));
    std::vector<std::pair<wxString, int>> filas;
    for (const char* nombre : {"Worked hours", "Set hours", "Ordinary hours", "Paid additional hours",
                               "Compensated hours", "Remaining hours", "Paid non-working hours"})
      filas.emplace_back(wxGetTranslation(nombre), 1234567);
    resumen->MostrarFilas(filas);
    ComprobarQueCabe(resumen, "resumen");
    wxGrid* g = resumen->resultadoGrid;
    for (int f = 0; f < g->GetNumberRows(); ++f)
      for (int col = 0; col < 2; ++col)
        EXPECT_GE(g->GetColSize(col), g->GetTextExtent(g->GetCellValue(f, col)).x) << g->GetCellValue(f, col);
    EXPECT_GE(g->GetClientSize().y, g->GetRowSize(0) * g->GetNumberRows());

    ElegirMenu(v, "Show device ID");
    ComprobarQueCabe(v->dialogoMostrarID, "identidad");
    EXPECT_EQ(v->dialogoMostrarID->copiarButton->GetLabel(), U8(c.copiar));

    TAbout about(v);
    about.Show();
    ComprobarQueCabe(&about, "about");
    EXPECT_EQ(about.productoLabel->GetLabel(), U8(c.producto));
    EXPECT_GE(about.GetSize().x, 370);
    EXPECT_GE(about.GetSize().y, 247);

    TDialogSoporte soporte(v);
    soporte.Show();
    ComprobarQueCabe(&soporte, "soporte");
    // Its texts are the same in every language.
    EXPECT_EQ(soporte.okButton->GetLabel(), "OK");
    EXPECT_EQ(soporte.GetTitle(), U8("Soporte Técnico"));
  }
}

namespace {

class IdentidadServicio : public PruebaVentanaServicio {
 protected:
  void SetUp() override {
    PruebaVentanaServicio::SetUp();
    GuardarLogin(0, "ana", "secreto");
    GuardarUltReg(0);
    AbrirConServicio();
    ASSERT_TRUE(EsperarEventos([&] { return Registrado("fin CT_VACACIONES") && v->eventos_en_curso.empty(); }));
  }
};

}  // namespace

TEST_F(IdentidadServicio, LaIdentidadLlegaAlServicioYSeConfirma) {
  ElegirMenu(v, "Show device ID");
  wxTEST_DIALOG(
      {
        Pulsar(v->dialogoMostrarID->enviarButton);
        ASSERT_TRUE(EsperarEventos([&] { return v->eventos_en_curso.empty(); }));
      },
      CajaEsperada("ID sent to your admin(s)", "Sent ID", wxID_OK));
  std::vector<std::string> consultas;
  for (const PeticionRegistrada& p : servicio->Peticiones())
    if (p.ruta == "/cgi-bin/tarvik/enviar_dispositivo") consultas.push_back(p.consulta);
  ASSERT_EQ(consultas.size(), 1u);
  EXPECT_NE(consultas[0].find("usuario=ana&dispositivo=aa:bb:cc:dd:ee:ff&"), std::string::npos)
      << consultas[0];
}
