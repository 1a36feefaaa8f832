// The addresses of the web pages the client opens in the browser: token pages of the clock
// service, the help wiki and the feedback page. Plain functions, so they are checked without a
// window or a browser.
#pragma once
#include <string>
#include <wx/string.h>

/// The page parameters with every key and value percent-encoded ("a=b&c=d" keeps its shape).
wxString CodificarParametrosPagina(const wxString& params_url);

/// The token page: url?principal=<user>&tvtoken=<token>&<params>, with "&como_usuario=1" for an
/// administrator whose parameters do not ask for the administrator's panel; when the service's
/// address has a query of its own, ours follows it with "&", and a fragment stays last. `token`
/// is the text placed there (the real one, or a mask for the log). Empty when the token is empty
/// or the service's address is not a well-formed https address (printable ASCII, a host in its
/// ASCII form, no user part): such a page cannot be opened.
wxString DireccionPaginaToken(const std::string& url, const wxString& usuario, const std::string& token,
                              const wxString& params_url, bool es_admin);

/// The help wiki page for the account's channel.
wxString DireccionWiki(int canal);

/// The feedback page; `usuario` empty gives "unregistered".
wxString DireccionComentarios(int canal, const wxString& mac, const wxString& usuario, const wxString& sistema);

/// True when the address is a well-formed https address whose host is the clock service's
/// (`servidor`, or either address of the settings) or one of the maker's web hosts of the
/// settings. Hosts are compared in ASCII only, whatever the locale.
bool DireccionPermitida(const wxString& direccion, const wxString& servidor);

/// "The user account is: 123 456 789" for a nine-character account; empty otherwise.
wxString TextoCuentaPrincipal(const wxString& principal);
