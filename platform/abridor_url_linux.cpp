#include "platform/abridor_url.h"

#include <wx/log.h>
#include <wx/utils.h>

#include "app/log.h"

namespace {

class AbridorURLSistema : public IAbridorURL {
 public:
  bool Abrir(const wxString& direccion) override {
    // The toolkit logs its failure as a box of its own that quotes the whole address, token
    // included: the caller's message takes its place.
    wxLogNull sin_cajas;
    const bool abierto = wxLaunchDefaultBrowser(direccion);
    if (!abierto) manda_printf("[AbridorURL] el navegador no se pudo abrir\n");
    return abierto;
  }
};

}  // namespace

std::unique_ptr<IAbridorURL> CrearAbridorURLSistema() { return std::make_unique<AbridorURLSistema>(); }
