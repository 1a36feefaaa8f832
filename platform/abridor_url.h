// Opening a web page in the desktop's default browser. Window tests put a recorder in its place.
#pragma once
#include <memory>
#include <wx/string.h>

class IAbridorURL {
 public:
  virtual ~IAbridorURL() = default;
  /// Hands the address to the default browser; false when no browser could be started. The
  /// browser's own outcome is not waited for, and nothing is shown here: the caller tells the
  /// user, in words that never repeat the address (it may carry a one-time token).
  virtual bool Abrir(const wxString& direccion) = 0;
};

/// The toolkit's default-browser call (GIO's handler for the scheme, else xdg-open).
std::unique_ptr<IAbridorURL> CrearAbridorURLSistema();
