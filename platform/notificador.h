// Desktop notifications and the notification sound, as the main window asks for them. The
// platform layer delivers them; window tests put a recorder in their place.
#pragma once
#include <memory>
#include <wx/string.h>

class wxWindow;

class INotificador {
 public:
  /// The toolkit's automatic time-out.
  static constexpr int kTiempoAutomatico = -1;
  virtual ~INotificador() = default;
  /// A pop-up with a title and a text, parented to `padre`, for `segundos` (or automatic).
  virtual void Notificar(wxWindow* padre, const wxString& titulo, const wxString& texto, int segundos) = 0;
  /// Plays a sound file without waiting for it to end.
  virtual void Sonar(const wxString& fichero) = 0;
};

/// The desktop's own notifications and sound.
std::unique_ptr<INotificador> CrearNotificadorSistema();
