#include "window/lista_registros.h"

#include <algorithm>
#include <memory>
#include <wx/dcclient.h>
#include <wx/pen.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "app/log.h"

wxBEGIN_EVENT_TABLE(TLineaPuntos, wxPanel)
  EVT_PAINT(TLineaPuntos::OnPaint)
wxEND_EVENT_TABLE()

TLineaPuntos::TLineaPuntos(wxWindow* padre)
    : wxPanel(padre, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel") {
  // One pixel high from the start, so the list's layout never gives it the default height.
  SetMinSize(wxSize(-1, 1));
}

void TLineaPuntos::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Dibujar(dc);
}

void TLineaPuntos::Dibujar(wxDC& dc) {
  const int ancho = GetSize().GetWidth();
  if (GetSize().GetHeight() != 1) SetSize(wxSize(ancho, 1));
  dc.SetPen(wxPen(*wxLIGHT_GREY, 1, wxPENSTYLE_LONG_DASH));
  dc.DrawLine(0, 0, ancho, 0);
}

void ponerLineaPuntos(wxSizer* sizer, wxWindow* lista, bool maquetar) {
  sizer->Add(new TLineaPuntos(lista), 0, wxEXPAND | wxALL, 5);
  if (maquetar) sizer->Layout();
}

namespace {

// Last to first, so that the indices still to visit do not move.
void VaciarSizer(wxSizer* sizer) {
  for (size_t i = sizer->GetItemCount(); i-- > 0;) {
    wxSizerItem* item = sizer->GetItem(i);
    if (wxWindow* w = item->GetWindow()) {
      sizer->Detach(i);
      w->Destroy();
    } else if (wxSizer* fila = item->GetSizer()) {
      VaciarSizer(fila);
      sizer->Remove(static_cast<int>(i));  // deletes the row's sizer
    } else {
      sizer->Remove(static_cast<int>(i));
    }
  }
}

}  // namespace

void LimpiarSizer(wxSizer* sizer) {
  manda_printf("sizer->GetItemCount() = %ld\n", static_cast<long>(sizer->GetItemCount()));
  if (sizer->GetItemCount() == 0) return;
  VaciarSizer(sizer);
  sizer->Layout();
}

void DesplazarPorFilas(wxScrolledWindow* lista) {
  lista->SetScrollRate(5, kAltoFilaLista);
  // A smooth-scrolling touchpad sends fractions of a step: they add up until they make a row.
  auto resto = std::make_shared<int>(0);
  lista->Bind(wxEVT_MOUSEWHEEL, [lista, resto](wxMouseEvent& e) {
    if (e.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || e.GetWheelDelta() <= 0) {
      e.Skip();
      return;
    }
    *resto += e.GetWheelRotation();
    const int pasos = *resto / e.GetWheelDelta();
    *resto -= pasos * e.GetWheelDelta();
    if (pasos == 0) return;
    int x = 0, y = 0;
    lista->GetViewStart(&x, &y);
    int alto_pagina = 0;
    lista->GetClientSize(nullptr, &alto_pagina);
    const int filas = e.IsPageScroll() ? std::max(1, alto_pagina / kAltoFilaLista) : std::max(1, e.GetLinesPerAction());
    lista->Scroll(-1, std::max(0, y - pasos * filas));
  });
}
