#include "app/ficheros_estado.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/textfile.h>

bool LeerPrimeraLinea(const wxString& ruta, wxString& linea) {
  if (!wxFileExists(ruta)) return false;
  wxLogNull sin_avisos;
  wxTextFile f;
  if (!f.Open(ruta) || f.GetLineCount() == 0) return false;
  linea = f.GetLine(0);
  return true;
}

void BorrarSiExiste(const wxString& ruta) {
  if (ruta.empty() || !wxFileExists(ruta)) return;
  wxLogNull sin_avisos;
  wxRemoveFile(ruta);
}
