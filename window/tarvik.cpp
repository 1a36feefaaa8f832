#include "window/tarvik.h"

#include <algorithm>
#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/iconbndl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "app/ajustes.h"
#include "app/carpetas.h"
#include "app/identidad.h"
#include "app/ids.h"
#include "app/log.h"
#include "app/logins_guardados.h"
#include "app/preferencias.h"
#include "app/reloj.h"
#include "app/systray.h"
#include "comun_ventanas/iconos_ico.h"
#include "comun_ventanas/traducir.h"
#include "dialogs/tecla_escape.h"
#include "service/codigo_evento.h"
#include "window/relevo_eventos.h"
#include "wx_actualizador/ids_actualizador.h"

namespace {

constexpr int kLadoIconosArranque = 48;  // pixels

ServiciosVentana ServiciosReales(ServiciosVentana s) {
  if (!s.lanzador) s.lanzador = CrearLanzadorServicio();
  if (!s.fin_bucle) s.fin_bucle = CrearFinBucleAplicacion();
  if (!s.abridor_url) s.abridor_url = CrearAbridorURLSistema();
  if (!s.notificador) s.notificador = CrearNotificadorSistema();
  return s;
}

}  // namespace

TTarvik::TTarvik(const char* mac, int lenguaje) : TTarvik(mac, lenguaje, ServiciosVentana()) {}

TTarvik::TTarvik(const char* mac_argumento, int lenguaje, ServiciosVentana servicios)
    : TTarvikGUI(nullptr, wxID_ANY, _("Tarvik"), wxDefaultPosition, wxSize(424, 551)),
      idioma(lenguaje),
      relevo(RelevoEventos::Nuevo(this)) {
  ServiciosVentana reales = ServiciosReales(std::move(servicios));
  lanzador = std::move(reales.lanzador);
  fin_bucle = std::move(reales.fin_bucle);
  abridor_url = std::move(reales.abridor_url);
  notificador = std::move(reales.notificador);

  manda_printf("TTarvik::TTarvik()\n");
  servidor = Ajustes::Get().Texto("servicio/primario");

  PrepararRecursos();
  icono_systray = new TSystray(this, this, this);
  estado.serv_time = AhoraSegundos();

  FilaLogin primera;
  primera.usuario_sizer = usuarioSizer;
  primera.usuario_label = usuarioLabel;
  primera.usuario_text = usuarioText;
  primera.password_sizer = passwordSizer;
  primera.password_label = passwordLabel;
  primera.password_text = passwordText;
  primera.login_button = loginButton;
  primera.separador = loginLinea2;
  filas_login.push_back(primera);
  ConectarIntroFila(primera);
  AjustarEtiquetasLogin();
  MostrarBotonAnadirEmpleado(false);

  CompruebaVersion(true);

  wxString texto_mac = wxString::FromUTF8(mac_argumento ? mac_argumento : "");
  mac = texto_mac.Trim(true);
  mac_anterior = ObtenerMACAnterior(mac);
  manda_printf("mac = %s, mac_anterior = %s\n", static_cast<const char*>(mac.utf8_str()),
               static_cast<const char*>(mac_anterior.utf8_str()));

  PrepararPanelLogin();
  // Nobody can be signed in before the first reply: the work panel is built once the window is
  // on screen, before anything else left for then.
  CallAfter([this] { CompletarVentana(); });
  CrearTemporizadores();
  RestaurarLogins();
  ConectarEventos();

  // The preferences are a whole dialog: built once the window is on screen, before any reply
  // can ask for them (the deferred login above runs first and only sends its request).
  CallAfter([this] {
    if (TPreferencias* p = Preferencias()) {
      if (p->GetAutoEmpezar()) autoempezar_pendiente = true;
      p->SetIdioma(idioma);
    }
  });

  temporizador_segundo->Start(1000, wxTIMER_CONTINUOUS);
  temporizador_notificaciones->Start(300000, wxTIMER_CONTINUOUS);

  Show();
  // Once the window is active: activating it gives the focus to its first control, the link.
  CallAfter([this] {
    if (loginPanel->IsShown()) EnfocarUsuario();
  });
  manda_printf("[TTarvik] fin del constructor\n");
}

void TTarvik::PrepararRecursos() {
  for (wxFileName* f : {&fich_icono, &fich_icono_on, &fich_flecha_roja, &fich_flecha_verde, &fich_pencil,
                        &fich_basura, &fich_campana, &fich_anotacion, &fich_descanso, &fich_stats,
                        &fich_sonido_notificacion})
    f->MakeAbsolute(GetResourcesPath());
  // The title bar and the task bar show the small sizes: only those before the window is shown;
  // the whole bundle, whose large sizes take milliseconds to decode and send, once it is on screen.
  const wxIconBundle pequenos = IconosHasta(fich_icono.GetFullPath(), kLadoIconosArranque);
  if (!pequenos.IsEmpty()) SetIcons(pequenos);
  CallAfter([this] { PonerIconosVentana(); });
}

// The labels keep their width of 90 unless a translation needs more (the French password
// label does under GTK's fonts); all rows share one width so their fields line up.
void TTarvik::AjustarEtiquetasLogin() {
  const int margen = passwordLabel->GetBestSize().GetWidth() - passwordLabel->GetTextExtent(passwordLabel->GetLabel()).x;
  for (const wxString& texto : {usuarioLabel->GetLabel(), passwordLabel->GetLabel(), Traducir("Contraseña:")})
    ancho_etiquetas = std::max(ancho_etiquetas, passwordLabel->GetTextExtent(texto).x + margen);
  for (wxStaticText* l : {usuarioLabel, passwordLabel}) l->SetMinSize(wxSize(ancho_etiquetas, -1));
}

void TTarvik::PrepararPanelLogin() {
  loginPanel->Layout();
  loginPanel->Show();
}

// Nobody is signed in yet: the work panel stays out of the frame until someone is, and the bell
// waits for something to announce.
void TTarvik::VentanaCompletada() {
  empezar->SetBackgroundColour(wxColour(53, 170, 71, 255));
  empezar->Layout();

  const wxBitmap stats(fich_stats.GetFullPath(), wxBITMAP_TYPE_PNG);
  for (wxBitmapButton* b : {hoyStatsButton, semanaStatsButton, mesStatsButton, mesAnteriorStatsButton,
                            mesAnteriorAnteriorStatsButton})
    b->SetBitmapLabel(stats);
  campanaButton->SetBitmapLabel(wxBitmap(fich_campana.GetFullPath(), wxBITMAP_TYPE_PNG));

  principalSizer->Detach(trabajoPanel);
  trabajoPanel->Hide();
  trabajoSizer->Detach(registrosError);
  registrosError->Hide();
  bienvenidaSizer->Detach(0);
  bienvenidaSizer->Detach(campanaButton);
  campanaButton->Hide();
  bienvenidaSizer->Layout();
  ponerTitulosMeses();

  // What the 1-second tick left unshown is put as soon as it can be seen.
  registrosNotebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &TTarvik::OnContadoresVisibles, this);
  Bind(wxEVT_SHOW, &TTarvik::OnContadoresVisibles, this);
  Bind(wxEVT_ICONIZE, &TTarvik::OnContadoresVisibles, this);

  // The employees of the restored rows, so far only in the login panel.
  size_t restaurados = 0;
  for (; restaurados < filas_login.size() && filas_login[restaurados].guardado; ++restaurados)
    empleadoChoice->Append(filas_login[restaurados].usuario_text->GetValue());
  if (restaurados > 1) empleadoChoice->Show();
}

void TTarvik::CrearTemporizadores() {
  temporizador_segundo = new wxTimer(this, ID_TEMPORIZADOR_SEGUNDO);
  temporizador_notificaciones = new wxTimer(this, ID_TEMPORIZADOR_NOTIFICACIONES);
  temporizador_actualizaciones = new wxTimer(this, ID_TEMPORIZADOR_ACTUALIZACIONES);
  temporizador_horarios = new wxTimer(this, ID_TEMPORIZADOR_HORARIOS);
  temporizador_reanudar = new wxTimer(this, ID_TEMPORIZADOR_REANUDAR);
  temporizador_suspender = new wxTimer(this, ID_TEMPORIZADOR_SUSPENDER);
}

void TTarvik::RestaurarLogins() {
  const LoginsGuardados guardados;
  int restaurados = 0;
  for (int i = 0; i < LoginsGuardados::kSlots && guardados.Guardado(i); ++i) {
    if (i > 0) AnadirFilaLogin();
    manda_printf("Hay login automatico (%d)\r\n", __LINE__);
    FilaLogin& fila = filas_login[i];
    fila.usuario_text->SetValue(guardados.ObtenerUsuario(i));
    fila.password_text->SetValue(guardados.ObtenerPassword(i));
    fila.guardado = true;
    ++restaurados;
  }
  if (restaurados == 0) return;

  // An index outside the restored rows signs nobody in and leaves the first row current.
  const int ult_reg = CargarUltReg();
  if (static_cast<unsigned>(ult_reg) < static_cast<unsigned>(restaurados)) {
    fila_actual = ult_reg;
    estado.usuario = filas_login[fila_actual].usuario_text->GetValue();
    const wxString pass = filas_login[fila_actual].password_text->GetValue();
    manda_printf("lanzarHiloServicioWebTarvik: login (CT_LOGIN, %d)\n", __LINE__);
    // After start-up has settled: a window that start-up destroys at once never sends it.
    CallAfter([this, u = estado.usuario, pass] {
      lanzarHiloServicioWebTarvik(u, pass, "", "", "", "", "", "", "", "", 0, true);
    });
  }
}

// The timers by id; connecting and disconnecting walk the same list.
std::vector<std::pair<int, void (TTarvik::*)(wxTimerEvent&)>> TTarvik::ManejadoresTemporizadores() {
  return {{ID_TEMPORIZADOR_SEGUNDO, &TTarvik::OnTimer},        {ID_TEMPORIZADOR_NOTIFICACIONES, &TTarvik::OnTimer},
          {ID_TEMPORIZADOR_ACTUALIZACIONES, &TTarvik::OnTimer}, {ID_TEMPORIZADOR_HORARIOS, &TTarvik::OnTimer},
          {ID_TEMPORIZADOR_REANUDAR, &TTarvik::OnReanudar},     {ID_TEMPORIZADOR_SUSPENDER, &TTarvik::OnSuspender}};
}

void TTarvik::ConectarEventos() {
  Bind(wxEVT_COMMAND_ENTER, &TTarvik::OnThreadServicioCompletion, this, ID_THREAD_SERVICIO);
  Bind(wxEVT_COMMAND_ENTER, &TTarvik::OnThreadSolito, this, ID_THREAD_SOLITO);
  Bind(wxEVT_COMMAND_ENTER, &TTarvik::OnThreadVersion, this, ID_THREAD_VERSION);
  for (const auto& [id, manejador] : ManejadoresTemporizadores()) Bind(wxEVT_TIMER, manejador, this, id);
}

void TTarvik::DesconectarEventos() {
  Unbind(wxEVT_COMMAND_ENTER, &TTarvik::OnThreadServicioCompletion, this, ID_THREAD_SERVICIO);
  Unbind(wxEVT_COMMAND_ENTER, &TTarvik::OnThreadSolito, this, ID_THREAD_SOLITO);
  Unbind(wxEVT_COMMAND_ENTER, &TTarvik::OnThreadVersion, this, ID_THREAD_VERSION);
  for (const auto& [id, manejador] : ManejadoresTemporizadores()) Unbind(wxEVT_TIMER, manejador, this, id);
  if (!trabajoPanel) return;
  registrosNotebook->Unbind(wxEVT_NOTEBOOK_PAGE_CHANGED, &TTarvik::OnContadoresVisibles, this);
  Unbind(wxEVT_SHOW, &TTarvik::OnContadoresVisibles, this);
  Unbind(wxEVT_ICONIZE, &TTarvik::OnContadoresVisibles, this);
}

TTarvik::~TTarvik() {
  manda_printf("Se destruye TTarvik\n");
  relevo->Soltar();
  relevo->Entregar();  // no loop is left to deliver them: dropped now, their reply files too
  DesconectarEventos();
  if (icono_systray->IsIconInstalled()) {
    manda_printf("Quitamos del systray...\n");
    icono_systray->RemoveIcon();
  }
  Iconize(false);
  TPreferencias::DestruirInstancia();
  delete icono_systray;
  temporizador_segundo->Stop();
  delete temporizador_segundo;
  if (temporizador_reanudar->IsRunning()) temporizador_reanudar->Stop();
  delete temporizador_reanudar;
  if (temporizador_suspender->IsRunning()) temporizador_suspender->Stop();
  delete temporizador_suspender;
  temporizador_notificaciones->Stop();
  delete temporizador_notificaciones;
  temporizador_actualizaciones->Stop();
  delete temporizador_actualizaciones;
  temporizador_horarios->Stop();
  delete temporizador_horarios;
  // Taken out of its menu by the account, the item belongs to no menu that would delete it.
  if (!anotacionMenuItem->GetMenu()) delete anotacionMenuItem;
}

wxEvtHandler* TTarvik::ManejadorHilos() const { return relevo; }

TPreferencias* TTarvik::Preferencias() { return TPreferencias::GetInstancia(this); }

bool TTarvik::PreguntarSiNo(const wxString& texto, const wxString& titulo) {
  wxMessageDialog d(this, texto, titulo, wxYES_NO | wxICON_QUESTION);
  return d.ShowModal() == wxID_YES;
}

void TTarvik::AvisarError(const wxString& texto, const wxString& titulo) {
  CajaSinRepetir(texto, titulo, wxOK | wxICON_ERROR);
}

// Replies keep arriving while a box waits for its click: the same error again on an unattended
// computer is not stacked on top of the one already shown.
void TTarvik::CajaSinRepetir(const wxString& texto, const wxString& titulo, long estilo) {
  const wxString clave = titulo + '\n' + texto;
  if (!cajas_abiertas.insert(clave).second) {
    manda_printf("Ya se muestra esta caja, no la repetimos: %s\n", static_cast<const char*>(texto.utf8_str()));
    return;
  }
  // A box about a dialog's request shows over that dialog: closing it gives the keyboard back there.
  const wxWeakRef<wxWindow> control = PrimerControlQuePidio();
  wxMessageDialog d(control ? wxGetTopLevelParent(control) : this, texto, titulo, estilo);
  d.ShowModal();
  cajas_abiertas.erase(clave);
  if (control) RecuperarFoco(control);
}

bool TTarvik::Confirmar(const wxString& texto) { return PreguntarSiNo(texto, Traducir("Atención")); }

void TTarvik::MostrarError(const wxString& texto) { AvisarError(texto, _("ERROR in Tarvik")); }

void TTarvik::OnActivate(wxActivateEvent&) {}

void TTarvik::OnPreferencias(wxCommandEvent&) {
  manda_printf("OnPreferencias\n");
  if (TPreferencias* p = Preferencias()) p->Show();
}

wxString TTarvik::ObtenerMAC() { return mac; }
