/*
 * Small file helpers: reading a first line and removing a file run under wxLogNull, so failures
 * reach the caller only as return values, while ReemplazarFichero writes a sibling "<ruta>.tmp"
 * and renames it over the target.
 */
#include "app/ficheros_estado.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/textfile.h>

#include "app/log.h"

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

bool ReemplazarFichero(const wxString& ruta, const void* datos, size_t largo) {
  const wxString temporal = ruta + ".tmp";
  const int fd = open(temporal.fn_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    manda_printf_error("[ReemplazarFichero] no se puede crear %s: %s (%d)\n",
                       static_cast<const char*>(ruta.utf8_str()), std::strerror(errno), __LINE__);
    return false;
  }
  // A temporary file left readable by an older run is made owner-only before it gets the data.
  bool bien = fchmod(fd, 0600) == 0;
  const char* p = static_cast<const char*>(datos);
  // A short write resumes at the first unwritten byte and EINTR retries; a zero or failed write
  // stops the loop with bien false.
  for (size_t hecho = 0; bien && hecho < largo;) {
    const ssize_t n = write(fd, p + hecho, largo - hecho);
    if (n < 0 && errno == EINTR) continue;
    bien = n > 0;
    if (bien) hecho += static_cast<size_t>(n);
  }
  // A failed close also counts as failure, and the rename runs only when every step succeeded.
  bien = close(fd) == 0 && bien;
  if (bien && std::rename(temporal.fn_str(), ruta.fn_str()) == 0) return true;
  manda_printf_error("[ReemplazarFichero] no se puede escribir %s (%d)\n",
                     static_cast<const char*>(ruta.utf8_str()), __LINE__);
  // Any failure removes the temporary file, leaving the previous file untouched.
  unlink(temporal.fn_str());
  return false;
}
