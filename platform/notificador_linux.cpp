#include "platform/notificador.h"

#include <wx/notifmsg.h>

#include "app/log.h"

namespace {

class NotificadorSistema : public INotificador {
 public:
  void Notificar(wxWindow* padre, const wxString& titulo, const wxString& texto, int segundos) override {
    wxNotificationMessage aviso(titulo, texto, padre);
    if (!aviso.Show(segundos)) manda_printf("[Notificador] no se pudo mostrar la notificacion\n");
  }
  void Sonar(const wxString&) override {}
};

}  // namespace

std::unique_ptr<INotificador> CrearNotificadorSistema() { return std::make_unique<NotificadorSistema>(); }
