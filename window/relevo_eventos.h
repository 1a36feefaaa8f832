// Where worker threads post their completions: a handler that outlives the main window and
// hands each event to it while it exists. A request still running when the window goes away
// thus never posts to a destroyed window.
#pragma once
#include <wx/event.h>

class RelevoEventos : public wxEvtHandler {
 public:
  /// A relay for `destino`, never freed (threads may hold it until the process ends): it stays
  /// in a list of every relay made, for the life of the process.
  static RelevoEventos* Nuevo(wxEvtHandler* destino);

  /// The window is going away: later events are dropped (a dropped completion's reply file is
  /// removed, as the window would have done). GUI thread only.
  void Soltar();

  /// Hands over now the events queued so far (GUI thread).
  void Entregar();

 private:
  explicit RelevoEventos(wxEvtHandler* destino);
  void OnEvento(wxCommandEvent& event);
  /// Events waiting to be handed over (any thread may be adding to them).
  size_t Encolados();

  wxEvtHandler* destino;
};
