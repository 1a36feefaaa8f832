// The main clock window. For now a bare frame that starts, shows itself and quits in order.
#pragma once
#include <wx/frame.h>

#include "window/irefrescar.h"
#include "window/isalir.h"

class TTarvik : public wxFrame, public ISalir, public IRefrescar {
 public:
  /// `mac` is the device identity (at most 63 characters); `lenguaje` a wxLanguage value.
  TTarvik(const char* mac, int lenguaje);
  ~TTarvik() override;

  void Salir(bool forzado) override;
  void Refrescar() override;

  /// Traces the events of the power and session sources when set by start-up.
  bool depurar_MSWWindowProc = false;

 private:
  void OnThreadSolito(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  bool saliendo = false;
};
