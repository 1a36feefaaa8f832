// The schedules and calendar dialogs in window tests: the View menu's items chosen as the user
// does, Escape pressed on a control, and the check that every control gets its best size.
#pragma once
#include <wx/dialog.h>
#include <wx/menuitem.h>

#include "comun/cabe_ventana.h"
#include "comun/foco.h"
#include "dialogs/thorarios.h"
#include "dialogs/tleyenda.h"
#include "dialogs/tvacaciones.h"
#include "lectura_prueba.h"

class PruebaHorarios : public PruebaLectura {
 protected:
  void SetUp() override {
    PruebaLectura::SetUp();
    Entrar();
    lanzador->peticiones.clear();
    v->eventos_en_curso.clear();
  }

  /// A menu item chosen: its menu hands the command to the window by the item's id.
  static void Elegir(wxMenuItem* item) {
    wxCommandEvent e(wxEVT_MENU, item->GetId());
    e.SetEventObject(item->GetMenu());
    item->GetMenu()->ProcessEvent(e);
  }
  THorarios* VerHorarios() {
    Elegir(v->horariosMenuItem);
    return THorarios::GetInstancia(v, v);
  }
  TVacaciones* VerCalendario() {
    Elegir(v->calendarioMenuItem);
    return TVacaciones::GetInstancia(v, v);
  }

  /// Escape pressed while `w` has the focus: the key goes up from it as the toolkit sends it.
  static void PulsarEscape(wxWindow* w) {
    wxKeyEvent k(wxEVT_CHAR_HOOK);
    k.m_keyCode = WXK_ESCAPE;
    k.SetEventObject(w);
    k.SetId(w->GetId());
    w->GetEventHandler()->ProcessEvent(k);
  }

  /// Every shown control of the dialog has the room it needs.
  static void CabeEntero(wxDialog* d) { ComprobarQueCabe(d, d->GetTitle().utf8_string()); }

  static bool ConFoco(wxWindow* w) { return FocoEn(w); }
};

/// The Legend dialog shown modally: records its rows and closes with its Close button (and, with
/// `devolver_teclado`, hands the keyboard to its parent's window as its closing does).
class LeyendaEsperada : public wxExpectModalBase<TLeyenda, LeyendaEsperada> {
 public:
  explicit LeyendaEsperada(bool devolver_teclado = false) : devolver_teclado(devolver_teclado) {}
  mutable std::vector<std::pair<std::string, wxColour>> filas;
  mutable bool foco_en_cerrar = false;

 protected:
  int OnInvoked(TLeyenda* d) const override {
    for (wxSizerItem* i : d->tiposSizer->GetChildren()) {
      wxWindow* w = i->GetWindow();
      filas.emplace_back(w->GetLabel().utf8_string(), w->GetBackgroundColour());
    }
    foco_en_cerrar = FocoEn(d->cerrarButton);
    wxCommandEvent e(wxEVT_BUTTON, d->cerrarButton->GetId());
    e.SetEventObject(d->cerrarButton);
    d->cerrarButton->ProcessWindowEvent(e);
    if (devolver_teclado) TecladoAlPadreDe(d);
    return d->GetReturnCode();
  }

 private:
  bool devolver_teclado;
};
