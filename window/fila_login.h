// One employee row of the login panel, and the file that names the row signed in last.
#pragma once
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

/// The window pointers belong to the login panel's hierarchy; the row only refers to them.
/// The first row is the layout's own and has no buttons sizer and no "Delete" button.
struct FilaLogin {
  wxBoxSizer* usuario_sizer = nullptr;
  wxStaticText* usuario_label = nullptr;
  wxTextCtrl* usuario_text = nullptr;
  wxBoxSizer* password_sizer = nullptr;
  wxStaticText* password_label = nullptr;
  wxTextCtrl* password_text = nullptr;
  wxBoxSizer* botones_sizer = nullptr;
  wxButton* login_button = nullptr;
  wxButton* eliminar_button = nullptr;
  wxStaticLine* separador = nullptr;
  /// The row's employee is signed in.
  bool logueado = false;
  /// The row holds an accepted login (restored at start or accepted by the service).
  bool guardado = false;
};

/// Index of the row signed in last, from ult_reg.dat in the per-user folder; 0 when the file is
/// missing, unreadable or empty. The leading integer of its first line (blanks and a sign
/// accepted, no digits give 0), clamped to the range of int.
int CargarUltReg();
/// fila > 0 writes it to ult_reg.dat as "%d\n"; fila <= 0 deletes the file. Failures are ignored.
void GuardarUltReg(int fila);
