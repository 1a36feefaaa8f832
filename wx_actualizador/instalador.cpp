#include "wx_actualizador/instalador.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "app/log.h"

wxString CrearCarpetaActualizacion() {
  wxString plantilla = wxFileName::GetTempDir() + wxFILE_SEP_PATH + "tarvik-actualizacion-XXXXXX";
  wxCharBuffer ruta = plantilla.utf8_str();
  if (!mkdtemp(ruta.data())) return "";  // mkdtemp makes it 0700
  return wxString::FromUTF8(ruta.data());
}

void BorrarCarpetaActualizacion(const wxString& carpeta) {
  if (!carpeta.empty() && wxFileName::DirExists(carpeta)) wxFileName::Rmdir(carpeta, wxPATH_RMDIR_RECURSIVE);
}

std::vector<wxString> ArgumentosInstalador(const wxString& ruta, bool silencioso) {
  std::vector<wxString> r = {ruta};
  if (silencioso) r.insert(r.end(), {"/SILENT", "/SUPPRESSMSGBOXES", "/NORESTART"});
  return r;
}

bool EsInstalador(const wxString& ruta) {
  const int fd = open(ruta.utf8_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  char cabecera[4] = {};
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const ssize_t n = regular ? read(fd, cabecera, sizeof cabecera) : 0;
  close(fd);
  if (n >= 4 && cabecera[0] == 0x7f && cabecera[1] == 'E' && cabecera[2] == 'L' && cabecera[3] == 'F') return true;
  return n >= 2 && cabecera[0] == '#' && cabecera[1] == '!';
}

long LanzarInstalador(const wxString& ruta, bool silencioso) {
  if (!EsInstalador(ruta)) {
    manda_printf("[TActualizador] %s no es un instalador\n", static_cast<const char*>(ruta.utf8_str()));
    return 0;
  }
  if (chmod(ruta.utf8_str(), 0700) != 0) return 0;
  const std::vector<wxString> argumentos = ArgumentosInstalador(ruta, silencioso);
  std::vector<const wchar_t*> argv;
  for (const wxString& a : argumentos) argv.push_back(a.wc_str());
  argv.push_back(nullptr);
  wxLogNull callar;  // a failure is told to the user by the caller
  return wxExecute(argv.data(), wxEXEC_ASYNC);
}
