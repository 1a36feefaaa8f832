// What the replies of the employee signed in before brought (schedules, calendar, hourly
// permissions, projects, hours balance) is forgotten when another employee is chosen, at every
// sign-in and at every sign-out: no dialog keeps showing it and the clock-in does not check it.
// Their records leave the lists and their working day ends on screen at the choice itself, so
// that nothing of theirs is corrected or clocked out under the next one's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "app/reloj.h"
#include "comun/buses_prueba.h"
#include "comun/procedimiento_grabador.h"
#include "comun_ventanas/traducir.h"
#include "dialogos_ayuda_prueba.h"
#include "dialogs/thorarios.h"
#include "dialogs/tresumen_horas.h"
#include "dialogs/tvacaciones.h"
#include "lectura_prueba.h"
#include "platform/eventos_sesion.h"
#include "ventana_servicio_prueba.h"
#include "window/fila_login.h"

namespace {

const std::string kPuedeVerlo =
    "<puede_ver_registros>t</puede_ver_registros><puede_ver_horarios>t</puede_ver_horarios>"
    "<puede_ver_calendario>t</puede_ver_calendario>";

/// The grid's rows as "name=HH:MM:SS".
std::vector<std::string> FilasResumen(TResumenHoras* d) {
  std::vector<std::string> filas;
  for (int f = 0; f < d->resultadoGrid->GetNumberRows(); ++f)
    filas.push_back((d->resultadoGrid->GetCellValue(f, 0) + "=" + d->resultadoGrid->GetCellValue(f, 1)).utf8_string());
  return filas;
}

bool Coloreado(TVacaciones* d, int dia) { return d->calendario->GetAttr(dia) != nullptr; }

/// The calendar moved to a month, as its arrows do, and coloured for it.
void CalendarioEn(TVacaciones* d, const wxDateTime& fecha) {
  d->calendario->SetDate(fecha);
  wxCalendarEvent e(d->calendario, d->calendario->GetDate(), wxEVT_CALENDAR_PAGE_CHANGED);
  d->calendario->ProcessWindowEvent(e);
}

class DatosEmpleadoAnterior : public PruebaLectura {
 protected:
  void SetUp() override {
    PruebaLectura::SetUp();
    FijarRelojParaPruebas([] { return MediodiaLocal(2026, 3, 10); });
  }
  void TearDown() override {
    PruebaLectura::TearDown();
    FijarRelojParaPruebas(nullptr);
  }

  // Ana, signed in on row 1, got her data and looks at it in the three dialogs; today is a
  // holiday of hers.
  void AnaConSusDatos() {
    Teclear(0, "luis", "clave");
    Entrar(kPuedeVerlo, 1, "ana", "secreto");
    Recibir(CT_HORARIOS,
            "<error>0</error><entrada><inicio>09:00:00</inicio><final>17:00:00</final><idia>2</idia></entrada>");
    Recibir(CT_VACACIONES,
            "<error>0</error><entrada><dia>2026-03-10</dia><siguientes>0</siguientes><itipo>0</itipo></entrada>"
            "<dia_custom><cstm_tipo>1001</cstm_tipo><cstm_nombre>Guardia</cstm_nombre>"
            "<cstm_color>#00ff00</cstm_color></dia_custom>");
    Recibir(CT_ULTIMA, "<error>0</error><permiso_por_horas><franja><inicio>10:00</inicio><final>11:00</final>"
                       "<motivo>Médico</motivo></franja></permiso_por_horas>");
    Recibir(CT_PROYECTOS, "<error>0</error><proyecto><nombre>Alpha</nombre></proyecto>");
    ElegirMenu(v, "Schedules");
    ElegirMenu(v, "Working calendar");
    CalendarioEn(TVacaciones::Existente(), wxDateTime(1, wxDateTime::Mar, 2026));
    ElegirMenu(v, "Hours balance");
    Recibir(CT_RESUMEN_HORAS, "<error>0</error><trabajadas>7200</trabajadas>");

    ASSERT_EQ(v->horarios.size(), 1u);
    ASSERT_EQ(v->dias_vacaciones.size(), 1u);
    ASSERT_EQ(v->dias_custom.size(), 1u);
    ASSERT_EQ(v->franjas.size(), 1u);
    ASSERT_EQ(v->lista_proyectos.size(), 1u);
    ASSERT_TRUE(THorarios::Existente()->IsShown());
    ASSERT_EQ(THorarios::Existente()->horariosGrid->GetNumberRows(), 1);
    ASSERT_TRUE(TVacaciones::Existente()->IsShown());
    ASSERT_TRUE(Coloreado(TVacaciones::Existente(), 10));
    ASSERT_TRUE(TResumenHoras::Existente()->IsShown());
    ASSERT_EQ(FilasResumen(TResumenHoras::Existente()), std::vector<std::string>{"Worked hours=02:00:00"});
  }

  // Nothing of Ana's is kept, shown, or waiting for a reply.
  void NadaDeAna() {
    EXPECT_TRUE(v->horarios.empty());
    EXPECT_TRUE(v->dias_vacaciones.empty());
    EXPECT_TRUE(v->dias_custom.empty());
    EXPECT_TRUE(v->franjas.empty());
    EXPECT_TRUE(v->lista_proyectos.empty());
    EXPECT_TRUE(v->filas_resumen_horas.empty());
    THorarios* horarios = THorarios::Existente();
    EXPECT_FALSE(horarios->IsShown());
    EXPECT_EQ(horarios->horariosGrid->GetNumberRows(), 0);
    TVacaciones* calendario = TVacaciones::Existente();
    EXPECT_FALSE(calendario->IsShown());
    EXPECT_FALSE(Coloreado(calendario, 10));
    TResumenHoras* resumen = TResumenHoras::Existente();
    EXPECT_FALSE(resumen->IsShown());
    EXPECT_TRUE(FilasResumen(resumen).empty());
    EXPECT_TRUE(resumen->solicitarButton->IsEnabled());
  }
};

}  // namespace

TEST_F(DatosEmpleadoAnterior, SeOlvidanAlCambiarDeEmpleadoAlEntrarYAlSalir) {
  struct Caso {
    const char* nombre;
    std::function<void()> momento;
  };
  const Caso casos[] = {
      // Forgotten as soon as Luis is chosen, before the service answers (or refuses) him.
      {"otro empleado elegido", [this] { v->LoginEmpleado(0); }},
      {"otro usuario en su fila",
       [this] {
         Teclear(1, "bea", "otra");
         v->LoginEmpleado(1);
       }},
      // Every accepted sign-in starts afresh, hers again too: her requests bring it back.
      {"ella misma otra vez",
       [this] {
         v->LoginEmpleado(1);
         Recibir(CT_LOGIN, "<error>0</error>" + kPuedeVerlo);
       }},
      {"su fila eliminada",
       [this] {
         const wxString pregunta = Traducir("¿Está seguro de eliminar este usuario?");
         wxTEST_DIALOG(Pulsar(v->filas_login[1].eliminar_button),
                       CajaEsperada(pregunta, Traducir("Atención"), wxID_YES));
       }},
      {"datos olvidados", [this] { v->OlvidarEmpleados(); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Cerrar();
    Abrir();
    AnaConSusDatos();
    c.momento();
    NadaDeAna();
  }
}

// Her holiday does not refuse Luis's clock-in, nor does her late reply bring it back.
TEST_F(DatosEmpleadoAnterior, ElFichajeDelNuevoNoMiraLosDiasDelAnterior) {
  AnaConSusDatos();
  v->LoginEmpleado(0);
  Recibir(CT_LOGIN, "<error>0</error>" + kPuedeVerlo, "luis");
  Recibir(CT_VACACIONES, "<error>0</error><entrada><dia>2026-03-10</dia><itipo>0</itipo></entrada>", "ana");
  EXPECT_TRUE(v->dias_vacaciones.empty());
  lanzador->peticiones.clear();
  ASSERT_TRUE(v->EmpezarTrabajo());
  ASSERT_EQ(lanzador->Eventos(), std::vector<int>{CT_EMPEZAR});
  EXPECT_EQ(lanzador->peticiones[0].parametros.usuario, "luis");

  // His own holiday is checked as before.
  Recibir(CT_EMPEZAR, "<error>1</error>", "luis");
  Recibir(CT_VACACIONES, "<error>0</error><entrada><dia>2026-03-10</dia><itipo>0</itipo></entrada>", "luis");
  wxTEST_DIALOG(EXPECT_FALSE(v->EmpezarTrabajo()),
                CajaEsperada(Traducir("Hoy es festivo") + ": you cannot sign", "Error", wxID_OK));
}

namespace {

// Ana works, with a clocking and an annotation of hers in the lists; Luis, who signed in on this
// computer before her, is on the work panel's employee choice. Every way that a working
// employee's day is stopped for them is on.
class JornadaEmpleadoAnterior : public DatosEmpleadoAnterior {
 protected:
  void AnaTrabajando() {
    Cerrar();
    for (const char* p : {"autosuspender.dat", "autosuspenderpantalla.dat", "autoterminar.dat"}) Preferencia(p);
    Abrir();
    Entrar(kPuedeVerlo, 0, "luis", "clave");
    Entrar(kPuedeVerlo + "<puede_corregir>t</puede_corregir>", 1, "ana", "secreto");
    Recibir(CT_LOGOUT, "<error>0</error>", "luis");
    Recibir(CT_LISTAR, "<error>0</error>"
                       "<entrada><id>5</id><momento>2026-03-10 09:00:00</momento><activo>t</activo></entrada>"
                       "<entrada><id>6</id><momento>2026-03-10 10:00:00</momento><tipo>anotacion</tipo>"
                       "<texto>Reunión</texto><dispositivo>pc</dispositivo></entrada>");
    Recibir(CT_ULTIMA, "<error>0</error><entrada><id>5</id><momento>2026-03-10 09:00:00</momento>"
                       "<activo>t</activo></entrada>");
    ASSERT_TRUE(v->trabajando);
    ASSERT_EQ(v->empezar->GetLabel(), "STOP WORK");
    ASSERT_EQ(FilasConBoton(v->hoyLista, BotonFila::corregir_registro).size(), 1u);
    ASSERT_EQ(FilasConBoton(v->hoyLista, BotonFila::borrar_anotacion).size(), 1u);
    TicDeTemporizador(v, 1000);  // her worked time goes on
    ASSERT_GT(v->segundosHoy, 0);
    ASSERT_EQ(v->empleadoChoice->GetCount(), 2u);
    lanzador->peticiones.clear();
    notificador->notificaciones.clear();
  }

  std::vector<TListaRegistros*> Listas() const {
    return {v->hoyLista, v->semanaLista, v->mesLista, v->mesAnteriorLista, v->mesAnteriorAnteriorLista};
  }
};

AjusteEnergiaCambiado PantallaApagada() {
  AjusteEnergiaCambiado a{};
  a.PowerSetting = GUID_MONITOR_POWER_ON;
  a.DataLength = 4;  // its data: 0, off
  return a;
}

}  // namespace

// From the moment Luis is chosen, whether the service then refuses him, cannot be reached or has
// not answered yet, and from the moment she is signed out: nothing of Ana's is shown or pressed,
// and her working day stops nobody.
TEST_F(JornadaEmpleadoAnterior, SinElNiSusRegistrosNiSuJornadaActuan) {
  // Choosing Luis sends her logout and his login as ever; her row stays the signed-in one until
  // he is in.
  auto elegir_a_luis = [this](const std::function<void()>& respuesta) {
    return [this, respuesta] {
      ElegirEmpleado(v, 0);
      EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_LOGOUT, CT_LOGIN}));
      respuesta();
      EXPECT_EQ(v->fila_logueada, 1);
      EXPECT_EQ(v->estado.usuario, "luis");
    };
  };
  struct Caso {
    const char* nombre;
    std::function<void()> momento;
  };
  const Caso casos[] = {
      {"luis sin respuesta aun", elegir_a_luis([] {})},
      {"luis con la contraseña rechazada", elegir_a_luis([this] {
         wxTEST_DIALOG(Recibir(CT_LOGIN, "<error>1</error><msgerr>Usuario o contraseña incorrectos</msgerr>", "luis"),
                       CajaEsperada(U8("Usuario o contraseña incorrectos"), "ERROR in Tarvik", wxID_OK));
       })},
      {"luis sin red en las dos direcciones", elegir_a_luis([this] {
         Completar(CT_LOGIN, Fichero("", "luis"), false);  // tried again on the secondary
         wxTEST_DIALOG(Completar(CT_LOGIN, Fichero("", "luis"), false), ErrorDeRed());
       })},
      {"su fila eliminada",
       [this] {
         wxTEST_DIALOG(Pulsar(v->filas_login[1].eliminar_button),
                       CajaEsperada(Traducir("¿Está seguro de eliminar este usuario?"), Traducir("Atención"), wxID_YES));
         EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_LOGOUT});
       }},
      {"datos olvidados",
       [this] {
         v->OlvidarEmpleados();
         EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_LOGOUT});
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    AnaTrabajando();
    const size_t lapiz = FilasConBoton(v->hoyLista, BotonFila::corregir_registro)[0];
    const size_t basura = FilasConBoton(v->hoyLista, BotonFila::borrar_anotacion)[0];
    c.momento();

    for (TListaRegistros* l : Listas()) EXPECT_EQ(l->NumeroFilas(), 0u);
    EXPECT_TRUE(v->estado.registros.empty());
    lanzador->peticiones.clear();

    // Not working, and nobody stopped: no clocking, no notice.
    EXPECT_FALSE(v->trabajando);
    EXPECT_EQ(v->empezar->GetLabel(), "START WORK");
    EXPECT_EQ(v->segundosHoy, 0);
    TicDeTemporizador(v, 1000);
    EXPECT_EQ(v->segundosHoy, 0);
    EXPECT_TRUE(notificador->notificaciones.empty());

    // Suspend, screen off, her pencil and bin, and a quit send nothing, under his name or hers.
    EXPECT_EQ(v->MSWWindowProc(WM_POWERBROADCAST, PBT_APMSUSPEND, 0), 1);
    EXPECT_FALSE(v->temporizador_suspender->IsRunning());
    wxTimerEvent suspension(*v->temporizador_suspender);
    v->OnSuspender(suspension);
    const AjusteEnergiaCambiado apagada = PantallaApagada();
    v->MSWWindowProc(WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<ParamMensajeL>(&apagada));
    EXPECT_EQ(lanzador->Eventos(), std::vector<int>{});
    for (size_t fila : {lapiz, basura}) {
      wxCommandEvent boton = EventoFila(v->hoyLista, fila);
      v->OnBotonFila(boton);  // no correction dialog, no deletion
    }
    v->Salir(false);
    EXPECT_EQ(fin_bucle->veces, 1);
    EXPECT_TRUE(lanzador->peticiones.empty());
  }
}

// Choosing her again, while she works, is no change of employee: her rows and her day stay.
TEST_F(JornadaEmpleadoAnterior, ElegirlaOtraVezNoCambiaNada) {
  AnaTrabajando();
  const size_t filas = v->hoyLista->NumeroFilas();
  ElegirEmpleado(v, 1);
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_LOGIN});
  EXPECT_EQ(v->hoyLista->NumeroFilas(), filas);
  EXPECT_TRUE(v->trabajando);
  EXPECT_EQ(v->empezar->GetLabel(), "STOP WORK");
  Recibir(CT_LOGIN, "<error>0</error>" + kPuedeVerlo + "<puede_corregir>t</puede_corregir>");
  EXPECT_TRUE(v->trabajando);
  EXPECT_EQ(v->hoyLista->NumeroFilas(), filas);
}

namespace {

// Against the local test service: Ana has a holiday today and her hours balance open; then Luis
// signs in on another row, and his schedules and calendar requests fail.
class DatosEmpleadoAnteriorServicio : public PruebaVentanaServicio {
 protected:
  std::string Escenario() const override {
    return R"({"cuentas": [
      {"usuario": "ana", "password": "secreto",
       "cuenta": {"puede_ver_registros": true, "puede_ver_horarios": true, "puede_ver_calendario": true},
       "horarios": [{"idia": 1, "inicio": "08:00:00", "final": "15:00:00"}],
       "vacaciones": [{"dia": "hoy", "siguientes": "0", "itipo": 0}],
       "resumen_horas": {"trabajadas": 7200}},
      {"usuario": "luis", "password": "clave",
       "cuenta": {"puede_ver_registros": true, "puede_ver_horarios": true, "puede_ver_calendario": true},
       "resumen_horas": {"trabajadas": 3600}}]})";
  }
  bool Tranquila() const { return v->eventos_en_curso.empty(); }
};

}  // namespace

TEST_F(DatosEmpleadoAnteriorServicio, ElSiguienteEmpleadoNoVeNiUsaLoDelAnterior) {
  ASSERT_TRUE(EntrarComoAna([&] { return !v->dias_vacaciones.empty() && !v->horarios.empty(); }));
  ElegirMenu(v, "Schedules");
  ElegirMenu(v, "Working calendar");
  ElegirMenu(v, "Hours balance");
  TResumenHoras* resumen = TResumenHoras::Existente();
  ASSERT_TRUE(EsperarEventos([&] { return Tranquila() && !FilasResumen(resumen).empty(); }));
  ASSERT_EQ(FilasResumen(resumen), std::vector<std::string>{"Worked hours=02:00:00"});
  THorarios* horarios = THorarios::Existente();
  TVacaciones* calendario = TVacaciones::Existente();
  ASSERT_EQ(horarios->horariosGrid->GetNumberRows(), 1);
  ASSERT_TRUE(Coloreado(calendario, wxDateTime::Today().GetDay()));

  servicio->Fallar("horarios", "500");
  servicio->Fallar("vacaciones", "500");
  Pulsar(v->anadirEmpleadoButton);
  v->filas_login[1].usuario_text->SetValue("luis");
  v->filas_login[1].password_text->SetValue("clave");
  Pulsar(v->filas_login[1].login_button);
  ASSERT_TRUE(EsperarEventos([&] {
    return v->fila_logueada == 1 && !v->filas_login[0].logueado && Tranquila();
  }));
  EXPECT_EQ(v->estado.usuario, "luis");

  // Nothing of Ana's is on screen, and what Luis opens now is his.
  EXPECT_FALSE(resumen->IsShown());
  EXPECT_TRUE(FilasResumen(resumen).empty());
  EXPECT_FALSE(horarios->IsShown());
  EXPECT_EQ(horarios->horariosGrid->GetNumberRows(), 0);
  EXPECT_FALSE(calendario->IsShown());
  EXPECT_FALSE(Coloreado(calendario, wxDateTime::Today().GetDay()));
  ElegirMenu(v, "Schedules");
  EXPECT_TRUE(horarios->IsShown());
  EXPECT_EQ(horarios->horariosGrid->GetNumberRows(), 0);
  ElegirMenu(v, "Working calendar");
  EXPECT_TRUE(calendario->IsShown());
  EXPECT_FALSE(Coloreado(calendario, wxDateTime::Today().GetDay()));
  ElegirMenu(v, "Hours balance");
  ASSERT_TRUE(EsperarEventos([&] { return Tranquila() && !FilasResumen(resumen).empty(); }));
  EXPECT_EQ(FilasResumen(resumen), std::vector<std::string>{"Worked hours=01:00:00"});

  // Ana's holiday does not refuse his START WORK.
  Pulsar(v->empezar);
  ASSERT_TRUE(EsperarEventos([&] { return v->trabajando && Tranquila(); }));
  size_t fichajes = 0;
  for (const PeticionRegistrada& p : servicio->Peticiones())
    if (p.ruta == "/cgi-bin/tarvik/registro" && p.metodo == "POST") ++fichajes;
  EXPECT_EQ(fichajes, 1u);
}

namespace {

// Against the local test service and a stand-in of logind on a bus of the test: Ana, signed in
// at start, is working since midnight with the clock-out on suspend; Luis's saved password is no
// longer his.
class JornadaEmpleadoAnteriorServicio : public PruebaVentanaServicio {
 protected:
  std::string Escenario() const override {
    return R"({"cuentas": [
      {"usuario": "ana", "password": "secreto",
       "cuenta": {"puede_ver_registros": true, "puede_corregir": "t"},
       "registros": [{"momento": "hoy 00:00:00", "activo": "t"}]},
      {"usuario": "luis", "password": "nueva", "cuenta": {"puede_ver_registros": true}}]})";
  }
  void TearDown() override {
    eventos.reset();  // before the window it delivers to
    PruebaVentanaServicio::TearDown();
  }

  void ArrancarEnergia() {
    FuentesSesion f;
    f.buses_propios = false;
    f.bus_sistema = sistema.Conectar();
    f.senales = false;
    eventos = ArrancarEventosSesion(v, &fin, f);
  }
  bool Tranquila() const { return v->eventos_en_curso.empty(); }
  bool EnLogind(const std::string& evento) const {
    const std::vector<std::string> e = logind.Eventos();
    return std::find(e.begin(), e.end(), evento) != e.end();
  }
  size_t Fichajes() const {
    size_t n = 0;
    for (const PeticionRegistrada& p : servicio->Peticiones())
      n += p.ruta == "/cgi-bin/tarvik/registro" && p.metodo == "POST";
    return n;
  }

  BusPrivado sistema{true};
  Sustituto logind{sistema, "logind"};
  FinSesionGrabador fin;
  std::unique_ptr<EventosSesion> eventos;
};

}  // namespace

TEST_F(JornadaEmpleadoAnteriorServicio, UnCambioRechazadoSueltaElBloqueoYLaSuspensionNoFichaPorNadie) {
  ASSERT_TRUE(logind.Listo());
  GuardarLogin(0, "luis", "clave");
  GuardarLogin(1, "ana", "secreto");
  GuardarUltReg(1);
  Preferencia("autosuspender.dat");
  AbrirConServicio();
  ArrancarEnergia();
  ASSERT_TRUE(EsperarEventos([&] {
    return v->fila_logueada == 1 && v->trabajando && Tranquila() &&
           !FilasConBoton(v->hoyLista, BotonFila::corregir_registro).empty();
  }));
  // While she works, the sleep waits for her clock-out.
  ASSERT_TRUE(EsperarEventos([&] { return EnLogind("Inhibit sleep delay"); }));
  ASSERT_FALSE(EnLogind("soltado sleep"));

  ElegirEmpleado(v, 0);
  bool rechazado = false;
  wxTEST_DIALOG(EXPECT_TRUE(EsperarEventos([&] { return rechazado && !v->filas_login[1].logueado && Tranquila(); })),
                CajaEsperada(U8("Usuario o contraseña incorrectos"), "ERROR in Tarvik", wxID_OK, &rechazado));
  ASSERT_TRUE(rechazado);

  for (TListaRegistros* l : {v->hoyLista, v->semanaLista, v->mesLista}) EXPECT_EQ(l->NumeroFilas(), 0u);
  EXPECT_FALSE(v->trabajando);
  EXPECT_TRUE(EsperarEventos([&] { return EnLogind("soltado sleep"); }));

  // The computer goes to sleep: nothing is clocked out, under his name or hers.
  logind.Emitir("PrepareForSleep", true);
  ASSERT_TRUE(EsperarEventos([&] { return eventos->Despachador().Suspendiendo(); }));
  EXPECT_TRUE(EsperarEventos([&] { return !v->temporizador_suspender->IsRunning() && Tranquila(); }));
  EXPECT_EQ(Fichajes(), 0u);
  EXPECT_FALSE(v->trabajando);
}
