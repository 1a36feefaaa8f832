// Stand-in for the desktop's browser: records the addresses the window would open.
#pragma once
#include <memory>
#include <vector>
#include <wx/string.h>

#include "platform/abridor_url.h"

class AbridorGrabador : public IAbridorURL {
 public:
  bool Abrir(const wxString& direccion) override {
    direcciones.push_back(direccion);
    return real ? real->Abrir(direccion) : hay_navegador;
  }
  std::vector<wxString> direcciones;
  bool hay_navegador = true;            // false: as a desktop without any browser
  std::unique_ptr<IAbridorURL> real;  // when set, the address is also handed to it
};
