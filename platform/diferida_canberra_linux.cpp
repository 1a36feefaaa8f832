// libcanberra at its first use: the functions the event sound calls, each going on to the
// library's own. Without the library no context can be made, and no sound is played.
#include <canberra.h>
#include <cstdarg>

#include "platform/biblioteca_diferida.h"
#include "sonames.h"

namespace {

BibliotecaDiferida& Canberra() {
  static BibliotecaDiferida b(TARVIK_SONAME_CANBERRA, "libcanberra");
  return b;
}

#define REAL(f) FUNCION_DIFERIDA(Canberra(), f)

// The key and value pairs up to the null key, as one property list (null when none can be made).
ca_proplist* Propiedades(va_list a) {
  auto* crear = REAL(ca_proplist_create);
  auto* poner = REAL(ca_proplist_sets);
  ca_proplist* p = nullptr;
  if (!crear || !poner || crear(&p) != CA_SUCCESS) return nullptr;
  while (const char* clave = va_arg(a, const char*)) poner(p, clave, va_arg(a, const char*));
  return p;
}

// `llamar` with the pairs' property list, given back after the call.
template <class Llamada>
int ConPropiedades(va_list a, Llamada llamar) {
  ca_proplist* p = Propiedades(a);
  if (!p) return CA_ERROR_OOM;
  const int r = llamar(p);
  if (auto* soltar = REAL(ca_proplist_destroy)) soltar(p);
  return r;
}

}  // namespace

int ca_context_create(ca_context** c) {
  auto* f = REAL(ca_context_create);
  return f ? f(c) : CA_ERROR_NOTAVAILABLE;
}

int ca_context_destroy(ca_context* c) {
  auto* f = REAL(ca_context_destroy);
  return f ? f(c) : CA_ERROR_NOTAVAILABLE;
}

int ca_context_change_props(ca_context* c, ...) {
  auto* f = REAL(ca_context_change_props_full);
  if (!f) return CA_ERROR_NOTAVAILABLE;
  va_list a;
  va_start(a, c);
  const int r = ConPropiedades(a, [&](ca_proplist* p) { return f(c, p); });
  va_end(a);
  return r;
}

int ca_context_play(ca_context* c, uint32_t id, ...) {
  auto* f = REAL(ca_context_play_full);
  if (!f) return CA_ERROR_NOTAVAILABLE;
  va_list a;
  va_start(a, id);
  const int r = ConPropiedades(a, [&](ca_proplist* p) { return f(c, id, p, nullptr, nullptr); });
  va_end(a);
  return r;
}

const char* ca_strerror(int codigo) {
  auto* f = REAL(ca_strerror);
  return f ? f(codigo) : "libcanberra no disponible";
}
