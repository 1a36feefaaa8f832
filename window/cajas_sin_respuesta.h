// While one of these lives, every modal box or dialog the program opens is closed at once, as
// with its Cancel button, and logged: for the moments when nobody can answer one, such as the end
// of the session.
#pragma once
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "app/log.h"

class CajasSinRespuesta : public wxModalDialogHook {
 public:
  CajasSinRespuesta() { Register(); }
  ~CajasSinRespuesta() override { Unregister(); }
  CajasSinRespuesta(const CajasSinRespuesta&) = delete;
  CajasSinRespuesta& operator=(const CajasSinRespuesta&) = delete;

 protected:
  int Enter(wxDialog* dialogo) override {
    const auto* caja = dynamic_cast<const wxMessageDialog*>(dialogo);
    const wxString texto = caja ? caja->GetMessage() : dialogo->GetTitle();
    manda_printf("[TTarvik] nadie puede responder ahora, no mostramos la caja: %s\n",
                 static_cast<const char*>(texto.utf8_str()));
    return wxID_CANCEL;
  }
};
