#include <climits>
#include <cstdlib>
#include <string>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include "app/carpetas.h"
#include "app/ficheros_estado.h"
#include "window/fila_login.h"

namespace {

wxString RutaUltReg() { return GetPreferencesPath() + "ult_reg.dat"; }

}  // namespace

int CargarUltReg() {
  const wxString ruta = RutaUltReg();
  wxString linea;
  if (!LeerPrimeraLinea(ruta, linea)) return 0;  // an unreadable file just means row 0
  const long long n = std::strtoll(linea.utf8_string().c_str(), nullptr, 10);
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

void GuardarUltReg(int fila) {
  const wxString ruta = RutaUltReg();
  // Failures are ignored: the next start then signs in another row.
  if (fila <= 0) {
    BorrarSiExiste(ruta);
    return;
  }
  wxLogNull sin_avisos;
  wxFile f;
  if (f.Create(ruta, true, wxS_IRUSR | wxS_IWUSR)) f.Write(std::to_string(fila) + "\n");
}
