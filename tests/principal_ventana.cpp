// Window tests: a real toolkit application on the (virtual) display, without its event loop
// running except where a test yields to it.
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

#include "comun/aserciones.h"
#include "comun/entorno.h"
#include "comun/espera.h"
#include "pantalla_prueba.h"
#include "wx_actualizador/peticion_version.h"

namespace {
class AppPruebas : public wxApp {
 public:
  bool OnInit() override { return true; }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // CTest's discovery only lists the tests: it waits for no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  FallarEnAserciones();
  PrepararEntornoPrueba();
  // Before the toolkit starts, so that a failing start says why instead of queueing a box.
  wxLog::SetActiveTarget(new wxLogStderr);
  if (!AbrirPantalla(&argc, &argv)) {
    std::fprintf(stderr, "No X display to run the window tests on (DISPLAY=%s)\n",
                 getenv("DISPLAY") ? getenv("DISPLAY") : "");
    return 1;
  }
  wxApp::SetInstance(new AppPruebas);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "The toolkit did not start\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  wxInitAllImageHandlers();
  wxLog::SetActiveTarget(new wxLogStderr);
  int r = RUN_ALL_TESTS();
  // A window's start-up version check may still be under way: it must not post into a toolkit
  // being torn down (its request gives up within ten seconds).
  AcabarHilosActualizacion(HolguraMs(static_cast<int>(kEsperaVersionSegundos) * 1000 + 1000));
  wxTheApp->OnExit();
  wxEntryCleanup();
  return r;
}
