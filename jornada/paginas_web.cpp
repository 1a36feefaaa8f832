#include "jornada/paginas_web.h"

#include <cstring>
#include <string>
#include <wx/intl.h>
#include <wx/tokenzr.h>

#include "app/ajustes.h"
#include "service/peticion.h"

namespace {

wxString Codificar(const wxString& valor) { return wxString::FromUTF8(CodificarParaUrl(valor)); }

char MinusculaAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII classes by hand: the C library's depend on the locale.
bool Cifra(char c) { return c >= '0' && c <= '9'; }
bool Hexadecimal(char c) { return Cifra(c) || (MinusculaAscii(c) >= 'a' && MinusculaAscii(c) <= 'f'); }
bool LetraOCifra(char c) { return Cifra(c) || (MinusculaAscii(c) >= 'a' && MinusculaAscii(c) <= 'z'); }

bool EmpiezaSinMayusculas(const std::string& texto, const std::string& prefijo) {
  if (texto.size() < prefijo.size()) return false;
  for (size_t i = 0; i < prefijo.size(); ++i)
    if (MinusculaAscii(texto[i]) != prefijo[i]) return false;
  return true;
}

// Printable ASCII only, every "%" followed by two hex digits, and none of the characters that
// browsers rewrite ("\\" becomes "/") or that have no place in an address.
bool CaracteresDeDireccion(const std::string& d) {
  for (size_t i = 0; i < d.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(d[i]);
    if (c <= 0x20 || c >= 0x7f || std::strchr("\\\"<>^`{|}", c)) return false;
    if (c == '%' && (i + 2 >= d.size() || !Hexadecimal(d[i + 1]) || !Hexadecimal(d[i + 2]))) return false;
  }
  return true;
}

// A host name in its ASCII form (letters, digits, "-" in dot-separated labels) or an IPv6
// literal in brackets. Whatever else a browser would decode or map first (percent escapes,
// IDNA's Unicode forms, other dots) is refused, so two equal texts are one host.
bool HostBienFormado(const std::string& h) {
  if (h.size() > 2 && h.front() == '[' && h.back() == ']')
    return h.find_first_not_of("0123456789abcdefABCDEF:.", 1) == h.size() - 1;
  if (h.empty() || h.size() > 253 || h.front() == '.' || h.back() == '.' || h.find("..") != std::string::npos)
    return false;
  for (char c : h)
    if (!LetraOCifra(c) && c != '-' && c != '.') return false;
  return true;
}

// "https://host[:port]" followed by nothing or by "/", "?" or "#": the parts a browser would
// take, or `valida` false for anything else, an address with a user part among them (some
// browsers take "host:port@other" for the host "other").
struct DireccionHttps {
  bool valida = false;
  std::string host;       // lower case
  std::string hasta_fragmento;
  std::string fragmento;  // from "#" on, or empty
};

DireccionHttps Analizar(const wxString& direccion) {
  DireccionHttps r;
  const std::string d(direccion.utf8_str());
  const std::string esquema = "https://";
  if (!EmpiezaSinMayusculas(d, esquema) || !CaracteresDeDireccion(d)) return r;
  const size_t fin_autoridad = d.find_first_of("/?#", esquema.size());
  const std::string autoridad = d.substr(esquema.size(), fin_autoridad == std::string::npos
                                                             ? std::string::npos
                                                             : fin_autoridad - esquema.size());
  if (autoridad.find('@') != std::string::npos) return r;
  const size_t cierre = autoridad.rfind(']');
  const size_t dos_puntos = autoridad.find(':', cierre == std::string::npos ? 0 : cierre);
  std::string host = autoridad.substr(0, dos_puntos);
  if (dos_puntos != std::string::npos) {
    const std::string puerto = autoridad.substr(dos_puntos + 1);
    if (puerto.empty() || puerto.size() > 5 || puerto.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(puerto) < 1 || std::stoi(puerto) > 65535)
      return r;
  }
  if (!HostBienFormado(host)) return r;
  for (char& c : host) c = MinusculaAscii(c);
  const size_t almohadilla = d.find('#');
  r.valida = true;
  r.host = host;
  r.hasta_fragmento = d.substr(0, almohadilla);
  if (almohadilla != std::string::npos) r.fragmento = d.substr(almohadilla);
  return r;
}

std::string HostDe(const wxString& direccion) {
  const DireccionHttps d = Analizar(direccion);
  return d.valida ? d.host : std::string();
}

}  // namespace

wxString CodificarParametrosPagina(const wxString& params_url) {
  wxString salida;
  wxStringTokenizer trozos(params_url, "&", wxTOKEN_RET_EMPTY_ALL);
  bool primero = true;
  while (trozos.HasMoreTokens()) {
    const wxString par = trozos.GetNextToken();
    if (!primero) salida << "&";
    primero = false;
    if (par.Contains("="))
      salida << Codificar(par.BeforeFirst('=')) << "=" << Codificar(par.AfterFirst('='));
    else
      salida << Codificar(par);
  }
  return salida;
}

wxString DireccionPaginaToken(const std::string& url, const wxString& usuario, const std::string& token,
                              const wxString& params_url, bool es_admin) {
  const DireccionHttps base = Analizar(wxString::FromUTF8(url.data(), url.size()));
  if (token.empty() || !base.valida) return wxEmptyString;
  // A query of the service's own keeps its place: ours follows it, before any fragment.
  const std::string& antes = base.hasta_fragmento;
  const char* union_consulta = antes.find('?') == std::string::npos ? "?"
                               : (antes.back() == '?' || antes.back() == '&') ? ""
                                                                               : "&";
  wxString direccion = wxString::FromUTF8(antes) + union_consulta + "principal=" + Codificar(usuario) + "&tvtoken=" +
                       Codificar(wxString::FromUTF8(token.data(), token.size())) + "&" +
                       CodificarParametrosPagina(params_url);
  if (es_admin && !params_url.Contains("admin")) direccion += "&como_usuario=1";
  return direccion + wxString::FromUTF8(base.fragmento);
}

wxString DireccionWiki(int canal) {
  const Ajustes& a = Ajustes::Get();
  if (canal == 0) return "https://" + a.Texto("web/wiki_sonvira") + "/wiki/index.php/Tarvik_para_escritorio";
  if (canal == 2082) return "https://" + a.Texto("web/producto") + "/wiki/index.php/Ordenador";
  return "https://" + a.Texto("web/wiki_dalbeno") + "/wiki/index.php/Tarvik_para_escritorio";
}

wxString DireccionComentarios(int canal, const wxString& mac, const wxString& usuario, const wxString& sistema) {
  // Blanks become "+", each word between them is encoded on its own.
  wxString software;
  for (const wxString& palabra : wxSplit(sistema, ' ', '\0')) {
    software << Codificar(palabra) << "+";
  }
  if (!software.empty()) software.RemoveLast();
  return "https://" + Ajustes::Get().Texto("web/principal") + "/" + (canal == 0 ? "sonvira2" : "rededazer") +
         "/mobile/comentarios/?idioma=es&app=Tarvik&mac=" + Codificar(mac) +
         "&usuario=" + Codificar(usuario.empty() ? wxString("unregistered") : usuario) + "&software=" +
         software + "&cual=" + (canal == 0 ? "1" : "2");
}

bool DireccionPermitida(const wxString& direccion, const wxString& servidor) {
  const std::string host = HostDe(direccion);
  if (host.empty()) return false;
  const Ajustes& a = Ajustes::Get();
  for (const wxString& permitida :
       {servidor, a.Texto("servicio/primario"), a.Texto("servicio/secundario")})
    if (HostDe(permitida) == host) return true;
  for (const char* clave : {"web/principal", "web/formularios", "web/producto", "web/wiki_sonvira", "web/wiki_dalbeno"})
    if (HostDe("https://" + a.Texto(clave) + "/") == host) return true;
  return false;
}

wxString TextoCuentaPrincipal(const wxString& principal) {
  if (principal.length() != 9) return wxEmptyString;
  return _("The user account is: ") + principal.Mid(0, 3) + " " + principal.Mid(3, 3) + " " + principal.Mid(6, 3);
}
