// The start/stop button, the clock-in checks, the clock-out, and what their replies change.
#include <gtest/gtest.h>

#include "app/ajustes.h"
#include "fichar_prueba.h"

namespace {

using FicharBoton = PruebaFichar;
using FicharEntrada = PruebaFichar;
using FicharSalida = PruebaFichar;
using FicharRespuestas = PruebaFichar;

// Expects a box titled "Warning" with the given text (passed through U8) and answers it with OK.
CajaEsperada Aviso(const char* texto) { return CajaEsperada(U8(texto), "Warning", wxID_OK); }
// Same as Aviso, for a box titled "Error".
CajaEsperada Error(const char* texto) { return CajaEsperada(U8(texto), "Error", wxID_OK); }

}  // namespace

// A suspended account is refused before anything is sent, so the press counter tocado never starts
// and stays at 0.
TEST_F(FicharBoton, SuspendidoNoFicha) {
  v->estado.cuenta.suspendido = true;
  wxTEST_DIALOG(PulsarEmpezar(), Aviso("No puede fichar porque está suspendido"));
  EXPECT_TRUE(lanzador->peticiones.empty());
  EXPECT_EQ(v->tocado, 0);
}

// Each case gives a different minimum wait between presses and checks the wording of the refusal:
// 60 reads "un minuto", 90 stays in seconds, 180 becomes "3 minutos", and 0 refuses nothing, so
// the second press sends the clock-out at once.
TEST_F(FicharBoton, TiempoMinimoEntrePulsaciones) {
  struct Caso { int minimo; const char* aviso; };
  const Caso casos[] = {
      {60, "Debe esperar al menos un minuto para cambiar el estado."},
      {90, "Debe esperar al menos 90 segundos para cambiar el estado."},
      {180, "Debe esperar al menos 3 minutos para cambiar el estado."},
      {0, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.minimo);
    v->estado.cuenta.tiempo_minimo_fichajes = c.minimo;
    v->trabajando = false;
    // Zeroing the press counters and the working flag makes the first press of every case go out,
    // whatever the previous case left behind.
    v->tocado = v->segundos_desde_toque = 0;
    lanzador->peticiones.clear();
    PulsarEmpezar();
    ASSERT_EQ(lanzador->Eventos(), std::vector<int>{CT_EMPEZAR});
    EXPECT_EQ(v->tocado, 1);
    // The stored-entry reply turns the employee to working, so the next press is a clock-out and
    // is subject to the minimum wait.
    Recibir(CT_EMPEZAR, Fichaje(true));
    if (c.aviso) {
      wxTEST_DIALOG(PulsarEmpezar(), Aviso(c.aviso));
      // A refused press sends nothing: only the clock-in is on record.
      EXPECT_EQ(lanzador->peticiones.size(), 1u);
    } else {
      PulsarEmpezar();
      EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_EMPEZAR, CT_TERMINAR}));
    }
    // Ends the case not working, with the in-flight set emptied, so the next case's first press is
    // not held back.
    Recibir(CT_TERMINAR, Fichaje(false));
    v->eventos_en_curso.clear();
  }
}

// The press counter stops at 120: a longer minimum still lets a press through once it has passed.
TEST_F(FicharBoton, UnMinimoDeMasDeDosMinutosTambienSeCumple) {
  // 150 seconds is longer than the 120 at which tocado stops counting.
  v->estado.cuenta.tiempo_minimo_fichajes = 150;
  PulsarEmpezar();
  Recibir(CT_EMPEZAR, Fichaje(true));
  // After 149 one-second ticks tocado reads 120 and the press is still one second short.
  for (int i = 0; i < 149; ++i) Tic(1000);
  EXPECT_EQ(v->tocado, 120);
  wxTEST_DIALOG(PulsarEmpezar(), Aviso("Debe esperar al menos 150 segundos para cambiar el estado."));
  // At the 150th second the press goes through although tocado still reads 120, so the wait is not
  // judged by tocado alone; the new press restarts tocado at 1.
  Tic(1000);
  PulsarEmpezar();
  EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_EMPEZAR, CT_TERMINAR}));
  EXPECT_EQ(v->tocado, 1);
}

TEST_F(FicharBoton, DosPulsacionesSeguidasNoMandanDosEntradas) {
  // With no minimum wait, only the in-flight clock-in can hold back the second press; it also
  // disables the button and the project choice until the reply comes.
  v->estado.cuenta.tiempo_minimo_fichajes = 0;
  PulsarEmpezar();
  PulsarEmpezar();
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_EMPEZAR});
  EXPECT_FALSE(v->empezar->IsEnabled());
  EXPECT_FALSE(v->proyectoChoice->IsEnabled());
}

TEST_F(FicharBoton, TocadoLlegaA61UnaVezYSeQuedaEn120) {
  PulsarEmpezar();
  // 200 seconds of ticks: tocado climbs from 1 and is capped at 120.
  for (int i = 0; i < 200; ++i) Tic(1000);
  EXPECT_EQ(v->tocado, 120);
  const std::string log = Log();
  const std::string linea = "Ya ha pasado 1 minuto desde el ultimo toque de boton";
  // The one-minute line must be logged exactly once; the second search starts just past the first
  // hit and must find nothing.
  const size_t primera = log.find(linea);
  ASSERT_NE(primera, std::string::npos);
  EXPECT_EQ(log.find(linea, primera + 1), std::string::npos);

  // Nobody in the current row: not even the counter moves.
  v->tocado = 5;
  // ChangeValue empties the user field without sending a text event, so only the timer sees the
  // empty row.
  v->filas_login[0].usuario_text->ChangeValue("");
  Tic(1000);
  EXPECT_EQ(v->tocado, 5);
  EXPECT_TRUE(Registrado("TTarvik::OnTimer(): no hay usuario, salimos"));
}

TEST_F(FicharEntrada, LaEntradaSaleConSusCampos) {
  // The clock-in carries the row's user and device, activo "t", no password, no project, and goes
  // on a thread with no time limit (espera_maxima_ms 0); it is also entered in the in-flight set.
  ASSERT_TRUE(v->EmpezarTrabajo());
  ASSERT_EQ(lanzador->peticiones.size(), 1u);
  const PeticionLanzada& p = lanzador->peticiones[0];
  EXPECT_EQ(p.evento, CT_EMPEZAR);
  EXPECT_EQ(p.parametros.usuario, "ana");
  EXPECT_EQ(p.parametros.activo, "t");
  EXPECT_EQ(p.parametros.dispositivo, "aa:bb:cc:dd:ee:ff");
  EXPECT_EQ(p.parametros.pass, "");
  EXPECT_EQ(p.parametros.proyecto, "");
  EXPECT_TRUE(p.hilo);
  EXPECT_EQ(p.parametros.espera_maxima_ms, 0);
  EXPECT_EQ(v->eventos_en_curso.count(CT_EMPEZAR), 1u);
  // Already working: nothing.
  v->trabajando = true;
  // EmpezarTrabajo refuses when already working and sends nothing more.
  EXPECT_FALSE(v->EmpezarTrabajo());
  EXPECT_EQ(lanzador->peticiones.size(), 1u);
}

TEST_F(FicharEntrada, UbicacionYHuellaObligatoriasNoFichan) {
  v->estado.cuenta.obligar_geo = true;
  // A required location, and then a required fingerprint, each refuse with their own error box,
  // send nothing and leave the button enabled.
  wxTEST_DIALOG(EXPECT_FALSE(v->EmpezarTrabajo()),
                Error("Su administrador requiere que envíe la geolocalización al fichar. Por favor, fiche desde "
                      "nuestras apps para móviles (iOS, Android)."));
  v->estado.cuenta.obligar_geo = false;
  v->estado.cuenta.obligar_huella = true;
  wxTEST_DIALOG(EXPECT_FALSE(v->EmpezarTrabajo()),
                Error("Su administrador requiere que use un método biométrico (huella dactilar, reconocimiento "
                      "facial) al fichar. Por favor, fiche desde nuestras apps para móviles (iOS, Android)."));
  EXPECT_TRUE(lanzador->peticiones.empty());
  EXPECT_TRUE(v->empezar->IsEnabled());
}

TEST_F(FicharEntrada, EleccionDeProyecto) {
  v->estado.cuenta.usar_proyectos = true;
  // Index 0 is the prompt and index 3 is the create entry; neither is a project to sign with.
  v->proyectoChoice->Set(std::vector<wxString>{"Select project...", "Sign with no project", "Web",
                                               "Create new project..."});
  struct Caso { int eleccion; bool sin_proyecto; const char* error; const char* proyecto; };
  // No selection, the prompt and the create entry are always refused; "Sign with no project"
  // (index 1) passes only when fichar_sin_proyecto allows it and is then sent by its label text;
  // index 2 sends its project name.
  const Caso casos[] = {
      {wxNOT_FOUND, true, "You must select a project before signing", nullptr},
      {0, true, "You must select a project before signing", nullptr},
      {3, true, "You must select a project before signing", nullptr},
      {1, false, "You cannot sign with no selected project", nullptr},
      {1, true, nullptr, "Sign with no project"},
      {2, false, nullptr, "Web"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.eleccion);
    v->estado.cuenta.fichar_sin_proyecto = c.sin_proyecto;
    v->proyectoChoice->SetSelection(c.eleccion);
    lanzador->peticiones.clear();
    v->eventos_en_curso.clear();
    if (c.error) {
      wxTEST_DIALOG(EXPECT_FALSE(v->EmpezarTrabajo()), Error(c.error));
      EXPECT_TRUE(lanzador->peticiones.empty());
    } else {
      EXPECT_TRUE(v->EmpezarTrabajo());
      ASSERT_EQ(lanzador->peticiones.size(), 1u);
      EXPECT_EQ(lanzador->peticiones[0].parametros.proyecto, c.proyecto);
    }
  }
}

// A free day of type 0 for today refuses the press outright, with no request and tocado left at 0.
TEST_F(FicharEntrada, DiaNoLaborable) {
  v->estado.cuenta.tiempo_minimo_fichajes = 0;
  v->dias_vacaciones = {DiaLibre("2026-03-10", 0)};
  wxTEST_DIALOG(PulsarEmpezar(), Error("Hoy es festivo: you cannot sign"));
  EXPECT_TRUE(lanzador->peticiones.empty());
  EXPECT_EQ(v->tocado, 0);
  EXPECT_TRUE(v->empezar->IsEnabled());

  // Two entries for today: the last one names the day. Only Yes clocks in.
  v->estado.cuenta.puede_fichar_en_no_laborables = true;
  // Two entries fall on today (types 0 and 3); the question names the type 3 one, the last in the
  // list, and the entry for the next day is ignored.
  v->dias_vacaciones = {DiaLibre("2026-03-10", 0), DiaLibre("2026-03-11", 1), DiaLibre("2026-03-10", 3)};
  const char* const pregunta = "Hoy es un día de asuntos propios, ¿está seguro de que quiere fichar?";
  // Both No and Cancel leave the clock-in unsent; only Yes sends it and starts tocado at 1.
  for (int respuesta : {wxID_NO, wxID_CANCEL}) {
    wxTEST_DIALOG(PulsarEmpezar(), CajaEsperada(U8(pregunta), U8("Atención"), respuesta));
    EXPECT_TRUE(lanzador->peticiones.empty()) << respuesta;
    EXPECT_EQ(v->tocado, 0);
  }
  wxTEST_DIALOG(PulsarEmpezar(), CajaEsperada(U8(pregunta), U8("Atención"), wxID_YES));
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_EMPEZAR});
  EXPECT_EQ(v->tocado, 1);

  // The day is the service's: its clock is a day ahead here.
  v->eventos_en_curso.clear();
  lanzador->peticiones.clear();
  v->estado.cuenta.puede_fichar_en_no_laborables = false;
  v->dias_vacaciones = {DiaLibre("2026-03-11", 1)};
  // The service's clock runs 86400 seconds ahead: noon on the 10th becomes noon on the 11th, so
  // the type 1 entry for the 11th applies and its holiday message refuses the clock-in.
  v->estado.seg_corregidos = 86400;
  wxTEST_DIALOG(EXPECT_FALSE(v->EmpezarTrabajo()),
                Error("Está de vacaciones, no debería estar trabajando.: you cannot sign"));
}

TEST_F(FicharEntrada, UnHiloQueNoArrancaDejaElBotonUsable) {
  // When the thread cannot start, EmpezarTrabajo returns false and leaves neither a disabled
  // button nor an in-flight entry behind.
  lanzador->fallar_hilos = true;
  EXPECT_FALSE(v->EmpezarTrabajo());
  EXPECT_TRUE(v->empezar->IsEnabled());
  EXPECT_TRUE(v->eventos_en_curso.empty());
}

TEST_F(FicharSalida, NormalYForzada) {
  Entrado();
  // The normal clock-out mirrors the clock-in with activo "f": it goes on a thread with no time
  // limit and disables the button until its reply.
  ASSERT_TRUE(v->TerminarTrabajo(false));
  ASSERT_EQ(lanzador->peticiones.size(), 1u);
  const PeticionLanzada& normal = lanzador->peticiones[0];
  EXPECT_EQ(normal.evento, CT_TERMINAR);
  EXPECT_EQ(normal.parametros.activo, "f");
  EXPECT_EQ(normal.parametros.dispositivo, "aa:bb:cc:dd:ee:ff");
  EXPECT_EQ(normal.parametros.proyecto, "");
  EXPECT_TRUE(normal.hilo);
  EXPECT_EQ(normal.parametros.espera_maxima_ms, 0);
  EXPECT_FALSE(v->empezar->IsEnabled());

  // Another one while it is on its way is not sent; a forced one is, on this thread, quickly.
  EXPECT_TRUE(v->TerminarTrabajo(false));
  EXPECT_EQ(lanzador->peticiones.size(), 1u);
  // A forced clock-out is sent even while one is in flight; it runs on the calling thread with a
  // 4000 ms limit and leaves a single CT_TERMINAR entry in the in-flight set.
  EXPECT_TRUE(v->TerminarTrabajo(true));
  ASSERT_EQ(lanzador->peticiones.size(), 2u);
  const PeticionLanzada& forzada = lanzador->peticiones[1];
  EXPECT_EQ(forzada.evento, CT_TERMINAR);
  EXPECT_FALSE(forzada.hilo);
  EXPECT_EQ(forzada.parametros.espera_maxima_ms, 4000);
  EXPECT_EQ(v->eventos_en_curso.count(CT_TERMINAR), 1u);

  // When not working, neither a forced nor a normal clock-out sends anything.
  v->trabajando = false;
  EXPECT_FALSE(v->TerminarTrabajo(true));
  EXPECT_FALSE(v->TerminarTrabajo(false));
  EXPECT_EQ(lanzador->peticiones.size(), 2u);
}

TEST_F(FicharSalida, ConUbicacionObligatoria) {
  Entrado();
  v->estado.cuenta.obligar_geo = true;
  v->estado.cuenta.tiempo_minimo_fichajes = 0;
  wxTEST_DIALOG(PulsarEmpezar(),
                Error("Su administrador requiere que envíe la geolocalización al fichar. Por favor, fiche desde "
                      "nuestras apps para móviles (iOS, Android)."));
  // A required location also blocks the forced clock-out; the employee stays working with the
  // button enabled.
  EXPECT_FALSE(v->TerminarTrabajo(true));
  EXPECT_TRUE(lanzador->peticiones.empty());
  EXPECT_TRUE(v->trabajando);
  EXPECT_TRUE(v->empezar->IsEnabled());
}

TEST_F(FicharRespuestas, EntradaYSalidaCambianElBotonYAvisan) {
  v->estado.cuenta.puedeVerCrono = true;
  // A clock-in reply naming a project turns the button to STOP WORK in red, shows the worked-time
  // title and the project, and notifies for 5 seconds on the window.
  ASSERT_TRUE(v->EmpezarTrabajo());
  Recibir(CT_EMPEZAR, Fichaje(true, "Web"));
  EXPECT_TRUE(v->trabajando);
  EXPECT_EQ(v->empezar->GetLabel(), "STOP WORK");
  EXPECT_TRUE(v->empezar->IsEnabled());
  EXPECT_EQ(v->empezar->GetBackgroundColour(), wxColour(240, 72, 62));
  EXPECT_EQ(v->bienvenidaLabel->GetLabel(), "Worked time");
  EXPECT_EQ(v->proyectoLabel->GetLabel(), "Web");
  EXPECT_TRUE(v->proyectoLabel->IsShown());
  ASSERT_EQ(notificador->notificaciones.size(), 1u);
  EXPECT_EQ(notificador->notificaciones[0].titulo, "Tarvik");
  EXPECT_EQ(notificador->notificaciones[0].texto, "TRABAJANDO");
  EXPECT_EQ(notificador->notificaciones[0].segundos, 5);
  EXPECT_EQ(notificador->notificaciones[0].padre, v);

  // The same state again is not announced again.
  Recibir(CT_EMPEZAR, Fichaje(true));
  EXPECT_EQ(notificador->notificaciones.size(), 1u);
  EXPECT_FALSE(v->proyectoLabel->IsShown());

  // The clock-out reply turns the button green and notifies NO TRABAJANDO; with no quit under way,
  // the main loop is not ended.
  ASSERT_TRUE(v->TerminarTrabajo(false));
  Recibir(CT_TERMINAR, Fichaje(false));
  EXPECT_FALSE(v->trabajando);
  EXPECT_EQ(v->empezar->GetBackgroundColour(), wxColour(53, 170, 71));
  EXPECT_EQ(notificador->Textos(), (std::vector<wxString>{"TRABAJANDO", "NO TRABAJANDO"}));
  EXPECT_EQ(fin_bucle->veces, 0);
}

TEST_F(FicharRespuestas, RotuloTrasLaSalidaSegunLoTrabajado) {
  struct Caso { int hoy, a_cumplir; bool crono; const char* boton; const char* bienvenida; };
  // With no target for the day, 28800 seconds worked still gives CONTINUE WORK and one second more
  // gives START WORK; with a 3600-second target, 3000 is below it and 4000 is past it. The title
  // shows worked time only when the clock may be seen.
  const Caso casos[] = {
      {28800, 0, true, "CONTINUE WORK", "Worked time"},
      {28801, 0, true, "START WORK", "Worked time"},
      {3000, 3600, false, "CONTINUE WORK", "Click to continue work"},
      {4000, 3600, false, "START WORK", "Click to continue work"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.hoy);
    v->trabajando = true;
    v->segundosHoy = c.hoy;
    v->estado.segundos_a_cumplir_hoy = c.a_cumplir;
    v->estado.cuenta.puedeVerCrono = c.crono;
    Recibir(CT_TERMINAR, Fichaje(false));
    EXPECT_EQ(v->empezar->GetLabel(), c.boton);
    EXPECT_EQ(v->bienvenidaLabel->GetLabel(), c.bienvenida);
  }
}

TEST_F(FicharRespuestas, UnaSalidaConProyectosVuelveALaEleccion) {
  v->estado.cuenta.usar_proyectos = true;
  v->proyectoChoice->Set(std::vector<wxString>{"Select project...", "Web"});
  v->proyectoChoice->SetSelection(1);
  v->proyectoChoice->Hide();
  v->trabajando = true;
  // A clock-out with projects shows the choice again, resets it to the prompt at index 0 and hides
  // the project label.
  Recibir(CT_TERMINAR, Fichaje(false));
  EXPECT_TRUE(v->proyectoChoice->IsShown());
  EXPECT_EQ(v->proyectoChoice->GetSelection(), 0);
  EXPECT_FALSE(v->proyectoLabel->IsShown());
}

// A clocking the service did not take, or that never reached it, is not shown as done, and the
// minimum wait of the press that sent it is lifted: the employee may press again at once.
TEST_F(FicharRespuestas, UnFichajeFallidoNoCambiaNada) {
  struct Caso { const char* nombre; std::string respuesta; bool exito; const char* caja; bool sin_espera; };
  const Caso casos[] = {
      {"error sin motivo", "<error>1</error>", true, nullptr, true},
      {"error del servicio", "<error>1</error><msgerr>No se pudo fichar</msgerr>", true,
       "No se pudo fichar\n\nThe signing was not recorded.", true},
      {"sin registro", "<error>0</error>", true, nullptr, false},  // taken, though nothing came back
      {"no es XML", "basura", true, nullptr, true},
      {"transferencia fallida", "", false, "Network Error: server cannot be accessed\n\nThe signing was not recorded.",
       true},
  };
  // The window is already on the secondary address, so one failed transfer is final and shows its
  // box at once; each case is run for a clock-in and for a clock-out.
  v->servidor = Ajustes::Get().Texto("servicio/secundario");
  v->en_secundario = true;
  for (bool entrada : {true, false}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nombre) + (entrada ? " entrada" : " salida"));
      v->trabajando = !entrada;
      v->empezar->SetLabel(entrada ? "START WORK" : "STOP WORK");
      ASSERT_TRUE(entrada ? v->EmpezarTrabajo() : v->TerminarTrabajo(false));
      // Pretends the press came 5 seconds earlier: a failure resets tocado to 0, lifting the wait,
      // while "sin registro", which the service took, keeps 5.
      v->tocado = v->segundos_desde_toque = 5;  // pressed 5 s ago
      const int evento = entrada ? CT_EMPEZAR : CT_TERMINAR;
      // An empty reply stands for a failed transfer and is sent as an empty file; "basura" is kept
      // raw so it is not XML; the other replies are wrapped by Xml.
      const wxString f = Fichero(c.respuesta.empty() ? "" : (c.respuesta == "basura" ? c.respuesta : Xml(c.respuesta)));
      if (c.caja) {
        wxTEST_DIALOG(Completar(evento, f, c.exito), CajaEsperada(U8(c.caja), "ERROR in Tarvik", wxID_OK));
      } else {
        Completar(evento, f, c.exito);
      }
      // Whatever the failure, the state, the label and the enabled button stay as before the
      // press, nothing is left in flight and nothing is notified.
      EXPECT_EQ(v->trabajando, !entrada);
      EXPECT_EQ(v->empezar->GetLabel(), entrada ? "START WORK" : "STOP WORK");
      EXPECT_TRUE(v->empezar->IsEnabled());
      EXPECT_TRUE(v->eventos_en_curso.empty());
      EXPECT_TRUE(notificador->notificaciones.empty());
      EXPECT_EQ(v->tocado, c.sin_espera ? 0 : 5);
    }
  }
}
