// Whether a window's controls have the room their contents need: each shown control at least as
// large as its best size and inside its parent's client area, down through panels, notebook
// pages and static boxes.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>

namespace cabe_detalle {

inline std::string Nombre(wxWindow* w, const std::string& donde) {
  return donde + " / " + wxString(w->GetClassInfo()->GetClassName()).utf8_string() + " \"" +
         w->GetLabel().utf8_string() + "\"";
}

// Containers whose children are laid out by this program; other composite controls (pickers,
// spin fields) place their parts themselves.
inline bool EsContenedor(wxWindow* w) {
  return dynamic_cast<wxStaticBox*>(w) || dynamic_cast<wxNotebook*>(w) ||
         (dynamic_cast<wxPanel*>(w) && !dynamic_cast<wxScrolledWindow*>(w));
}

}  // namespace cabe_detalle

inline void ComprobarQueCabe(wxWindow* padre, const std::string& donde) {
  using namespace cabe_detalle;
  if (wxSizer* s = padre->GetSizer()) {
    const wxSize minimo = s->GetMinSize(), cliente = padre->GetClientSize();
    EXPECT_GE(cliente.x, minimo.x) << donde << " is narrower than its contents";
    EXPECT_GE(cliente.y, minimo.y) << donde << " is lower than its contents";
  }
  if (auto* libro = dynamic_cast<wxNotebook*>(padre)) {
    // Every page, each while it is the one shown.
    const int antes = libro->GetSelection();
    for (size_t i = 0; i < libro->GetPageCount(); ++i) {
      libro->ChangeSelection(i);
      wxWindow* pagina = libro->GetPage(i);
      const std::string nombre = donde + " / page \"" + libro->GetPageText(i).utf8_string() + "\"";
      // The page has at least the room its own sizer asks for.
      ComprobarQueCabe(pagina, nombre);
    }
    if (antes != wxNOT_FOUND) libro->ChangeSelection(antes);
    return;
  }
  const wxRect area(wxPoint(0, 0), padre->GetClientSize());
  for (wxWindow* w : padre->GetChildren()) {
    if (!w->IsShown() || w->IsTopLevel()) continue;
    const wxSize mejor = w->GetBestSize(), real = w->GetSize();
    const std::string nombre = Nombre(w, donde);
    EXPECT_GE(real.x, mejor.x) << nombre;
    EXPECT_GE(real.y, mejor.y) << nombre;
    EXPECT_TRUE(area.Contains(w->GetRect())) << nombre << " at " << w->GetRect().x << "," << w->GetRect().y << " "
                                             << real.x << "x" << real.y << " in " << area.width << "x"
                                             << area.height;
    if (EsContenedor(w)) ComprobarQueCabe(w, nombre);
  }
}

/// The controls that Tab visits, in its order (the children's order, containers' own controls in
/// their place).
inline void ControlesEnOrden(wxWindow* padre, std::vector<wxWindow*>& salida) {
  for (wxWindow* w : padre->GetChildren()) {
    if (!w->IsShown() || w->IsTopLevel()) continue;
    if (dynamic_cast<wxPanel*>(w) || dynamic_cast<wxStaticBox*>(w))
      ControlesEnOrden(w, salida);
    else if (w->IsEnabled() && w->AcceptsFocusFromKeyboard())
      salida.push_back(w);
  }
}

/// Tab goes through the controls as they are read: top to bottom, on one line left to right.
inline void ComprobarOrdenDeLectura(wxWindow* ventana, const std::string& donde) {
  std::vector<wxWindow*> controles;
  ControlesEnOrden(ventana, controles);
  for (size_t i = 1; i < controles.size(); ++i) {
    const wxRect a = controles[i - 1]->GetScreenRect(), b = controles[i]->GetScreenRect();
    const bool misma_linea = b.y < a.GetBottom() && a.y < b.GetBottom();
    EXPECT_TRUE(misma_linea ? b.x > a.x : b.y > a.y)
        << donde << ": Tab goes from " << cabe_detalle::Nombre(controles[i - 1], "") << " at " << a.x << "," << a.y
        << " to " << cabe_detalle::Nombre(controles[i], "") << " at " << b.x << "," << b.y;
  }
}
