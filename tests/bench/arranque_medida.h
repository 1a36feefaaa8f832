// The start of a measuring program: the test environment, a display and the toolkit, with no
// window of its own yet.
#pragma once
#include <cstdio>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "comun/entorno.h"
#include "pantalla_prueba.h"

/// False (after saying why) when there is no display or the toolkit does not start.
inline bool ArrancarMedida(int* argc, char** argv) {
  class AppMedida : public wxApp {
   public:
    bool OnInit() override { return true; }
  };
  PrepararEntornoPrueba();
  wxLog::SetActiveTarget(new wxLogStderr);
  if (!AbrirPantalla(argc, &argv)) {
    std::fprintf(stderr, "No X display (run under xvfb-run)\n");
    return false;
  }
  wxApp::SetInstance(new AppMedida);
  if (!wxEntryStart(*argc, argv)) return false;
  wxTheApp->CallOnInit();
  wxInitAllImageHandlers();
  wxLog::SetActiveTarget(new wxLogStderr);
  return true;
}
