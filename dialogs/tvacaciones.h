// The Working calendar dialog: one month at a time, each non-working day in its day type's
// colour. The days are the main window's: it is asked for them at every month shown.
#pragma once
#include <map>
#include <wx/calctrl.h>

#include "dialogs/vvacaciones.h"
#include "service/registros.h"
#include "window/isolicitud_url.h"

class TTarvik;

/// The background colour of a day of type `tipo` (custom types from 1000 up are looked up in
/// `custom`); false when the type has none or its colour text cannot be read.
bool ColorTipoDia(int tipo, const std::map<int, DiaCustom>& custom, wxColour* color);

class TVacaciones : public VVacaciones {
 public:
  /// The one dialog of the program, built on first use (later calls ignore the arguments); it
  /// goes with its parent.
  static TVacaciones* GetInstancia(TTarvik* parent, ISolicitudURL* solicitud_url);
  /// The dialog when it has been built; null otherwise.
  static TVacaciones* Existente();
  ~TVacaciones() override;

  void SetURLSolicitud(wxString url);
  void HabilitarSolicitud(bool habilitar);
  /// A day of the month the calendar shows.
  wxDateTime FechaMostrada() const;
  /// Shows the dialog with the focus on the calendar and colours the month shown.
  void Mostrar();
  /// Hides the dialog with no day coloured: what it showed was another employee's.
  void VaciarYCerrar();

  // Reachable by the window tests.
  void OnSolicitarVacaciones(wxHyperlinkEvent& event) override;
  void OnMostrarLeyenda(wxHyperlinkEvent& event) override;
  void OnTecla(wxKeyEvent& event) override;
  /// Colours the month shown from the main window's days (also after a change of month or year).
  void OnCalendarMonth(wxCalendarEvent& event);

 private:
  TVacaciones(TTarvik* parent, ISolicitudURL* solicitud_url);
  void LimpiarDias();

  TTarvik* ventanaPrincipal;    // the parent; not owned
  ISolicitudURL* solicitudURL;  // the main window's; not owned
  static TVacaciones* instancia;
};
