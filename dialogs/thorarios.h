// The Schedules dialog: the main window writes its grid from the account's schedule slots each
// time it is shown; its links tell the schedule type and ask for the schedule-change page.
#pragma once
#include <vector>

#include "dialogs/vhorarios.h"
#include "service/registros.h"
#include "window/isolicitud_url.h"

class THorarios : public VHorarios {
 public:
  /// The one dialog of the program, built on first use (later calls ignore the arguments); it
  /// goes with its parent.
  static THorarios* GetInstancia(wxWindow* parent, ISolicitudURL* solicitud_url);
  /// The dialog when it has been built; null otherwise.
  static THorarios* Existente();
  ~THorarios() override;

  void SetURLSolicitud(wxString url);
  void HabilitarSolicitud(bool habilitar);

  /// Rebuilds the grid from `horarios` (in order) and sets the schedule type from the account's
  /// `estricto` and `auto_terminar`; the break and shift columns show only when some slot has one.
  void Rellenar(const std::vector<Horario>& horarios, bool estricto, bool auto_terminar);
  /// Fits the dialog to its contents (within the screen; the grid scrolls), shows it and puts
  /// the focus on the grid.
  void Mostrar();
  /// Hides the dialog with no slot left in its grid: what it showed was another employee's.
  void VaciarYCerrar();

  // Reachable by the window tests.
  void OnTipoHorario(wxHyperlinkEvent& event) override;
  void OnSolicitarCambioHorario(wxHyperlinkEvent& event) override;
  void OnTecla(wxKeyEvent& event) override;

  enum Columna { kDia, kEntrada, kSalida, kDescanso, kTurno, kColumnas };

 private:
  THorarios(wxWindow* parent, ISolicitudURL* solicitud_url);
  void PonerFila(int fila, const Horario& h, const wxString (&dias)[7]);
  void MostrarColumna(int columna, bool mostrar);

  ISolicitudURL* solicitudURL;  // the main window's; not owned
  static THorarios* instancia;
};
