// Pieces of the record lists that are not rows of their own: the dotted separator between the
// clockings of a day, and the emptying of a list.
#pragma once
#include <wx/panel.h>

class wxDC;
class wxPaintEvent;
class wxSizer;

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
