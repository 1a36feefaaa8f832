// A saved-login slot file of any bytes and any length. What it yields must be a user name and
// a password that the slot stores again and reads back unchanged.
#include <cstring>
#include <wx/filefn.h>

#include "app/logins_guardados.h"
#include "comun_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  IniciarFuzz();
  return 0;
}

// The first byte chooses the slot; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  if (n < 1) return 0;
  const int slot = datos[0] % LoginsGuardados::kSlots;
  const wxString fichero = LoginsGuardados::RutaFichero(slot);
  EscribirBytes(fichero, datos + 1, n - 1);

  LoginsGuardados leidos;
  COMPROBAR(leidos.Guardado(slot));
  const wxString usuario = leidos.ObtenerUsuario(slot);
  const wxString password = leidos.ObtenerPassword(slot);
  COMPROBAR(std::strlen(usuario.utf8_str()) <= 255 && std::strlen(password.utf8_str()) <= 255);

  leidos.Guardar(slot, usuario, password);
  const LoginsGuardados otra_vez;
  COMPROBAR(otra_vez.ObtenerUsuario(slot) == usuario && otra_vez.ObtenerPassword(slot) == password);
  wxRemoveFile(fichero);
  return 0;
}
