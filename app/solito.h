// Single-instance guard: one running instance per user, reachable on a loopback TCP port
// recorded in the port file of the per-user folder.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

#include "app/ids.h"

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
  /// Replaces the random draw of a port (10000 to 59999); for tests that need known ports.
  void SetSorteoPuerto(std::function<int()> sorteo) { sorteo_puerto = std::move(sorteo); }
  /// Waits up to `milisegundos` until no guard exists any more, the one whose thread deletes
  /// itself as its listener ends included; false when one still does. For the end of the
  /// program, after its listener was told to end: the toolkit's own clean-up of its threads
  /// crashed when it met a guard thread still ending.
  static bool EsperarFin(int milisegundos);

 protected:
  ExitCode Entry() override;
  /// Binds a loopback port, listens and publishes the port in the port file; false when no
  /// port could be bound or the file could not be written.
  bool AbrirEscucha();
  /// Serves one message per connection until "Termina hilo" or an accept failure.
  void Atender();
  /// Writes the port into the port file; called only once the port listens.
  virtual bool PublicarPuerto();

 private:
  int SortearPuerto();
  void Despertar();

  wxEvtHandler* manejador = nullptr;
  wxString nombre_fichero;
  int puerto = 0;
  int id_evento = ID_THREAD_SOLITO;
  int socket_escucha = -1;
  bool fichero_publicado = false;
  std::function<int()> sorteo_puerto;
};

/// The port file's leading decimal number (0 when there is none, clamped to int); false when
/// the file does not open.
bool LeerPuerto(const wxString& fichero, int& puerto);

/// True when a socket table in the form of /proc/net/tcp (or tcp6) lists listeners on the
/// port and none of them belongs to `uid`: the port file is stale and its port went to
/// another user's program.
bool PuertoEscuchadoSoloPorOtros(const std::string& tabla, int puerto, unsigned long uid);
/// The inodes of the sockets of `uid` listening on the port, from a table of the same form.
std::vector<unsigned long> InodosDeEscucha(const std::string& tabla, int puerto, unsigned long uid);
