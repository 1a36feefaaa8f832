// Layout of the "Hours balance" dialog: the period's two dates, the "Request" button and the
// grid of figures. Handlers only skip the event; Enter in a date presses "Request", Tab leaves the
// grid.
#pragma once
#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/grid.h>

#include "comun_ventanas/manejador_defecto.h"

class VResumenHoras : public wxDialog {
 public:
  VResumenHoras(wxWindow* parent, const wxString& title, const wxSize& size);
  ~VResumenHoras() override;

  /// Showing the dialog puts the focus on the "from" date.
  bool Show(bool show = true) override;

  wxDatePickerCtrl* desdePicker;
  wxDatePickerCtrl* hastaPicker;
  wxButton* solicitarButton;
  wxGrid* resultadoGrid;

 protected:
  virtual void OnRHSolicitar(wxCommandEvent& event) { ManejadorPorDefecto(event); }

 private:
  void OnTecla(wxKeyEvent& event);
  void OnTabEnTabla(wxGridEvent& event);
};
