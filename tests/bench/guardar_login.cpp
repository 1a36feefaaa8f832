// Saves a user name and password as the first saved login of $HOME, so that the client started
// afterwards with that home signs in by itself (the idle benchmark's client is signed in).
#include <cstdio>
#include <wx/init.h>

#include "app/logins_guardados.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "use: %s USER PASSWORD\n", argv[0]);
    return 2;
  }
  wxInitializer wx;
  if (!wx.IsOk()) return 1;
  LoginsGuardados().Guardar(0, wxString::FromUTF8(argv[1]), wxString::FromUTF8(argv[2]));
  return LoginsGuardados().Guardado(0) ? 0 : 1;
}
