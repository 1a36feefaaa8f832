// The application object: start-up, the single-instance checks, language and catalog,
// the main window, and shut-down in the reverse order.
#pragma once
#include <wx/app.h>
#include <wx/intl.h>
#include <wx/timer.h>

class TSolito;
class TTarvik;

class TAplicacion : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;
  bool OnExceptionInMainLoop() override;

  /// The desktop session is ending (log-off, shut-down): the forced quit, and the program ends.
  void FinSesion();

 protected:
  TTarvik* ventana = nullptr;

 private:
  void OnEndSession(wxCloseEvent& event);
  void OnRevisarSolito(wxTimerEvent& event);
  void ElegirLenguaje();
  void CrearLocale();
  void LeerDisparadoresLog(char* mac);
  void ArrancarSolito();

  TSolito* solito = nullptr;
  wxString fich_solito;
  wxTimer* temporizador_solito = nullptr;
  int lenguaje = wxLANGUAGE_SPANISH;
  wxLocale* locale = nullptr;
  void* notificacion_energia = nullptr;
};

wxDECLARE_APP(TAplicacion);
