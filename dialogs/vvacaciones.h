// Layout of the Working calendar dialog: a month calendar, the link to the page that requests
// calendar changes and the link to the legend. Handlers only skip the event.
#pragma once
#include <wx/dialog.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>

#include "comun_ventanas/manejador_defecto.h"

class VVacaciones : public wxDialog {
 public:
  VVacaciones(wxWindow* parent, const wxString& title, const wxSize& size);
  ~VVacaciones() override;

  wxBoxSizer* principalSizer;
  wxHyperlinkCtrl* solicitarCambiosLink;
  wxHyperlinkCtrl* mostrarLeyendaLink;
  wxGenericCalendarCtrl* calendario;

 protected:
  virtual void OnSolicitarVacaciones(wxHyperlinkEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnMostrarLeyenda(wxHyperlinkEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnTecla(wxKeyEvent& event) { ManejadorPorDefecto(event); }
};
