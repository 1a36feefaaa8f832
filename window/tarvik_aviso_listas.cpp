// The work panel's notice of a listing that failed: the lists keep the rows of the last listing
// that arrived, and the notice says they are not up to date until a listing of that kind works.
// Background refreshes fail this way too, so it is a line of the panel, never a box.
#include "app/log.h"
#include "window/tarvik.h"

void TTarvik::ListadoFallido(int evento) {
  manda_printf("no se han podido actualizar los registros (evento=%d)\n", evento);
  listados_fallidos.insert(evento);
  MostrarAvisoListas();
}

void TTarvik::ListadoRecibido(int evento) {
  if (listados_fallidos.erase(evento)) MostrarAvisoListas();
}

void TTarvik::OlvidarListadosFallidos() {
  listados_fallidos.clear();
  MostrarAvisoListas();
}

void TTarvik::MostrarAvisoListas() {
  const bool mostrar = !listados_fallidos.empty();
  if (listasEstadoLabel->IsShown() == mostrar) return;
  if (mostrar) {
    AjustarAvisoListas();
    if (!aviso_listas_sigue_ancho) {
      // Wrapped again at every width of the panel: a line wrapped for another width is cut.
      aviso_listas_sigue_ancho = true;
      trabajoPanel->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        if (listasEstadoLabel->IsShown()) AjustarAvisoListas();
        e.Skip();
      });
    }
  }
  listasEstadoLabel->Show(mostrar);
  trabajoSizer->Layout();
}

void TTarvik::AjustarAvisoListas() {
  listasEstadoLabel->SetLabel(_("The records could not be updated: the lists show the last ones received."));
  const int ancho = trabajoPanel->GetClientSize().GetWidth() - 10;
  if (ancho > 0) listasEstadoLabel->Wrap(ancho);
}
