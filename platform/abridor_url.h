// Opening a web page in the desktop's default browser. Window tests put a recorder in its place.
#pragma once
#include <memory>
#include <wx/string.h>

class IAbridorURL {
 public:
  virtual ~IAbridorURL() = default;
  /// Hands the address to the default browser; the browser's outcome is not waited for.
  virtual void Abrir(const wxString& direccion) = 0;
};

/// The toolkit's default-browser call (GIO's handler for the scheme, else xdg-open).
std::unique_ptr<IAbridorURL> CrearAbridorURLSistema();
