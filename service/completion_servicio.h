// The completion a request's worker posts to the main window once its transfer has ended.
#pragma once
#include <wx/event.h>

#include "service/codigo_evento.h"

/// A command-enter event of id ID_THREAD_SERVICIO: GetInt() is the request kind, GetString() the
/// reply file, GetExtraLong() 1 when the transfer succeeded and 0 when it failed. It also tells
/// which of the two addresses the request went to, which the window may have left since.
class CompletionServicio : public wxCommandEvent {
 public:
  CompletionServicio(int evento, const wxString& fichero, bool exito, bool secundario)
      : wxCommandEvent(wxEVT_COMMAND_ENTER, ID_THREAD_SERVICIO), secundario(secundario) {
    SetInt(evento);
    SetString(fichero);
    SetExtraLong(exito ? 1 : 0);
  }
  wxEvent* Clone() const override { return new CompletionServicio(*this); }

  /// The request was sent to the secondary address.
  bool secundario;
};

/// Whether the request that `completion` ends was sent to the secondary address; `si_no_consta`
/// for a completion that does not say.
inline bool EnviadaAlSecundario(const wxEvent& completion, bool si_no_consta) {
  const auto* c = dynamic_cast<const CompletionServicio*>(&completion);
  return c ? c->secundario : si_no_consta;
}
