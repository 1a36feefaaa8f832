// Employee rows of the login panel: adding, signing in and out, deleting, forgetting.
#include <algorithm>
#include <wx/msgdlg.h>

#include "app/log.h"
#include "app/logins_guardados.h"
#include "comun_ventanas/traducir.h"
#include "window/tarvik.h"

namespace {

// OlvidarEmpleados divides this budget among the rows that are signed in, so the whole quit waits
// about this long no matter how many employees there are.
constexpr int kEsperaLogoutsMs = 4000;      // every logout of a quit together
constexpr int kEsperaMinimaLogoutMs = 500;  // less could not even finish the TLS handshake

}  // namespace

// Gives an empty string when fila_actual is -1 or points past the last row, so callers never index
// a missing row.
wxString TTarvik::UsuarioFilaActual() const {
  if (fila_actual < 0 || static_cast<size_t>(fila_actual) >= filas_login.size()) return wxString();
  return filas_login[fila_actual].usuario_text->GetValue();
}

wxString TTarvik::PasswordFilaActual() const {
  if (fila_actual < 0 || static_cast<size_t>(fila_actual) >= filas_login.size()) return wxString();
  return filas_login[fila_actual].password_text->GetValue();
}

// The login panel scrolls: its scrollable area follows the rows.
void TTarvik::AjustarPanelLogin() {
  // The sizer is laid out first, so FitInside sizes the scrollable area from the rows as they
  // stand now, including one just added or removed.
  loginSizer->Layout();
  loginPanel->FitInside();
}

void TTarvik::MostrarBotonAnadirEmpleado(bool mostrar) {
  // The button is detached whenever it is hidden, so it is added back only when missing. Adding it
  // at the end puts it below the newest row, and it is never in the sizer twice.
  const bool en_sizer = loginSizer->GetItem(anadirEmpleadoButton) != nullptr;
  if (mostrar) {
    if (!en_sizer) loginSizer->Add(anadirEmpleadoButton, 0, wxALL | wxALIGN_RIGHT, 5);
    anadirEmpleadoButton->Show();
    AjustarPanelLogin();
    return;
  }
  anadirEmpleadoButton->Hide();
  if (en_sizer) loginSizer->Detach(anadirEmpleadoButton);
}

void TTarvik::AnadirFilaLogin() {
  // At most kMaxFilasLogin rows. A press beyond that adds nothing.
  if (filas_login.size() >= kMaxFilasLogin) return;
  // The add button stays out of the panel while this new row is unsaved. EliminarFilaLogin brings
  // it back once every row is saved.
  if (anadirEmpleadoButton->IsShown()) MostrarBotonAnadirEmpleado(false);

  FilaLogin f;
  // All labels share the width ancho_etiquetas, so the user and password fields of every row line
  // up.
  auto etiqueta = [this](const wxString& texto) {
    auto* l = new wxStaticText(loginPanel, wxID_ANY, texto, wxDefaultPosition, wxSize(ancho_etiquetas, -1), 0);
    l->Wrap(-1);
    return l;
  };
  f.usuario_sizer = new wxBoxSizer(wxHORIZONTAL);
  f.usuario_label = etiqueta(_("User:"));
  f.usuario_sizer->Add(f.usuario_label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
  f.usuario_text =
      new wxTextCtrl(loginPanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  f.usuario_sizer->Add(f.usuario_text, 1, wxALL, 2);
  // Each row puts four items in loginSizer, in this order: the user line, the password line, the
  // buttons and the separator. EliminarFilaLogin detaches exactly these four.
  loginSizer->Add(f.usuario_sizer, 0, wxEXPAND | wxALL, 2);

  f.password_sizer = new wxBoxSizer(wxHORIZONTAL);
  f.password_label = etiqueta(Traducir("Contraseña:"));
  f.password_sizer->Add(f.password_label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
  f.password_text = new wxTextCtrl(loginPanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxTE_PASSWORD | wxTE_PROCESS_ENTER);
  f.password_sizer->Add(f.password_text, 1, wxALL, 2);
  loginSizer->Add(f.password_sizer, 0, wxEXPAND | wxALL, 2);

  f.botones_sizer = new wxBoxSizer(wxHORIZONTAL);
  f.login_button = new wxButton(loginPanel, wxID_ANY, _("Sign in"));
  f.login_button->SetMinSize(wxSize(100, -1));
  f.botones_sizer->Add(f.login_button, 0, wxALL | wxALIGN_CENTER, 2);
  f.eliminar_button = new wxButton(loginPanel, wxID_ANY, _("Delete"));
  f.eliminar_button->SetMinSize(wxSize(100, -1));
  f.botones_sizer->Add(f.eliminar_button, 0, wxALL, 2);
  loginSizer->Add(f.botones_sizer, 0, wxALIGN_CENTER_HORIZONTAL, 2);

  f.separador = new wxStaticLine(loginPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
  loginSizer->Add(f.separador, 0, wxEXPAND | wxALL, 5);

  filas_login.push_back(f);
  AjustarPanelLogin();
  Layout();

  // The handlers are bound to the window, not to the row. They find their row by comparing the
  // sending button with each row's button, so they stay right when rows move up after a deletion.
  f.login_button->Bind(wxEVT_BUTTON, &TTarvik::OnLoginClick, this);
  f.eliminar_button->Bind(wxEVT_BUTTON, &TTarvik::OnEliminarLogin, this);
  ConectarIntroFila(f);
}

// Enter in a row's user or password field signs that row in, as its own button does: the
// panel's default button is not there in every state (it is dropped while the panel is hidden).
void TTarvik::ConectarIntroFila(const FilaLogin& f) {
  f.usuario_text->Bind(wxEVT_TEXT_ENTER, &TTarvik::OnLoginIntro, this);
  f.password_text->Bind(wxEVT_TEXT_ENTER, &TTarvik::OnLoginIntro, this);
}

void TTarvik::OnLoginIntro(wxCommandEvent& event) {
  for (const FilaLogin& f : filas_login) {
    // Only the row whose field sent the Enter is used. The synthetic click carries that row's own
    // login button, so OnLoginClick resolves the same row through FilaDeBoton.
    if (event.GetEventObject() != f.usuario_text && event.GetEventObject() != f.password_text) continue;
    wxCommandEvent pulsar(wxEVT_BUTTON, f.login_button->GetId());
    pulsar.SetEventObject(f.login_button);
    OnLoginClick(pulsar);
    return;
  }
}

void TTarvik::OnAddEmpleado(wxCommandEvent&) {
  manda_printf("TTarvik::OnAddEmpleado()\n");
  AnadirFilaLogin();
  // When the row limit stops AnadirFilaLogin, back() is the last existing row, and that row gets
  // the focus instead.
  filas_login.back().usuario_text->SetFocus();
}

int TTarvik::FilaDeBoton(const wxEvent& event, bool eliminar) const {
  // An event object that is not a wxButton casts to null, which the overload below turns into -1.
  return FilaDeBoton(dynamic_cast<wxButton*>(event.GetEventObject()), eliminar);
}

int TTarvik::FilaDeBoton(const wxObject* boton, bool eliminar) const {
  if (!boton) return -1;
  for (size_t i = 0; i < filas_login.size(); ++i)
    if ((eliminar ? filas_login[i].eliminar_button : filas_login[i].login_button) == boton)
      return static_cast<int>(i);
  return -1;
}

void TTarvik::OnLoginClick(wxCommandEvent& event) {
  const int fila = FilaDeBoton(event, false);
  if (fila < 0) return;
  const wxString nombre = filas_login[fila].usuario_text->GetValue();
  if (nombre.empty()) {
    MostrarError(_("The username needs to be filled in"));
    return;
  }
  // Only saved rows count as duplicates. Two unsaved rows with the same name do not block each
  // other.
  for (size_t i = 0; i < filas_login.size(); ++i) {
    if (static_cast<int>(i) == fila || !filas_login[i].guardado) continue;
    if (filas_login[i].usuario_text->GetValue() == nombre) {
      MostrarError(Traducir("Este usuario está repetido"));
      return;
    }
  }
  LoginEmpleado(fila);
}

void TTarvik::LoginEmpleado(int fila) {
  if (fila < 0 || static_cast<size_t>(fila) >= filas_login.size()) return;
  // The row is found again by its button: rows deleted before then move the others up.
  const wxButton* boton = filas_login[fila].login_button;
  // When AplazarCambio returns true, nothing more happens now. The stored lambda repeats the call
  // with the row looked up again, and a deleted row gives -1, which the guard at the top rejects.
  if (AplazarCambio(&CambiosAplazados::Elegir, [this, boton] { LoginEmpleado(FilaDeBoton(boton, false)); })) return;
  fila_actual = fila;
  const wxString usuario = filas_login[fila].usuario_text->GetValue();
  // Another employee from now on, even before the service answers (or if it refuses them).
  const bool otro_empleado = fila != fila_logueada || usuario != estado.usuario;
  // The previous row's logout goes out before estado.usuario changes to the new name.
  if (fila_logueada >= 0 && fila_logueada != fila) LogoutEmpleado(fila_logueada);
  if (otro_empleado) OlvidarEmpleadoMostrado();
  estado.usuario = usuario;
  if (otro_empleado) RecuperarToques();
  const wxString pass = filas_login[fila].password_text->GetValue();
  manda_printf("lanzarHiloServicioWebTarvik: login cuando se hace click (CT_LOGIN, %d)\n", __LINE__);
  // The last argument is true here. LogoutEmpleado passes false when its caller asks to wait on
  // this thread.
  lanzarHiloServicioWebTarvik(estado.usuario, pass, "", "", "", "", "", "", "", "", 0, true);
}

void TTarvik::LogoutEmpleado(int fila, bool en_este_hilo) {
  manda_printf("TTarvik::LogoutEmpleado(%d)\n", fila);
  if (fila < 0 || static_cast<size_t>(fila) >= filas_login.size()) return;
  estado.firmas_por_mes.clear();
  // fila_logout records which row this logout belongs to. AjustarIndicesTrasEliminar keeps it
  // pointing at that row when rows shift.
  fila_logout = fila;
  // "salir" is the word by which the worker picks the logout request; never translated.
  lanzarHiloServicioWebTarvik(filas_login[fila].usuario_text->GetValue(), "", "", mac, "", "salir", "", "", "", "",
                              0, !en_este_hilo);
}

void TTarvik::OnCambiarUsuarioSeleccionado(wxCommandEvent&) {
  manda_printf("TTarvik::OnCambiarUsuarioSeleccionado()\n");
  // The choice entries sit at the same positions as the rows. A selection of wxNOT_FOUND (-1) is
  // rejected by LoginEmpleado's guard.
  LoginEmpleado(empleadoChoice->GetSelection());
}

void TTarvik::ParaTemporizadoresDeSesion() {
  temporizador_actualizaciones->Stop();
  temporizador_horarios->Stop();
}

void TTarvik::OnEliminarLogin(wxCommandEvent& event) {
  manda_printf("TTarvik::OnEliminarLogin()\n");
  const int fila = FilaDeBoton(event, true);
  if (fila < 0) return;
  // Only a saved row asks for confirmation. A row that was typed but never accepted goes at once.
  if (filas_login[fila].guardado && !Confirmar(Traducir("¿Está seguro de eliminar este usuario?"))) return;
  // The button is passed instead of the index, so a deferred deletion still finds its row after
  // other rows have moved.
  EliminarLogin(filas_login[fila].eliminar_button);
}

void TTarvik::EliminarLogin(const wxButton* boton) {
  if (AplazarCambio(&CambiosAplazados::Eliminar, [this, boton] { EliminarLogin(boton); })) return;
  const int fila = FilaDeBoton(boton, true);
  if (fila < 0) return;
  // The employee on screen, also while their login is unanswered: nobody may stay on screen, nor
  // clock, under an employee whose row is gone.
  const bool en_pantalla = fila == fila_logueada || (fila == fila_actual && !estado.usuario.empty());
  // A logout request goes out only for a row that is still signed in.
  if (filas_login[fila].logueado) LogoutEmpleado(fila);
  if (en_pantalla) {
    ParaTemporizadoresDeSesion();
    OlvidarEmpleadoMostrado();
    fila_logueada = -1;
    // Storing -1 keeps the next start from signing in the deleted employee again.
    GuardarUltReg(-1);
  }
  EliminarFilaLogin(fila);
  if (en_pantalla) {
    estado.usuario.clear();
    SetTitle(_("Tarvik"));
    wxCommandEvent mostrar_login;
    // The empty event is enough, since OnCambiarOAnadirUsuario does not read it.
    OnCambiarOAnadirUsuario(mostrar_login);
  }
}

void TTarvik::EliminarFilaLogin(int fila) {
  // Row 0 is never removed, so the panel always keeps one row. For fila 0 this returns with
  // nothing changed.
  if (fila <= 0 || static_cast<size_t>(fila) >= filas_login.size()) return;
  // This is a copy, because the shift below overwrites filas_login[fila]. The copy keeps the
  // pointers that must be destroyed.
  FilaLogin f = filas_login[fila];

  // Everything is detached first, so no sizer still refers to a widget destroyed below, and the
  // layout is redone without the row.
  f.usuario_sizer->Detach(f.usuario_label);
  f.usuario_sizer->Detach(f.usuario_text);
  f.password_sizer->Detach(f.password_label);
  f.password_sizer->Detach(f.password_text);
  f.botones_sizer->Detach(f.login_button);
  f.botones_sizer->Detach(f.eliminar_button);
  loginSizer->Detach(f.usuario_sizer);
  loginSizer->Detach(f.password_sizer);
  loginSizer->Detach(f.botones_sizer);
  loginSizer->Detach(f.separador);
  AjustarPanelLogin();
  Layout();

  f.login_button->Unbind(wxEVT_BUTTON, &TTarvik::OnLoginClick, this);
  f.eliminar_button->Unbind(wxEVT_BUTTON, &TTarvik::OnEliminarLogin, this);
  f.usuario_text->Unbind(wxEVT_TEXT_ENTER, &TTarvik::OnLoginIntro, this);
  f.password_text->Unbind(wxEVT_TEXT_ENTER, &TTarvik::OnLoginIntro, this);
  for (wxWindow* w : {static_cast<wxWindow*>(f.usuario_label), static_cast<wxWindow*>(f.usuario_text),
                      static_cast<wxWindow*>(f.password_label), static_cast<wxWindow*>(f.password_text),
                      static_cast<wxWindow*>(f.login_button), static_cast<wxWindow*>(f.eliminar_button),
                      static_cast<wxWindow*>(f.separador)})
    w->Destroy();
  // A detached sizer no longer belongs to loginSizer, so it is deleted by hand.
  delete f.usuario_sizer;
  delete f.password_sizer;
  delete f.botones_sizer;

  // Each later row moves up one slot. A slot takes only what the row had saved: a row typed
  // but never accepted keeps no password on disk.
  LoginsGuardados guardados;
  // Example with rows 0 to 3, deleting row 1: slot 1 takes slot 2, slot 2 takes slot 3, slot 3 is
  // erased, and pop_back leaves three rows.
  const int ultima = static_cast<int>(filas_login.size()) - 1;
  for (int i = fila; i < ultima; ++i) {
    filas_login[i] = filas_login[i + 1];
    if (guardados.Guardado(i + 1))
      guardados.Guardar(i, guardados.ObtenerUsuario(i + 1), guardados.ObtenerPassword(i + 1));
    else
      guardados.Borrar(i);
  }
  guardados.Borrar(ultima);
  filas_login.pop_back();
  AjustarIndicesTrasEliminar(fila);

  // The add button is shown only when every remaining row is saved.
  bool todas_guardadas = true;
  for (const FilaLogin& r : filas_login) todas_guardadas = todas_guardadas && r.guardado;
  if (!todas_guardadas && anadirEmpleadoButton->IsShown()) MostrarBotonAnadirEmpleado(false);
  if (todas_guardadas && !anadirEmpleadoButton->IsShown()) MostrarBotonAnadirEmpleado(true);

  // The choice entry at the deleted row's position goes too. With only one entry left there is
  // nothing to choose, so the choice is hidden.
  if (static_cast<unsigned>(fila) < empleadoChoice->GetCount()) empleadoChoice->Delete(fila);
  if (empleadoChoice->GetCount() == 1) empleadoChoice->Hide();
}

// Without this, refreshes, renewals, logouts and the next start would address the employee who
// moved into the deleted row's place.
void TTarvik::AjustarIndicesTrasEliminar(int fila) {
  // Example, deleting row 1: an index of 3 becomes 2, and an index of 1 takes the fallback value.
  auto seguir = [fila](int& indice, int si_era_ella) {
    if (indice == fila)
      indice = si_era_ella;
    else if (indice > fila)
      --indice;
  };
  // fila_actual falls back to row 0, which always exists. The other indices fall back to -1,
  // meaning no row.
  seguir(fila_actual, 0);
  seguir(fila_logueada, -1);
  seguir(fila_logout, -1);
  int ult_reg = CargarUltReg();
  const int antes = ult_reg;
  seguir(ult_reg, -1);
  // The stored value is written only when the deletion changed it.
  if (ult_reg != antes) GuardarUltReg(ult_reg);
}

void TTarvik::OlvidarEmpleados(bool en_este_hilo) {
  manda_printf("TTarvik::OlvidarEmpleados()\n");
  // Logouts waited for here share a few seconds in all, whatever the service does.
  int dentro = 0;
  for (const FilaLogin& f : filas_login) dentro += f.logueado ? 1 : 0;
  const int espera_anterior = espera_en_este_hilo_ms;
  // Example: three signed-in rows wait 4000/3 = 1333 ms each. Ten rows would get 400 ms, which is
  // raised to 500.
  if (en_este_hilo && dentro > 0) espera_en_este_hilo_ms = std::max(kEsperaMinimaLogoutMs, kEsperaLogoutsMs / dentro);
  LoginsGuardados guardados;
  for (size_t i = 0; i < filas_login.size(); ++i) {
    // Every saved slot is erased, whether or not its row is signed in.
    guardados.Borrar(static_cast<int>(i));
    if (filas_login[i].logueado) {
      LogoutEmpleado(static_cast<int>(i), en_este_hilo);
      ParaTemporizadoresDeSesion();
      OlvidarEmpleadoMostrado();
      fila_logueada = -1;
      GuardarUltReg(-1);
    }
    filas_login[i].usuario_text->Clear();
    filas_login[i].password_text->Clear();
  }
  // The shared wait applies only to the logouts above. It is restored before the rows are removed.
  espera_en_este_hilo_ms = espera_anterior;
  // Rows are removed from the end, so no later row has to move up. Row 0 stays with its fields
  // cleared.
  for (int i = static_cast<int>(filas_login.size()) - 1; i >= 1; --i) EliminarFilaLogin(i);
  if (anadirEmpleadoButton->IsShown()) MostrarBotonAnadirEmpleado(false);
  empleadoChoice->Clear();
  SetTitle(_("Tarvik"));  // nobody is signed in any more
}

void TTarvik::OnOlvidarDatos(wxCommandEvent&) {
  manda_printf("OnOlvidarDatos\n");
  if (!Confirmar(Traducir("Se olvidarán los datos de usuario y contraseña. ¿Está seguro?"))) return;
  OlvidarDatosConfirmado();
}

void TTarvik::OlvidarDatosConfirmado() {
  // Deferred the same way as a login or a deletion. The confirmation question is not asked again.
  if (AplazarCambio(&CambiosAplazados::Olvidar, [this] { OlvidarDatosConfirmado(); })) return;
  OlvidarEmpleados();
  wxCommandEvent mostrar_login;
  OnCambiarOAnadirUsuario(mostrar_login);
}

void TTarvik::OnCambiarOAnadirUsuario(wxCommandEvent&) {
  loginPanel->Layout();
  // The two panels take turns in principalSizer. The work panel is detached and hidden, and the
  // login panel is added only when it is not already shown.
  if (trabajoPanel->IsShown()) {
    principalSizer->Detach(trabajoPanel);
    trabajoPanel->Hide();
  }
  if (!loginPanel->IsShown()) {
    principalSizer->Add(loginPanel, 1, wxEXPAND | wxALL, 0);
    loginPanel->Show();
  }
  Layout();
  EnfocarUsuario();
}

// The user field of the current row, where typing a login starts.
void TTarvik::EnfocarUsuario() {
  // Falls back to row 0 when fila_actual points at no row.
  const size_t fila = fila_actual >= 0 && static_cast<size_t>(fila_actual) < filas_login.size() ? fila_actual : 0;
  filas_login[fila].usuario_text->SetFocus();
}
