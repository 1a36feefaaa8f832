// Stand-in for the desktop's browser: records the addresses the window would open.
#pragma once
#include <vector>
#include <wx/string.h>

#include "platform/abridor_url.h"

class AbridorGrabador : public IAbridorURL {
 public:
  void Abrir(const wxString& direccion) override { direcciones.push_back(direccion); }
  std::vector<wxString> direcciones;
};
