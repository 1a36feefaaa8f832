/*
 * Walks the window tree depth first, marking every combo control, nested ones too, to receive idle
 * events.
 */
#include "comun_ventanas/inactividad.h"

#include <wx/combo.h>

void RecibirInactividadEnCombos(wxWindow* control) {
  if (dynamic_cast<wxComboCtrlBase*>(control)) control->SetExtraStyle(control->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
  for (wxWindow* hijo : control->GetChildren()) RecibirInactividadEnCombos(hijo);
}
