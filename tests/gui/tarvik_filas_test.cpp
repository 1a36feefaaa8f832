// Employee rows: adding, signing in, switching, deleting with the saved-login slots
// renumbered, and forgetting everybody.
#include <gtest/gtest.h>

#include "comun/idioma_prueba.h"
#include "service/codigo_evento.h"
#include "tarvik_prueba.h"

namespace {

// The Spanish text is the catalog key; the language test compares the box with its translation
// through wxGetTranslation.
const char* const kConfirmarEliminar = "¿Está seguro de eliminar este usuario?";

// Each test opens the window through these helpers, and the checks compare rows, the employee
// choice and the stored slots as plain string vectors.
class TarvikFilas : public PruebaVentana {
 protected:
  // Rows 0..n-1 restored from slots, user "u<i>" and password "p<i>".
  void AbrirConFilas(int n) {
    // Stores n logins in slots 0..n-1 before the window opens, so it restores them as rows; for
    // example n=2 gives u0/p0 and u1/p1.
    for (int i = 0; i < n; ++i)
      GuardarLogin(i, ("u" + std::to_string(i)).c_str(), ("p" + std::to_string(i)).c_str());
    // The rows run from 0 to n-1, so a saved index of n names none of them.
    GuardarUltReg(n);  // nobody signed in automatically
    Abrir();
    // Runs the work left for the second build step, which creates the work panel and fills the
    // employee choice that the checks below read.
    Pendientes();
    // Even with n=0 the window has its first, empty row, hence max(n, 1).
    ASSERT_EQ(v->filas_login.size(), static_cast<size_t>(std::max(n, 1)));
  }

  std::vector<std::string> Usuarios() const {
    std::vector<std::string> r;
    // Row order is kept, and the text is converted to UTF-8 so the result compares directly with
    // vectors of std::string.
    for (const FilaLogin& f : v->filas_login) r.push_back(f.usuario_text->GetValue().utf8_string());
    return r;
  }
  std::vector<std::string> Eleccion() const {
    std::vector<std::string> r;
    // Lists the employee choice's entries in order, converted the same way as Usuarios().
    for (unsigned i = 0; i < v->empleadoChoice->GetCount(); ++i) r.push_back(v->empleadoChoice->GetString(i).utf8_string());
    return r;
  }
  // Slot contents "user/password", "-" for an empty slot.
  static std::vector<std::string> Slots(int n) {
    // A new LoginsGuardados reads the slots as they stand now, apart from what the window's rows
    // hold.
    LoginsGuardados g;
    std::vector<std::string> r;
    for (int i = 0; i < n; ++i)
      r.push_back(g.Guardado(i) ? (g.ObtenerUsuario(i) + "/" + g.ObtenerPassword(i)).utf8_string() : "-");
    return r;
  }
  void Eliminar(int fila, int respuesta) {
    // wxTEST_DIALOG fails the test unless exactly this box appears; respuesta is the button the
    // box returns.
    wxTEST_DIALOG(Pulsar(v->filas_login[fila].eliminar_button),
                  CajaEsperada(U8(kConfirmarEliminar), U8("Atención"), respuesta));
  }
  void SeleccionarEmpleado(int i) {
    // SetSelection alone sends no event, so the choice event is built by hand with the source and
    // the index set, as the toolkit would deliver it.
    v->empleadoChoice->SetSelection(i);
    wxCommandEvent e(wxEVT_CHOICE, v->empleadoChoice->GetId());
    e.SetEventObject(v->empleadoChoice);
    e.SetInt(i);
    v->empleadoChoice->ProcessWindowEvent(e);
  }
};

}  // namespace

TEST_F(TarvikFilas, AnadirFilasHastaCien) {
  Abrir();
  v->MostrarBotonAnadirEmpleado(true);
  Pulsar(v->anadirEmpleadoButton);
  ASSERT_EQ(v->filas_login.size(), 2u);
  const FilaLogin& f = v->filas_login[1];
  EXPECT_EQ(f.usuario_label->GetLabel(), "User:");
  EXPECT_EQ(f.password_label->GetLabel(), U8("Contraseña:"));
  EXPECT_TRUE(f.password_text->HasFlag(wxTE_PASSWORD));
  EXPECT_EQ(f.login_button->GetLabel(), "Sign in");
  EXPECT_EQ(f.eliminar_button->GetLabel(), "Delete");
  EXPECT_EQ(f.login_button->GetMinSize().GetWidth(), 100);
  // One label width for every row, so that the fields line up.
  EXPECT_GE(v->usuarioLabel->GetMinSize().GetWidth(), 90);
  EXPECT_EQ(f.usuario_label->GetMinSize().GetWidth(), v->usuarioLabel->GetMinSize().GetWidth());
  EXPECT_EQ(f.password_label->GetMinSize().GetWidth(), v->passwordLabel->GetMinSize().GetWidth());
  EXPECT_FALSE(f.logueado || f.guardado);
  EXPECT_FALSE(v->anadirEmpleadoButton->IsShown());
  EXPECT_EQ(v->loginSizer->GetItem(v->anadirEmpleadoButton), nullptr);
  // The new row closes the login panel: user, password, buttons, separator.
  const size_t n = v->loginSizer->GetItemCount();
  EXPECT_EQ(v->loginSizer->GetItem(n - 4)->GetSizer(), f.usuario_sizer);
  EXPECT_EQ(v->loginSizer->GetItem(n - 1)->GetWindow(), f.separador);

  // 120 more attempts on top of the two rows already there; the count stops at 100.
  for (int i = 0; i < 120; ++i) v->AnadirFilaLogin();
  EXPECT_EQ(v->filas_login.size(), 100u);  // a 101st row is refused
  // A hundred rows are taller than the panel, so it now has something to scroll.
  EXPECT_GT(v->loginPanel->GetVirtualSize().GetHeight(), v->loginPanel->GetClientSize().GetHeight());
}

TEST_F(TarvikFilas, EntrarSinNombreOConUnNombreRepetido) {
  AbrirConFilas(1);
  v->AnadirFilaLogin();
  FilaLogin& nueva = v->filas_login[1];

  wxTEST_DIALOG(Pulsar(nueva.login_button),
                CajaEsperada("The username needs to be filled in", "ERROR in Tarvik", wxID_OK));
  nueva.usuario_text->SetValue("u0");
  wxTEST_DIALOG(Pulsar(nueva.login_button), CajaEsperada(U8("Este usuario está repetido"), "ERROR in Tarvik", wxID_OK));
  // Neither refused press queued a request, and the current row stayed on row 0.
  EXPECT_TRUE(lanzador->peticiones.empty());
  EXPECT_EQ(v->fila_actual, 0);

  // Names are compared exactly, and only with rows whose login was accepted.
  nueva.usuario_text->SetValue("U0");
  nueva.password_text->SetValue("");
  Pulsar(nueva.login_button);
  // An empty password goes out as it is; only the name must be there.
  ASSERT_EQ(lanzador->peticiones.size(), 1u);
  EXPECT_EQ(lanzador->peticiones[0].parametros.usuario, "U0");
  EXPECT_EQ(lanzador->peticiones[0].parametros.pass, "");
  // Row 0 loses its accepted mark and takes the same name as row 1, which is not accepted yet
  // either: with no accepted row to compare against, the press goes out as a second request.
  v->filas_login[0].guardado = false;
  v->filas_login[0].usuario_text->SetValue("U0");
  Pulsar(v->loginButton);
  EXPECT_EQ(lanzador->peticiones.size(), 2u);
}

TEST_F(TarvikFilas, CambiarDeEmpleadoCierraLaSesionDelAnterior) {
  AbrirConFilas(2);
  // Marks row 0 as signed in by hand, the state a login reply would leave.
  v->filas_login[0].logueado = true;
  v->fila_logueada = 0;
  // A month's signing state for the outgoing employee; switching must clear it.
  v->estado.firmas_por_mes["2024-04"] = "firmado";

  Pulsar(v->filas_login[1].login_button);
  // The previous employee's logout is queued before the new login.
  ASSERT_EQ(lanzador->Eventos(), (std::vector<int>{CT_LOGOUT, CT_LOGIN}));
  const ParametrosServicioWeb& salida = lanzador->peticiones[0].parametros;
  EXPECT_EQ(salida.usuario, "u0");
  EXPECT_EQ(salida.tipo, "salir");
  EXPECT_EQ(salida.dispositivo, "aa:bb:cc:dd:ee:ff");
  EXPECT_EQ(salida.pass, "");
  EXPECT_TRUE(lanzador->peticiones[0].hilo);
  EXPECT_EQ(lanzador->peticiones[1].parametros.usuario, "u1");
  EXPECT_EQ(lanzador->peticiones[1].parametros.pass, "p1");
  EXPECT_EQ(v->fila_actual, 1);
  // fila_logout remembers which row the pending logout reply belongs to.
  EXPECT_EQ(v->fila_logout, 0);
  EXPECT_EQ(v->fila_logueada, 0);  // until the login reply says otherwise
  EXPECT_EQ(v->estado.usuario, "u1");
  EXPECT_TRUE(v->estado.firmas_por_mes.empty());
  EXPECT_TRUE(v->eventos_en_curso.empty());

  // Choosing the employee already signed in sends only a new login.
  lanzador->peticiones.clear();
  SeleccionarEmpleado(0);
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_LOGIN});
  EXPECT_EQ(lanzador->peticiones[0].parametros.usuario, "u0");
}

TEST_F(TarvikFilas, EliminarUnaFilaRenumeraLosSlots) {
  AbrirConFilas(5);
  // Current and signed-in row 3, logout row 4: deleting row 2 must move each of them down by one.
  v->fila_actual = 3;
  v->fila_logueada = 3;
  v->fila_logout = 4;
  v->filas_login[3].logueado = true;
  GuardarUltReg(3);

  Eliminar(2, wxID_YES);
  EXPECT_EQ(Usuarios(), (std::vector<std::string>{"u0", "u1", "u3", "u4"}));
  EXPECT_EQ(Slots(5), (std::vector<std::string>{"u0/p0", "u1/p1", "u3/p3", "u4/p4", "-"}));
  // The last slot's file is removed instead of keeping an old copy of u4.
  EXPECT_FALSE(wxFileExists(LoginsGuardados::RutaFichero(4)));
  EXPECT_EQ(Eleccion(), (std::vector<std::string>{"u0", "u1", "u3", "u4"}));
  EXPECT_TRUE(v->filas_login[2].logueado);
  // The indices follow their employees.
  EXPECT_EQ(v->fila_actual, 2);
  EXPECT_EQ(v->fila_logueada, 2);
  EXPECT_EQ(v->fila_logout, 3);
  // The saved last row moves from 3 to 2 along with its employee.
  EXPECT_EQ(CargarUltReg(), 2);
  EXPECT_TRUE(lanzador->peticiones.empty());
  // Every remaining row is accepted: another employee can be added.
  EXPECT_TRUE(v->anadirEmpleadoButton->IsShown());

  // The moved rows' buttons still work.
  Pulsar(v->filas_login[3].login_button);
  // Index 3 now holds u4, and that is the name its button's request carries.
  EXPECT_EQ(lanzador->peticiones.back().parametros.usuario, "u4");
}

TEST_F(TarvikFilas, SoloSiEliminaSinPreguntarLaFilaNoAceptada) {
  AbrirConFilas(2);
  // Both No and Cancel keep the row.
  for (int respuesta : {wxID_NO, wxID_CANCEL}) {
    Eliminar(1, respuesta);
    EXPECT_EQ(v->filas_login.size(), 2u) << respuesta;
  }
  EXPECT_EQ(Slots(2), (std::vector<std::string>{"u0/p0", "u1/p1"}));

  // A row typed but never accepted goes without a question (the guard fails on any box).
  v->AnadirFilaLogin();
  v->filas_login[2].usuario_text->SetValue("nuevo");
  // No wxTEST_DIALOG here: any box would fail the test, so this row must go without a question.
  Pulsar(v->filas_login[2].eliminar_button);
  EXPECT_EQ(v->filas_login.size(), 2u);
}

TEST_F(TarvikFilas, UnaFilaNoAceptadaNoDejaSuContrasenaEnLosSlots) {
  AbrirConFilas(3);
  v->AnadirFilaLogin();
  v->filas_login[3].usuario_text->SetValue("tecleado");
  v->filas_login[3].password_text->SetValue("sin_aceptar");
  // Edits typed into an accepted row are not what the service accepted either.
  v->filas_login[2].password_text->SetValue("otra");

  // Slots are rewritten from the accepted rows with the passwords that were accepted: u2 keeps p2,
  // not "otra", and "tecleado" gets no slot, which leaves slots 2 and 3 empty.
  Eliminar(1, wxID_YES);
  EXPECT_EQ(Usuarios(), (std::vector<std::string>{"u0", "u2", "tecleado"}));
  EXPECT_EQ(Slots(4), (std::vector<std::string>{"u0/p0", "u2/p2", "-", "-"}));
  // A row that was never accepted is still there, so the add button stays hidden.
  EXPECT_FALSE(v->anadirEmpleadoButton->IsShown());
}

TEST_F(TarvikFilas, EliminarLaFilaFirmadaCierraSuSesion) {
  AbrirConFilas(3);
  v->filas_login[2].logueado = true;
  v->fila_logueada = 2;
  v->fila_actual = 2;
  GuardarUltReg(2);
  // Both timers are started so the test can see the deletion stop them.
  v->temporizador_actualizaciones->Start(480000);
  v->temporizador_horarios->Start(1020000);

  Eliminar(2, wxID_YES);
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_LOGOUT});
  EXPECT_EQ(lanzador->peticiones[0].parametros.usuario, "u2");
  EXPECT_FALSE(v->temporizador_actualizaciones->IsRunning());
  EXPECT_FALSE(v->temporizador_horarios->IsRunning());
  EXPECT_EQ(v->fila_logueada, -1);
  // The current row falls back to the first one.
  EXPECT_EQ(v->fila_actual, 0);
  EXPECT_EQ(v->fila_logout, -1);  // its row is gone: the reply has nothing to clear
  // The saved last-row file is removed rather than renumbered.
  EXPECT_FALSE(wxFileExists(GetPreferencesPath() + "ult_reg.dat"));
  EXPECT_EQ(Eleccion(), (std::vector<std::string>{"u0", "u1"}));
  EXPECT_TRUE(v->empleadoChoice->IsShown());
  Eliminar(1, wxID_YES);
  // With one row left the choice has nothing to choose between.
  EXPECT_FALSE(v->empleadoChoice->IsShown());  // one employee left
}

TEST_F(TarvikFilas, OlvidarDatosDejaSoloLaPrimeraFilaVacia) {
  AbrirConFilas(3);
  v->filas_login[1].logueado = true;
  v->fila_logueada = 1;
  GuardarUltReg(1);
  v->MostrarBotonAnadirEmpleado(true);
  wxCommandEvent e(wxEVT_MENU);

  wxTEST_DIALOG(v->OnOlvidarDatos(e),
                CajaEsperada(U8("Se olvidarán los datos de usuario y contraseña. ¿Está seguro?"), U8("Atención"),
                             wxID_NO));
  // After No, all three rows are still there.
  EXPECT_EQ(v->filas_login.size(), 3u);

  wxTEST_DIALOG(v->OnOlvidarDatos(e),
                CajaEsperada(U8("Se olvidarán los datos de usuario y contraseña. ¿Está seguro?"), U8("Atención"),
                             wxID_YES));
  // After Yes a single empty row is left, and its password field is empty too.
  EXPECT_EQ(Usuarios(), std::vector<std::string>{""});
  EXPECT_TRUE(v->passwordText->IsEmpty());
  EXPECT_EQ(Slots(3), (std::vector<std::string>{"-", "-", "-"}));
  // Only the signed-in employee, u1, gets a logout.
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_LOGOUT});
  EXPECT_EQ(lanzador->peticiones[0].parametros.usuario, "u1");
  EXPECT_EQ(v->fila_logueada, -1);
  EXPECT_FALSE(wxFileExists(GetPreferencesPath() + "ult_reg.dat"));
  EXPECT_EQ(v->empleadoChoice->GetCount(), 0u);
  EXPECT_FALSE(v->anadirEmpleadoButton->IsShown());
  EXPECT_TRUE(v->loginPanel->IsShown());
}

TEST_F(TarvikFilas, CambiarOAnadirUsuarioVuelveAlPanelDeLogin) {
  AbrirConFilas(1);
  // As the login reply leaves it.
  v->principalSizer->Detach(v->loginPanel);
  v->loginPanel->Hide();
  v->principalSizer->Add(v->trabajoPanel, 1, wxEXPAND);
  v->trabajoPanel->Show();

  wxCommandEvent e(wxEVT_MENU);
  // The handler swaps the panels back and sends nothing to the service.
  v->OnCambiarOAnadirUsuario(e);
  EXPECT_TRUE(v->loginPanel->IsShown());
  EXPECT_NE(v->principalSizer->GetItem(v->loginPanel), nullptr);
  EXPECT_FALSE(v->trabajoPanel->IsShown());
  EXPECT_EQ(v->principalSizer->GetItem(v->trabajoPanel), nullptr);
  EXPECT_TRUE(lanzador->peticiones.empty());
}

TEST_F(TarvikFilas, TextosDeLasFilasConLosCatalogos) {
  struct Caso { wxLanguage lenguaje; const char* password; const char* eliminar; const char* atencion; };
  const Caso casos[] = {
      {wxLANGUAGE_SPANISH, "Contraseña:", "Eliminar", "Atención"},
      {wxLANGUAGE_ENGLISH_US, "Password:", "Delete", "Attention"},
      {wxLANGUAGE_FRENCH, "Mot de passe :", "Supprimer", "Attention"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.eliminar);
    IdiomaPrueba locale(c.lenguaje);
    ASSERT_TRUE(locale.CargarCatalogo());
    AbrirConFilas(2);
    EXPECT_EQ(v->filas_login[1].password_label->GetLabel(), U8(c.password));
    EXPECT_EQ(v->filas_login[1].eliminar_button->GetLabel(), U8(c.eliminar));
    // Both the message and the title must come through the loaded catalog.
    wxTEST_DIALOG(Pulsar(v->filas_login[1].eliminar_button),
                  CajaEsperada(wxGetTranslation(U8(kConfirmarEliminar)), U8(c.atencion), wxID_NO));
    // Labels wide enough for the translation, the same in every row.
    EXPECT_GE(v->filas_login[1].password_label->GetMinSize().GetWidth(),
              v->filas_login[1].password_label->GetTextExtent(U8(c.password)).x);
    // Closes this window before the next language opens a new one.
    Cerrar();
  }
}
