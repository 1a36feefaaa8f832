/*
 * Builds the addresses of the web pages the app opens and decides which addresses may be opened.
 * Each host check goes through HostDe, so only https addresses with a plain host pass. Page
 * parameters are encoded piece by piece so that their "&" and "=" separators survive, and hosts
 * come from the settings.
 */
#include "window/paginas_web.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>

#include "app/ajustes.h"
#include "service/peticion.h"

namespace {

wxString Codificar(const wxString& valor) { return wxString::FromUTF8(CodificarParaUrl(valor)); }

// The host of "https://host[:port]/...", lower case; empty for any other scheme, or an address
// carrying a user part (which some browsers would take for the host).
wxString HostDe(const wxString& direccion) {
  const wxString esquema = "https://";
  if (!direccion.Lower().StartsWith(esquema)) return wxEmptyString;
  wxString resto = direccion.Mid(esquema.length());
  const size_t fin = resto.find_first_of("/?#");
  const wxString autoridad = fin == wxString::npos ? resto : resto.Left(fin);
  if (autoridad.empty() || autoridad.Contains("@") || autoridad.Contains("\\")) return wxEmptyString;
  return autoridad.BeforeFirst(':').Lower();
}

}  // namespace

wxString CodificarParametrosPagina(const wxString& params_url) {
  wxString salida;
  // Empty pieces are kept, so "a=1&&b=2" keeps both separators, and only the first "=" splits: in
  // "a=b=c" the value "b=c" is encoded whole.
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
  const wxString base = wxString::FromUTF8(url.data(), url.size());
  // No address without a token, with a base HostDe refuses, or with a base that already has a
  // query, since the parameters follow a "?".
  if (token.empty() || HostDe(base).empty() || base.Contains("?")) return wxEmptyString;
  wxString direccion = base + "?principal=" + Codificar(usuario) + "&tvtoken=" +
                       Codificar(wxString::FromUTF8(token.data(), token.size())) + "&" +
                       CodificarParametrosPagina(params_url);
  // An admin opening a page whose parameters don't mention "admin" sees it as a user.
  if (es_admin && !params_url.Contains("admin")) direccion += "&como_usuario=1";
  return direccion;
}

wxString DireccionWiki(int canal) {
  const Ajustes& a = Ajustes::Get();
  // Channels 0 and 2082 have their own pages; every other channel gets the last one.
  if (canal == 0) return "https://" + a.Texto("web/wiki_sonvira") + "/wiki/index.php/Tarvik_para_escritorio";
  if (canal == 2082) return "https://" + a.Texto("web/producto") + "/wiki/index.php/Ordenador";
  return "https://" + a.Texto("web/wiki_dalbeno") + "/wiki/index.php/Tarvik_para_escritorio";
}

wxString DireccionComentarios(int canal, const wxString& mac, const wxString& usuario, const wxString& sistema) {
  // Blanks become "+", each word between them is encoded on its own.
  wxString software;
  // "Windows 10 Pro" becomes "Windows+10+Pro".
  for (const wxString& palabra : wxSplit(sistema, ' ', '\0')) {
    software << Codificar(palabra) << "+";
  }
  // Drops the "+" left after the last word.
  if (!software.empty()) software.RemoveLast();
  return "https://" + Ajustes::Get().Texto("web/principal") + "/" + (canal == 0 ? "sonvira2" : "rededazer") +
         "/mobile/comentarios/?idioma=es&app=Tarvik&mac=" + Codificar(mac) +
         "&usuario=" + Codificar(usuario.empty() ? wxString("unregistered") : usuario) + "&software=" +
         software + "&cual=" + (canal == 0 ? "1" : "2");
}

bool DireccionPermitida(const wxString& direccion, const wxString& servidor) {
  const wxString host = HostDe(direccion);
  if (host.empty()) return false;
  const Ajustes& a = Ajustes::Get();
  // These settings are compared as whole addresses through HostDe, the web keys below as bare host
  // names.
  for (const wxString& permitida :
       {servidor, a.Texto("servicio/primario"), a.Texto("servicio/secundario")})
    if (HostDe(permitida) == host) return true;
  for (const char* clave : {"web/principal", "web/formularios", "web/producto", "web/wiki_sonvira", "web/wiki_dalbeno"})
    if (a.Texto(clave).Lower() == host) return true;
  return false;
}

wxString TextoCuentaPrincipal(const wxString& principal) {
  // Only nine-character accounts are shown: "123456789" reads "123 456 789".
  if (principal.length() != 9) return wxEmptyString;
  return _("The user account is: ") + principal.Mid(0, 3) + " " + principal.Mid(3, 3) + " " + principal.Mid(6, 3);
}
