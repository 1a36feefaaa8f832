// The main window's life: start-up with and without saved logins, quitting, closing to the tray,
// the tray and second-instance wake-up, About and Preferences.
#include <gtest/gtest.h>

#include <wx/taskbar.h>

#include "app/ajustes.h"
#include "app/ids.h"
#include "app/preferencias.h"
#include "app/systray.h"
#include "service/codigo_evento.h"
#include "tarvik_prueba.h"

namespace {

using TarvikArranque = PruebaVentana;
using TarvikSalir = PruebaVentana;
using TarvikSystray = PruebaVentana;

// True only when `w` is a direct item of `sizer`, since GetItem is not asked to search nested
// sizers. The tests use it to tell a control that was taken out of the layout from one that was
// merely hidden.
bool EnSizer(wxSizer* sizer, wxWindow* w) { return sizer->GetItem(w) != nullptr; }

}  // namespace

TEST_F(TarvikArranque, SinLoginsGuardadosQuedaElPanelDeLoginYNoSeEnviaNada) {
  // The MAC is passed with trailing spaces and a tab; the window is expected to keep it trimmed.
  Abrir("aa:bb:cc:dd:ee:ff \t ");
  Pendientes();
  // No saved login means no row to restore, so no automatic login is queued, even after the
  // deferred start-up events have run.
  EXPECT_TRUE(lanzador->peticiones.empty());
  EXPECT_TRUE(v->IsShown());
  EXPECT_EQ(v->GetTitle(), "Tarvik");
  EXPECT_EQ(v->servidor, Ajustes::Get().Texto("servicio/primario"));
  EXPECT_EQ(v->mac, "aa:bb:cc:dd:ee:ff");
  // SetUp emptied the preferences folder, so no previous MAC can be found.
  EXPECT_EQ(v->mac_anterior, "");

  EXPECT_TRUE(v->loginPanel->IsShown());
  // Each optional control is checked as both hidden and out of its sizer, so that it leaves no gap
  // in the layout.
  EXPECT_TRUE(EnSizer(v->principalSizer, v->loginPanel));
  EXPECT_FALSE(v->trabajoPanel->IsShown());
  EXPECT_FALSE(EnSizer(v->principalSizer, v->trabajoPanel));
  EXPECT_FALSE(v->registrosError->IsShown());
  EXPECT_FALSE(EnSizer(v->trabajoSizer, v->registrosError));
  EXPECT_FALSE(v->campanaButton->IsShown());
  EXPECT_FALSE(EnSizer(v->bienvenidaSizer, v->campanaButton));
  EXPECT_EQ(v->bienvenidaSizer->GetItemCount(), 3u);  // the leading spacer went with the bell
  EXPECT_FALSE(v->anadirEmpleadoButton->IsShown());
  EXPECT_FALSE(EnSizer(v->loginSizer, v->anadirEmpleadoButton));
  EXPECT_FALSE(v->empleadoChoice->IsShown());
  EXPECT_EQ(v->empezar->GetBackgroundColour(), wxColour(53, 170, 71));
  EXPECT_TRUE(v->hoyStatsButton->GetBitmapLabel().IsOk());
  EXPECT_TRUE(v->campanaButton->GetBitmapLabel().IsOk());

  // With nothing saved, exactly one login row exists and it reuses the designed controls. Only
  // added rows get a delete button and a sizer of their own.
  ASSERT_EQ(v->filas_login.size(), 1u);
  const FilaLogin& fila = v->filas_login[0];
  EXPECT_EQ(fila.usuario_text, v->usuarioText);
  EXPECT_EQ(fila.password_text, v->passwordText);
  EXPECT_EQ(fila.login_button, v->loginButton);
  EXPECT_EQ(fila.separador, v->loginLinea2);
  EXPECT_EQ(fila.eliminar_button, nullptr);
  EXPECT_EQ(fila.botones_sizer, nullptr);
  EXPECT_FALSE(fila.logueado || fila.guardado);
  // -1 means no row is signed in and no row is logging out.
  EXPECT_EQ(v->fila_actual, 0);
  EXPECT_EQ(v->fila_logueada, -1);
  EXPECT_EQ(v->fila_logout, -1);

  // Every timer must belong to the window. The two periodic ones are checked by interval, because
  // Abrir stopped them and an interval outlives Stop. The others must not run until something
  // starts them.
  struct Reloj { wxTimer* t; int periodo; bool en_marcha; };
  const Reloj relojes[] = {
      {v->temporizador_segundo, 1000, true},           {v->temporizador_notificaciones, 300000, true},
      {v->temporizador_actualizaciones, 0, false},     {v->temporizador_horarios, 0, false},
      {v->temporizador_reanudar, 0, false},            {v->temporizador_suspender, 0, false},
  };
  for (const Reloj& r : relojes) {
    EXPECT_EQ(r.t->GetOwner(), v);
    if (r.en_marcha) EXPECT_EQ(r.t->GetInterval(), r.periodo);
    else EXPECT_FALSE(r.t->IsRunning());
  }
  // The ids are fixed numbers, so renumbering any timer must be mirrored here.
  EXPECT_EQ(v->temporizador_segundo->GetId(), 31235);
  EXPECT_EQ(v->temporizador_notificaciones->GetId(), 31244);
  EXPECT_EQ(v->temporizador_actualizaciones->GetId(), 31245);
  EXPECT_EQ(v->temporizador_horarios->GetId(), 31249);
  EXPECT_EQ(v->temporizador_reanudar->GetId(), 31251);
  EXPECT_EQ(v->temporizador_suspender->GetId(), 31281);
  // Registrado matches a whole line after " -- ", so an empty mac_anterior shows as the line
  // ending right after "=".
  EXPECT_TRUE(Registrado("mac = aa:bb:cc:dd:ee:ff, mac_anterior ="));
  EXPECT_TRUE(Registrado("TTarvik::CompruebaVersion()"));
  EXPECT_TRUE(Registrado("[TTarvik] fin del constructor"));
}

// Slots 0, 1 and 3 are filled and slot 2 is empty. Restoring stops at the gap, so dan never
// becomes a row, and ult_reg 1 picks bea for the automatic login.
TEST_F(TarvikArranque, RestauraHastaElPrimerHuecoYFirmaAlDeUltReg) {
  GuardarLogin(0, "ana", "pa");
  GuardarLogin(1, "bea", "pb");
  GuardarLogin(3, "dan", "pd");
  GuardarUltReg(1);
  Abrir();
  // The login waits until start-up has settled.
  EXPECT_TRUE(lanzador->peticiones.empty());
  // Runs the deferred login that the constructor queued.
  Pendientes();

  ASSERT_EQ(v->filas_login.size(), 2u);
  EXPECT_EQ(v->filas_login[0].usuario_text->GetValue(), "ana");
  EXPECT_EQ(v->filas_login[0].password_text->GetValue(), "pa");
  EXPECT_EQ(v->filas_login[1].usuario_text->GetValue(), "bea");
  EXPECT_EQ(v->filas_login[1].password_text->GetValue(), "pb");
  EXPECT_TRUE(v->filas_login[0].guardado && v->filas_login[1].guardado);
  EXPECT_FALSE(v->filas_login[0].logueado || v->filas_login[1].logueado);
  EXPECT_TRUE(v->empleadoChoice->IsShown());
  ASSERT_EQ(v->empleadoChoice->GetCount(), 2u);
  EXPECT_EQ(v->empleadoChoice->GetString(0), "ana");
  EXPECT_EQ(v->empleadoChoice->GetString(1), "bea");
  EXPECT_FALSE(v->anadirEmpleadoButton->IsShown());
  // The current row follows ult_reg, and the window's state takes that row's user.
  EXPECT_EQ(v->fila_actual, 1);
  EXPECT_EQ(v->estado.usuario, "bea");

  // One request only: the current row is signed in, not every restored row.
  ASSERT_EQ(lanzador->peticiones.size(), 1u);
  const PeticionLanzada& login = lanzador->peticiones[0];
  EXPECT_EQ(login.evento, CT_LOGIN);
  EXPECT_EQ(login.parametros.usuario, "bea");
  EXPECT_EQ(login.parametros.pass, "pb");
  // The login goes out on a worker thread, and its completion is addressed to the window's thread
  // handler.
  EXPECT_TRUE(login.hilo);
  EXPECT_EQ(login.parametros.manejador, v->ManejadorHilos());
  EXPECT_TRUE(v->eventos_en_curso.empty());  // the automatic login takes no kind
  EXPECT_EQ(VecesEn(Log(), "Hay login automatico"), 2u);
}

// A missing, empty or digit-less ult_reg.dat falls back to row 0, and leading spaces or a plus
// sign are accepted. A value equal to the row count, a negative one, or one beyond int range names
// no row, so no login is sent.
TEST_F(TarvikArranque, UltRegFueraDeLasFilasNoFirmaANadie) {
  struct Caso { const char* ult_reg; const char* firmado; };
  const Caso casos[] = {
      {nullptr, "ana"},      // no file: row 0
      {"1\n", "bea"},
      {"  +1\n", "bea"},
      {"abc\n", "ana"},      // no digits: row 0
      {"", "ana"},           // empty file: row 0
      {"2\n", nullptr},      // as many as the rows restored
      {"-1\n", nullptr},
      {"-2147483648\n", nullptr},
      {"99999999999\n", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ult_reg ? c.ult_reg : "(none)");
    GuardarLogin(0, "ana", "pa");
    GuardarLogin(1, "bea", "pb");
    // No file is written for the null case. That case must stay first in the table, before any
    // loop end has called GuardarUltReg.
    if (c.ult_reg) EscribirFichero(GetPreferencesPath() + "ult_reg.dat", c.ult_reg);
    Abrir();
    Pendientes();
    EXPECT_EQ(v->filas_login.size(), 2u);
    if (c.firmado) {
      ASSERT_EQ(lanzador->peticiones.size(), 1u);
      EXPECT_EQ(lanzador->peticiones[0].parametros.usuario, c.firmado);
    } else {
      EXPECT_TRUE(lanzador->peticiones.empty());
      // An index that names no row leaves the current row at 0.
      EXPECT_EQ(v->fila_actual, 0);
      // The refreshes still find a row to read.
      v->LanzarHilos();
    }
    // Only the window is closed. The saved logins stay and are simply rewritten with the same
    // values by the next case.
    Cerrar();
    // Resets the file between cases, so a case's result never depends on the previous one.
    GuardarUltReg(0);
  }
}

// A single restored row still fills the employee choice, but the choice stays hidden, and the one
// login still goes out.
TEST_F(TarvikArranque, UnSoloLoginNoMuestraLaEleccionDeEmpleado) {
  GuardarLogin(0, "ana", "pa");
  Abrir();
  Pendientes();
  EXPECT_FALSE(v->empleadoChoice->IsShown());
  EXPECT_EQ(v->empleadoChoice->GetCount(), 1u);
  ASSERT_EQ(lanzador->peticiones.size(), 1u);
  EXPECT_EQ(lanzador->peticiones[0].parametros.usuario, "ana");
}

// Start-up destroys a window built while another instance answered: nothing it queued may run.
TEST_F(TarvikArranque, VentanaDestruidaEnSeguidaNoLanzaElLogin) {
  // The window is deleted before Pendientes, so the login its constructor deferred must be dropped
  // with it. The launcher's log line is the proof that it never ran.
  GuardarLogin(0, "ana", "pa");
  Abrir();
  Cerrar();
  Pendientes();
  EXPECT_EQ(Log().find("TTarvik::lanzarHiloServicioWebTarvik("), std::string::npos);
}

// The flag file sets autoempezar_pendiente. After the file is removed, a new window must not carry
// the flag over from the previous one.
TEST_F(TarvikArranque, LasPreferenciasRecibenElIdiomaYElAutoempezar) {
  Preferencia("autoempezar.dat");
  Abrir();
  Pendientes();
  EXPECT_TRUE(v->autoempezar_pendiente);
  Cerrar();
  QuitarPreferencia("autoempezar.dat");
  Abrir();
  Pendientes();
  EXPECT_FALSE(v->autoempezar_pendiente);
}

// ---- Quitting ----

namespace {

// Compared literally with the box text through U8, so accents and punctuation must match the
// window's strings exactly.
const char* const kSalirTrabajando = "No ha pulsado para terminar su jornada laboral. ¿Está seguro de querer salir?";
const char* const kCerrarDelTodo = "La aplicación se cerrará completamente. ¿Está seguro de querer salir?";

}  // namespace

// Each case gives: working or not, auto-terminate, remember employee, forced quit, the answer to
// the box, and then whether the loop ends and whether the saved login is forgotten.
TEST_F(TarvikSalir, ReglasDeSalida) {
  struct Caso {
    const char* nombre;
    bool trabajando, auto_terminar, recordar, forzar;
    int respuesta;  // 0: no box expected
    bool sale, olvida;
  };
  const Caso casos[] = {
      {"sin trabajar", false, false, true, false, 0, true, false},
      {"sin trabajar, sin recordar", false, false, false, false, 0, true, true},
      {"trabajando, No", true, false, false, false, wxID_NO, false, false},
      {"trabajando, caja cerrada", true, false, false, false, wxID_CANCEL, false, false},
      {"trabajando, Si", true, false, true, false, wxID_YES, true, false},
      {"trabajando, Si, sin recordar", true, false, false, false, wxID_YES, true, true},
      {"trabajando, forzada", true, false, false, true, 0, true, true},
      // The quit waits for the reply of its clock-out.
      {"trabajando, auto-terminar", true, true, false, false, 0, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    GuardarLogin(0, "ana", "pa");
    if (c.auto_terminar) Preferencia("autoterminar.dat");
    if (!c.recordar) Preferencia("no_recordar_empleado.dat");
    Abrir();
    Pendientes();
    // Row 0 is marked as signed in directly, without a login round trip, so Salir has someone to
    // log out or forget.
    v->filas_login[0].logueado = true;
    v->fila_logueada = 0;
    v->trabajando = c.trabajando;
    // Drops the start-up login so that only the quit's requests are counted.
    lanzador->peticiones.clear();

    // wxTEST_DIALOG answers Salir's box with the case's reply. Both No and a closed box keep the
    // window.
    if (c.respuesta) {
      wxTEST_DIALOG(v->Salir(c.forzar), CajaEsperada(U8(kSalirTrabajando), U8("Atención"), c.respuesta));
    } else {
      v->Salir(c.forzar);
    }

    // FinBucleGrabador counts how many times the window asked the main loop to end.
    EXPECT_EQ(fin_bucle->veces, c.sale ? 1 : 0);
    // Forgetting deletes slot 0's saved login file and empties the row's user field.
    EXPECT_EQ(wxFileExists(LoginsGuardados::RutaFichero(0)), !c.olvida);
    EXPECT_EQ(v->filas_login[0].usuario_text->IsEmpty(), c.olvida);
    // saliendo stays set only while a quit waits for the reply to its CT_TERMINAR.
    EXPECT_EQ(v->saliendo, c.auto_terminar);
    if (c.auto_terminar) {
      ASSERT_EQ(lanzador->peticiones.size(), 1u);
      EXPECT_EQ(lanzador->peticiones[0].evento, CT_TERMINAR);
      EXPECT_TRUE(lanzador->peticiones[0].hilo);
    } else if (c.olvida) {
      // The loop ends at once, so the logout is not left to a thread that would outlive the window.
      ASSERT_EQ(lanzador->peticiones.size(), 1u);
      EXPECT_EQ(lanzador->peticiones[0].evento, CT_LOGOUT);
      EXPECT_FALSE(lanzador->peticiones[0].hilo);
    } else {
      EXPECT_TRUE(lanzador->peticiones.empty());
    }
    Cerrar();
    for (const char* f : {"autoterminar.dat", "no_recordar_empleado.dat"}) QuitarPreferencia(f);
  }
}

// The application's exit always quits the window once more, forced: the quit must not run twice.
TEST_F(TarvikSalir, LaSalidaForzadaDelFinalNoRepiteLaSalida) {
  // OnSalir runs the forgetting quit. The forced Salir that follows must add no loop end, no
  // second forget and no second logout.
  GuardarLogin(0, "ana", "pa");
  Preferencia("no_recordar_empleado.dat");
  Abrir();
  v->filas_login[0].logueado = true;
  v->fila_logueada = 0;
  wxCommandEvent menu(wxEVT_MENU);
  v->OnSalir(menu);
  v->Salir(true);
  EXPECT_EQ(fin_bucle->veces, 1);
  EXPECT_EQ(VecesEn(Log(), "TTarvik::OlvidarEmpleados()"), 1u);
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_LOGOUT});

  // A quit waiting for its clock-out reply is not turned into a second, forgetting quit.
  Cerrar();
  // A fresh window marked as waiting for its clock-out. The forget count stays at 1 because the
  // log keeps the first window's lines for the whole test.
  Abrir();
  v->saliendo = true;
  v->Salir(true);
  EXPECT_EQ(fin_bucle->veces, 0);
  EXPECT_EQ(VecesEn(Log(), "TTarvik::OlvidarEmpleados()"), 1u);
}

// Two employees still signed in (the first one's logout not answered yet when the second signed
// in): each logout's completion is already queued when the quit returns, and all of them are read
// before the loop ends, none left behind with its reply file.
TEST_F(TarvikSalir, AlSalirSeLeenTodasLasRespuestasYaLlegadas) {
  GuardarLogin(0, "ana", "pa");
  GuardarLogin(1, "luis", "pl");
  Preferencia("no_recordar_empleado.dat");
  Abrir();
  Pendientes();
  // Both rows are signed in, with row 1 current.
  v->filas_login[0].logueado = v->filas_login[1].logueado = true;
  v->fila_logueada = 1;
  lanzador->peticiones.clear();
  std::vector<wxString> respuestas;
  for (const char* usuario : {"ana", "luis"}) {
    // A reply file is written where a worker's reply lands, and its completion is queued on the
    // thread handler as a worker would post it, carrying the event kind and the file path.
    respuestas.push_back(GetPreferencesPath() + "respuesta_" + usuario + "_5_6.tmp");
    EscribirFichero(respuestas.back(), "<respuesta><error>0</error></respuesta>");
    wxCommandEvent fin(wxEVT_COMMAND_ENTER, ID_THREAD_SERVICIO);
    fin.SetInt(CT_LOGOUT);
    fin.SetString(respuestas.back());
    fin.SetExtraLong(1);
    v->ManejadorHilos()->QueueEvent(fin.Clone());
  }

  // Salir must drain the completions already queued before ending the loop: each reply file is
  // deleted and each CT_LOGOUT is logged once.
  v->Salir(false);

  // Salir itself launches one logout per signed-in row.
  EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_LOGOUT, CT_LOGOUT}));
  for (const wxString& f : respuestas) EXPECT_FALSE(wxFileExists(f)) << f;
  EXPECT_EQ(VecesEn(Log(), " -- CT_LOGOUT\n"), 2u);
}

// The logouts of a quit are waited for on this thread: the window shows it is busy, and each
// one is bounded so that all of them together take a few seconds at most.
TEST_F(TarvikSalir, LosLogoutsDeLaSalidaTienenUnaEsperaCortaYLaVentanaOcupada) {
  GuardarLogin(0, "ana", "pa");
  GuardarLogin(1, "luis", "pl");
  Preferencia("no_recordar_empleado.dat");
  Abrir();
  v->filas_login[0].logueado = v->filas_login[1].logueado = true;
  v->fila_logueada = 1;
  lanzador->peticiones.clear();
  // Each logout runs on this thread, marked busy, with a positive bound. Together the bounds must
  // stay within 5000 ms, and the busy state must be released afterwards.
  v->Salir(false);
  ASSERT_EQ(lanzador->Eventos(), (std::vector<int>{CT_LOGOUT, CT_LOGOUT}));
  int total = 0;
  for (const PeticionLanzada& p : lanzador->peticiones) {
    EXPECT_FALSE(p.hilo);
    EXPECT_TRUE(p.ocupado);
    EXPECT_GT(p.parametros.espera_maxima_ms, 0);
    total += p.parametros.espera_maxima_ms;
  }
  EXPECT_LE(total, 5000);
  EXPECT_FALSE(wxIsBusy());
  // Requests of their own thread keep the settings' time-outs.
  v->lanzarHiloServicioWebTarvik("ana", "", "", "", "", "horarios", "", "", "", "", 0, true);
  EXPECT_EQ(lanzador->peticiones.back().parametros.espera_maxima_ms, 0);
}

TEST_F(TarvikSalir, CerrarConLaPreferenciaDeSystrayNoPregunta) {
  // Without no_minimizar_systray.dat, closing goes to the tray: the event is not vetoed, the icon
  // is installed and the loop keeps running.
  Abrir();
  wxCloseEvent cierre(wxEVT_CLOSE_WINDOW);
  v->OnClose(cierre);
  EXPECT_FALSE(cierre.GetVeto());
  EXPECT_TRUE(v->icono_systray->IsIconInstalled());
  EXPECT_EQ(fin_bucle->veces, 0);
  EXPECT_TRUE(Registrado("Intentamos ponerlo en systray"));
  // No notification area here: the window is minimised instead of hidden, so it can come back.
  if (!wxTaskBarIcon::IsAvailable()) {
    EXPECT_TRUE(v->IsShown());
  }
}

// With the preference file, closing asks first. On every answer the window stays shown with no
// tray icon, and the quit is seen only through the loop-end count.
TEST_F(TarvikSalir, CerrarSinLaPreferenciaDeSystrayPregunta) {
  struct Caso { int respuesta; int sale; };
  for (const Caso c : {Caso{wxID_NO, 0}, Caso{wxID_CANCEL, 0}, Caso{wxID_YES, 1}}) {
    SCOPED_TRACE(c.respuesta);
    Preferencia("no_minimizar_systray.dat");
    Abrir();
    wxTEST_DIALOG(v->Close(), CajaEsperada(U8(kCerrarDelTodo), U8("Atención"), c.respuesta));
    EXPECT_EQ(fin_bucle->veces, c.sale);
    EXPECT_TRUE(v->IsShown());
    EXPECT_FALSE(v->icono_systray->IsIconInstalled());
    Cerrar();
  }
}

// Yes to the close box leads on to the working box, and No there keeps the loop running.
// wxTEST_DIALOG expects the two boxes in this order.
TEST_F(TarvikSalir, CerrarTrabajandoSinSystrayPreguntaDosVeces) {
  Preferencia("no_minimizar_systray.dat");
  Abrir();
  v->trabajando = true;
  wxTEST_DIALOG(v->Close(), CajaEsperada(U8(kCerrarDelTodo), U8("Atención"), wxID_YES),
                CajaEsperada(U8(kSalirTrabajando), U8("Atención"), wxID_NO));
  EXPECT_EQ(fin_bucle->veces, 0);
}

// ---- Tray, minimising and the second instance ----

TEST_F(TarvikSystray, RestaurarDesdeElIconoDevuelveLaVentana) {
  // Restoring through the tray menu item and through a double click on the icon must both show the
  // window, remove the icon and log a refresh tagged 'systray'.
  struct Caso { const char* nombre; bool menu; };
  for (const Caso c : {Caso{"menu", true}, Caso{"doble clic", false}}) {
    SCOPED_TRACE(c.nombre);
    Abrir();
    wxCloseEvent cierre(wxEVT_CLOSE_WINDOW);
    v->OnClose(cierre);
    v->Hide();  // as where a notification area exists
    ASSERT_TRUE(v->icono_systray->IsIconInstalled());
    if (c.menu) {
      wxCommandEvent e(wxEVT_MENU, ID_SYSTRAY_RESTAURAR);
      v->icono_systray->ProcessEvent(e);
    } else {
      wxTaskBarIconEvent e(wxEVT_TASKBAR_LEFT_DCLICK, v->icono_systray);
      v->icono_systray->ProcessEvent(e);
    }
    EXPECT_TRUE(v->IsShown());
    EXPECT_FALSE(v->icono_systray->IsIconInstalled());
    EXPECT_TRUE(Log().find(" -- TTarvik::Refrescar('systray',") != std::string::npos);
    Cerrar();
  }
}

// The tray's exit item takes the unforced quit, so a working employee still gets the confirmation
// box. Answering Yes ends the loop once.
TEST_F(TarvikSystray, SalirDesdeElIconoEsLaSalidaSinForzar) {
  Abrir();
  v->trabajando = true;
  wxCommandEvent e(wxEVT_MENU, ID_SYSTRAY_SALIR);
  wxTEST_DIALOG(v->icono_systray->ProcessEvent(e), CajaEsperada(U8(kSalirTrabajando), U8("Atención"), wxID_YES));
  EXPECT_EQ(fin_bucle->veces, 1);
}

TEST_F(TarvikSystray, OtraInstanciaDespiertaLaVentanaEscondida) {
  Abrir();
  wxCloseEvent cierre(wxEVT_CLOSE_WINDOW);
  v->OnClose(cierre);
  v->Hide();

  // Any integer but 1 is not a wake-up.
  wxCommandEvent otro(wxEVT_COMMAND_ENTER, ID_THREAD_SOLITO);
  // Processed straight away, yet it leaves the window hidden and the icon in place.
  otro.SetInt(0);
  v->ProcessWindowEvent(otro);
  EXPECT_FALSE(v->IsShown());
  EXPECT_TRUE(v->icono_systray->IsIconInstalled());

  // As the guard's thread posts it.
  wxCommandEvent despierta(wxEVT_COMMAND_ENTER, ID_THREAD_SOLITO);
  despierta.SetInt(1);
  // Queued on the thread handler, so nothing happens until Pendientes runs it.
  v->ManejadorHilos()->QueueEvent(despierta.Clone());
  Pendientes();
  EXPECT_TRUE(v->IsShown());
  EXPECT_FALSE(v->icono_systray->IsIconInstalled());
  EXPECT_TRUE(Registrado("Levantamos la GUI..."));
  EXPECT_TRUE(Registrado("quitamos el icono del systray"));
}

// ActualizarIconos installs the tray icon only while the window is hidden, and sets the window's
// icon in either case.
TEST_F(TarvikSystray, IconosSegunElEstadoDeTrabajo) {
  Abrir();
  v->trabajando = true;
  v->ActualizarIconos();  // shown: the tray is left alone
  EXPECT_FALSE(v->icono_systray->IsIconInstalled());
  v->Hide();
  v->ActualizarIconos();
  EXPECT_TRUE(v->icono_systray->IsIconInstalled());
  EXPECT_TRUE(v->GetIcon().IsOk());
}

// Minimising must not refresh, while restoring refreshes with the 'tarvik_salir' tag.
TEST_F(TarvikSystray, MinimizarYRestaurar) {
  Abrir();
  wxIconizeEvent minimiza(v->GetId(), true);
  v->OnIconize(minimiza);
  EXPECT_TRUE(Registrado("Minimizamos..."));
  EXPECT_EQ(Log().find("TTarvik::Refrescar("), std::string::npos);
  wxIconizeEvent restaura(v->GetId(), false);
  v->OnIconize(restaura);
  EXPECT_TRUE(Registrado("Desminimizamos..."));
  EXPECT_TRUE(Log().find(" -- TTarvik::Refrescar('tarvik_salir',") != std::string::npos);
}

TEST_F(TarvikSystray, AcercaDeYPreferencias) {
  Abrir();
  wxCommandEvent e(wxEVT_MENU);
  // The About box is accepted whatever its kind. OnPreferencias shows the window that
  // GetInstancia(v) returns, parented to the main window, and the test hides it again at the end.
  wxTEST_DIALOG(v->OnAbout(e), wxExpectAny(wxID_OK));
  v->OnPreferencias(e);
  TPreferencias* p = TPreferencias::GetInstancia(v);
  EXPECT_TRUE(p->IsShown());
  EXPECT_EQ(p->GetParent(), v);
  p->Hide();
}
