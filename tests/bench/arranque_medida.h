// The start of a measuring program: the test environment, a display and the toolkit, with no
// window of its own yet.
#pragma once
#include <cstdio>
#include <memory>
#include <utility>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "comun/entorno.h"
#include "comun/lanzador_grabador.h"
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

/// A main window of type `V` (built from its services) whose requests are only recorded, with its
/// own 1-s and 5-min timers stopped (the measurement drives them) and "ana" typed into its row.
template <class V>
V* VentanaMedida() {
  ServiciosVentana s;
  s.lanzador = std::make_unique<LanzadorGrabador>();
  s.fin_bucle = std::make_unique<FinBucleGrabador>();
  auto* v = new V(std::move(s));
  v->temporizador_segundo->Stop();
  v->temporizador_notificaciones->Stop();
  v->filas_login[0].usuario_text->SetValue("ana");
  v->filas_login[0].password_text->SetValue("secreto");
  v->estado.usuario = "ana";
  return v;
}
