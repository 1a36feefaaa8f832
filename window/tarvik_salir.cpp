// Quitting, closing to the tray, minimising, the wake-up from a second instance, and re-layout.
#include <chrono>
#include <wx/iconbndl.h>
#include <wx/taskbar.h>
#include <wx/utils.h>

#include "app/log.h"
#include "app/preferencias.h"
#include "app/systray.h"
#include "comun_ventanas/traducir.h"
#include "service/codigo_evento.h"
#include "window/cajas_sin_respuesta.h"
#include "window/relevo_eventos.h"
#include "window/tarvik.h"

void TTarvik::Salir(bool forzar) {
  CompletarVentana();
  manda_printf("[TTarvik] Saliendo de la aplicacion (forzar=%s)\n", forzar ? "true" : "false");
  TPreferencias* p = Preferencias();
  if (salida_decidida || saliendo) {
    // The quit already ran (the exit of the application always comes after it). A forced quit
    // still owes the clock-out the preference asks for, unless it went out on this thread already:
    // the one on its way on a thread may not arrive before the program ends.
    if (forzar && trabajando && !salida_fichada_aqui && p && p->GetAutoTerminar() && TerminarTrabajo(true))
      salida_fichada_aqui = true;
    return;
  }
  if (!forzar && AplazarCambio(&CambiosAplazados::Salir, [this] { Salir(false); })) {
    manda_printf("[TTarvik] la salida espera a que se atienda el fichaje en camino\n");
    return;
  }
  if (forzar) {
    // Nothing asked meanwhile is carried out any more: the program ends.
    cambios_aplazados = CambiosAplazados();
    MostrarCambioEnEspera();
    EsperarFichajesEnviados();
  }
  if (trabajando) {
    manda_printf("[TTarvik] Esta trabajando\n");
    // The loop is left when the clock-out is answered; a refused clock-out quits as without
    // the preference.
    if (p && p->GetAutoTerminar() && TerminarTrabajo(forzar)) {
      saliendo = true;
      salida_fichada_aqui = forzar;
      return;
    }
    if (!forzar &&
        !Confirmar(Traducir("No ha pulsado para terminar su jornada laboral. ¿Está seguro de querer salir?")))
      return;
    if (p && !p->GetRecordarEmpleado()) OlvidarAlSalir();
    manda_printf("[TTarvik] Llamamos a ExitMainLoop() (%d)\n", __LINE__);
    SalirDelBucle();
    return;
  }
  if (p && !p->GetRecordarEmpleado()) OlvidarAlSalir();
  manda_printf("[TTarvik] No esta trabajando\n");
  manda_printf("[TTarvik] Llamamos a ExitMainLoop() (%d)\n", __LINE__);
  SalirDelBucle();
}

// The loop ends right after a quit, so the logouts go out on this thread and their completions
// are read while the window still exists.
void TTarvik::OlvidarAlSalir() {
  wxBusyCursor ocupado;
  OlvidarEmpleados(true);
  relevo->Entregar();
}

// A forced quit does not go back to the loop: the clockings already on their way are waited for
// here, for a short while, and their replies read, so that no logout overtakes them at the service
// and a clock-in stored meanwhile is clocked out as the preference asks. Nobody is there to answer
// a box by then: each one is logged and closed at once.
void TTarvik::EsperarFichajesEnviados() {
  if (fichajes_enviados.empty()) return;
  manda_printf("[TTarvik] la salida forzada espera a %d fichaje(s) en camino (%d)\n",
               static_cast<int>(fichajes_enviados.size()), __LINE__);
  const CajasSinRespuesta sin_cajas;
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEsperaFichajesAlSalirMs);
  while (!fichajes_enviados.empty() && std::chrono::steady_clock::now() < fin) {
    relevo->Entregar();
    if (!fichajes_enviados.empty()) wxMilliSleep(10);
  }
  if (!fichajes_enviados.empty()) manda_printf("[TTarvik] la salida forzada no espera mas al fichaje (%d)\n", __LINE__);
}

// A clock-out of a quit that failed (both addresses unreachable, an error reply) or was never
// sent leaves the window as it was: the employee still works and may quit again.
void TTarvik::ComprobarSalidaPendiente() {
  if (!saliendo || salida_decidida || eventos_en_curso.count(CT_TERMINAR)) return;
  manda_printf("[TTarvik] la salida esperaba un fichaje de salida que no se ha hecho, no salimos (%d)\n", __LINE__);
  saliendo = false;
  salida_fichada_aqui = false;
}

void TTarvik::SalirDelBucle() {
  if (salida_decidida) return;
  salida_decidida = true;
  fin_bucle->TerminarBucle();
}

void TTarvik::OnSalir(wxCommandEvent&) { Salir(false); }

void TTarvik::OnClose(wxCloseEvent&) { PonSystray(); }

void TTarvik::PonSystray() {
  manda_printf("PonSystray(), iconame=%s\n", static_cast<const char*>(fich_icono.GetFullPath().utf8_str()));
  TPreferencias* p = Preferencias();
  if (p && p->GetMinimizarSystray()) {
    manda_printf("Intentamos ponerlo en systray\n");
    const wxFileName& icono = trabajando ? fich_icono_on : fich_icono;
    icono_systray->SetIcon(wxIcon(icono.GetFullPath(), wxBITMAP_TYPE_ICO), _("Tarvik"));
    // Without a notification area a hidden window could only come back through a second
    // start; minimised it stays in the desktop's window list.
    if (wxTaskBarIcon::IsAvailable())
      Hide();
    else
      Iconize(true);
    return;
  }
  if (Confirmar(Traducir("La aplicación se cerrará completamente. ¿Está seguro de querer salir?"))) Salir(false);
}

void TTarvik::PonerIconosVentana() {
  SetIcons(wxIconBundle((trabajando ? fich_icono_on : fich_icono).GetFullPath(), wxBITMAP_TYPE_ICO));
}

void TTarvik::ActualizarIconos() {
  PonerIconosVentana();
  if (IsShown()) return;
  TPreferencias* p = Preferencias();
  const wxFileName& icono = trabajando ? fich_icono_on : fich_icono;
  if (p && p->GetMinimizarSystray())
    icono_systray->SetIcon(wxIcon(icono.GetFullPath(), wxBITMAP_TYPE_ICO), _("Tarvik"));
}

void TTarvik::OnIconize(wxIconizeEvent& event) {
  manda_printf("TTarvik::OnIconize()\n");
  if (event.IsIconized()) {
    manda_printf("Minimizamos...\n");
    return;
  }
  manda_printf("Desminimizamos...\n");
  manda_printf("refrescamos para que no desaparezcan los controles despues de minimizar\n");
  Refrescar("tarvik_salir", __LINE__);
}

void TTarvik::OnThreadSolito(wxCommandEvent& event) {
  manda_printf("TTarvik::OnThreadSolito()\n");
  if (event.GetInt() != 1) return;
  manda_printf("Levantamos la GUI...\n");
  manda_printf("Show + SetFocus + Raise\n");
  Show();
  Iconize(false);  // minimised to stand in for a missing tray
  SetFocus();
  Raise();
  if (icono_systray->IsIconInstalled()) {
    manda_printf("quitamos el icono del systray\n");
    icono_systray->RemoveIcon();
  }
  Refrescar("tarvik_salir", __LINE__);
}

void TTarvik::Refrescar(const char* fichero, int linea) {
  manda_printf("TTarvik::Refrescar('%s','%d')\n", fichero ? fichero : "", linea);
  // The tray icon may ask before the first idle has built the record lists.
  CompletarVentana();
  MaquetarListas(true);
}
