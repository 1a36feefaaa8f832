// Layout of the Schedules dialog: the grid of schedule slots, the schedule type and the link to
// the page that requests a schedule change. Handlers only skip the event.
#pragma once
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/hyperlink.h>

#include "comun_ventanas/manejador_defecto.h"

class VHorarios : public wxDialog {
 public:
  VHorarios(wxWindow* parent, const wxString& title, const wxSize& size);
  ~VHorarios() override;

  wxHyperlinkCtrl* solicitarCambioLink;
  wxGrid* horariosGrid;
  wxHyperlinkCtrl* tipoHorarioLink;

 protected:
  virtual void OnTipoHorario(wxHyperlinkEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnSolicitarCambioHorario(wxHyperlinkEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnTecla(wxKeyEvent& event) { ManejadorPorDefecto(event); }
};
