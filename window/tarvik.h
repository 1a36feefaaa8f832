// The main clock window: the employee rows and the signed-in employee, the requests in flight,
// the timers, quitting and the tray. The layout is TTarvikGUI's; this class decides what is
// shown and does what the controls ask. GUI thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "jornada/dias_calendario.h"
#include "jornada/meses_servicio.h"
#include "jornada/recorrido_registros.h"
#include "jornada/tiempo_trabajado.h"
#include "platform/mensajes_ventana.h"
#include "platform/notificador.h"
#include "service/efectos_respuesta.h"
#include "service/estado_cuenta.h"
#include "service/registros.h"
#include "window/cambios_aplazados.h"
#include "window/fila_login.h"
#include "window/irefrescar.h"
#include "window/isalir.h"
#include "window/isolicitud_url.h"
#include "window/lanzador_peticiones.h"
#include "window/tarvik_gui.h"

class RelevoEventos;
class TAnotacion;
class TDialogSoporte;
class TMostrarID;
struct RespuestaServicio;
class TPreferencias;
class TSystray;

class TTarvik : public TTarvikGUI, public ISalir, public IRefrescar, public ISolicitudURL,
                public IEfectosRespuesta, public IProcedimientoVentana {
 public:
  /// `mac` is the device identity (at most 63 characters); `lenguaje` a wxLanguage value.
  /// Shows itself.
  TTarvik(const char* mac, int lenguaje);
  /// The same with the request launcher and the end of the main loop given from outside.
  TTarvik(const char* mac, int lenguaje, ServiciosVentana servicios);
  ~TTarvik() override;

  // ISalir, IRefrescar, ISolicitudURL.
  void Salir(bool forzar) override;
  void Refrescar(const char* fichero, int linea) override;
  void SolicitarURL(const wxString& params_url) override;
  void SolicitarURLDesde(wxWindow* primer_control, const wxString& params_url) override;
  void SolicitarURLRecargar(const wxString& params_url) override;
  void PedirResumenHoras() override;
  void EnviarIDAdmins() override;
  wxString ObtenerMAC() override;

  /// Closing: hides to the tray when the preference says so, otherwise asks whether to quit.
  void PonSystray();
  /// Frame icon (and the tray icon while hidden to it) by the working state.
  void ActualizarIconos();
  /// The frame's whole icon bundle by the working state.
  void PonerIconosVentana();

  // The in-flight set of request kinds.
  /// Takes the kind; false (and nothing must be sent) when it is already in flight.
  bool TryLock(int evento);
  void Unlock(int evento);
  void UnlockAll();

  /// Launches one request with the window's address, proxy, location and account texts.
  void lanzarHiloServicioWebTarvik(wxString usuario, wxString pass, wxString activo, wxString dispositivo,
                                   wxString ultimaEntrada, wxString tipo, wxString dia, wxString anotacion,
                                   wxString nuevo_momento, wxString proyecto, int reg_id, bool hilo);
  /// Record refresh: this month's (or today's) records and the last entry.
  void LanzarHilos();
  /// Schedules (every sixth run with the seconds to fulfil), calendar and projects.
  void LanzarHilosHorariosCalendarioProyectos();
  /// The listings of the previous month and the one before, each unless already in flight.
  void LanzarMesesAnteriores(const wxString& usuario_fila);

  // Employee rows.
  static constexpr size_t kMaxFilasLogin = 100;
  /// Appends an empty row (nothing at 100 rows).
  void AnadirFilaLogin();
  /// Enter in the row's fields signs it in.
  void ConectarIntroFila(const FilaLogin& fila);
  void OnLoginIntro(wxCommandEvent& event);
  /// The focus in the current row's user field.
  void EnfocarUsuario();
  /// Signs in the row's employee, signing out the one signed in before.
  void LoginEmpleado(int fila);
  /// Sends the row's logout; `en_este_hilo` waits for it on the calling thread.
  void LogoutEmpleado(int fila, bool en_este_hilo = false);
  /// Removes a row (never row 0) and renumbers the saved-login slots after it.
  void EliminarFilaLogin(int fila);
  /// Signs out and forgets every employee; `en_este_hilo` sends the logouts on this thread.
  void OlvidarEmpleados(bool en_este_hilo = false);
  /// The user text of row `fila_actual`; empty when there is no such row.
  wxString UsuarioFilaActual() const;
  /// The password text of row `fila_actual`; empty when there is no such row.
  wxString PasswordFilaActual() const;
  /// Shows the " Add employee " button at the end of the login panel, or takes it out.
  void MostrarBotonAnadirEmpleado(bool mostrar);

  /// The version check; `inicio` is its start-up mode. The request runs on a worker thread and
  /// the comparisons once it ends (OnThreadVersion).
  void CompruebaVersion(bool inicio);
  /// The version check's request, on its worker thread.
  void LanzarComprobacionVersion(bool inicio);
  /// Starts the updater with the package address and the silent preference, unless an update
  /// is already under way.
  void LanzarActualizador();
  /// Version checks whose request has not ended yet.
  int comprobaciones_version_en_curso = 0;
  /// Clocks the employee in; false when nothing was sent.
  bool EmpezarTrabajo();
  /// Clocks the employee out; false when nothing was sent.
  bool TerminarTrabajo(bool forzar);
  /// Leaves the main loop once: later quits only clock out a forced quit still working.
  void SalirDelBucle();

  /// The power and screen messages: suspend and resume, monitor off and on.
  ResultadoMensaje MSWWindowProc(unsigned nMsg, ParamMensajeW wParam, ParamMensajeL lParam) override;
  /// Tells the power layer whether the employee works and is signed in (every tick and reply).
  void AvisarEstadoEnergia();
  /// The reminders of the 5-minute tick, shown as desktop notifications.
  void comprobarNotificaciones();

  /// Traces the events of the power and session sources when set by start-up.
  bool depurar_MSWWindowProc = false;

  // State shared by the window's parts (initial values as the window starts).
  int idioma;
  wxString servidor;
  /// The account state the replies leave: `cuenta`, `usuario`, `seg_corregidos`, `serv_time`,
  /// `hace_falta_relogin`, `correcciones`, the seconds to fulfil, `descanso_hoy`, `firmas_por_mes`...
  EstadoCuenta estado;
  wxString mac, mac_anterior;
  std::vector<FilaLogin> filas_login;
  int fila_actual = 0;
  int fila_logueada = -1;
  int fila_logout = -1;
  bool trabajando = false;
  int64_t hora_login = 0;
  int tocado = 0;
  /// Seconds since the last accepted press, counted with `tocado` but not stopped at 120.
  int segundos_desde_toque = 0;
  /// `tocado` and `segundos_desde_toque` of the employees not on screen, by user: the minimum
  /// time between presses counts for the one who pressed, and goes on counting meanwhile.
  std::map<wxString, std::pair<int, int>> toques_de_otros;
  /// Local clock when the last renewal was answered with an error (0: none since the last
  /// successful login or renewal): not tried again for a whole renewal period.
  int64_t relogin_rechazado = 0;
  /// A monitor-off message came and no monitor-on since.
  bool pantalla_apagada = false;
  wxString geo;
  double precision = 0.0;
  bool autoempezar_pendiente = false;
  /// Clocking replies applied so far, and their count when the last-entry request in flight went
  /// out: a reply to an older request does not know of the later clockings.
  int fichajes_aplicados = 0;
  int fichajes_al_pedir_ultima = 0;
  bool saliendo = false;
  std::set<int> eventos_en_curso;
  /// A clocking sent and not answered yet: its kind and the address it went to. It is always the
  /// employee's on screen: nobody else comes on screen until it has been answered.
  struct FichajeEnviado {
    int evento;  ///< CT_EMPEZAR or CT_TERMINAR
    bool secundario;
  };
  std::vector<FichajeEnviado> fichajes_enviados;
  /// Clockings being decided or handled on this thread right now: a press with its checks and
  /// questions, a reply with its boxes and its repeat. Their outcome is not final yet.
  int fichajes_en_mano = 0;
  /// A clocking's life, from its press (or the quit, suspend or screen-off that sends it) until
  /// its outcome is final: stored, or its box closed, its repeat and that repeat's questions
  /// included; or a quit waits for its clock-out. Meanwhile the employee on screen stays the same.
  bool FichajeEnCamino() const;
  /// Counts one clocking in `fichajes_en_mano` (when `cuenta`) for as long as it lives.
  struct FichajeEnMano {
    explicit FichajeEnMano(int& n, bool cuenta = true) : n(n), uno(cuenta ? 1 : 0) { n += uno; }
    ~FichajeEnMano() { n -= uno; }
    FichajeEnMano(const FichajeEnMano&) = delete;
    FichajeEnMano& operator=(const FichajeEnMano&) = delete;
    int& n;
    const int uno;
  };
  /// A clocking of this kind has gone out for the employee on screen, to the address in use.
  void ApuntarFichajeEnviado(int evento);
  /// What was asked meanwhile, carried out once the clocking's outcome is final.
  CambiosAplazados cambios_aplazados;
  /// The request failed over to the secondary address, for the rest of the run.
  bool en_secundario = false;
  int contador_horarios = 0;
  std::vector<Horario> horarios;
  std::vector<DiaVacaciones> dias_vacaciones;
  std::vector<DiaCustom> dias_custom;
  std::vector<Franja> franjas;
  int segundosHoy = 0, segundosSemana = 0, segundosMes = 0;  ///< worked seconds
  int segundosMesAnterior = 0, segundosMesAnteriorAnterior = 0;
  /// The clock's text and each page line's, as last computed; `contadores_atrasados` while some
  /// label a tick could not show has not got its text yet.
  wxString textos_contadores[kPeriodos + 1];
  bool contadores_atrasados = false;
  /// The breaks that the worked-time rows of each list took off its days.
  int descanso_semana = 0, descanso_mes = 0, descanso_mes_anterior = 0, descanso_mes_anterior_anterior = 0;
  TSystray* icono_systray = nullptr;

  wxTimer* temporizador_segundo = nullptr;
  wxTimer* temporizador_notificaciones = nullptr;
  wxTimer* temporizador_actualizaciones = nullptr;
  wxTimer* temporizador_horarios = nullptr;
  wxTimer* temporizador_reanudar = nullptr;
  wxTimer* temporizador_suspender = nullptr;

  // Timer ids.
  enum {
    ID_TEMPORIZADOR_SEGUNDO = 31235,
    ID_TEMPORIZADOR_NOTIFICACIONES = 31244,
    ID_TEMPORIZADOR_ACTUALIZACIONES = 31245,
    ID_TEMPORIZADOR_HORARIOS = 31249,
    ID_TEMPORIZADOR_REANUDAR = 31251,
    ID_TEMPORIZADOR_SUSPENDER = 31281,
  };

  // Worked time and dates. "Now" of the service is the local clock plus `seg_corregidos`.
  time_t AhoraServicio() const;
  /// The clock and the line of each record page; asks for the records again when today's time
  /// to fulfil runs out while working with the automatic end. `solo_lo_que_se_ve` (the 1-second
  /// tick): labels nobody sees now (a page not shown, a hidden window) are put when they show.
  void ActualizarContadores(bool solo_lo_que_se_ve = false);
  /// Puts the texts a tick left for later; bound to the page change and the window's showing.
  void OnContadoresVisibles(wxEvent& event);
  void PonerContadores(bool solo_lo_que_se_ve);
  /// Appends to a list the break row (when the day has one) and the worked-time row of a day.
  /// `codigo`: 1 Week, 2 Month, 3 Last month, 4 Previous month.
  void ponerTiempoTrabajado(TListaRegistros* lista, const std::string& fecha, int tiempo, int codigo);
  /// The heading of a day ("YYYY-MM-DD") in the window's language.
  wxString FechaATexto(const std::string& fecha) const;
  /// Seconds between two "YYYY-MM-DD HH:MM:SS" moments; 0 when not positive.
  int SegundosEntre(const std::string& desde, const std::string& hasta) const;
  bool esDeLaSemanaActual(const std::string& fecha) const;
  bool esDelMesActual(const std::string& fecha) const;
  bool esDelMesAnterior(const std::string& fecha) const;
  bool esDelMesAnteriorAnterior(const std::string& fecha) const;

  // The record lists. Texts are UTF-8 as the service sends them; `hora` is " HH:MM:SS".
  void ponerFechaRegistro(TListaRegistros* lista, const std::string& fecha);
  void ponerHoraRegistro(TListaRegistros* lista, int id, const std::string& fecha, const std::string& hora,
                         bool empezar, const std::string& geo, const std::string& proyecto);
  void ponerHoraRegistroAnterior(TListaRegistros* lista, int id, const std::string& fecha, const std::string& hora,
                                 bool empezar, const std::string& geo, const std::string& proyecto);
  void ponerHoraRegistroAnteriorAnterior(TListaRegistros* lista, int id, const std::string& fecha,
                                         const std::string& hora, bool empezar, const std::string& geo,
                                         const std::string& proyecto);
  void ponerAnotacion(TListaRegistros* lista, int id, const std::string& fecha, const std::string& hora,
                      const std::string& texto, const std::string& dispositivo);
  /// Appends a clocking just answered ("YYYY-MM-DD HH:MM:SS") to the Month, Today and Week lists,
  /// without a new listing; nothing before the first listing has filled them.
  void meterFechaNueva(int id, const std::string& momento, bool empezar, const std::string& proyecto);
  /// Before a row of `fecha` is appended to a list outside a listing: that day's header when the
  /// list has none yet, else a separator.
  void AbrirDiaEnLista(TListaRegistros* lista, bool dia_abierto, std::string& cabecera, const std::string& fecha,
                       const char* nombre);
  /// The titles of the Month, Last month and Previous month pages ("*": the month can be signed).
  void ponerTitulosMeses();
  /// Puts at once every listed row still waiting for the loop (a long listing puts the rest of
  /// its rows a stretch at a time, so the window keeps answering).
  void TerminarListas();
  /// One stretch of that work; false when nothing is left.
  bool SeguirConstruyendo();
  bool HayFilasPendientes() const { return !pasos_pendientes.empty(); }
  /// The bell of pending corrections, notifications and signings.
  void MostrarCampana();
  void OcultarCampana();

  /// The row of one of the five lists whose button of kind `boton` sent `event`; null when the
  /// event names no such row (another sender, a row gone with its list, another kind of button).
  const FilaRegistro* FilaDelBoton(const wxCommandEvent& event, BotonFila boton) const;
  /// A resource image, read once and shared by every row that shows it; an empty bitmap when it
  /// cannot be read.
  const wxBitmap& Imagen(const wxFileName& fichero);
  /// The day of the last header put into the Today, Week and Month lists ("YYYY-MM-DD"; empty:
  /// none since the list was emptied).
  std::string fecha_cabecera_hoy, fecha_cabecera_semana, fecha_cabecera_mes;
  /// Per list: the last row put is a day header, so the next row needs no separator.
  bool dia_abierto_hoy = true, dia_abierto_semana = true, dia_abierto_mes = true;
  bool dia_abierto_mes_anterior = true, dia_abierto_mes_anterior_anterior = true;
  /// A month or today listing has filled the lists since the start.
  bool listas_construidas = false;

  /// Where worker threads (requests, the single-instance listener) post to this window; it
  /// outlives the window and drops what arrives after it.
  wxEvtHandler* ManejadorHilos() const;

  // IEfectosRespuesta: what reading a reply changes around it.
  void UsarAnotaciones(bool usar_anotaciones) override;
  void PuedeDescargarPdf(bool puede_descargar_pdf_reporte, bool suspendido) override;
  void Suspendido(bool suspendido, bool puede_descargar_pdf_reporte, bool puede_firma) override;
  void ForzarAutomatizacion(bool forzar) override;
  void ForzarAutomatizacionPantalla(bool forzar) override;
  void PonerUsuarioFila(const wxString& real_id) override;
  void AnadirDiaCustom(const DiaCustom& dia) override;
  bool PreguntarEnviarNuevoID(const wxString& texto, const wxString& titulo) override;
  void EnviarNuevaMACAdmins(const wxString& mac, const wxString& mac_anterior) override;
  void MostrarErrorServicio(const wxString& texto, const wxString& titulo) override;

  /// Shows the pending-payment error box and returns true when `estado_cuenta` contains "deuda".
  bool AvisarSiCuentaEnDeuda();
  /// The non-working days of the month that the calendar dialog shows.
  std::vector<DiaVacacionesMes> ObtenerDiasVacaciones();
  /// The account's custom day types by type.
  std::map<int, DiaCustom> ObtenerDiasCustom();

  /// The service's request forms that the Schedules and Working calendar dialogs link to, for
  /// the employee signed in last.
  wxString url_solicitud_horarios, url_solicitud_vacaciones;
  /// The dialogs' request links may be used (not while the account is suspended).
  bool solicitudes_habilitadas = true;
  /// The previous month and the one before have been listed since the last sign-in.
  bool listado_mes_anterior = false;
  bool listado_mes_anterior_anterior = false;
  /// The service's month ("YYYY-MM") in which each month listing (CT_LISTAR and the two
  /// previous months) was last asked for: its pages hold that month and the two before it.
  std::map<int, std::string> mes_pedido;
  /// The service's current month, "YYYY-MM".
  std::string ClaveMesServicio() const;
  /// Once the month has changed since the month pages were asked for (a program left running
  /// over the 1st), asks for them again, so that no page holds another month than its title.
  void ListarSiCambiaElMes();
  /// A month listing of kind `evento` is being read now.
  void ListadoDelMes(int evento);

  // The account's menu entries, created at a sign-in that needs them (null when absent).
  wxMenuItem* documentosSeparador = nullptr;
  wxMenuItem* misDocumentosMenuItem = nullptr;
  wxMenuItem* firmarDocumentosMenuItem = nullptr;
  wxMenu* administradorMenu = nullptr;
  wxMenuItem* panelAdminMenuItem = nullptr;
  wxMenuItem* recargarMenuItem = nullptr;

  /// The page parameters of the latest token page asked for; the token reply opens that page.
  wxString params_url;
  /// The first control of the dialog that asked for that page; null when the main window did.
  wxWeakRef<wxWindow> token_pedido_desde;
  /// The account's projects, as the project choice lists them.
  std::vector<wxString> lista_proyectos;
  /// The SMS code being entered for the month under signing (1 to 3).
  int intentos_firma = 0;
  /// The hours-balance rows of the last reply: translated name and seconds.
  std::vector<std::pair<wxString, int>> filas_resumen_horas;
  /// The annotation dialog, created on first use.
  TAnotacion* dialogoAnotacion = nullptr;
  /// The device-identity and technical-support dialogs, created on first use.
  TMostrarID* dialogoMostrarID = nullptr;
  TDialogSoporte* dialogoSoporte = nullptr;

  // Step 1 of the signing of a month: asks for the mobile number and sends it.
  void FirmarMesActual();
  void FirmarMesAnterior();
  void FirmarMesAnteriorAnterior();

  // A record list's row button: the delete button of an annotation row (delete it, or ask the
  // administrators to), the correction button of a clocking row or of a worked-time row; its
  // location link. Then the commands of the bell menu's items.
  void OnBotonFila(wxCommandEvent& event) override;
  void OnEnlaceFila(wxCommandEvent& event) override;
  void OnBorrarAnotacion(wxCommandEvent& event);
  void OnProponerEliminarAnotacion(wxCommandEvent& event);
  void OnModificarRegistro(wxCommandEvent& event);
  void OnCorreccionesPendientesClick(wxCommandEvent& event);
  void OnNotificacionesAdminPendientesClick(wxCommandEvent& event);
  void OnFirmarMesActualClick(wxCommandEvent& event);
  void OnFirmarMesAnteriorClick(wxCommandEvent& event);
  void OnFirmarMesAnteriorAnteriorClick(wxCommandEvent& event);

 protected:
  void OnActivate(wxActivateEvent& event) override;
  void OnClose(wxCloseEvent& event) override;
  void OnIconize(wxIconizeEvent& event) override;
  void OnLoginClick(wxCommandEvent& event) override;
  void OnAddEmpleado(wxCommandEvent& event) override;
  void OnCambiarUsuarioSeleccionado(wxCommandEvent& event) override;
  void OnActualizar(wxCommandEvent& event) override;
  void OnCambiarOAnadirUsuario(wxCommandEvent& event) override;
  void OnOlvidarDatos(wxCommandEvent& event) override;
  void OnSalir(wxCommandEvent& event) override;
  void OnPreferencias(wxCommandEvent& event) override;
  void OnAbout(wxCommandEvent& event) override;
  void OnVerResumenHoras(wxCommandEvent& event) override;
  void OnSoporte(wxCommandEvent& event) override;
  void OnMostrarID(wxCommandEvent& event) override;
  void OnComprobarActualizaciones(wxCommandEvent& event) override;
  /// The version request ended (int: ResultadoVersion, string: body, extra long: start-up).
  void OnThreadVersion(wxCommandEvent& event);
  void OnCampanaClick(wxCommandEvent& event) override;
  /// The bell's pop-up menu of what is pending now, each item bound to its command; the number
  /// of items.
  int MenuCampana(wxMenu& menu);
  void OnProyectoSeleccionado(wxCommandEvent& event) override;
  void OnFirmar(wxCommandEvent& event) override;
  void OnAddAnotacionMenu(wxCommandEvent& event) override;
  void OnVerHorarios(wxCommandEvent& event) override;
  void OnVerVacaciones(wxCommandEvent& event) override;
  // Token pages and the other web pages.
  void OnNuevoFichaje(wxCommandEvent& event) override;
  void OnCambiarPassword(wxCommandEvent& event) override;
  void OnStatsProyectosHoy(wxCommandEvent& event) override;
  void OnStatsProyectosSemana(wxCommandEvent& event) override;
  void OnStatsProyectosMes(wxCommandEvent& event) override;
  void OnStatsProyectosMesAnterior(wxCommandEvent& event) override;
  void OnStatsProyectosMesAnteriorAnterior(wxCommandEvent& event) override;
  void OnWiki(wxCommandEvent& event) override;
  void OnSocial(wxCommandEvent& event) override;
  void OnMostrarPrincipal(wxCommandEvent& event) override;
  void empezarOnButtonClick(wxCommandEvent& event) override;

  /// "Delete" of an added row.
  void OnEliminarLogin(wxCommandEvent& event);
  /// A request's completion (int = kind, text = reply file, extra = success).
  void OnThreadServicioCompletion(wxCommandEvent& event);
  /// The PDF buttons of the month pages: the report of that month.
  void OnPdfReporteMesActual(wxCommandEvent& event) override;
  void OnPdfReporteMesAnterior(wxCommandEvent& event) override;
  void OnPdfReporteMesAnteriorAnterior(wxCommandEvent& event) override;
  /// The account's menu items, bound when a sign-in creates them.
  void OnIrMisDocumentos(wxCommandEvent& event);
  void OnIrFirmarDocumentos(wxCommandEvent& event);
  void OnIrPanelAdmin(wxCommandEvent& event);
  void OnIrRecargar(wxCommandEvent& event);
  /// Another instance asked this one to show itself (int 1).
  void OnThreadSolito(wxCommandEvent& event);
  /// Ticks of the four periodic timers (1 s, 5 min, 8 min, 17 min).
  void OnTimer(wxTimerEvent& event);
  /// The one-shot timers of resuming and suspending.
  void OnReanudar(wxTimerEvent& event);
  void OnSuspender(wxTimerEvent& event);
  /// The correction button of a worked-time row: a day's schedule.
  void OnModificarHorario(wxCommandEvent& event);

 private:
  void PrepararRecursos();
  void PrepararPanelLogin();
  /// What the logic sets on the work panel once built: hidden and out of the frame, the bell
  /// hidden, the pictures, the month titles and the restored employees.
  void VentanaCompletada() override;
  void CrearTemporizadores();
  void RestaurarLogins();
  void ConectarEventos();
  void DesconectarEventos();
  static std::vector<std::pair<int, void (TTarvik::*)(wxTimerEvent&)>> ManejadoresTemporizadores();

  /// The preferences dialog and store, created on first use; may be null.
  TPreferencias* Preferencias();
  /// A modal Yes/No question; true only for Yes (closing the box is No).
  bool PreguntarSiNo(const wxString& texto, const wxString& titulo);
  /// A modal error box with an OK button.
  void AvisarError(const wxString& texto, const wxString& titulo);
  /// A Yes/No question captioned "Atención"; true only for Yes.
  bool Confirmar(const wxString& texto);
  /// An error box captioned "ERROR in Tarvik".
  void MostrarError(const wxString& texto);
  /// An information box with an OK button, over `sobre` (the main window when null).
  void Informar(const wxString& texto, const wxString& titulo, wxWindow* sobre = nullptr);
  /// Opens a page in the browser when its host is the service's or the maker's; a page that
  /// does not open (another host, or no browser) gets the error box instead.
  void AbrirPagina(const wxString& direccion);
  /// Keeps `params` and launches a token request of `evento` ("tvtoken" or "tvtoken_recargar");
  /// `funcion` names the caller in the log.
  void PedirToken(int evento, const char* tipo, const char* funcion, const wxString& params);
  /// Fills the project choice: "Select project...", the projects, and the optional items.
  void RellenarProyectos();
  /// The signing of a month: step 1, and the SMS-code prompt with its caption.
  void FirmarMes(int atras);
  void PedirCodigoFirma(const FamiliaFirma& familia, const wxString& titulo);
  /// The month under signing in family `atras`, kept from its step 1.
  MesServicio MesEnFirma(int atras) const;
  /// Row whose "Sign in" (or "Delete") button sent the event; -1 when none.
  int FilaDeBoton(const wxEvent& event, bool eliminar) const;
  /// Row whose "Sign in" (or "Delete") button is `boton`; -1 when no row has it any more.
  int FilaDeBoton(const wxObject* boton, bool eliminar) const;
  /// Keeps a change for later while a clocking is on its way (or earlier changes wait), by
  /// `guardar` (one of CambiosAplazados' own): true when kept, false when it may be carried out now.
  bool AplazarCambio(void (CambiosAplazados::*guardar)(CambiosAplazados::Cambio), CambiosAplazados::Cambio cambio);
  /// Carries out the kept changes once no clocking is on its way.
  void SeguirCambiosAplazados();
  /// The line that says an employee change waits for the clocking, shown while one does.
  void MostrarCambioEnEspera();
  bool cambio_en_espera_sigue_ancho = false;
  /// The deletion of the row whose "Delete" button is `boton`, once confirmed.
  void EliminarLogin(const wxButton* boton);
  /// "Forget data", once confirmed.
  void OlvidarDatosConfirmado();
  /// The press counters of the employee leaving the screen are kept aside; those of the one
  /// coming are taken back (none: no press to wait for).
  void GuardarToques();
  void RecuperarToques();
  /// After row `fila` is gone: the row indices that pointed past it follow their rows.
  void AjustarIndicesTrasEliminar(int fila);
  void ParaTemporizadoresDeSesion();
  void AjustarPanelLogin();
  void AjustarEtiquetasLogin();
  void OlvidarAlSalir();
  bool EstadoCuentaOk() const;

  // The reply reader.
  enum class RegistroBorrado { ninguno, breve, completo };
  using ManejadorMenu = void (TTarvik::*)(wxCommandEvent&);
  void AtenderCompletion(wxCommandEvent& event);
  RespuestaServicio LeerFicheroRespuesta(int evento, const wxString& fichero);
  void LeerRespuesta(int evento, const wxString& fichero);
  void LogoutDeOtroEmpleado(const wxString& fichero, bool transferido);
  void DespacharRespuesta(int evento, const std::shared_ptr<const RespuestaServicio>& respuesta,
                          const wxString& usuario_enviado);
  /// A transfer that failed; `secundario`: the request had gone to the secondary address.
  void FalloTransporte(int evento, const wxString& fichero, bool secundario);
  /// A clocking of this kind, sent to that address, has been answered.
  void QuitarFichajeEnviado(int evento, bool secundario);
  /// A listing of this kind failed, or one arrived: the work panel's notice says whether the
  /// lists are behind.
  void ListadoFallido(int evento);
  void ListadoRecibido(int evento);
  void OlvidarListadosFallidos();
  void MostrarAvisoListas();
  void AjustarAvisoListas();
  std::set<int> listados_fallidos;
  bool aviso_listas_sigue_ancho = false;
  void PasarAlServidorSecundario();
  /// The network error box; a clocking's says that it was not recorded.
  void MostrarErrorRed(int evento = 0);
  /// A clocking that the service did not store: the next press is not held by the minimum wait.
  void FichajeNoRegistrado(int evento);
  /// A modal box, unless one with the same caption and text is open already.
  void CajaSinRepetir(const wxString& texto, const wxString& titulo, long estilo);
  /// Caption and text of the boxes open now.
  std::set<wxString> cajas_abiertas;
  /// The kind of the reply being read, for the boxes its reading shows.
  int evento_leido = 0;
  /// The kind of the reply being read or handled, for the boxes it brings.
  int evento_respondido = 0;
  /// The first control of the shown dialog whose request that reply answers; null when none.
  wxWindow* PrimerControlQuePidio() const;
  void RespuestaPdf(int evento, const wxString& fichero);
  /// Shows (enabled) or hides the Month page's PDF button.
  void MostrarPdfMesActual(bool mostrar);
  void PedirInformePdf(int evento, const char* tipo);
  void BorrarFicheroRespuesta(const wxString& fichero, RegistroBorrado registro = RegistroBorrado::ninguno);
  /// The closing steps after every read reply.
  void CierreRespuesta(int evento, const RespuestaServicio& r);
  void CambiarEstadoCuenta(const RespuestaServicio& r);
  void OpcionesVer();
  /// The signing state (Sign button and signature texts) of the month pages after a reply.
  void ActualizarFirmaMeses(int evento, const RespuestaServicio& r);
  void ReglaCampana();
  /// The START WORK button and its welcome line, for an employee not working.
  void MostrarNoTrabajando();
  /// The pop-up that tells a change of working state ("TRABAJANDO", "NO TRABAJANDO").
  void AvisarCambioTrabajo(const wxString& texto);

  // Filling the record lists from a listing.
  struct ListaRegistros {
    TListaRegistros* lista;
    bool* dia_abierto;
    std::string* cabecera;  ///< null for the two previous months
    int* segundos;
    int* descanso;  ///< null for Today
    int codigo;     ///< of the worked-time rows; 0 for Today
  };
  ListaRegistros Lista(TipoLista tipo);
  void VaciarLista(TipoLista tipo);
  /// A listing's records, shared by the lists it fills until their last row is in.
  struct RegistrosListado {
    std::shared_ptr<const std::vector<Registro>> entradas, anotaciones;
  };
  /// The reply's records, kept alive by the reply itself.
  static RegistrosListado CompartirRegistros(const std::shared_ptr<const RespuestaServicio>& respuesta);
  void LlenarLista(TipoLista tipo, const RegistrosListado& registros);
  struct PasosPendientes {
    TipoLista tipo;
    RegistrosListado registros;  ///< what the steps point into
    RecorridoLista recorrido;
    size_t siguiente = 0;
  };
  std::vector<PasosPendientes> pasos_pendientes;
  bool tanda_programada = false;
  void ProgramarTanda();
  void DescartarPendiente(TipoLista tipo);
  void MaquetarListas(bool paginas);
  using PonerHora = void (TTarvik::*)(TListaRegistros*, int, const std::string&, const std::string&, bool,
                                      const std::string&, const std::string&);
  void PonerHoraEn(const char* nombre, TListaRegistros* lista, int id, const std::string& fecha,
                   const std::string& hora, bool empezar, const std::string& geo, const std::string& proyecto);
  /// The location link's label and the buttons' tooltip, in the language of the moment.
  void TextosLista(TListaRegistros* lista);
  /// The map address of a clocking's location.
  wxString DireccionMapa(const std::string& geo);
  /// What every row of a listing shares, worked out once for all of them: the map address up to
  /// the location, the first day still open for corrections.
  wxString prefijo_mapa;
  std::string limite_correccion;
  const std::string& LimiteCorreccionFilas();
  std::map<wxString, wxBitmap> imagenes;
  const wxBitmap& ImagenDeRuta(const wxFileName& fichero);
  std::map<const wxFileName*, std::pair<wxString, const wxBitmap*>> imagen_de_fichero;
  /// Rows being added by a listing: the breaks of the day rows were counted when it was read.
  bool llenando_lista = false;
  void PonerPasos(PasosPendientes& p, size_t cuantos);

  // The sign-in and the other replies of this window.
  void RespuestaLogin(const RespuestaServicio& r, const wxString& usuario_enviado);
  void SeguirSesion(const wxString& desde, const wxString& hasta);
  void MostrarPanelTrabajo();
  void ElegirEmpleadoLogueado(const wxString& usuario_fila);
  void MenusDocumentos();
  void MenuAdministrador();
  wxMenuItem* AnadirOpcionDocumentos(const wxString& texto, ManejadorMenu manejador);
  wxMenuItem* AnadirOpcion(wxMenu* menu, const wxString& texto, ManejadorMenu manejador);
  void QuitarOpcion(wxMenu* menu, wxMenuItem*& item, ManejadorMenu manejador);
  void ReiniciarDatosLogin();
  /// Empties the record lists and leaves the window not working, without a clocking or a notice:
  /// the employee whose day they showed is no longer the one in the work panel's care.
  void OlvidarEmpleadoMostrado();
  /// Forgets the schedules, calendar, hourly permissions, projects and hours balance of the
  /// employee signed in until now, and empties and closes the dialogs that showed them.
  void OlvidarDatosEmpleado();
  void RespuestaRelogin(const RespuestaServicio& r);
  void RespuestaLogout();
  void RespuestaHorarios(int evento, const RespuestaServicio& r);
  void RespuestaVacaciones(const RespuestaServicio& r);
  void RespuestaProyectos(const RespuestaServicio& r);
  void RespuestaNuevoProyecto(const RespuestaServicio& r);
  void RespuestaAnotacion(const RespuestaServicio& r);
  void RespuestaSolicitudCorreccion(const RespuestaServicio& r);
  void RespuestaBorrarAnotacion();
  void RespuestaProponerEliminarAnotacion();
  void RespuestaEnviarDispositivo();
  void RespuestaFirmar1(int evento, const RespuestaServicio& r);
  void RespuestaFirmar2(int evento, const RespuestaServicio& r);
  void RespuestaListarMesAnterior(int evento, const std::shared_ptr<const RespuestaServicio>& respuesta);
  void RespuestaListar(int evento, const std::shared_ptr<const RespuestaServicio>& respuesta);
  void RespuestaUltima(const RespuestaServicio& r);
  void RespuestaEmpezar(const RespuestaServicio& r);
  void RespuestaTerminar(const RespuestaServicio& r);
  void RespuestaToken(int evento, const RespuestaServicio& r);
  void RespuestaColegas(const RespuestaServicio& r);
  void RespuestaResumenHoras(const RespuestaServicio& r);
  /// An hours-balance request that failed or was refused: the dialog waiting for it is usable again.
  void ResumenHorasSinFilas();

  // Clocking in and out, the timers and the reminders.
  /// `empezar` and `proyectoChoice` wait for a clocking reply.
  void DesactivarEmpezar();
  void ActivarEmpezar();
  /// The launch of a clocking that no thread took: nothing will answer it.
  bool LanzamientoFallido(int evento);
  void TrabajoDelSegundo();
  void Relogin();
  void ReloginSiHaceFalta();
  /// A due renewal may go out now: none was refused in the last renewal period.
  bool ReloginPermitido() const;
  /// A pop-up titled "Tarvik" for `segundos` (or the automatic time-out).
  void Notificar(const wxString& texto, int segundos);
  /// After a clock-out's completion: a quit waiting for it that will not get it is dropped.
  void ComprobarSalidaPendiente();
  /// A forced quit: the clockings on their way are answered and read first, for a short while.
  void EsperarFichajesEnviados();
  static constexpr int kEsperaFichajesAlSalirMs = 2000;

  std::unique_ptr<ILanzadorPeticiones> lanzador;
  std::unique_ptr<IFinBucle> fin_bucle;
  std::unique_ptr<IAbridorURL> abridor_url;
  std::unique_ptr<INotificador> notificador;
  /// The clock-out of the quit in course went out on this thread.
  bool salida_fichada_aqui = false;
  RelevoEventos* relevo;
  // The month chosen at each family's step 1, so that a reply or a code entered after midnight
  // at a month's end still signs the month the SMS was asked for.
  MesServicio meses_en_firma[3];
  /// Bound (ms) of a request waited for on this thread: the window is frozen meanwhile.
  int espera_en_este_hilo_ms = kEsperaEnEsteHiloMs;
  static constexpr int kEsperaEnEsteHiloMs = 2000;
  /// The same for a forced clock-out: it must be done, yet a suspend is held 5 s at most.
  static constexpr int kEsperaSalidaForzadaMs = 4000;
  /// A suspend's clock-out, the secondary address included: logind waits 5 s, and the lock is
  /// given back only once the window is free again.
  static constexpr int kEsperaSalidaSuspensionMs = 3500;
  /// Of that time, what is kept for the secondary address.
  static constexpr int kReservaSecundarioMs = 1500;
  /// While the forced clock-out of a suspend runs: when its time is up (steady clock, ms); else 0.
  long long fin_salida_suspension_ms = 0;
  /// Where a request run on this thread posts its completion; null: the relay.
  wxEvtHandler* manejador_en_este_hilo = nullptr;
  /// The forced clock-out of a suspend, the secondary address included, within its time.
  void SalidaPorSuspension();
  /// Bound of the forced clock-out about to go out.
  int EsperaSalidaForzada() const;
  /// A suspend's clock-out failed on the primary: true when it was sent again to the secondary.
  bool SalidaSuspensionAlSecundario();
  /// Kinds taken by TryLock whose request has not been launched yet: a launch that fails gives
  /// back only the kind it took itself.
  std::set<int> eventos_por_lanzar;
  /// The main loop has been asked to end.
  bool salida_decidida = false;
  /// Width of the "User:" and password labels of every row.
  int ancho_etiquetas = 90;
};
