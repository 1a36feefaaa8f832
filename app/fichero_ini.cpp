/*
 * Reads a settings file whole, drops a leading UTF-8 byte-order mark and filters the text through
 * SoloCaracteresValidos, then walks it line by line. A "[...]" line sets the group for the keys
 * after it, so each entry is stored as "group/key", with ValorSinEscapes giving its value.
 */
#include "app/fichero_ini.h"

#include <fstream>
#include <sstream>
#include <string>

#include "app/ficheros_estado.h"

namespace {

wxString ValorSinEscapes(const wxString& crudo) {
  const bool entre_comillas = crudo.StartsWith("\"");
  wxString r;
  // A quoted value is read from after its opening quote; a backslash as the last character has
  // nothing to escape and is kept as is.
  for (size_t i = entre_comillas ? 1 : 0; i < crudo.length(); ++i) {
    const wxUniChar c = crudo[i];
    if (c == '\\' && i + 1 < crudo.length()) {
      const wxUniChar s = crudo[++i];
      r += s == 'n' ? wxUniChar('\n') : s == 't' ? wxUniChar('\t') : s == 'r' ? wxUniChar('\r') : s;
    } else if (c == '"' && entre_comillas) {
      break;  // the closing quote: what follows it is not part of the value
    } else {
      r += c;
    }
  }
  return r;
}

}  // namespace

bool LeerFicheroIni(const wxString& ruta, std::map<wxString, wxString>& valores) {
  std::ifstream f(ruta.utf8_str().data(), std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  std::string bytes = s.str();
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  const wxString texto = SoloCaracteresValidos(wxString::FromUTF8(bytes.data(), bytes.size()));

  wxString grupo;
  size_t inicio = 0;
  // The "<=" also reads a last line without a newline: "a=1\n" makes two passes, the second on an
  // empty line that is skipped.
  while (inicio <= texto.length()) {
    size_t fin = texto.find('\n', inicio);
    if (fin == wxString::npos) fin = texto.length();
    wxString linea = texto.Mid(inicio, fin - inicio);
    inicio = fin + 1;
    linea.Trim(true).Trim(false);
    if (linea.empty() || linea[0] == ';' || linea[0] == '#') continue;
    if (linea[0] == '[') {
      const size_t cierre = linea.find(']');
      // Without a "]" the line is skipped and the group stays as it was.
      if (cierre != wxString::npos) grupo = linea.Mid(1, cierre - 1).Trim(true).Trim(false);
      continue;
    }
    const size_t igual = linea.find('=');
    if (igual == wxString::npos) continue;
    const wxString clave = linea.Left(igual).Trim(true);
    if (clave.empty()) continue;
    const wxString nombre = grupo.empty() ? clave : grupo + "/" + clave;
    valores[nombre] = ValorSinEscapes(linea.Mid(igual + 1).Trim(false));
  }
  return true;
}
