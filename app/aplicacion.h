// The application object: start-up, the single-instance checks, language and catalog,
// the main window, and shut-down in the reverse order.
#pragma once
#include <memory>
#include <wx/app.h>
#include <wx/intl.h>
#include <wx/timer.h>

#include "platform/despachador_energia.h"

class EventosSesion;
class TSolito;
class TTarvik;

class TAplicacion : public wxApp, public IFinSesion {
 public:
  bool OnInit() override;
  int OnExit() override;
  bool OnExceptionInMainLoop() override;

  TAplicacion();
  ~TAplicacion() override;

  /// The desktop session is ending (log-off, shut-down): the forced quit, and the program ends.
  void FinSesion() override;

 protected:
  TTarvik* ventana = nullptr;

 private:
  void OnEndSession(wxCloseEvent& event);
  void OnRevisarSolito(wxTimerEvent& event);
  void ElegirLenguaje();
  void CrearLocale();
  void LeerDisparadoresLog(char* mac);
  void ArrancarSolito();
  /// The session, power and screen sources of the desktop, once the window is on screen.
  void ArrancarFuentesEscritorio();

  TSolito* solito = nullptr;
  wxString fich_solito;
  wxTimer* temporizador_solito = nullptr;
  int lenguaje = wxLANGUAGE_SPANISH;
  wxLocale* locale = nullptr;
  void* notificacion_energia = nullptr;
  /// Suspend, resume, shut-down and log-off, from the desktop's own sources.
  std::unique_ptr<EventosSesion> eventos_sesion;
};

wxDECLARE_APP(TAplicacion);
