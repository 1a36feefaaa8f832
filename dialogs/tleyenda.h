// The calendar's Legend dialog: the built-in day types and every custom type of the account
// that a calendar reply brought, each in its colour. Rows are only added, for the whole run.
#pragma once
#include <set>

#include "dialogs/vleyenda.h"

class wxStaticText;

class TLeyenda : public VLeyenda {
 public:
  /// The one dialog of the program, built on first use (later calls ignore the argument); it
  /// goes with its parent.
  static TLeyenda* GetInstancia(wxWindow* parent);
  ~TLeyenda() override;

  /// Adds a row named `nombre` (as sent) in the colour of `color`; a name already listed adds
  /// nothing.
  void AddDiaCustom(wxString nombre, wxString color);
  /// Shows the legend modally with the focus on Close.
  int Mostrar();

  /// The custom rows added so far.
  int Custom() const { return custom; }

  // Reachable by the window tests.
  void OnCerrar(wxCommandEvent& event) override;

 private:
  explicit TLeyenda(wxWindow* parent);

  std::set<wxString> nombres;
  int custom = 0;
  static TLeyenda* instancia;
};
