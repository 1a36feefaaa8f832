#include "platform/biblioteca_diferida.h"

#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <system_error>
#include <thread>

#include "app/log.h"

namespace {

// The first call into a library may come from inside the log itself (its datagram cipher), whose
// lock is then held: the line is written from a thread of its own, once that lock is free.
void Avisar(std::string linea) {
  try {
    std::thread([linea = std::move(linea)] { manda_printf_error("%s", linea.c_str()); }).detach();
  } catch (const std::system_error&) {
    std::fprintf(stderr, "%s", linea.c_str());
  }
}

}  // namespace

void BibliotecaDiferida::Cargar() {
  std::call_once(una_vez, [this] {
    // Its symbols stay out of the global scope: nothing else is meant to find them there.
    handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* error = dlerror();
      Avisar(std::string("ERROR: no se pudo cargar ") + nombre + " (" + soname + "): " + (error ? error : "?") + "\n");
      return;
    }
    cargada = true;
  });
}

void* BibliotecaDiferida::Funcion(const char* simbolo) {
  Cargar();
  if (!handle) return nullptr;
  void* f = dlsym(handle, simbolo);
  if (!f) Avisar(std::string("ERROR: ") + nombre + " no tiene " + simbolo + "\n");
  return f;
}

bool BibliotecaDiferida::Cargada() { return cargada; }
