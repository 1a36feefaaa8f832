// The service's web pages opened in the browser: token pages (the token is asked of the service
// for each page, and its reply opens the page), the help wiki, the feedback page and the
// customer account box.
#include <wx/msgdlg.h>

#include "app/carpetas.h"
#include "app/log.h"
#include "jornada/paginas_web.h"
#include "service/codigo_evento.h"
#include "service/lector_respuesta.h"
#include "window/tarvik.h"

#define UTF8(s) static_cast<const char*>((s).utf8_str())

void TTarvik::SolicitarURL(const wxString& params) {
  token_pedido_desde = nullptr;
  PedirToken(CT_TVTOKEN, "tvtoken", "SolicitarURL", params);
}

// Like params_url, the latest request names the dialog, also when a token is already on its way.
void TTarvik::SolicitarURLDesde(wxWindow* primer_control, const wxString& params) {
  SolicitarURL(params);
  token_pedido_desde = primer_control;
}

void TTarvik::SolicitarURLRecargar(const wxString& params) {
  PedirToken(CT_TVTOKEN_RECARGAR, "tvtoken_recargar", "SolicitarURLRecargar", params);
}

void TTarvik::PedirToken(int evento, const char* tipo, const char* funcion, const wxString& params) {
  manda_printf("TTarvik::%s(params='%s')\n", funcion, UTF8(params));
  // Kept also when the request is refused below: the token already asked for opens this page.
  params_url = params;
  if (!TryLock(evento)) return;
  lanzarHiloServicioWebTarvik(UsuarioFilaActual(), "", "", "", "", tipo, "", "", "", "", 0, true);
}

void TTarvik::RespuestaToken(int evento, const RespuestaServicio& r) {
  const char* nombre = evento == CT_TVTOKEN ? "CT_TVTOKEN" : "CT_TVTOKEN_RECARGAR";
  manda_printf("%s\n", nombre);
  if (!r.resultado) return;  // the reader has shown the service's reason
  const wxString usuario = UsuarioFilaActual();
  const bool admin = estado.cuenta.es_admin;
  const wxString direccion = DireccionPaginaToken(r.url, usuario, r.token, params_url, admin);
  if (direccion.empty()) {
    // Without an absolute address and a token the page would open as a local path, or not
    // know who asks for it.
    manda_printf_error("ERROR: respuesta de token sin url o sin token (%d)\n", __LINE__);
    MostrarError(_("The web page could not be opened"));
    return;
  }
  manda_printf("tv_url = %s\n", UTF8(DireccionPaginaToken(r.url, usuario, "xxxxxxx", params_url, admin)));
  AbrirPagina(direccion);
  manda_printf("fin %s\n", nombre);
}

void TTarvik::AbrirPagina(const wxString& direccion) {
  if (!DireccionPermitida(direccion, servidor)) {
    manda_printf_error("ERROR: no abrimos una pagina fuera de los servidores de la aplicacion (%d)\n", __LINE__);
    MostrarError(_("The web page could not be opened"));
    return;
  }
  if (!abridor_url->Abrir(direccion)) MostrarError(_("The web page could not be opened"));
}

void TTarvik::OnNuevoFichaje(wxCommandEvent&) {
  manda_printf("OnNuevoFichaje\n");
  SolicitarURL("accion=solicitar_adiciones");
}

void TTarvik::OnCambiarPassword(wxCommandEvent&) {
  manda_printf("TTarvik::OnCambiarPassword()\n");
  SolicitarURL("accion=cambiar_password");
}

void TTarvik::OnStatsProyectosHoy(wxCommandEvent&) { SolicitarURL("accion=stats_proyectos_hoy"); }
void TTarvik::OnStatsProyectosSemana(wxCommandEvent&) { SolicitarURL("accion=stats_proyectos_semana"); }
void TTarvik::OnStatsProyectosMes(wxCommandEvent&) { SolicitarURL("accion=stats_proyectos_mes"); }
void TTarvik::OnStatsProyectosMesAnterior(wxCommandEvent&) { SolicitarURL("accion=stats_proyectos_mes_anterior"); }
void TTarvik::OnStatsProyectosMesAnteriorAnterior(wxCommandEvent&) {
  SolicitarURL("accion=stats_proyectos_mes_anterior_anterior");
}

void TTarvik::OnWiki(wxCommandEvent&) {
  manda_printf("OnWiki\n");
  AbrirPagina(DireccionWiki(estado.cuenta.canal));
}

void TTarvik::OnSocial(wxCommandEvent&) {
  manda_printf("OnSocial\n");
  const wxString direccion = DireccionComentarios(estado.cuenta.canal, mac, UsuarioFilaActual(), GetWindowsVersionText());
  manda_printf("\nurl = %s\n", UTF8(direccion));
  AbrirPagina(direccion);
}

void TTarvik::OnMostrarPrincipal(wxCommandEvent&) {
  manda_printf("OnMostrarPrincipal\n");
  const wxString texto = TextoCuentaPrincipal(estado.cuenta.principal);
  Informar(texto.empty() ? _("ERROR: You have to be registered") : texto, _("User account"));
}
