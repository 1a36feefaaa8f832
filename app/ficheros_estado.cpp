#include "app/ficheros_estado.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/textfile.h>

wxString SoloCaracteresValidos(const wxString& linea) {
  wxString r;
  r.reserve(linea.length());
  for (wxUniChar c : linea) {
    const wxUint32 v = c.GetValue();
    r += (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) ? wxUniChar(0xFFFD) : c;
  }
  return r;
}

bool LeerPrimeraLinea(const wxString& ruta, wxString& linea) {
  wxArrayString lineas;
  if (!LeerLineas(ruta, lineas) || lineas.empty()) return false;
  linea = lineas[0];
  return true;
}

bool LeerLineas(const wxString& ruta, wxArrayString& lineas) {
  if (!wxFileExists(ruta)) return false;
  wxLogNull sin_avisos;  // an unreadable file is a default value, not a box for the user
  wxTextFile f;
  if (!f.Open(ruta)) return false;
  for (size_t i = 0; i < f.GetLineCount(); ++i) lineas.Add(SoloCaracteresValidos(f[i]));
  return true;
}

void BorrarSiExiste(const wxString& ruta) {
  if (ruta.empty() || !wxFileExists(ruta)) return;
  wxLogNull sin_avisos;
  wxRemoveFile(ruta);
}
