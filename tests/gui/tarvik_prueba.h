// A real main window for tests: requests and the end of the main loop are recorded, the
// window's log lines are captured, and its protected handlers are reachable.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>

#include "app/carpetas.h"
#include "app/log.h"
#include "app/logins_guardados.h"
#include "comun/abridor_grabador.h"
#include "comun/dialogos_prueba.h"
#include "comun/entorno.h"
#include "comun/lanzador_grabador.h"
#include "comun/notificador_grabador.h"
#include "window/tarvik.h"

class VentanaPrueba : public TTarvik {
 public:
  VentanaPrueba(const char* mac, ServiciosVentana s, int lenguaje = wxLANGUAGE_ENGLISH_US)
      : TTarvik(mac, lenguaje, std::move(s)) {}
  using TTarvik::empezarOnButtonClick;
  using TTarvik::OnAbout;
  using TTarvik::OnActualizar;
  using TTarvik::OnCambiarOAnadirUsuario;
  using TTarvik::OnClose;
  using TTarvik::OnIconize;
  using TTarvik::OnOlvidarDatos;
  using TTarvik::OnPreferencias;
  using TTarvik::OnSalir;
  using TTarvik::OnThreadServicioCompletion;
  using TTarvik::OnReanudar;
  using TTarvik::OnSuspender;
  using TTarvik::OnThreadSolito;
  using TTarvik::OnAddAnotacionMenu;
  using TTarvik::MenuCampana;
  using TTarvik::OnCampanaClick;
  using TTarvik::OnCambiarPassword;
  using TTarvik::OnFirmar;
  using TTarvik::OnMostrarPrincipal;
  using TTarvik::OnNuevoFichaje;
  using TTarvik::OnProyectoSeleccionado;
  using TTarvik::OnSocial;
  using TTarvik::OnStatsProyectosHoy;
  using TTarvik::OnStatsProyectosMes;
  using TTarvik::OnWiki;
  using TTarvik::OnTimer;
};

/// One tick of the window's timer that runs with this period (the handler tells them apart by it).
inline void TicDeTemporizador(VentanaPrueba* v, int periodo) {
  wxTimer t;
  t.Start(periodo);
  wxTimerEvent e(t);
  t.Stop();
  v->OnTimer(e);
}

/// The employee of row `fila` chosen in the work panel's employee choice, as the user does.
inline void ElegirEmpleado(VentanaPrueba* v, int fila) {
  v->empleadoChoice->SetSelection(fila);
  wxCommandEvent e(wxEVT_CHOICE, v->empleadoChoice->GetId());
  e.SetEventObject(v->empleadoChoice);
  e.SetInt(fila);
  v->empleadoChoice->ProcessWindowEvent(e);
}

/// A message box with this text and caption, answered with `respuesta`; `vista`, when given, is
/// set once it came, for a test that waits for it.
class CajaEsperada : public wxExpectModalBase<wxMessageDialog, CajaEsperada> {
 public:
  CajaEsperada(const wxString& texto, const wxString& titulo, int respuesta, bool* vista = nullptr)
      : texto(texto), titulo(titulo), respuesta(respuesta), vista(vista) {}

  /// The same box, answered only after `entretanto` has run: what happens while somebody takes
  /// some seconds to read it (ticks, other replies).
  CajaEsperada Mientras(std::function<void()> entretanto) const {
    CajaEsperada c(*this);
    c.entretanto = std::move(entretanto);
    return c;
  }

 protected:
  int OnInvoked(wxMessageDialog* d) const override {
    EXPECT_EQ(d->GetMessage(), texto);
    EXPECT_EQ(d->GetCaption(), titulo);
    if (vista) *vista = true;
    if (entretanto) entretanto();
    return respuesta;
  }

 private:
  wxString texto, titulo;
  int respuesta;
  bool* vista;
  std::function<void()> entretanto;
};

inline wxString U8(const char* s) { return wxString::FromUTF8(s); }

/// Fails the test on any box nobody expected. It also throws so that the box is never shown;
/// the toolkit may swallow that exception inside its event processing, hence the failure first.
class GuardiaCajas : public HookDialogosPrueba {
 public:
  using HookDialogosPrueba::HookDialogosPrueba;

 protected:
  void ReportFailure(const wxString& msg) override {
    ADD_FAILURE() << msg.utf8_string();
    HookDialogosPrueba::ReportFailure(msg);
  }
};

class PruebaVentana : public testing::Test {
 protected:
  void SetUp() override {
    VaciarCarpetaUsuario();
    base_log = GetTemporaryPath() + "ventana";
    manda_printf_poner_fichero(base_log.utf8_str());
  }

  void TearDown() override {
    Cerrar();
    try {
      wxTheApp->RethrowStoredException();
    } catch (const std::exception&) {
      // already reported where it was thrown
    }
    manda_printf_poner_fichero("");
  }

  /// Builds the window (shown, its periodic timers stopped: tests call handlers themselves).
  /// Unless told otherwise its work panel is built at once, as the first moment after start-up
  /// does.
  VentanaPrueba* Abrir(const char* mac = "aa:bb:cc:dd:ee:ff", bool completar = true) {
    auto l = std::make_unique<LanzadorGrabador>();
    auto f = std::make_unique<FinBucleGrabador>();
    auto a = std::make_unique<AbridorGrabador>();
    auto n = std::make_unique<NotificadorGrabador>();
    lanzador = l.get();
    fin_bucle = f.get();
    abridor = a.get();
    notificador = n.get();
    ServiciosVentana s;
    s.lanzador = std::move(l);
    s.fin_bucle = std::move(f);
    s.abridor_url = std::move(a);
    s.notificador = std::move(n);
    v = new VentanaPrueba(mac, std::move(s), lenguaje_ventana);
    if (completar) v->CompletarVentana();
    v->temporizador_segundo->Stop();
    v->temporizador_notificaciones->Stop();
    return v;
  }

  /// Runs what the window left for after start-up (its deferred automatic login).
  void Pendientes() { wxTheApp->ProcessPendingEvents(); }

  void Cerrar() {
    delete v;
    v = nullptr;
  }

  static void GuardarLogin(int slot, const char* usuario, const char* pass) {
    LoginsGuardados g;
    g.Guardar(slot, usuario, pass);
  }

  /// A preference flag file ("no_minimizar_systray.dat", "autoterminar.dat", ...).
  static void Preferencia(const char* fichero) { EscribirFichero(GetPreferencesPath() + fichero, "1\n"); }
  static void QuitarPreferencia(const char* fichero) {
    if (wxFileExists(GetPreferencesPath() + fichero)) wxRemoveFile(GetPreferencesPath() + fichero);
  }

  /// Presses a button as a click does: through the button's own event handlers.
  static void Pulsar(wxButton* b) {
    wxCommandEvent e(wxEVT_BUTTON, b->GetId());
    e.SetEventObject(b);
    b->ProcessWindowEvent(e);
  }

  static wxCommandEvent Menu() { return wxCommandEvent(wxEVT_MENU); }

  /// Everything logged since the test began.
  std::string Log() const {
    std::string todo;
    wxArrayString ficheros;
    wxDir::GetAllFiles(GetTemporaryPath(), &ficheros, "ventana_log.*", wxDIR_FILES);
    for (const wxString& f : ficheros) todo += LeerFichero(f);
    return todo;
  }
  bool Registrado(const std::string& linea) const { return Log().find(" -- " + linea + "\n") != std::string::npos; }
  /// Whether the log shows `cifras` as a number of its own: inside a longer one (a thread id in a
  /// file name, a port) they are not the code being looked for.
  bool RegistraElNumero(const std::string& cifras) const {
    const std::string log = Log();
    auto cifra = [&](size_t i) { return i < log.size() && log[i] >= '0' && log[i] <= '9'; };
    for (size_t i = log.find(cifras); i != std::string::npos; i = log.find(cifras, i + 1))
      if ((i == 0 || !cifra(i - 1)) && !cifra(i + cifras.size())) return true;
    return false;
  }

  // Any box that a test did not expect fails it at once instead of waiting for a click.
  GuardiaCajas cajas_inesperadas{__FILE__, __LINE__};

  VentanaPrueba* v = nullptr;
  int lenguaje_ventana = wxLANGUAGE_ENGLISH_US;  // the wxLanguage the program hands the window
  LanzadorGrabador* lanzador = nullptr;
  FinBucleGrabador* fin_bucle = nullptr;
  AbridorGrabador* abridor = nullptr;
  NotificadorGrabador* notificador = nullptr;
  wxString base_log;

 private:
  // Tests may share one process: every test starts from an empty per-user folder and log.
  static void VaciarCarpetaUsuario() {
    for (const wxString& carpeta : {GetPreferencesPath(), GetTemporaryPath()}) {
      wxArrayString ficheros;
      wxDir::GetAllFiles(carpeta, &ficheros, wxEmptyString, wxDIR_FILES);
      for (const wxString& f : ficheros) wxRemoveFile(f);
    }
  }
};
