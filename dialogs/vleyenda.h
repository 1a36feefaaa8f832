// Layout of the calendar's Legend dialog: the day types with their colours in a grid of two
// columns, and a Close button. Handlers only skip the event.
#pragma once
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "comun_ventanas/manejador_defecto.h"

class VLeyenda : public wxDialog {
 public:
  VLeyenda(wxWindow* parent, const wxString& title);
  ~VLeyenda() override;

  /// The fixed rows of the legend (label keys), in grid order.
  static constexpr int kFilasFijas = 13;

  wxGridSizer* tiposSizer;
  wxStaticLine* lineaSeparador;
  wxButton* cerrarButton;

 protected:
  virtual void OnCerrar(wxCommandEvent& event) { ManejadorPorDefecto(event); }
};
