// The technical-support dialog: shows a challenge and takes the key a support technician gives
// for it; a valid key opens the remote diagnostics log. Its texts are fixed Spanish texts. One
// per run, modal.
#pragma once
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

class TDialogSoporte : public wxDialog {
 public:
  explicit TDialogSoporte(wxWindow* parent);
  ~TDialogSoporte() override;

  /// Showing the dialog puts the focus on the key field.
  bool Show(bool show = true) override;
  /// Each showing starts with an empty key field.
  int ShowModal() override;

  /// What OK with the support staff's own key leaves in `codigo_salida`.
  static constexpr int kClaveSoporte = 321;

  wxTextCtrl* retoText;
  wxTextCtrl* claveText;
  wxButton* okButton;
  /// 0, or kClaveSoporte once the support staff's own key was given (kept between showings).
  int codigo_salida = 0;

  // Reachable by the window tests.
  void OnCerrar(wxCloseEvent& event);
  void OnAceptar(wxCommandEvent& event);

 private:
  void OnTecla(wxKeyEvent& event);
};
