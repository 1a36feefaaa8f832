// The update package's extraction: any bytes as the archive. Nothing may be written outside the
// destination folder, no link is ever made, and the name returned is something written there.
#include <string>
#include <sys/stat.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include "comun_fuzz.h"
#include "wx_actualizador/extraer_zip.h"

namespace {

wxString caja, destino, archivo;

bool EsEnlace(const wxString& ruta) {
  struct stat st {};
  return lstat(ruta.utf8_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  IniciarFuzz();
  caja = CarpetaFuzz() + "caja";
  destino = caja + "/destino";
  archivo = caja + "/paquete.zip";
  wxFileName::Mkdir(caja, 0700, wxPATH_MKDIR_FULL);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  wxFileName::Mkdir(destino, 0700);
  EscribirBytes(archivo, datos, n);
  const wxString nombre = ExtraerZip(destino, archivo, 4 * 1024 * 1024);

  wxArrayString todo;
  wxDir::GetAllFiles(caja, &todo, "", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN | wxDIR_NO_FOLLOW);
  for (const wxString& f : todo) {
    COMPROBAR(f == archivo || f.StartsWith(destino + "/"));
    COMPROBAR(!EsEnlace(f));
  }
  wxArrayString en_caja;
  wxDir c(caja);
  wxString hijo;
  for (bool hay = c.GetFirst(&hijo, "", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); hay; hay = c.GetNext(&hijo))
    COMPROBAR(hijo == "destino" || hijo == "paquete.zip");
  if (!nombre.empty()) {
    COMPROBAR(!NombreSeguroEntrada(nombre).empty());
    COMPROBAR(wxFileName::Exists(destino + "/" + nombre));
  }
  wxFileName::Rmdir(destino, wxPATH_RMDIR_RECURSIVE);
  return 0;
}
