#include "app/aplicacion.h"

#include <cstring>
#include <curl/curl.h>
#include <libxml/parser.h>
#include <stdexcept>
#include <wx/filefn.h>
#include <wx/image.h>

#include "app/ajustes.h"
#include "app/carpetas.h"
#include "app/disparadores.h"
#include "app/identidad.h"
#include "app/ids.h"
#include "app/idioma.h"
#include "app/log.h"
#include "app/reloj.h"
#include "app/solito.h"
#include "app/version.h"
#include "platform/aviso_energia.h"
#include "platform/cajas_modales.h"
#include "platform/eventos_sesion.h"
#include "service/servicio_web_tarvik.h"
#include "window/tarvik.h"
#include "wx_actualizador/peticion_version.h"

namespace {

const char* const kNombreApp = "tarvik";
constexpr int kPeriodoRevisarSolito = 300000;  // ms

}  // namespace

TAplicacion::TAplicacion() = default;
TAplicacion::~TAplicacion() = default;

bool TAplicacion::OnInit() {
  // Our windows handle no idle or UI-update events: without these modes the toolkit sends both
  // to every control (thousands with the record lists) after each event, the clock's included.
  // The toolkit's own controls that need idle time ask for it (RecibirInactividadEnCombos).
  wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
  wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
  wxInitAllImageHandlers();
  // libxml2 and libcurl set themselves up at their first use (platform/diferida_*_linux.cpp).

  // Settings are read once the per-user folder exists; every later part reads them.
  Ajustes::Cargar(Ajustes::FicherosEstandar());

  solito = new TSolito(kNombreApp);
  if (solito->comprobar() == 0) return false;
  fich_solito = solito->ObtenerFichero();
  temporizador_solito = new wxTimer(this, ID_TIMER_REVISAR_SOLITO);

  srand(static_cast<unsigned>(AhoraSegundos()));

  char mac[64] = {};
  std::strncpy(mac, ObtenerMACAdaptador().c_str(), sizeof(mac) - 1);
  ConservarMACFicticia(mac);

  LeerDisparadoresLog(mac);

  if (solito->comprobar() == 0) return false;

  manda_printf("---- Arrancando aplicacion ---- (%d)\r\n", __LINE__);
  manda_printf("Ult.act: 22/may/2026 (%d)\r\n", __LINE__);

  ElegirLenguaje();
  CrearLocale();

  ventana = new TTarvik(mac, lenguaje);

  if (solito->comprobar() == 0) {
    delete ventana;
    ventana = nullptr;
    return false;
  }

  solito->SetManejador(ventana->ManejadorHilos());
  ArrancarSolito();

  temporizador_solito->Start(kPeriodoRevisarSolito, wxTIMER_CONTINUOUS);
  Bind(wxEVT_QUERY_END_SESSION, &TAplicacion::OnEndSession, this);
  Bind(wxEVT_TIMER, &TAplicacion::OnRevisarSolito, this, ID_TIMER_REVISAR_SOLITO);
  // After the window's first turn of the loop, so that it is on screen before the buses are
  // reached; still before any reply is read, so nobody is signed in or working before they run.
  CallAfter([this] { ArrancarFuentesEscritorio(); });

  if (!BuscarDisparador("depurar_MSWWindowProc.txt", {GetExecutablePath(), GetPreferencesPath()}).empty()) {
    manda_printf("[TAplicacion::OnInit] vamos a depurar MSWWindowProc (%d)\n", __LINE__);
    ventana->depurar_MSWWindowProc = true;
  }

  manda_printf("[TAplicacion::OnInit] return true (%d)\n", __LINE__);
  return true;
}

void TAplicacion::ArrancarFuentesEscritorio() {
  if (!ventana || eventos_sesion) return;
  // The toolkit sends no end-session event here: the desktop's sources stand in for it.
  eventos_sesion = ArrancarEventosSesion(ventana, this);
  notificacion_energia = RegistrarAvisoEncendidoMonitor(ventana);
  // What the window already is, for the locks the sources hold while somebody works.
  ventana->AvisarEstadoEnergia();
}

void TAplicacion::LeerDisparadoresLog(char* mac) {
  ::LeerDisparadoresLog(mac, GetAppName(), GetPreferencesPath(), GetExecutablePath());
}

void TAplicacion::ElegirLenguaje() { lenguaje = LenguajeElegido(GetPreferencesPath() + "idioma.dat"); }

void TAplicacion::CrearLocale() {
  locale = ActivarIdioma(lenguaje, GetResourcesPath() + "locale");
}

void TAplicacion::ArrancarSolito() {
  solito->Run();
}

int TAplicacion::OnExit() {
  manda_printf("[TAplicacion] OnExit() ***********************************************\n");
  if (temporizador_solito) {
    temporizador_solito->Stop();
    delete temporizador_solito;
    temporizador_solito = nullptr;
  }
  // The guard's thread deletes itself when its listener ends, so only its port file is used; it
  // is waited for, since the toolkit's clean-up of its threads must not meet it still ending.
  if (solito) {
    TSolito::terminar_hilo(fich_solito);
    if (!TSolito::EsperarFin(2000)) manda_printf("[TAplicacion::OnExit] el hilo de solito no termina (%d)\n", __LINE__);
  }
  if (ventana) {
    ventana->Salir(true);
    // After the quit's last requests, so that a shut-down waits for them.
    eventos_sesion.reset();
    ventana->Destroy();
    ventana = nullptr;
  }
  xmlCleanupParser();
  // A request still in flight would use libcurl after its clean-up; the process ends anyway.
  const bool peticiones_acabadas = EsperarHilosServicio(2000);
  if (AcabarHilosActualizacion(2000) && peticiones_acabadas) curl_global_cleanup();
  else manda_printf("[TAplicacion::OnExit] quedan peticiones en curso, no limpiamos cURL (%d)\n", __LINE__);
  if (notificacion_energia) {
    DesregistrarAvisoEncendidoMonitor(notificacion_energia);
    notificacion_energia = nullptr;
  }
  delete locale;
  locale = nullptr;
  manda_printf("[TAplicacion::OnExit] Fin de la sesion (%d)\n-----------------------------------\n", __LINE__);
  return 0;
}

bool TAplicacion::OnExceptionInMainLoop() {
  manda_printf("[TAplicacion] OnExceptionInMainLoop()\n");
  try {
    throw;
  } catch (const std::exception& e) {
    manda_printf("[TAplicacion::OnExceptionInMainLoop] Ha ocurrido una excepcion: %s\n", e.what());
    return true;
  }
}

void TAplicacion::OnEndSession(wxCloseEvent&) { FinSesion(); }

void TAplicacion::FinSesion() {
  manda_printf("[TAplicacion] OnEndSession\n");
  manda_printf("[TAplicacion] OnEndSession2\n");
  if (!ventana) return;
  ventana->Salir(true);
  // Nothing comes after the session: a quit waiting for the reply of its clock-out (sent already,
  // on this thread) does not wait for it.
  ventana->SalirDelBucle();
  // A box waiting for a click would hold the end of the loop until somebody answered it.
  CerrarCajasModales();
}

void TAplicacion::OnRevisarSolito(wxTimerEvent&) {
  manda_printf("[TAplicacion] OnRevisarSolito(event)\n");
  if (wxFileExists(fich_solito)) return;
  manda_printf("[TAplicacion::OnRevisarSolito] no existe fich_solito, asi que rearrancamos solito\n");
  solito = new TSolito(kNombreApp);
  solito->SetManejador(ventana->ManejadorHilos());
  ArrancarSolito();
  fich_solito = solito->ObtenerFichero();
}
