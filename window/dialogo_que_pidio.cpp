// The dialog whose request a reply answers: the boxes of that reply show over it, so that it, not
// the main window, has the keyboard once they are closed.
#include <wx/toplevel.h>

#include "dialogs/tmostrar_id.h"
#include "dialogs/tresumen_horas.h"
#include "service/codigo_evento.h"
#include "window/tarvik.h"

wxWindow* TTarvik::PrimerControlQuePidio() const {
  wxWindow* control = nullptr;
  switch (evento_respondido) {
    case CT_ENVIAR_DISPOSITIVO:
      if (dialogoMostrarID) control = dialogoMostrarID->enviarButton;
      break;
    case CT_RESUMEN_HORAS:
      if (TResumenHoras* d = TResumenHoras::Existente()) control = d->desdePicker;
      break;
    case CT_TVTOKEN: control = token_pedido_desde; break;
    default: break;
  }
  wxWindow* dialogo = control ? wxGetTopLevelParent(control) : nullptr;
  return dialogo && dialogo->IsShown() ? control : nullptr;
}
