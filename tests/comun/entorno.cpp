/*
 * Sets up and queries the private test world. PrepararEntornoPrueba must run before anything reads
 * HOME, TMPDIR or the bus and sound variables, because it builds a fresh folder under the current
 * TMPDIR and points them all inside it. The remaining helpers read and write whole files, count
 * substrings, read permission bits, set file times and build local timestamps for the tests.
 */
#include "comun/entorno.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <utime.h>
#include <wx/filename.h>

#include "app/carpetas.h"

void PrepararEntornoPrueba() {
  const char* base = getenv("TMPDIR");
  std::string plantilla = std::string(base && *base ? base : "/tmp") + "/tarvik-prueba-XXXXXX";
  // mkdtemp replaces the trailing XXXXXX in place, so `plantilla` then holds the new folder's
  // name. If it fails, the process aborts, since no test can run without its folder.
  char* carpeta = mkdtemp(&plantilla[0]);
  if (!carpeta) abort();
  std::string home = std::string(carpeta) + "/home";
  std::string tmp = std::string(carpeta) + "/tmp";
  mkdir(home.c_str(), 0700);
  mkdir(tmp.c_str(), 0700);
  setenv("HOME", home.c_str(), 1);
  setenv("TMPDIR", tmp.c_str(), 1);
  // Neither the tests nor the programs they start reach the machine's own buses, session manager
  // or sound server; a test that wants one starts its own.
  const std::string nada = "unix:path=" + std::string(carpeta) + "/sin_bus";
  setenv("DBUS_SYSTEM_BUS_ADDRESS", nada.c_str(), 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", nada.c_str(), 1);
  unsetenv("SESSION_MANAGER");
  setenv("PULSE_SERVER", ("unix:" + std::string(carpeta) + "/sin_sonido").c_str(), 1);
  ReiniciarCarpetasParaPruebas();
}

wxString CarpetaUsuarioPrueba() { return GetPreferencesPath(); }

void EscribirFichero(const wxString& ruta, const std::string& contenido) {
  std::ofstream f(ruta.utf8_str().data(), std::ios::binary | std::ios::trunc);
  f << contenido;
}

void BorrarCarpeta(const wxString& carpeta) {
  if (!carpeta.empty() && wxFileName::DirExists(carpeta)) wxFileName::Rmdir(carpeta, wxPATH_RMDIR_RECURSIVE);
}

std::string LeerFichero(const wxString& ruta) {
  std::ifstream f(ruta.utf8_str().data(), std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

size_t VecesEn(const std::string& texto, const std::string& trozo) {
  size_t n = 0;
  // The search restarts one character after each match, so overlapping matches count: "aa" occurs
  // twice in "aaa". An empty `trozo` is found at every position, giving texto.size() + 1.
  for (size_t p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1)) ++n;
  return n;
}

unsigned Permisos(const wxString& ruta) {
  struct stat st {};
  // A failed stat gives 0, the same as an existing file with mode 000.
  return stat(ruta.utf8_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

void FijarFechaFichero(const wxString& ruta, time_t fecha) {
  struct utimbuf t{fecha, fecha};
  utime(ruta.utf8_str(), &t);
}

time_t MediodiaLocal(int anyo, int mes, int dia) { return MomentoLocal(anyo, mes, dia); }

// The fields are not range-checked, and mktime normalizes them: day 32 of January becomes February
// 1. mktime returns -1 when the time cannot be represented.
time_t MomentoLocal(int anyo, int mes, int dia, int hora, int minuto, int segundo) {
  struct tm t = {};
  t.tm_year = anyo - 1900;
  t.tm_mon = mes - 1;
  t.tm_mday = dia;
  t.tm_hour = hora;
  t.tm_min = minuto;
  t.tm_sec = segundo;
  // -1 lets mktime decide from the zone's rules whether daylight saving applies.
  t.tm_isdst = -1;
  return mktime(&t);
}
