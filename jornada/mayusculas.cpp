/*
 * Maps each character through GLib's Unicode upper-case table, so the result keeps the text's
 * length.
 */
#include "jornada/mayusculas.h"

#include <glib.h>

wxString Mayusculas(const wxString& texto) {
  wxString r;
  r.reserve(texto.length());
  for (wxUniChar c : texto)
    r += wxUniChar(static_cast<wxUint32>(g_unichar_toupper(static_cast<gunichar>(c.GetValue()))));
  return r;
}
