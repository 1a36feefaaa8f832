// Window tests: a real toolkit application on the (virtual) display, without its event loop
// running except where a test yields to it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

#include "comun/entorno.h"

namespace {
class AppPruebas : public wxApp {
 public:
  bool OnInit() override { return true; }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  PrepararEntornoPrueba();
  wxApp::SetInstance(new AppPruebas);
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  wxInitAllImageHandlers();
  wxLog::SetActiveTarget(new wxLogStderr);
  int r = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return r;
}
