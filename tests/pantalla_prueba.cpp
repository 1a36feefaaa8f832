#include "pantalla_prueba.h"

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <thread>

#include "comun/espera.h"

// Many test processes start at once against one virtual X server, which now and then refuses a
// connection while it is busy. GTK may be asked again after a failed start; once it has a
// display, the toolkit's own start finds it open. GTK is already loaded under the toolkit, so its
// start function is looked up rather than compiled against.
bool AbrirPantalla(int* argc, char*** argv) {
  using IniciarGtk = int (*)(int*, char***);
  auto iniciar = reinterpret_cast<IniciarGtk>(dlsym(RTLD_DEFAULT, "gtk_init_check"));
  if (!iniciar) return true;  // not GTK: leave it to the toolkit
  const char* pantalla = getenv("DISPLAY");
  if (!pantalla || !*pantalla) return false;  // no server named: none is coming
  const auto limite = std::chrono::steady_clock::now() + LimiteArranque();
  while (!iniciar(argc, argv)) {
    if (std::chrono::steady_clock::now() > limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}
