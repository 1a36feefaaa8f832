#include "platform/abridor_url.h"

#include <wx/utils.h>

#include "app/log.h"

namespace {

class AbridorURLSistema : public IAbridorURL {
 public:
  void Abrir(const wxString& direccion) override {
    if (!wxLaunchDefaultBrowser(direccion)) manda_printf("[AbridorURL] el navegador no se pudo abrir\n");
  }
};

}  // namespace

std::unique_ptr<IAbridorURL> CrearAbridorURLSistema() { return std::make_unique<AbridorURLSistema>(); }
