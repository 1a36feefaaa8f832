// Single-instance guard: one running instance per user, reachable on a loopback TCP port
// recorded in the port file of the per-user folder.
#pragma once
#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

class TSolito : public wxThread {
 public:
  explicit TSolito(const wxString& nombre_app);
  ~TSolito() override;

  /// Copy of the port file's path.
  wxString ObtenerFichero() const;
  /// 1 nobody answers, 0 another instance answered and was sent "Despierta", -1 error.
  int comprobar();
  /// Sends "Termina hilo" to the listener named in this guard's port file.
  int terminar_hilo();
  /// Sends "Termina hilo" to the listener named in a port file; needs no guard object, so it
  /// is safe after the guard's thread has ended and deleted itself.
  static int terminar_hilo(const wxString& fichero_puerto);
  /// The window that receives the wake-up event; set before Run().
  void SetManejador(wxEvtHandler* m) { manejador = m; }

 protected:
  ExitCode Entry() override;

 private:
  wxEvtHandler* manejador = nullptr;
  wxString nombre_fichero;
  int puerto = 0;
  int id_evento = 31254;
  int socket_escucha = -1;
};
