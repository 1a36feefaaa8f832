// A change of the employee on screen, and what stays with the employee who leaves it: a clocking
// on its way is carried through for them before anyone else is chosen, and their presses keep
// counting towards the minimum time between their own presses.
#include "app/log.h"
#include "service/codigo_evento.h"
#include "window/tarvik.h"

#define UTF8(s) static_cast<const char*>((s).utf8_str())

bool TTarvik::FichajeEnCamino() const {
  return !fichajes_enviados.empty() || fichajes_en_mano > 0 || (saliendo && !salida_decidida);
}

// The clocking's reply is read for the employee it was sent for, its repeat on the secondary goes
// out under their name, its boxes speak for them, and their logout cannot overtake it at the
// service.
bool TTarvik::AplazarCambio(void (CambiosAplazados::*guardar)(CambiosAplazados::Cambio),
                            CambiosAplazados::Cambio cambio) {
  if (!FichajeEnCamino() && cambios_aplazados.empty()) return false;
  manda_printf("[TTarvik] un fichaje de %s va de camino: el cambio de empleado espera a su respuesta\n",
               UTF8(estado.usuario));
  (cambios_aplazados.*guardar)(std::move(cambio));
  MostrarCambioEnEspera();
  return true;
}

void TTarvik::SeguirCambiosAplazados() {
  if (cambios_aplazados.empty() || FichajeEnCamino() || salida_decidida) return;
  const std::vector<CambiosAplazados::Cambio> pendientes = cambios_aplazados.Tomar();
  manda_printf("[TTarvik] el fichaje ya se ha atendido: seguimos con %d cambio(s) de empleado\n",
               static_cast<int>(pendientes.size()));
  MostrarCambioEnEspera();
  for (const CambiosAplazados::Cambio& cambio : pendientes) cambio();
  // A choice whose row went meanwhile leaves the choice showing nobody: it shows who is on screen.
  if (empleadoChoice->GetSelection() != fila_actual && fila_actual >= 0 &&
      static_cast<unsigned>(fila_actual) < empleadoChoice->GetCount())
    empleadoChoice->SetSelection(fila_actual);
}

void TTarvik::MostrarCambioEnEspera() {
  const bool mostrar = cambios_aplazados.CambiaEmpleados();
  if (cambioEsperaLabel->IsShown() == mostrar) return;
  auto ajustar = [this] {
    cambioEsperaLabel->SetLabel(_("The change of employee waits for the signing in progress."));
    const int ancho = GetClientSize().GetWidth() - 10;
    if (ancho > 0) cambioEsperaLabel->Wrap(ancho);
  };
  if (mostrar) {
    ajustar();
    if (!cambio_en_espera_sigue_ancho) {
      // Wrapped again at every width of the window: a line wrapped for another width is cut.
      cambio_en_espera_sigue_ancho = true;
      Bind(wxEVT_SIZE, [this, ajustar](wxSizeEvent& e) {
        if (cambioEsperaLabel->IsShown()) ajustar();
        e.Skip();
      });
    }
    principalSizer->Insert(0, cambioEsperaLabel, 0, wxEXPAND | wxALL, 5);
  } else {
    principalSizer->Detach(cambioEsperaLabel);
  }
  cambioEsperaLabel->Show(mostrar);
  principalSizer->Layout();
}

void TTarvik::GuardarToques() {
  if ((tocado != 0 || segundos_desde_toque != 0) && !estado.usuario.empty())
    toques_de_otros[estado.usuario] = {tocado, segundos_desde_toque};
  tocado = 0;
  segundos_desde_toque = 0;
}

void TTarvik::RecuperarToques() {
  tocado = 0;
  segundos_desde_toque = 0;
  const auto it = toques_de_otros.find(estado.usuario);
  if (it == toques_de_otros.end()) return;
  tocado = it->second.first;
  segundos_desde_toque = it->second.second;
  toques_de_otros.erase(it);
}
