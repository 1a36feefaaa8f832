// The "Hours balance" dialog: one per process, modeless. The main window asks the service for
// the balance of the period it shows and hands the reply's rows back to it.
#pragma once
#include <utility>
#include <vector>

#include "dialogs/vresumen_horas.h"
#include "window/isolicitud_url.h"

class TResumenHoras : public VResumenHoras {
 public:
  /// The process's dialog, built on first use with these arguments (later calls ignore them).
  /// `seg_corregidos` is added to the local clock, so the dates follow the service's clock.
  static TResumenHoras* GetInstancia(wxWindow* parent, ISolicitudURL* solicitud_url, int seg_corregidos);
  /// The process's dialog when it has been built; null otherwise.
  static TResumenHoras* Existente();

  TResumenHoras(wxWindow* parent, ISolicitudURL* solicitud_url, int seg_corregidos);
  ~TResumenHoras() override;

  /// The chosen dates as "%Y-%m-%d".
  wxString GetFechaDesde() const;
  wxString GetFechaHasta() const;
  /// Lets the "to" date reach the service's today, which moves on while the program runs; the
  /// chosen dates stay.
  void AmpliarHastaHoy(int seg_corregidos);

  void Habilitar();
  void Deshabilitar();
  /// Deletes every row.
  void Limpiar();
  /// Appends a row: the name and the seconds as "HH:MM:SS", coloured by what the figure is.
  void AddHoras(wxString nombre, int segundos);
  /// A reply's rows in place of the shown ones; the dialog is enabled, fitted and shown.
  void MostrarFilas(const std::vector<std::pair<wxString, int>>& filas);
  /// Hides the dialog with no row left, usable again: what it showed, or waited for, was another
  /// employee's.
  void VaciarYCerrar();

  // Reachable by the window tests.
  void OnRHSolicitar(wxCommandEvent& event) override;

 private:
  /// Widens the columns to their texts (never below their starting widths) and the dialog to them.
  void AjustarColumnas();

  static TResumenHoras* instancia;
  [[maybe_unused]] wxWindow* ventanaPrincipal;  // the parent; not owned
  ISolicitudURL* solicitudURL;  // the main window's; not owned
};
