// The hours balance: the menu command asks at once for the period the dialog shows, "Request"
// for the chosen one, and the reply fills the grid and enables the dialog again.
#include <gtest/gtest.h>
#include <wx/combo.h>
#include <wx/textctrl.h>

#include "app/reloj.h"
#include "comun/idioma_prueba.h"
#include "dialogos_ayuda_prueba.h"
#include "dialogs/tresumen_horas.h"
#include "lectura_prueba.h"
#include "ventana_servicio_prueba.h"

namespace {

wxDateTime Dia(int anyo, int mes, int dia) { return wxDateTime(dia, static_cast<wxDateTime::Month>(mes - 1), anyo); }

bool Habilitado(TResumenHoras* d) {
  return d->desdePicker->IsEnabled() && d->hastaPicker->IsEnabled() && d->resultadoGrid->IsEnabled() &&
         d->solicitarButton->IsEnabled();
}
bool Deshabilitado(TResumenHoras* d) {
  return !d->desdePicker->IsEnabled() && !d->hastaPicker->IsEnabled() && !d->resultadoGrid->IsEnabled() &&
         !d->solicitarButton->IsEnabled();
}

/// The text field a date picker holds, where its keys come from.
wxWindow* CampoDe(wxWindow* w) {
  for (wxWindow* hijo : w->GetChildren()) {
    if (dynamic_cast<wxTextCtrl*>(hijo)) return hijo;
    if (wxWindow* campo = CampoDe(hijo)) return campo;
  }
  return nullptr;
}

/// The grid's rows as "name=HH:MM:SS".
std::vector<std::string> Filas(TResumenHoras* d) {
  std::vector<std::string> filas;
  wxGrid* g = d->resultadoGrid;
  for (int f = 0; f < g->GetNumberRows(); ++f)
    filas.push_back((g->GetCellValue(f, 0) + "=" + g->GetCellValue(f, 1)).utf8_string());
  return filas;
}

class ResumenHoras : public PruebaLectura {
 protected:
  void SetUp() override {
    PruebaLectura::SetUp();
    // 23:00 on the 14th by this computer, already the 15th by the service.
    FijarRelojParaPruebas([this] { return ahora; });
    Entrar();
    v->estado.seg_corregidos = 7200;
    v->estado.cuenta.compensar_horas_extra = false;
    lanzador->peticiones.clear();
    v->eventos_en_curso.clear();
  }
  void TearDown() override {
    PruebaLectura::TearDown();
    FijarRelojParaPruebas(nullptr);
  }

  TResumenHoras* Dialogo() { return TResumenHoras::GetInstancia(v, v, 0); }
  /// Opened from the menu, its reply read, and this period chosen.
  TResumenHoras* ConPeriodo(const wxDateTime& desde, const wxDateTime& hasta) {
    ElegirMenu(v, "Hours balance");
    Recibir(CT_RESUMEN_HORAS, "<error>0</error>");
    Dialogo()->desdePicker->SetValue(desde);
    Dialogo()->hastaPicker->SetValue(hasta);
    return Dialogo();
  }
  void PulsarSolicitar() { Pulsar(Dialogo()->solicitarButton); }
  const PeticionLanzada& UltimaPeticion() { return lanzador->peticiones.back(); }

  time_t ahora = MomentoLocal(2026, 3, 14, 23, 0, 0);
};

}  // namespace

TEST_F(ResumenHoras, ElMenuPideElMesEnCursoYLaRespuestaLlenaLaTabla) {
  ElegirMenu(v, "Hours balance");
  TResumenHoras* d = Dialogo();
  EXPECT_EQ(d->GetTitle(), "Hours balance");
  EXPECT_TRUE(d->IsShown());
  EXPECT_TRUE(Deshabilitado(d));
  ASSERT_EQ(lanzador->Eventos(), std::vector<int>{CT_RESUMEN_HORAS});
  const ParametrosServicioWeb& p = UltimaPeticion().parametros;
  EXPECT_EQ(p.tipo, "resumen_horas");
  EXPECT_EQ(p.usuario, "ana");
  EXPECT_EQ(p.dispositivo, "aa:bb:cc:dd:ee:ff");
  EXPECT_EQ(p.dia, "2026-03-01");
  EXPECT_EQ(p.nuevo_momento, "2026-03-15");
  EXPECT_TRUE(p.pass.empty() && p.activo.empty() && p.ultimaEntrada.empty() && p.anotacion.empty() &&
              p.proyecto.empty());
  EXPECT_TRUE(UltimaPeticion().hilo);

  // Nothing later than the service's today nor before 1 January of last year can be chosen.
  for (wxDatePickerCtrl* picker : {d->desdePicker, d->hastaPicker}) {
    wxDateTime desde, hasta;
    ASSERT_TRUE(picker->GetRange(&desde, &hasta));
    EXPECT_EQ(desde.FormatISODate(), "2025-01-01");
    EXPECT_EQ(hasta.FormatISODate(), "2026-03-15");
  }

  // Asked again before the reply: one request, the dialog waits for it.
  ElegirMenu(v, "Hours balance");
  PulsarSolicitar();
  EXPECT_EQ(lanzador->peticiones.size(), 1u);
  EXPECT_TRUE(Deshabilitado(d));

  Recibir(CT_RESUMEN_HORAS, "<error>0</error><establecidas>576000</establecidas><ordinarias>540000</ordinarias>"
                            "<extra>90061</extra><no_laborables_retribuidas>3600</no_laborables_retribuidas>");
  EXPECT_TRUE(Habilitado(d));
  EXPECT_TRUE(d->IsShown());
  EXPECT_EQ(Filas(d), (std::vector<std::string>{"Set hours=160:00:00", "Ordinary hours=150:00:00",
                                                "Extra hours=25:01:01", "Remaining hours=09:00:00",
                                                "Paid non-working hours=01:00:00"}));
  wxGrid* g = d->resultadoGrid;
  struct Color {
    int fila;
    wxColour texto, fondo;
  };
  const Color colores[] = {
      {0, g->GetCellTextColour(0, 0), g->GetCellBackgroundColour(0, 0)},
      {2, *wxWHITE, wxColour(39, 174, 111)},
      {3, *wxWHITE, wxColour(217, 83, 79)},
      {4, g->GetCellTextColour(4, 0), g->GetCellBackgroundColour(4, 0)},
  };
  for (const Color& c : colores) {
    EXPECT_EQ(g->GetCellTextColour(c.fila, 1), c.texto) << c.fila;
    EXPECT_EQ(g->GetCellBackgroundColour(c.fila, 1), c.fondo) << c.fila;
  }
  EXPECT_NE(g->GetCellBackgroundColour(0, 0), wxColour(217, 83, 79));

  // Every row is in sight, and the next reply replaces them.
  EXPECT_GE(g->GetClientSize().y, g->GetRowSize(0) * g->GetNumberRows());
  ElegirMenu(v, "Hours balance");
  EXPECT_EQ(lanzador->peticiones.size(), 2u);
  Recibir(CT_RESUMEN_HORAS, "<error>0</error><trabajadas>3600</trabajadas><establecidas>28800</establecidas>");
  EXPECT_EQ(Filas(d), std::vector<std::string>{"Worked hours=01:00:00"});
  EXPECT_TRUE(Habilitado(d));
}

TEST_F(ResumenHoras, SolicitarPideElPeriodoElegido) {
  TResumenHoras* d = ConPeriodo(Dia(2025, 2, 10), Dia(2025, 2, 10));
  PulsarSolicitar();
  ASSERT_EQ(lanzador->peticiones.size(), 2u);
  EXPECT_EQ(UltimaPeticion().parametros.dia, "2025-02-10");
  EXPECT_EQ(UltimaPeticion().parametros.nuevo_momento, "2025-02-10");
  EXPECT_TRUE(Registrado("TResumenHoras::OnRHSolicitar()"));
  Recibir(CT_RESUMEN_HORAS, "<error>0</error>");

  // A period that ends before it starts is not sent: the dialog says so and stays usable.
  d->desdePicker->SetValue(Dia(2026, 3, 2));
  d->hastaPicker->SetValue(Dia(2026, 3, 1));
  wxTEST_DIALOG(PulsarSolicitar(), CajaEsperada("The end of the period is before its start.", "Error", wxID_OK));
  EXPECT_EQ(lanzador->peticiones.size(), 2u);
  EXPECT_TRUE(Habilitado(d));
  EXPECT_TRUE(v->eventos_en_curso.empty());
}

TEST_F(ResumenHoras, RespuestaSinCifrasDejaLaTablaVaciaYElDialogoUsable) {
  ElegirMenu(v, "Hours balance");
  TResumenHoras* d = Dialogo();
  EXPECT_EQ(d->resultadoGrid->GetNumberRows(), 3);  // empty rows until the first reply
  for (const char* cifras : {"", "<establecidas></establecidas><trabajadas>abc</trabajadas>",
                             "<establecidas>-5</establecidas><ordinarias>99999999999999</ordinarias>"}) {
    SCOPED_TRACE(cifras);
    ElegirMenu(v, "Hours balance");
    Recibir(CT_RESUMEN_HORAS, std::string("<error>0</error>") + cifras);
    EXPECT_TRUE(Filas(d).empty());
    EXPECT_TRUE(Habilitado(d));
  }
}

TEST_F(ResumenHoras, UnaPeticionFallidaORechazadaNoDejaElDialogoEsperando) {
  ElegirMenu(v, "Hours balance");
  TResumenHoras* d = Dialogo();
  Recibir(CT_RESUMEN_HORAS, "<error>0</error><trabajadas>3600</trabajadas>");
  ASSERT_EQ(Filas(d), std::vector<std::string>{"Worked hours=01:00:00"});

  // The transfer fails: nothing is said, the shown rows stay and the dialog can ask again.
  PulsarSolicitar();
  ASSERT_TRUE(Deshabilitado(d));
  Completar(CT_RESUMEN_HORAS, Fichero(""), false);
  EXPECT_TRUE(Habilitado(d));
  EXPECT_EQ(Filas(d), std::vector<std::string>{"Worked hours=01:00:00"});

  // The service refuses it: its reason is shown and the dialog is usable again.
  PulsarSolicitar();
  ASSERT_TRUE(Deshabilitado(d));
  wxTEST_DIALOG(Recibir(CT_RESUMEN_HORAS, "<error>1</error><msgerr>No disponible</msgerr>"),
                wxExpectModal<wxMessageDialog>(wxID_OK));
  EXPECT_TRUE(Habilitado(d));
  EXPECT_EQ(Filas(d), std::vector<std::string>{"Worked hours=01:00:00"});
  PulsarSolicitar();
  EXPECT_EQ(lanzador->Eventos().back(), CT_RESUMEN_HORAS);
}

TEST_F(ResumenHoras, ElUltimoDiaElegibleSigueAlRelojDelServicio) {
  ElegirMenu(v, "Hours balance");
  Recibir(CT_RESUMEN_HORAS, "<error>0</error>");
  TResumenHoras* d = Dialogo();

  // The program stays open past midnight: the new day can be asked for, the chosen dates stay.
  ahora += 86400;
  ElegirMenu(v, "Hours balance");
  EXPECT_EQ(UltimaPeticion().parametros.dia, "2026-03-01");
  EXPECT_EQ(UltimaPeticion().parametros.nuevo_momento, "2026-03-15");
  Recibir(CT_RESUMEN_HORAS, "<error>0</error>");
  d->hastaPicker->SetValue(Dia(2026, 3, 16));
  PulsarSolicitar();
  EXPECT_EQ(UltimaPeticion().parametros.nuevo_momento, "2026-03-16");
  Recibir(CT_RESUMEN_HORAS, "<error>0</error>");

  // A clock correction that goes back never pushes a chosen date out of range.
  v->estado.seg_corregidos = -86400 * 3;
  ElegirMenu(v, "Hours balance");
  EXPECT_EQ(UltimaPeticion().parametros.nuevo_momento, "2026-03-16");
}

TEST_F(ResumenHoras, EscapeLoOcultaYAlMostrarseElFocoVaALaPrimeraFecha) {
  ElegirMenu(v, "Hours balance");
  Recibir(CT_RESUMEN_HORAS, "<error>0</error><trabajadas>60</trabajadas>");
  TResumenHoras* d = Dialogo();
  EXPECT_TRUE(FocoEn(d->desdePicker));
  // The program sends idle events only where asked: the pickers' combos ask, they need them.
  for (wxDatePickerCtrl* picker : {d->desdePicker, d->hastaPicker}) {
    int combos = 0;
    for (wxWindow* w : picker->GetChildren())
      if (dynamic_cast<wxComboCtrlBase*>(w)) combos += w->HasExtraStyle(wxWS_EX_PROCESS_IDLE) ? 1 : 100;
    EXPECT_EQ(combos, 1);
  }
  PulsarEscape(d->desdePicker);
  EXPECT_FALSE(d->IsShown());
  // Kept, not destroyed: the next request shows it again with its rows.
  ElegirMenu(v, "Hours balance");
  EXPECT_EQ(Dialogo(), d);
  EXPECT_TRUE(d->IsShown());
  EXPECT_EQ(Filas(d), std::vector<std::string>{"Worked hours=00:01:00"});
}

// Enter in either date field asks for the chosen period, as "Request" does; not while the dialog
// waits for a reply, nor from the grid.
TEST_F(ResumenHoras, IntroEnUnaFechaPideElPeriodo) {
  TResumenHoras* d = ConPeriodo(Dia(2026, 2, 2), Dia(2026, 2, 27));
  size_t pedidas = lanzador->peticiones.size();
  for (wxDatePickerCtrl* picker : {d->desdePicker, d->hastaPicker}) {
    for (int tecla : {WXK_RETURN, WXK_NUMPAD_ENTER}) {
      PulsarTecla(CampoDe(picker), tecla);
      ASSERT_EQ(lanzador->peticiones.size(), ++pedidas);
      EXPECT_EQ(UltimaPeticion().parametros.dia, "2026-02-02");
      EXPECT_EQ(UltimaPeticion().parametros.nuevo_momento, "2026-02-27");
      EXPECT_TRUE(Deshabilitado(d));
      PulsarTecla(CampoDe(picker), WXK_RETURN);  // waiting for the reply: nothing more is sent
      EXPECT_EQ(lanzador->peticiones.size(), pedidas);
      Recibir(CT_RESUMEN_HORAS, "<error>0</error>");
    }
  }
  PulsarTecla(d->resultadoGrid, WXK_RETURN);
  EXPECT_EQ(lanzador->peticiones.size(), pedidas);
  EXPECT_TRUE(d->IsShown());
}

// Tab goes from the "from" date to the "to" date and on to "Request" in each language, also when
// the program went idle while the new dialog waited, disabled, for its first reply (as it does
// whenever the reply takes longer than an idle moment).
TEST_F(ResumenHoras, TabRecorreLasDosFechasEnLosTresIdiomas) {
  struct Caso {
    wxLanguage lenguaje;
    const char* solicitar;
  };
  const Caso casos[] = {
      {wxLANGUAGE_SPANISH, "Solicitar"}, {wxLANGUAGE_ENGLISH_US, "Request"}, {wxLANGUAGE_FRENCH, "Demander"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.solicitar);
    Cerrar();
    IdiomaPrueba locale(c.lenguaje);
    ASSERT_TRUE(locale.CargarCatalogo());
    Abrir();
    HacerActual();
    Entrar();
    ElegirMenu(v, "Hours balance");
    TResumenHoras* d = Dialogo();
    ASSERT_TRUE(Deshabilitado(d));
    wxTheApp->ProcessIdle();
    Recibir(CT_RESUMEN_HORAS, "<error>0</error>");
    EXPECT_EQ(d->solicitarButton->GetLabel(), U8(c.solicitar));
    ASSERT_TRUE(FocoEn(d->desdePicker));
    // What Tab in a date does: the focus moves on along the window's chain from where it is.
    d->desdePicker->Navigate(wxNavigationKeyEvent::FromTab | wxNavigationKeyEvent::IsForward);
    EXPECT_TRUE(FocoEn(d->hastaPicker));
    d->hastaPicker->Navigate(wxNavigationKeyEvent::FromTab | wxNavigationKeyEvent::IsForward);
    EXPECT_TRUE(FocoEn(d->solicitarButton));
  }
}

namespace {

// Against the local test service: the figures it keeps for each period come back as rows.
class ResumenHorasServicio : public PruebaVentanaServicio {
 protected:
  std::string Escenario() const override {
    return R"({"ahora": "2026-03-10 09:00:00", "cuentas": [{"usuario": "ana", "password": "secreto",
      "cuenta": {"puede_ver_registros": true, "compensar_horas_extra": false},
      "resumen_horas": [
        {"desde": "2026-03-01", "hasta": "2026-03-10", "trabajadas": 3600},
        {"desde": "2026-02-02", "hasta": "2026-02-27", "establecidas": 576000, "ordinarias": 540000,
         "extra": 7200}]}]})";
  }
  void SetUp() override {
    PruebaVentanaServicio::SetUp();
    GuardarLogin(0, "ana", "secreto");
    GuardarUltReg(0);
    AbrirConServicio();
    ASSERT_TRUE(EsperarEventos([&] { return Registrado("fin CT_VACACIONES") && v->eventos_en_curso.empty(); }));
  }
  std::vector<std::string> Consultas() const {
    std::vector<std::string> c;
    for (const PeticionRegistrada& p : servicio->Peticiones())
      if (p.ruta == "/cgi-bin/tarvik/horas") c.push_back(p.consulta);
    return c;
  }
};

}  // namespace

TEST_F(ResumenHorasServicio, CadaPeriodoPedidoTraeSusFilas) {
  ElegirMenu(v, "Hours balance");
  TResumenHoras* d = TResumenHoras::GetInstancia(v, v, 0);
  ASSERT_TRUE(EsperarEventos([&] { return Habilitado(d); }));
  EXPECT_EQ(Filas(d), std::vector<std::string>{"Worked hours=01:00:00"});

  d->desdePicker->SetValue(Dia(2026, 2, 2));
  d->hastaPicker->SetValue(Dia(2026, 2, 27));
  Pulsar(d->solicitarButton);
  EXPECT_TRUE(Deshabilitado(d));
  ASSERT_TRUE(EsperarEventos([&] { return Habilitado(d); }));
  EXPECT_EQ(Filas(d), (std::vector<std::string>{"Set hours=160:00:00", "Ordinary hours=150:00:00",
                                                "Extra hours=02:00:00", "Remaining hours=10:00:00"}));

  const std::vector<std::string> consultas = Consultas();
  ASSERT_EQ(consultas.size(), 2u);
  EXPECT_NE(consultas[0].find("usuario=ana&finicio=2026-03-01&ffinal=2026-03-10"), std::string::npos) << consultas[0];
  EXPECT_NE(consultas[1].find("usuario=ana&finicio=2026-02-02&ffinal=2026-02-27"), std::string::npos) << consultas[1];
}
