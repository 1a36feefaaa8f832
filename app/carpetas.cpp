/*
 * Finds and caches the folders the program uses (the executable's, the resources', the per-user
 * one and the system temporary one) and the text naming the operating system. Each getter computes
 * its value on first call under one shared mutex and returns the cached copy afterwards. The
 * per-user folder is created on disk, one level at a time, when it is missing.
 * ReiniciarCarpetasParaPruebas empties every cache, so the next call computes each value again.
 */
#include "app/carpetas.h"

#include <mutex>
#include <sys/stat.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace {

// One non-recursive mutex for all five caches; a getter must not call another getter while it
// holds the lock.
std::mutex cerrojo_carpetas;
wxString cache_ejecutable, cache_recursos, cache_preferencias, cache_temporal, cache_version;

wxString ConSeparador(wxString ruta) {
  // Empty text becomes the separator alone; a path already ending in the separator is left
  // unchanged.
  if (ruta.empty() || ruta.Last() != wxFILE_SEP_PATH) ruta += wxFILE_SEP_PATH;
  return ruta;
}

// Owner-only: the folder holds cookies, saved logins and the single-instance port.
void CrearSiFalta(const wxString& ruta) {
  // The result of mkdir is not checked; the caller caches the path whether or not the folder could
  // be created.
  if (!wxDirExists(ruta)) mkdir(ruta.utf8_str(), 0700);
}

}  // namespace

wxString GetExecutablePath() {
  std::lock_guard<std::mutex> l(cerrojo_carpetas);
  if (cache_ejecutable.empty()) {
    wxString exe = wxStandardPaths::Get().GetExecutablePath();
    // Keeps everything up to the last separator, so "/opt/x/bin/tarvik" gives "/opt/x/bin/".
    cache_ejecutable = exe.BeforeLast(wxFILE_SEP_PATH) + wxFILE_SEP_PATH;
  }
  return cache_ejecutable;
}

#ifndef TARVIK_DATOS_DESDE_BIN
#define TARVIK_DATOS_DESDE_BIN "../share/tarvik"
#endif

wxString CarpetaRecursos(const wxString& carpeta_ejecutable) {
  // A folder holding icons/ counts as the resources' folder; otherwise the relative install path
  // is tried.
  if (wxDirExists(carpeta_ejecutable + "icons")) return carpeta_ejecutable;
  wxFileName instalada = wxFileName::DirName(carpeta_ejecutable + TARVIK_DATOS_DESDE_BIN);
  // Resolves the ".." parts, so "/usr/bin/" plus ../share/tarvik becomes "/usr/share/tarvik/".
  instalada.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
  if (instalada.DirExists()) return instalada.GetPath(wxPATH_GET_SEPARATOR);
  return carpeta_ejecutable;
}

wxString GetResourcesPath() {
  // Called before taking the lock, because GetExecutablePath takes the same mutex and would block
  // on it.
  const wxString ejecutable = GetExecutablePath();
  std::lock_guard<std::mutex> l(cerrojo_carpetas);
  if (cache_recursos.empty()) cache_recursos = CarpetaRecursos(ejecutable);
  return cache_recursos;
}

wxString GetPreferencesPath() {
  std::lock_guard<std::mutex> l(cerrojo_carpetas);
  // The cache is filled only at the end, after both levels have been created.
  if (!cache_preferencias.empty()) return cache_preferencias;
  wxString ruta = wxGetHomeDir();
  ruta += wxFILE_SEP_PATH;
  ruta += ".plenzar";
  CrearSiFalta(ruta);
  ruta += wxFILE_SEP_PATH;
  ruta += "tarvik";
  CrearSiFalta(ruta);
  ruta += wxFILE_SEP_PATH;
  cache_preferencias = ruta;
  return ruta;
}

wxString GetTemporaryPath() {
  std::lock_guard<std::mutex> l(cerrojo_carpetas);
  if (cache_temporal.empty()) cache_temporal = ConSeparador(wxStandardPaths::Get().GetTempDir());
  return cache_temporal;
}

VersionSistema GetWindowsVersionInfo() {
  VersionSistema v;
  // A failed query gives the all-zero record, which TextoVersionSistema turns into the toolkit's
  // description.
  if (!ConsultarVersionSistema(v)) v = VersionSistema{};
  return v;
}

wxString TextoVersionSistema(const VersionSistema& v) {
  const int build = static_cast<int>(v.build);
  // Major 10 with build 19045 gives "Windows 10 (build 19045)"; the checks run in order, so the
  // first matching row wins.
  if (v.mayor == 10) return wxString::Format("Windows 10 (build %d)", build);
  if (v.mayor == 6 && v.menor == 3) return wxString::Format("Windows 8.1 (build %d)", build);
  if (v.mayor == 6 && v.menor == 2) return wxString::Format("Windows 8 (build %d)", build);
  if (v.mayor == 6 && v.menor == 1) return wxString::Format("Windows 7 (build %d)", build);
  if (v.mayor == 6 && v.menor == 0) return wxString::Format("Windows Vista (build %d)", build);
  if (v.mayor == 5 && v.menor == 1) return wxString::Format("Windows XP (build %d)", build);
  // An unlisted non-zero version still prints its numbers; only major 0 falls through to the
  // toolkit's text.
  if (v.mayor != 0)
    return wxString::Format("Windows ??? Ma:%d Mi:%d (build %d)", static_cast<int>(v.mayor),
                            static_cast<int>(v.menor), build);
  return wxGetOsDescription();
}

wxString GetWindowsVersionText() {
  std::lock_guard<std::mutex> l(cerrojo_carpetas);
  if (cache_version.empty()) cache_version = TextoVersionSistema(GetWindowsVersionInfo());
  return cache_version;
}

void ReiniciarCarpetasParaPruebas() {
  std::lock_guard<std::mutex> l(cerrojo_carpetas);
  cache_ejecutable.clear();
  cache_recursos.clear();
  cache_preferencias.clear();
  cache_temporal.clear();
  cache_version.clear();
}
