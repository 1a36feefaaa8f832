#include "wx_actualizador/instalador.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <wx/filename.h>

#include "app/log.h"

namespace {

/// Waits for the child's end: its wait status, or -1 when it is not this process's child.
int Recoger(pid_t pid) {
  int estado = 0;
  while (waitpid(pid, &estado, 0) < 0)
    if (errno != EINTR) return -1;
  return estado;
}

}  // namespace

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

long LanzarInstalador(const wxString& ruta, bool silencioso, std::chrono::milliseconds espera) {
  if (!EsInstalador(ruta)) {
    manda_printf("[TActualizador] %s no es un instalador\n", static_cast<const char*>(ruta.utf8_str()));
    return 0;
  }
  if (chmod(ruta.utf8_str(), 0700) != 0) return 0;
  // Everything the child needs is made before the fork: after it, only execve, write and _exit.
  std::vector<std::string> argumentos;
  for (const wxString& a : ArgumentosInstalador(ruta, silencioso)) argumentos.emplace_back(a.utf8_str());
  std::vector<char*> argv;
  for (std::string& a : argumentos) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The child writes exec's errno here; a successful exec closes it empty. execve, unlike
  // execvp, never hands a file it cannot run to the shell.
  int aviso[2];
  if (pipe2(aviso, O_CLOEXEC) != 0) return 0;
  const pid_t pid = fork();
  if (pid == 0) {
    execve(argv[0], argv.data(), environ);
    const int e = errno;
    (void)!write(aviso[1], &e, sizeof e);
    _exit(127);
  }
  int error = errno;
  close(aviso[1]);
  ssize_t n = -1;
  if (pid > 0) {
    do n = read(aviso[0], &error, sizeof error);
    while (n < 0 && errno == EINTR);
  }
  close(aviso[0]);
  if (n != 0) {
    if (pid > 0) Recoger(pid);  // it ends right after telling why
    manda_printf_error("ERROR: no se pudo arrancar %s: %s (%d)\n", static_cast<const char*>(ruta.utf8_str()),
                       strerror(error), __LINE__);
    return 0;
  }
  // An end of file also comes from a program the system kills once it runs (cut after its
  // headers) or a child killed before its exec: only how it goes on tells. Its end is collected
  // aside, so one that outlives the wait leaves no zombie.
  std::promise<int> fin;
  std::future<int> estado = fin.get_future();
  std::thread([pid, fin = std::move(fin)]() mutable { fin.set_value(Recoger(pid)); }).detach();
  if (estado.wait_for(espera) == std::future_status::timeout) return pid;
  const int e = estado.get();
  if (e != -1 && WIFEXITED(e) && WEXITSTATUS(e) == 0) return pid;
  const wxCharBuffer r = ruta.utf8_str();
  if (e == -1)
    manda_printf_error("ERROR: %s no arranco: no se sabe como acabo (%d)\n", r.data(), __LINE__);
  else if (WIFSIGNALED(e))
    manda_printf_error("ERROR: %s no arranco: lo mato la senal %d (%d)\n", r.data(), WTERMSIG(e), __LINE__);
  else
    manda_printf_error("ERROR: %s no arranco: acabo con el estado %d (%d)\n", r.data(), WEXITSTATUS(e), __LINE__);
  return 0;
}
