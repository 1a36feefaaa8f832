/*
 * Plays event sounds through libcanberra with one lazily created context, tagged with the
 * application's name and id.
 */
#include "platform/sonido.h"

#include <canberra.h>
#include <wx/filefn.h>

#include "app/log.h"

namespace {

// One context for the whole run; remade after a failure, since a sound server may start later.
ca_context* contexto = nullptr;

ca_context* Contexto() {
  if (contexto) return contexto;
  // A failed creation caches nothing, so the next call tries again.
  if (ca_context_create(&contexto) != CA_SUCCESS) return contexto = nullptr;
  ca_context_change_props(contexto, CA_PROP_APPLICATION_NAME, "Tarvik", CA_PROP_APPLICATION_ID, "tarvik", nullptr);
  return contexto;
}

}  // namespace

bool ReproducirSonido(const wxString& fichero) {
  if (!wxFileExists(fichero)) {
    manda_printf("[Sonido] no existe %s\n", static_cast<const char*>(fichero.utf8_str()));
    return false;
  }
  ca_context* c = Contexto();
  // The file is passed under its name in the filesystem encoding, with the event role.
  const int r = c ? ca_context_play(c, 0, CA_PROP_MEDIA_FILENAME, static_cast<const char*>(fichero.fn_str()),
                                    CA_PROP_MEDIA_ROLE, "event", nullptr)
                  : CA_ERROR_NOTAVAILABLE;
  if (r == CA_SUCCESS) return true;
  manda_printf("[Sonido] no se pudo reproducir %s: %s\n", static_cast<const char*>(fichero.utf8_str()), ca_strerror(r));
  // Any failure discards the context, so the next sound creates a new one.
  if (c) {
    ca_context_destroy(c);
    contexto = nullptr;
  }
  return false;
}
