#include "platform/notificador.h"

#include <wx/notifmsg.h>
// After the base class it derives from.
#include <wx/generic/notifmsg.h>

#include "app/log.h"
#include "platform/sonido.h"

namespace {

class NotificadorSistema : public INotificador {
 public:
  void Notificar(wxWindow* padre, const wxString& titulo, const wxString& texto, int segundos) override {
    wxNotificationMessage aviso(titulo, texto, padre);
    if (aviso.Show(segundos)) return;
    // Without a notification service the toolkit's own pop-up still tells the user.
    manda_printf("[Notificador] no hay servicio de notificaciones, usamos la ventana propia\n");
    wxGenericNotificationMessage propia(titulo, texto, padre);
    propia.Show(segundos);
  }
  void Sonar(const wxString& fichero) override { ReproducirSonido(fichero); }
};

}  // namespace

std::unique_ptr<INotificador> CrearNotificadorSistema() { return std::make_unique<NotificadorSistema>(); }
