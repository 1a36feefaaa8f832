// A label whose text changes every second: the clock and the pages' worked time.
#pragma once
#include <wx/stattext.h>
// After the toolkit's own label: included first, it leaves that one undeclared.
#include <wx/generic/stattextg.h>

/// Drawn by the program, a new text repaints only the label's own place, where the toolkit's
/// label lays out and repaints the whole window each time. Its size is worked out again only
/// when the text's width changes, and the theme's colours and font are asked for once.
class TEtiquetaContador : public wxGenericStaticText {
 public:
  TEtiquetaContador(wxWindow* padre, const wxString& texto);

  void SetLabel(const wxString& texto) override;
  bool SetFont(const wxFont& fuente) override;
  wxVisualAttributes GetDefaultAttributes() const override { return atributos; }

 private:
  /// Sizes the label to its text when the text's extent changed, and lays its parent out again.
  void Ajustar();

  wxVisualAttributes atributos;
  wxSize extension = wxDefaultSize;  ///< of the text last measured; none yet
};
