#include "window/relevo_eventos.h"

#include <memory>
#include <vector>
#include <wx/filefn.h>

#include "app/ficheros_estado.h"
#include "app/log.h"
#include "service/codigo_evento.h"

RelevoEventos* RelevoEventos::Nuevo(wxEvtHandler* destino) {
  // Made on the GUI thread only; the list itself is never destroyed, like its relays.
  static auto* hechos = new std::vector<std::unique_ptr<RelevoEventos>>;
  hechos->emplace_back(new RelevoEventos(destino));
  return hechos->back().get();
}

RelevoEventos::RelevoEventos(wxEvtHandler* destino) : destino(destino) {
  Bind(wxEVT_COMMAND_ENTER, &RelevoEventos::OnEvento, this);
}

void RelevoEventos::Soltar() { destino = nullptr; }

size_t RelevoEventos::Encolados() {
  wxCriticalSectionLocker cerrojo(m_pendingEventsLock);
  return m_pendingEvents ? m_pendingEvents->GetCount() : 0;
}

void RelevoEventos::Entregar() {
  // The toolkit hands over one event a call. What is posted meanwhile waits for the loop, and a
  // modal box shown by one event may already have delivered the others.
  for (size_t n = Encolados(); n > 0 && Encolados() > 0; --n) ProcessPendingEvents();
}

void RelevoEventos::OnEvento(wxCommandEvent& event) {
  if (destino) {
    destino->ProcessEvent(event);
    return;
  }
  manda_printf("[RelevoEventos] evento %d (id %d) sin ventana, lo descartamos\n", event.GetInt(), event.GetId());
  if (event.GetId() == ID_THREAD_SERVICIO) BorrarSiExiste(event.GetString());
}
