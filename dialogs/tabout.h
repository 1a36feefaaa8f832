// The About dialog: the product's name and version and the release notes. A new one for every
// showing, modal.
#pragma once
#include "dialogs/vabout.h"

class TAbout : public VAbout {
 public:
  explicit TAbout(wxWindow* parent);

  /// Showing the dialog puts the focus on the release notes.
  bool Show(bool show = true) override;

  // Reachable by the window tests.
  void OnOK(wxCommandEvent& event) override;
};
