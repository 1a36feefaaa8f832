/*
 * Builds the per-user file names and creates reply files. A user name always enters a name through
 * NombreFicheroSeguro, both when a reply file is created and when FicheroRespuestaDeOtroUsuario
 * reads a name back, so the two agree on the user part.
 */
#include "service/ficheros_servicio.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "app/carpetas.h"

namespace {
constexpr int kIntentos = 100;
}

wxString NombreFicheroSeguro(const wxString& usuario) {
  wxString r;
  for (wxUniChar c : usuario) {
    // Each such character becomes "%" and two hex digits of its code, so "a/b" gives "a%2Fb", and
    // escaping "%" itself keeps "a%2Fb" typed literally apart from it.
    if (c == '/' || c == '\\' || c == '%' || c == 0)
      r += wxString::Format("%%%02X", static_cast<unsigned>(c.GetValue()));
    else
      r += c;
  }
  return r;
}

wxString RutaFicheroCookies(const wxString& usuario) {
  return GetPreferencesPath() + "cookies_tarvik_" + NombreFicheroSeguro(usuario) + ".pwd";
}

FILE* CrearFicheroRespuesta(const wxString& carpeta, const wxString& usuario, unsigned long hilo,
                            bool binario, const std::function<int()>& azar, wxString& ruta) {
  const wxString base = carpeta + "respuesta_" + NombreFicheroSeguro(usuario) + "_";
  for (int i = 0; i < kIntentos; ++i) {
    ruta = base + wxString::Format("%i_%lu.tmp", azar(), hilo);
    // O_EXCL makes open fail with EEXIST on a name already taken, which is the only error that
    // draws another number; after kIntentos collisions the result is nullptr.
    const int fd = open(ruta.utf8_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    FILE* f = fdopen(fd, binario ? "wb" : "w");
    // A failed fdopen closes the descriptor and returns its null result.
    if (!f) close(fd);
    return f;
  }
  return nullptr;
}

bool FicheroRespuestaDeOtroUsuario(const wxString& ruta, const wxString& usuario) {
  wxString nombre = ruta.AfterLast('/');
  if (!nombre.StartsWith("respuesta_", &nombre) || !nombre.EndsWith(".tmp", &nombre)) return false;
  // What is left is "<user>_<R>_<thread>": the user's part ends before the last two numbers.
  const auto numero = [](const wxString& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == wxString::npos;
  };
  const wxString hilo = nombre.AfterLast('_');
  nombre = nombre.BeforeLast('_');
  const wxString azar = nombre.AfterLast('_');
  if (!numero(hilo) || !numero(azar) || !nombre.Contains("_")) return false;
  // For "respuesta_ana_x_42_7.tmp" the numbers are taken from the right, leaving user "ana_x".
  return nombre.BeforeLast('_') != NombreFicheroSeguro(usuario);
}
