// A stand-in for the desktop notifications and the sound: it records what the window asked for.
#pragma once
#include <vector>
#include <wx/string.h>

#include "platform/notificador.h"

struct NotificacionMostrada {
  wxWindow* padre = nullptr;
  wxString titulo, texto;
  int segundos = 0;
};

class NotificadorGrabador : public INotificador {
 public:
  void Notificar(wxWindow* padre, const wxString& titulo, const wxString& texto, int segundos) override {
    notificaciones.push_back({padre, titulo, texto, segundos});
  }
  void Sonar(const wxString& fichero) override { sonidos.push_back(fichero); }

  /// The texts shown so far, in order.
  std::vector<wxString> Textos() const {
    std::vector<wxString> r;
    for (const NotificacionMostrada& n : notificaciones) r.push_back(n.texto);
    return r;
  }

  std::vector<NotificacionMostrada> notificaciones;
  std::vector<wxString> sonidos;
};
