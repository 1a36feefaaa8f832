// The sign-in accepted by the service, and the replies of the login renewal and the logout.
#include <gtest/gtest.h>

#include "app/ajustes.h"
#include "app/logins_guardados.h"
#include "app/reloj.h"
#include "service/ficheros_servicio.h"
#include "lectura_prueba.h"

namespace {

using LecturaLogin = PruebaLectura;
using LecturaMenus = PruebaLectura;
using LecturaRelogin = PruebaLectura;

wxMenu* MenuConTitulo(wxMenuBar* barra, const wxString& titulo, int* posicion = nullptr) {
  for (size_t i = 0; i < barra->GetMenuCount(); ++i) {
    if (barra->GetMenuLabelText(i) != titulo) continue;
    if (posicion) *posicion = static_cast<int>(i);
    return barra->GetMenu(i);
  }
  return nullptr;
}

int ContarMenus(wxMenuBar* barra, const wxString& titulo) {
  int n = 0;
  for (size_t i = 0; i < barra->GetMenuCount(); ++i) n += barra->GetMenuLabelText(i) == titulo;
  return n;
}

std::vector<wxString> Etiquetas(wxMenu* menu) {
  std::vector<wxString> r;
  for (wxMenuItem* i : menu->GetMenuItems()) r.push_back(i->IsSeparator() ? "---" : i->GetItemLabelText());
  return r;
}

}  // namespace

// A login accepted by the service: the window switches panels, remembers the row, resets the
// previous session's totals and launches the full query battery with the two refresh timers. The
// clock is fixed so that hora_login can be compared exactly with the same value below.
TEST_F(LecturaLogin, ElLoginAceptadoLlevaAlPanelDeTrabajoYLanzaTodo) {
  FijarRelojParaPruebas([] { return time_t(1773133200); });
  // Leftovers of an earlier session are seeded on purpose: a pending renewal, per-date breaks and
  // paid overtime, seconds due, a weekly total, a schedule counter, a project entry, a held
  // CT_TVTOKEN lock and a hidden notebook. Each one is then checked as cleared or reset by the
  // accepted login.
  v->estado.hace_falta_relogin = true;
  v->estado.descansos_por_fecha["2026-03-01"] = 60;
  v->estado.horas_extra_pagadas_por_fecha["2026-03-01"] = -1;
  v->estado.segundos_a_cumplir_hoy = 100;
  v->segundosSemana = 3600;
  v->contador_horarios = 4;
  v->proyectoChoice->Append("Web");
  v->proyectoChoice->Show();
  v->TryLock(CT_TVTOKEN);
  v->registrosNotebook->Hide();
  Teclear(0, "ana", "secreto");
  v->LoginEmpleado(0);

  Recibir(CT_LOGIN, "<error>0</error><puede_ver_registros>t</puede_ver_registros><canal>0</canal><bd>10</bd>"
                    "<usar_proyectos>t</usar_proyectos><estado_cuenta>ok</estado_cuenta>");

  EXPECT_FALSE(v->loginPanel->IsShown());
  // Hiding is not enough: the login panel must also leave principalSizer, and the work panel must
  // take its place there.
  EXPECT_FALSE(EnSizer(v->principalSizer, v->loginPanel));
  EXPECT_TRUE(v->trabajoPanel->IsShown());
  EXPECT_TRUE(EnSizer(v->principalSizer, v->trabajoPanel));
  EXPECT_TRUE(v->registrosNotebook->IsShown());
  EXPECT_EQ(v->GetTitle(), "Tarvik - ana");

  LoginsGuardados guardados;
  EXPECT_EQ(guardados.ObtenerUsuario(0), "ana");
  EXPECT_EQ(guardados.ObtenerPassword(0), "secreto");
  EXPECT_EQ(v->fila_logueada, 0);
  EXPECT_TRUE(v->filas_login[0].logueado && v->filas_login[0].guardado);
  // CargarUltReg gives the row stored as the last one signed in. Row 0 here matches fila_logueada.
  EXPECT_EQ(CargarUltReg(), 0);
  EXPECT_TRUE(v->anadirEmpleadoButton->IsShown());
  EXPECT_TRUE(EnSizer(v->loginSizer, v->anadirEmpleadoButton));
  ASSERT_EQ(v->empleadoChoice->GetCount(), 1u);
  EXPECT_EQ(v->empleadoChoice->GetString(0), "ana");
  EXPECT_EQ(v->empleadoChoice->GetSelection(), 0);
  EXPECT_FALSE(v->empleadoChoice->IsShown());  // one employee: nothing to choose

  EXPECT_EQ(v->url_solicitud_horarios,
            "https://formularios.plenzar.example/cgi-bin/sonvira2/tarvik?accion=solicitar_cambio_horario&principal=ana");
  EXPECT_EQ(v->url_solicitud_vacaciones,
            "https://formularios.plenzar.example/cgi-bin/sonvira2/tarvik?accion=solicitar_vacaciones&principal=ana");

  EXPECT_TRUE(v->estado.descansos_por_fecha.empty());
  EXPECT_TRUE(v->estado.horas_extra_pagadas_por_fecha.empty());
  EXPECT_EQ(v->estado.segundos_a_cumplir_hoy, 0);
  EXPECT_EQ(v->segundosSemana, 0);
  EXPECT_EQ(v->contador_horarios, 1);  // zeroed, then counted by the schedules battery
  EXPECT_EQ(v->proyectoChoice->GetCount(), 0u);
  EXPECT_FALSE(v->proyectoChoice->IsShown());
  EXPECT_EQ(v->hora_login, 1773133200);
  EXPECT_FALSE(v->estado.hace_falta_relogin);

  // The whole battery, the schedules asking for the seconds to fulfil again.
  EXPECT_EQ(EventosDesde(1), (std::vector<int>{CT_LISTAR, CT_ULTIMA, CT_HORARIOS_DAME_SEGS_A_CUMPLIR, CT_VACACIONES,
                                               CT_PROYECTOS, CT_LISTAR_ANTERIOR, CT_LISTAR_ANTERIOR_ANTERIOR}));
  // The in-flight set equals the battery exactly, so the CT_TVTOKEN lock taken before the login
  // did not survive it.
  EXPECT_EQ(v->eventos_en_curso, (std::set<int>{CT_LISTAR, CT_ULTIMA, CT_HORARIOS_DAME_SEGS_A_CUMPLIR, CT_VACACIONES,
                                                CT_PROYECTOS, CT_LISTAR_ANTERIOR, CT_LISTAR_ANTERIOR_ANTERIOR}));
  for (const PeticionLanzada& p : lanzador->peticiones) EXPECT_EQ(p.parametros.usuario, "ana");
  // The last request launched is the month-before-last listing, whose tipo is
  // "mes_anterior_anterior".
  EXPECT_EQ(lanzador->peticiones.back().parametros.tipo, "mes_anterior_anterior");
  EXPECT_TRUE(v->temporizador_actualizaciones->IsRunning());
  // wxTimer intervals are in milliseconds: 480000 for the updates and 1020000 for the schedules.
  EXPECT_EQ(v->temporizador_actualizaciones->GetInterval(), 480000);
  EXPECT_TRUE(v->temporizador_horarios->IsRunning());
  EXPECT_EQ(v->temporizador_horarios->GetInterval(), 1020000);
  FijarRelojParaPruebas(nullptr);
}

// A reply carrying real_id renames the signed-in user everywhere: the row's text, the title, the
// state, the saved login, the employee choice, the request links and the session cookies.
TEST_F(LecturaLogin, ElRealIdSustituyeAlNombreTecleadoEnTodo) {
  // A row restored at start-up: the choice already holds the name as typed then.
  v->empleadoChoice->Append("ana.garcia");
  const wxString sesion = RutaFicheroCookies("ana.garcia");
  // A cookie file is saved under the typed name "ana.garcia". After the login it must be gone from
  // that path, with its tarvik_sesion line found under the real id's path instead.
  EscribirFichero(sesion, "# Netscape HTTP Cookie File\n127.0.0.1\tFALSE\t/\tTRUE\t0\ttarvik_sesion\tabc\n");

  Entrar("<real_id>ana</real_id>", 0, "ana.garcia", "secreto");

  EXPECT_EQ(v->filas_login[0].usuario_text->GetValue(), "ana");
  EXPECT_EQ(v->GetTitle(), "Tarvik - ana");
  EXPECT_EQ(v->estado.usuario, "ana");
  EXPECT_EQ(LoginsGuardados().ObtenerUsuario(0), "ana");
  ASSERT_EQ(v->empleadoChoice->GetCount(), 1u);
  EXPECT_EQ(v->empleadoChoice->GetString(0), "ana");
  EXPECT_TRUE(v->url_solicitud_horarios.EndsWith("&principal=ana"));
  // The session opened under the typed name goes with the requests.
  EXPECT_FALSE(wxFileExists(sesion));
  EXPECT_NE(LeerFichero(RutaFicheroCookies("ana")).find("tarvik_sesion\tabc"), std::string::npos);
  // Request 0 is the login, sent under the typed name. Every request from index 1 on must carry
  // the real id.
  ASSERT_GT(lanzador->peticiones.size(), 1u);
  for (size_t i = 1; i < lanzador->peticiones.size(); ++i) EXPECT_EQ(lanzador->peticiones[i].parametros.usuario, "ana");
}

TEST_F(LecturaLogin, UnaCuentaQueNoSeRecuerdaNoGuardaElLogin) {
  const wxString ini = GetTemporaryPath() + "ajustes_no_recordar.ini";
  // A temporary settings file marks account 2000 as not to be remembered. The reply's principal
  // decides the match, not the typed user.
  EscribirFichero(ini, "[cuentas]\nno_recordar=2000\n");
  Ajustes::Cargar({ini});
  Entrar("<principal>2000</principal>", 1, "luis", "otra");
  EXPECT_FALSE(LoginsGuardados().Guardado(1));
  // The window still marks the row as saved, and the last-row record still points at row 1. Only
  // the stored login is skipped.
  EXPECT_TRUE(v->filas_login[1].guardado);
  EXPECT_EQ(CargarUltReg(), 1);
  EXPECT_TRUE(v->trabajoPanel->IsShown());

  Entrar("<principal>2001</principal>", 1, "luis", "otra");  // another account: remembered
  EXPECT_TRUE(LoginsGuardados().Guardado(1));
  // The standard settings files are reloaded so that the temporary no_recordar entry does not leak
  // into later tests.
  Ajustes::Cargar(Ajustes::FicherosEstandar());
}

TEST_F(LecturaLogin, LaEleccionDeEmpleadoCreceConLasFilas) {
  Entrar("", 0, "ana", "secreto");
  // A second employee adds a second entry to the choice, selects it, and makes the choice visible.
  // Signing row 0 in again only moves the selection back, without adding a duplicate.
  Entrar("", 1, "luis", "otra");  // the last row, signed in for the first time
  ASSERT_EQ(v->empleadoChoice->GetCount(), 2u);
  EXPECT_EQ(v->empleadoChoice->GetString(1), "luis");
  EXPECT_EQ(v->empleadoChoice->GetSelection(), 1);
  EXPECT_TRUE(v->empleadoChoice->IsShown());
  Entrar("", 0, "ana", "secreto");
  EXPECT_EQ(v->empleadoChoice->GetCount(), 2u);
  EXPECT_EQ(v->empleadoChoice->GetSelection(), 0);
}

TEST_F(LecturaLogin, ConLaCuentaEnDeudaNoSePidenLosMesesAnteriores) {
  Entrar("<puede_ver_registros>t</puede_ver_registros><estado_cuenta>deuda</estado_cuenta>");
  // With the account in debt, neither earlier-month listing may appear among the requests launched
  // after the login.
  for (int e : EventosDesde(1)) EXPECT_TRUE(e != CT_LISTAR_ANTERIOR && e != CT_LISTAR_ANTERIOR_ANTERIOR) << e;
  // The closing steps swap the notebook for its warning.
  EXPECT_FALSE(v->registrosNotebook->IsShown());
  EXPECT_TRUE(v->registrosError->IsShown());
}

TEST_F(LecturaLogin, LaFilaCienNoOfreceAnadirOtra) {
  // Rows are added until the window holds kMaxFilasLogin. Signing in the last one, index 99, must
  // leave the add-employee button hidden.
  for (size_t i = v->filas_login.size(); i < TTarvik::kMaxFilasLogin; ++i) v->AnadirFilaLogin();
  Entrar("", 99, "ultimo", "pw");
  EXPECT_EQ(v->fila_logueada, 99);
  EXPECT_FALSE(v->anadirEmpleadoButton->IsShown());
}

TEST_F(LecturaLogin, UnLoginRechazadoSeQuedaEnElPanelDeLogin) {
  Teclear(0, "ana", "mala");
  v->LoginEmpleado(0);
  const wxString f = Fichero(Xml("<error>1</error><msgerr>Usuario o contraseña incorrectos</msgerr>"));
  // A refusal with a reason shows that reason in an error box. The row stays on the login panel,
  // unsaved and not signed in.
  wxTEST_DIALOG(Completar(CT_LOGIN, f), CajaEsperada(U8("Usuario o contraseña incorrectos"), "ERROR in Tarvik", wxID_OK));
  // An expired-session text is the user's business on a login: shown as well.
  wxTEST_DIALOG(Recibir(CT_LOGIN, "<error>1</error><msgerr>Sesión caducada</msgerr>"),
                CajaEsperada(U8("Sesión caducada"), "ERROR in Tarvik", wxID_OK));
  // No wxTEST_DIALOG wraps this call, so any box shown here would fail the test.
  Recibir(CT_LOGIN, "<error>1</error>");  // and without a reason: nothing shown
  EXPECT_FALSE(wxFileExists(f));
  EXPECT_TRUE(v->loginPanel->IsShown());
  EXPECT_FALSE(v->trabajoPanel->IsShown());
  EXPECT_FALSE(LoginsGuardados().Guardado(0));
  EXPECT_EQ(v->fila_logueada, -1);
  // Only the original login request was ever launched: none of the refusals started a battery or a
  // timer.
  EXPECT_EQ(lanzador->peticiones.size(), 1u);
  EXPECT_FALSE(v->temporizador_actualizaciones->IsRunning() || v->temporizador_horarios->IsRunning());
  EXPECT_FALSE(v->estado.hace_falta_relogin);
}

TEST_F(LecturaLogin, UnLoginQueLlegaTardeNoEntraConOtraFila) {
  Teclear(0, "ana", "secreto");
  v->LoginEmpleado(0);
  Teclear(1, "luis", "sin comprobar");
  v->LoginEmpleado(1);  // chosen before the first one came back
  const size_t antes = lanzador->peticiones.size();

  // Failed, it is not tried again for the other row, nor does it move to the secondary address.
  const wxString servidor = v->servidor;
  // Fichero's second argument names the user the reply belongs to. Ana's failed transfer arrives
  // while Luis's row is the current choice, so nothing is repeated and the address is unchanged.
  Completar(CT_LOGIN, Fichero("", "ana"), false);
  EXPECT_EQ(lanzador->peticiones.size(), antes);
  EXPECT_EQ(v->servidor, servidor);

  // An accepted reply for Ana, carrying a real_id and an admin role, must change nothing. Neither
  // row is saved, row 1 keeps its text "luis", and no admin flag is set.
  const wxString f = Recibir(CT_LOGIN, "<error>0</error><real_id>ana</real_id><rol>admin</rol>", "ana");
  EXPECT_FALSE(wxFileExists(f));
  EXPECT_TRUE(v->loginPanel->IsShown());
  EXPECT_FALSE(LoginsGuardados().Guardado(0) || LoginsGuardados().Guardado(1));
  EXPECT_EQ(v->fila_logueada, -1);
  EXPECT_FALSE(v->filas_login[1].guardado);
  EXPECT_EQ(v->filas_login[1].usuario_text->GetValue(), "luis");
  EXPECT_FALSE(v->estado.cuenta.es_admin);
  EXPECT_EQ(lanzador->peticiones.size(), antes);

  // Only the reply sent for Luis signs row 1 in and stores it.
  Recibir(CT_LOGIN, "<error>0</error>", "luis");  // its own reply signs it in
  EXPECT_EQ(v->fila_logueada, 1);
  EXPECT_EQ(LoginsGuardados().ObtenerUsuario(1), "luis");
}

// The row a login was sent for is gone when its reply comes (deleted, or emptied by "Forget
// data"): nobody is signed in with that session, and nothing is remembered.
TEST_F(LecturaLogin, UnLoginQueLlegaTrasQuitarSuFilaNoEntraConNinguna) {
  Teclear(0, "ana", "tecleada");
  Teclear(1, "luis", "pl");
  v->LoginEmpleado(1);
  // Row 1 was never accepted, so it is deleted without a question. Any box here would fail the
  // test.
  Pulsar(v->filas_login[1].eliminar_button);  // never accepted: deleted without a question
  ASSERT_EQ(v->filas_login.size(), 1u);
  Recibir(CT_LOGIN, "<error>0</error>", "luis");
  EXPECT_TRUE(v->loginPanel->IsShown());
  EXPECT_EQ(v->fila_logueada, -1);
  EXPECT_FALSE(v->filas_login[0].logueado || v->filas_login[0].guardado);
  EXPECT_FALSE(LoginsGuardados().Guardado(0));

  v->LoginEmpleado(0);
  wxCommandEvent menu = Menu();
  // Forgetting the data is confirmed with Yes. This empties row 0 while Ana's second login is
  // still in flight.
  wxTEST_DIALOG(v->OnOlvidarDatos(menu),
                CajaEsperada(U8("Se olvidarán los datos de usuario y contraseña. ¿Está seguro?"), U8("Atención"),
                             wxID_YES));
  Recibir(CT_LOGIN, "<error>0</error>", "ana");
  EXPECT_TRUE(v->loginPanel->IsShown());
  EXPECT_EQ(v->fila_logueada, -1);
  EXPECT_FALSE(v->filas_login[0].logueado);
  EXPECT_FALSE(LoginsGuardados().Guardado(0));  // the next start restores no empty login
  // The employee choice is left empty, so no entry names the emptied row.
  EXPECT_EQ(v->empleadoChoice->GetCount(), 0u);

  // A failed transfer of such a login is not repeated for the emptied row either.
  const size_t antes = lanzador->peticiones.size();
  Completar(CT_LOGIN, Fichero("", "ana"), false);
  EXPECT_EQ(lanzador->peticiones.size(), antes);
}

TEST_F(LecturaMenus, LosMenusDeDocumentosSiguenALaCuenta) {
  const std::vector<wxString> vista = Etiquetas(v->verMenu);
  // Builds the expected menu by appending extra labels after the view menu's original items.
  auto con = [&](std::vector<wxString> extra) {
    std::vector<wxString> r = vista;
    r.insert(r.end(), extra.begin(), extra.end());
    return r;
  };
  struct Paso {
    const char* elementos;
    std::vector<wxString> menu;
  };
  // The steps run in order on one window, so each expected menu depends on the elements of the
  // earlier steps as well as its own.
  const Paso pasos[] = {
      {"<num_clouds>3</num_clouds><puede_cloud>t</puede_cloud><puede_firma>f</puede_firma>",
       con({"---", "My files (web)"})},
      {"<puede_firma>t</puede_firma>", con({"---", "My files (web)", "Sign files (web)"})},
      // One condition still holds: the other item stays.
      {"<num_clouds>0</num_clouds>", con({"---", "My files (web)", "Sign files (web)"})},
      {"<puede_firma>f</puede_firma>", vista},
      {"<puede_firma>t</puede_firma>", con({"---", "Sign files (web)"})},
      {"<puede_firma>f</puede_firma><num_clouds>2</num_clouds><puede_cloud>f</puede_cloud>", vista},
  };
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.elementos);
    Entrar(p.elementos);
    EXPECT_EQ(Etiquetas(v->verMenu), p.menu);
  }
}

TEST_F(LecturaMenus, ElMenuDelAdministradorSeCreaUnaVez) {
  Entrar("<rol>admin</rol>");
  int posicion = -1;
  // The admin menu must be inserted at position 1 of the bar and hold only "Admin panel".
  wxMenu* admin = MenuConTitulo(v->menuBar, "Administrator", &posicion);
  ASSERT_NE(admin, nullptr);
  EXPECT_EQ(posicion, 1);
  EXPECT_EQ(Etiquetas(admin), std::vector<wxString>{"Admin panel"});

  Entrar("<rol>admin</rol>");
  EXPECT_EQ(ContarMenus(v->menuBar, "Administrator"), 1);
  // The same wxMenu pointer taken at the first sign-in is inspected again. The menu is reused and
  // extended, not rebuilt.
  EXPECT_EQ(Etiquetas(admin), std::vector<wxString>{"Admin panel"});

  Entrar("<rol>admin</rol><puede_recargar>t</puede_recargar>");
  EXPECT_EQ(ContarMenus(v->menuBar, "Administrator"), 1);
  EXPECT_EQ(Etiquetas(admin), (std::vector<wxString>{"Admin panel", "Recharge balance"}));

  // The items open their pages.
  wxCommandEvent panel(wxEVT_MENU, v->panelAdminMenuItem->GetId());
  // A synthetic menu event carrying the item's id reaches the handler, which logs
  // "OnIrPanelAdmin".
  admin->ProcessEvent(panel);
  EXPECT_TRUE(Registrado("OnIrPanelAdmin"));

  Entrar("<rol>empleado</rol><puede_recargar>f</puede_recargar>");
  // A non-admin role without recharge removes the menu from the bar and clears administradorMenu.
  EXPECT_EQ(ContarMenus(v->menuBar, "Administrator"), 0);
  EXPECT_EQ(v->administradorMenu, nullptr);

  // With no rol element, recharge permission alone brings the menu back at position 1, holding
  // only the recharge item.
  Entrar("<puede_recargar>t</puede_recargar>");
  admin = MenuConTitulo(v->menuBar, "Administrator", &posicion);
  ASSERT_NE(admin, nullptr);
  EXPECT_EQ(posicion, 1);
  EXPECT_EQ(Etiquetas(admin), std::vector<wxString>{"Recharge balance"});
}

TEST_F(LecturaRelogin, LaRenovacionAnotaLaHoraYAjustaLasPestanas) {
  Entrar("<puede_ver_registros>t</puede_ver_registros>");
  FijarRelojParaPruebas([] { return time_t(1800000000); });
  v->estado.hace_falta_relogin = true;
  // An accepted renewal stamps hora_login with the fixed clock and clears the pending flag. It
  // also hides the notebook, since viewing records is now off.
  Recibir(CT_RELOGIN, "<error>0</error><puede_ver_registros>f</puede_ver_registros>");
  EXPECT_EQ(v->hora_login, 1800000000);
  EXPECT_FALSE(v->estado.hace_falta_relogin);
  EXPECT_FALSE(v->registrosNotebook->IsShown());

  // A changed account state leaves the notebook to the closing steps.
  Recibir(CT_RELOGIN, "<error>0</error><puede_ver_registros>t</puede_ver_registros><estado_cuenta>deuda</estado_cuenta>");
  EXPECT_FALSE(v->registrosNotebook->IsShown());

  // A refused renewal leaves it due (the ticks try again after a renewal period).
  v->estado.hace_falta_relogin = true;
  FijarRelojParaPruebas([] { return time_t(1800000600); });
  // A refused renewal keeps the flag set, and hora_login keeps the earlier value 1800000000
  // although the clock moved 600 seconds ahead.
  Recibir(CT_RELOGIN, "<error>1</error>");
  EXPECT_TRUE(v->estado.hace_falta_relogin);
  EXPECT_EQ(v->hora_login, 1800000000);
  FijarRelojParaPruebas(nullptr);
}

TEST_F(LecturaRelogin, ElLogoutMarcaSuFilaComoFuera) {
  Entrar();
  ASSERT_TRUE(v->filas_login[0].logueado);
  // Neither -1 nor 5 names row 0, so an accepted logout for them leaves row 0 signed in.
  for (int fila : {-1, 5}) {
    v->fila_logout = fila;
    Recibir(CT_LOGOUT, "<error>0</error>");
    EXPECT_TRUE(v->filas_login[0].logueado);
  }
  v->fila_logout = 0;
  Recibir(CT_LOGOUT, "<error>1</error>");  // refused: nothing
  EXPECT_TRUE(v->filas_login[0].logueado);
  // Only an accepted logout aimed at row 0 marks it as signed out.
  Recibir(CT_LOGOUT, "<error>0</error>");
  EXPECT_FALSE(v->filas_login[0].logueado);
}
