// The "Request correction" dialog of one clocking: filled by the main window from the clocking,
// ends with OK once a reason is written, or asks for the web page that deletes the clocking.
#pragma once
#include <wx/timectrl.h>

#include "dialogs/vsolicitud_correccion.h"
#include "window/isolicitud_url.h"

class TSolicitudCorreccion : public VSolicitudCorreccion {
 public:
  /// The one dialog of the program, built on first use (later calls ignore the arguments); it
  /// goes with its parent. Null when it cannot be built.
  static TSolicitudCorreccion* GetInstancia(wxWindow* parent, ISolicitudURL* solicitud_url);
  ~TSolicitudCorreccion() override;

  /// Sets both pickers from "YYYY-MM-DD" and "HH:MM:SS" and keeps `fecha`; false, leaving
  /// everything as it was, when they are not a real date and time.
  bool SetMomento(const wxString& fecha, const wxString& hora);
  /// "Entry" (true) or "Exit"; keeps `activo`.
  void SetTipoFichaje(bool activo);
  void AddProyecto(const wxString& nombre);
  void SetProyecto(const wxString& proyecto);
  void MostrarProyecto(bool mostrar);
  /// "YYYY-MM-DD HH:MM:SS" of the pickers, local time.
  wxString GetMomento() const;
  wxString GetMotivo() const;

  /// Shown with an empty reason, fitted to what it shows, the focus on the date.
  int ShowModal() override;
  /// The chosen project; empty for none or "Without project".
  wxString GetProyecto() const;
  /// An item of the project list is selected ("Without project" included).
  bool HayProyectoElegido() const;

  // Reachable by the window tests.
  void OnCloseSolicitud(wxCloseEvent& event) override;
  void OnSolicitudBorradoClick(wxCommandEvent& event) override;
  void OnSolicitudClick(wxCommandEvent& event) override;
  void OnCancelarSolicitud(wxCommandEvent& event) override;

  wxTimePickerCtrl* horaPicker;
  int id = 0;
  int last_id = 0;
  wxString fecha;
  int seg_corregidos = 0;
  bool activo = false;

 private:
  TSolicitudCorreccion(wxWindow* parent, ISolicitudURL* solicitud_url);

  ISolicitudURL* solicitudURL;  // the main window's; not owned
  static TSolicitudCorreccion* instancia;
};
