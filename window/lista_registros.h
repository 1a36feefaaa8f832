// Pieces of the record lists that are not rows of their own: the dotted separator between the
// clockings of a day, and the emptying of a list.
#pragma once
#include <wx/panel.h>

class wxDC;
class wxPaintEvent;
class wxScrolledWindow;
class wxSizer;

/// The height of a clocking row (23 pixels and a border of 3 above and below): a record list
/// scrolls by this many pixels a step.
constexpr int kAltoFilaLista = 29;
/// Makes a record list scroll by rows, with the scroll bar's arrows and with the mouse wheel
/// (the lines of one wheel step, as the desktop sets them, are rows).
void DesplazarPorFilas(wxScrolledWindow* lista);

/// A one-pixel dashed light-grey line across the list's width.
class TLineaPuntos : public wxPanel {
 public:
  explicit TLineaPuntos(wxWindow* padre);
  void OnPaint(wxPaintEvent& event);
  void Dibujar(wxDC& dc);

 private:
  wxDECLARE_EVENT_TABLE();
};

/// Appends a separator to a list; `maquetar` lays the list out at once (a listing that adds many
/// rows lays it out once at its end instead).
void ponerLineaPuntos(wxSizer* sizer, wxWindow* lista, bool maquetar = true);
/// Empties a list: its windows are destroyed and its row sizers deleted.
void LimpiarSizer(wxSizer* sizer);
