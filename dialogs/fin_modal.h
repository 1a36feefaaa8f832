// How the dialogs end: the modal loop with a code, or, for a dialog that is not shown modally
// (a handler called by itself), the code kept and the dialog hidden.
#pragma once
#include <wx/dialog.h>

inline void TerminarDialogo(wxDialog* dialogo, int codigo) {
  if (dialogo->IsModal()) {
    dialogo->EndModal(codigo);
  } else {
    dialogo->SetReturnCode(codigo);
    dialogo->Hide();
  }
}
