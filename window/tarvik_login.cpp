// The sign-in accepted by the service: the work panel, the remembered login, the account's menus,
// the per-login resets and every background request and timer of a signed-in employee. Also the
// replies of the login renewal and the logout.
#include "app/ajustes.h"
#include "app/log.h"
#include "app/logins_guardados.h"
#include "app/reloj.h"
#include "comun_ventanas/tamano_contenido.h"
#include "dialogs/thorarios.h"
#include "dialogs/tresumen_horas.h"
#include "dialogs/tvacaciones.h"
#include "jornada/url_solicitud.h"
#include "service/codigo_evento.h"
#include "service/ficheros_servicio.h"
#include "service/lector_respuesta.h"
#include "service/tarro_cookies.h"
#include "window/tarvik.h"

#define UTF8(s) static_cast<const char*>((s).utf8_str())

namespace {

constexpr int kPeriodoActualizaciones = 480000;  // ms: records, or the login renewal when due
constexpr int kPeriodoHorarios = 1020000;        // ms: schedules, calendar and projects

}  // namespace

void TTarvik::RespuestaLogin(const RespuestaServicio& r, const wxString& usuario_enviado) {
  UnlockAll();
  hora_login = AhoraSegundos();
  estado.hace_falta_relogin = false;
  relogin_rechazado = 0;
  manda_printf("CT_LOGIN\n");
  if (estado.usuario != usuario_enviado) SeguirSesion(usuario_enviado, estado.usuario);

  MostrarPanelTrabajo();
  // After the reply was read: the row already shows the service's real_id when it sent one.
  const wxString usuario_fila = UsuarioFilaActual();
  const wxString pass = PasswordFilaActual();
  if (estado.cuenta.estado_cuenta == r.estado_cuenta_anterior) registrosNotebook->Show(estado.cuenta.puedeVerRegistros);
  SetTitle(_("Tarvik - ") + usuario_fila);

  const wxString no_recordar = Ajustes::Get().Texto("cuentas/no_recordar");
  if (no_recordar.empty() || estado.cuenta.principal != no_recordar) {
    LoginsGuardados guardados;
    guardados.Guardar(fila_actual, usuario_fila, pass);
  }
  if (fila_actual >= 0 && static_cast<size_t>(fila_actual) < filas_login.size()) {
    fila_logueada = fila_actual;
    filas_login[fila_actual].logueado = true;
    filas_login[fila_actual].guardado = true;
    GuardarUltReg(fila_logueada);
  }

  if (filas_login.size() < kMaxFilasLogin && !anadirEmpleadoButton->IsShown()) MostrarBotonAnadirEmpleado(true);
  ElegirEmpleadoLogueado(usuario_fila);

  const DatosCuenta& cuenta = estado.cuenta;
  url_solicitud_horarios = URLSolicitud(cuenta.canal, cuenta.bd, usuario_fila, "solicitar_cambio_horario");
  url_solicitud_vacaciones = URLSolicitud(cuenta.canal, cuenta.bd, usuario_fila, "solicitar_vacaciones");

  MenusDocumentos();
  MenuAdministrador();
  ReiniciarDatosLogin();

  LanzarHilos();
  LanzarHilosHorariosCalendarioProyectos();
  if (estado.cuenta.puedeVerRegistros && EstadoCuentaOk()) {
    listado_mes_anterior = false;
    listado_mes_anterior_anterior = false;
    LanzarMesesAnteriores(usuario_fila);
  }

  temporizador_actualizaciones->Start(kPeriodoActualizaciones, wxTIMER_CONTINUOUS);
  temporizador_horarios->Start(kPeriodoHorarios, wxTIMER_CONTINUOUS);
  manda_printf("fin CT_LOGIN\n");
}

// The session was opened under the typed name; every later request goes out under the service's
// real user id, whose cookie file must then hold that session.
void TTarvik::SeguirSesion(const wxString& desde, const wxString& hasta) {
  if (desde.empty() || hasta.empty()) return;
  const bool movida = MoverCookies(RutaFicheroCookies(desde), RutaFicheroCookies(hasta));
  manda_printf("[TTarvik] la sesion de %s pasa a %s (%s)\n", UTF8(desde), UTF8(hasta), movida ? "ok" : "no habia");
}

void TTarvik::MostrarPanelTrabajo() {
  if (loginPanel->IsShown()) {
    principalSizer->Detach(loginPanel);
    loginPanel->Hide();
  }
  if (!trabajoPanel->IsShown()) {
    if (!principalSizer->GetItem(trabajoPanel)) principalSizer->Add(trabajoPanel, 1, wxEXPAND | wxALL, 0);
    trabajoPanel->Layout();
    trabajoPanel->Show();
  }
  principalSizer->Layout();
  // Wider than designed where a language's texts or a larger font need it.
  AgrandarHastaContenido(this);
}

void TTarvik::ElegirEmpleadoLogueado(const wxString& usuario_fila) {
  const size_t filas = filas_login.size();
  const unsigned entradas = empleadoChoice->GetCount();
  if (filas > 1 && static_cast<size_t>(fila_actual) == filas - 1 && entradas < filas)
    empleadoChoice->Append(usuario_fila);
  else if (entradas == 0)
    empleadoChoice->Append(usuario_fila);
  if (fila_actual >= 0 && static_cast<unsigned>(fila_actual) < empleadoChoice->GetCount())
    empleadoChoice->SetSelection(fila_actual);
  if (filas > 1 && !empleadoChoice->IsShown()) empleadoChoice->Show();
}

// "My files (web)" and "Sign files (web)" at the end of the View menu, after a separator of ours.
void TTarvik::MenusDocumentos() {
  manda_printf("[TTarvik::OnThreadServicioCompletion] ievent=CT_LOGIN num_clouds=%d\n", estado.cuenta.num_clouds);
  const bool nube = estado.cuenta.num_clouds > 0 && estado.cuenta.puede_cloud;
  if (nube || estado.cuenta.puede_firma) {
    if (nube && !misDocumentosMenuItem) {
      manda_printf("[TTarvik::OnThreadServicioCompletion] creamos la opcion de menu Mis documentos\n");
      misDocumentosMenuItem = AnadirOpcionDocumentos(_("My files (web)"), &TTarvik::OnIrMisDocumentos);
    }
    if (estado.cuenta.puede_firma && !firmarDocumentosMenuItem) {
      manda_printf("[TTarvik::OnThreadServicioCompletion] creamos la opcion de menu Firmar documentos\n");
      firmarDocumentosMenuItem = AnadirOpcionDocumentos(_("Sign files (web)"), &TTarvik::OnIrFirmarDocumentos);
    }
    return;
  }
  QuitarOpcion(verMenu, misDocumentosMenuItem, &TTarvik::OnIrMisDocumentos);
  QuitarOpcion(verMenu, firmarDocumentosMenuItem, &TTarvik::OnIrFirmarDocumentos);
  if (documentosSeparador) {
    verMenu->Destroy(documentosSeparador);
    documentosSeparador = nullptr;
  }
}

wxMenuItem* TTarvik::AnadirOpcionDocumentos(const wxString& texto, ManejadorMenu manejador) {
  if (!documentosSeparador) documentosSeparador = verMenu->AppendSeparator();
  return AnadirOpcion(verMenu, texto, manejador);
}

wxMenuItem* TTarvik::AnadirOpcion(wxMenu* menu, const wxString& texto, ManejadorMenu manejador) {
  wxMenuItem* item = menu->Append(wxWindow::NewControlId(), texto);
  menu->Bind(wxEVT_MENU, manejador, this, item->GetId());
  return item;
}

void TTarvik::QuitarOpcion(wxMenu* menu, wxMenuItem*& item, ManejadorMenu manejador) {
  if (!item) return;
  const int id = item->GetId();
  menu->Unbind(wxEVT_MENU, manejador, this, id);
  menu->Destroy(item);
  wxWindow::UnreserveControlId(id);
  item = nullptr;
}

// The "Administrator" menu, right after "User", for administrators and accounts that may
// recharge their balance.
void TTarvik::MenuAdministrador() {
  manda_printf("[TTarvik::OnThreadServicioCompletion] ievent=CT_LOGIN es_admin=%d puede_recargar=%d\n",
               estado.cuenta.es_admin ? 1 : 0, estado.cuenta.puede_recargar ? 1 : 0);
  if (estado.cuenta.es_admin || estado.cuenta.puede_recargar) {
    if (administradorMenu && panelAdminMenuItem && recargarMenuItem) return;
    const bool nuevo = administradorMenu == nullptr;
    if (nuevo) {
      manda_printf("[TTarvik::OnThreadServicioCompletion] creamos el submenu administrador\n");
      administradorMenu = new wxMenu();
    }
    if (estado.cuenta.es_admin && !panelAdminMenuItem) {
      manda_printf("[TTarvik::OnThreadServicioCompletion] creamos la opcion de menu Panel del administrador\n");
      panelAdminMenuItem = AnadirOpcion(administradorMenu, _("Admin panel"), &TTarvik::OnIrPanelAdmin);
    }
    if (estado.cuenta.puede_recargar && !recargarMenuItem) {
      manda_printf("[TTarvik::OnThreadServicioCompletion] creamos la opcion de menu Recargar saldo\n");
      recargarMenuItem = AnadirOpcion(administradorMenu, _("Recharge balance"), &TTarvik::OnIrRecargar);
    }
    if (nuevo) menuBar->Insert(1, administradorMenu, _("Administrator"));
    return;
  }
  if (!administradorMenu || (!panelAdminMenuItem && !recargarMenuItem)) return;
  for (size_t i = 0; i < menuBar->GetMenuCount(); ++i) {
    if (menuBar->GetMenu(i) != administradorMenu) continue;
    menuBar->Remove(i);
    break;
  }
  QuitarOpcion(administradorMenu, panelAdminMenuItem, &TTarvik::OnIrPanelAdmin);
  QuitarOpcion(administradorMenu, recargarMenuItem, &TTarvik::OnIrRecargar);
  delete administradorMenu;
  administradorMenu = nullptr;
}

// What belonged to the employee signed in before; the listings of the new one fill it again.
void TTarvik::ReiniciarDatosLogin() {
  estado.descansos_por_fecha.clear();
  estado.horas_establecidas_por_fecha.clear();
  estado.horas_compensadas_por_fecha.clear();
  estado.horas_extra_pagadas_por_fecha.clear();
  estado.registros.clear();
  OlvidarListadosFallidos();
  proyectoChoice->Clear();
  if (proyectoChoice->IsShown()) proyectoChoice->Hide();
  if (proyectoLabel->IsShown()) proyectoLabel->Hide();

  estado.segundos_a_cumplir_hoy = 0;
  estado.segundos_a_cumplir_semana = 0;
  estado.segundos_a_cumplir_mes = 0;
  estado.segundos_a_cumplir_mes_anterior = 0;
  estado.segundos_a_cumplir_mes_anterior_anterior = 0;
  estado.descanso_hoy = 0;
  segundosHoy = segundosSemana = segundosMes = segundosMesAnterior = segundosMesAnteriorAnterior = 0;
  descanso_semana = descanso_mes = descanso_mes_anterior = descanso_mes_anterior_anterior = 0;
  // The rows still shown belong to the employee signed in before: their buttons must not
  // correct that employee's records for this one.
  TerminarListas();  // a long listing's last rows too
  for (TListaRegistros* l : {hoyLista, semanaLista, mesLista, mesAnteriorLista, mesAnteriorAnteriorLista})
    l->QuitarBotones();
  estado.segundos_entrada_abierta = 0;
  contador_horarios = 0;  // the next schedules request asks for the seconds to fulfil too
  OlvidarDatosEmpleado();
}

// The employee on screen is no longer the one in the work panel's care (another one chosen, or
// signed out): their records leave the lists and their working day ends on screen, before any
// reply and also when the next one's sign-in fails. Nothing is clocked and nobody is told that
// they stopped; the suspend, the screen going off and the quit find nobody working to clock out
// under the next one's name, and the sleep lock kept for that clock-out is given back.
void TTarvik::OlvidarEmpleadoMostrado() {
  GuardarToques();
  for (TipoLista tipo : {TipoLista::hoy, TipoLista::semana, TipoLista::mes, TipoLista::mes_anterior,
                         TipoLista::mes_anterior_anterior})
    VaciarLista(tipo);
  listas_construidas = false;  // a clocking is not put before the next one's listing
  ReiniciarDatosLogin();
  trabajando = false;
  MostrarNoTrabajando();
  ActualizarContadores();
  MaquetarListas(true);
  ActualizarIconos();
  AvisarEstadoEnergia();
}

// Until the new employee's own requests bring theirs, nothing of the one before is shown or
// applied, also when those requests fail: a day off of the one before must not refuse this
// one's clock-in, nor their slots and permissions remind this one.
void TTarvik::OlvidarDatosEmpleado() {
  manda_printf("TTarvik::OlvidarDatosEmpleado()\n");
  horarios.clear();
  dias_vacaciones.clear();
  dias_custom.clear();
  franjas.clear();
  lista_proyectos.clear();
  filas_resumen_horas.clear();
  if (THorarios* d = THorarios::Existente()) d->VaciarYCerrar();
  if (TVacaciones* d = TVacaciones::Existente()) d->VaciarYCerrar();
  if (TResumenHoras* d = TResumenHoras::Existente()) d->VaciarYCerrar();
}

void TTarvik::RespuestaRelogin(const RespuestaServicio& r) {
  hora_login = AhoraSegundos();
  estado.hace_falta_relogin = false;
  relogin_rechazado = 0;
  manda_printf("CT_RELOGIN\n");
  // A changed account state swaps the notebook for its warning in the closing steps instead.
  if (estado.cuenta.estado_cuenta == r.estado_cuenta_anterior) registrosNotebook->Show(estado.cuenta.puedeVerRegistros);
  manda_printf("fin CT_RELOGIN\n");
}

void TTarvik::RespuestaLogout() {
  manda_printf("CT_LOGOUT\n");
  if (fila_logout >= 0 && static_cast<size_t>(fila_logout) < filas_login.size())
    filas_login[fila_logout].logueado = false;
}

void TTarvik::OnIrMisDocumentos(wxCommandEvent&) {
  manda_printf("OnIrMisDocumentos\n");
  SolicitarURL("accion=mis_documentos");
}

void TTarvik::OnIrFirmarDocumentos(wxCommandEvent&) {
  manda_printf("OnIrFirmarDocumentos\n");
  SolicitarURL("accion=firmar_documentos");
}

void TTarvik::OnIrPanelAdmin(wxCommandEvent&) {
  manda_printf("OnIrPanelAdmin\n");
  SolicitarURL("como_admin=1");
}

void TTarvik::OnIrRecargar(wxCommandEvent&) {
  manda_printf("OnIrRecargar\n");
  SolicitarURLRecargar(wxEmptyString);
}
