// Token pages from the main window: the page asked for, the token reply that opens it, and the
// pages opened without a token.
#include <gtest/gtest.h>

#include "app/ajustes.h"
#include "app/carpetas.h"
#include "jornada/paginas_web.h"
#include "lectura_prueba.h"
#include "ventana_servicio_prueba.h"

namespace {

class PaginasVentana : public PruebaLectura {
 protected:
  void SetUp() override {
    PruebaLectura::SetUp();
    Entrar();
    lanzador->peticiones.clear();
  }
  static std::string Token(const char* url = "https://127.0.0.1:9/web/panel") {
    return "<error>0</error><token>s3cr3t0</token><url>" + std::string(url) + "</url>";
  }
};

}  // namespace

TEST_F(PaginasVentana, LaRespuestaDelTokenAbreLaPaginaConLosUltimosParametros) {
  v->servidor = "https://127.0.0.1:9/";
  wxCommandEvent e = Menu();
  v->OnCambiarPassword(e);
  v->OnStatsProyectosHoy(e);  // the token asked for already serves this page
  ASSERT_EQ(lanzador->Eventos(), std::vector<int>{CT_TVTOKEN});
  EXPECT_EQ(lanzador->peticiones[0].parametros.tipo, "tvtoken");
  EXPECT_EQ(lanzador->peticiones[0].parametros.usuario, "ana");
  Recibir(CT_TVTOKEN, Token());
  ASSERT_EQ(abridor->direcciones.size(), 1u);
  EXPECT_EQ(abridor->direcciones[0],
            "https://127.0.0.1:9/web/panel?principal=ana&tvtoken=s3cr3t0&accion=stats_proyectos_hoy");
  EXPECT_TRUE(Registrado(
      "tv_url = https://127.0.0.1:9/web/panel?principal=ana&tvtoken=xxxxxxx&accion=stats_proyectos_hoy"));
  EXPECT_EQ(Log().find("s3cr3t0"), std::string::npos);

  // The recharge page has a kind of its own; both take the latest parameters.
  v->SolicitarURL("accion=mis_documentos");
  v->SolicitarURLRecargar("");
  EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_TVTOKEN, CT_TVTOKEN, CT_TVTOKEN_RECARGAR}));
  Recibir(CT_TVTOKEN_RECARGAR, Token());
  EXPECT_EQ(abridor->direcciones.back(), "https://127.0.0.1:9/web/panel?principal=ana&tvtoken=s3cr3t0&");
}

TEST_F(PaginasVentana, UnaRespuestaQueNoSirveNoAbreNada) {
  v->servidor = "https://127.0.0.1:9/";
  v->SolicitarURL("accion=x");
  wxTEST_DIALOG(Recibir(CT_TVTOKEN, "<error>1</error><msgerr>Sin permiso</msgerr>"),
                CajaEsperada("Sin permiso", "ERROR in Tarvik", wxID_OK));
  const CajaEsperada no_se_abre("The web page could not be opened", "ERROR in Tarvik", wxID_OK);
  wxTEST_DIALOG(Recibir(CT_TVTOKEN, "<error>0</error><url>https://127.0.0.1:9/web</url>"), no_se_abre);
  wxTEST_DIALOG(Recibir(CT_TVTOKEN, "<error>0</error><token>t</token>"), no_se_abre);
  wxTEST_DIALOG(Recibir(CT_TVTOKEN, "<error>0</error><token>t</token><url>/web</url>"), no_se_abre);
  // A host that is neither the service's nor the maker's, or an address that browsers would
  // read another way, is never handed to the browser, and the user is told.
  for (const char* url : {"https://evil.example/web", "https://127.0.0.1:9@evil.example/web",
                          "https://127.0.0.1:9/a b", "https://127.0.0.1:9/web%", "https://127.0.0.1%3A9/web"}) {
    SCOPED_TRACE(url);
    wxTEST_DIALOG(Recibir(CT_TVTOKEN, Token(url)), no_se_abre);
  }
  EXPECT_TRUE(abridor->direcciones.empty());
  EXPECT_EQ(v->params_url, "accion=x");
}

// The page's own query stays in front of ours; a page that finds no browser is the window's
// own error, whichever page it was.
TEST_F(PaginasVentana, ConsultaDelServicioYPaginaSinNavegador) {
  v->servidor = "https://127.0.0.1:9/";
  v->SolicitarURL("accion=x");
  Recibir(CT_TVTOKEN, Token("https://127.0.0.1:9/web/panel?idioma=es#arriba"));
  ASSERT_EQ(abridor->direcciones.size(), 1u);
  EXPECT_EQ(abridor->direcciones[0], "https://127.0.0.1:9/web/panel?idioma=es&principal=ana&tvtoken=s3cr3t0&accion=x#arriba");

  abridor->hay_navegador = false;
  const CajaEsperada no_se_abre("The web page could not be opened", "ERROR in Tarvik", wxID_OK);
  wxCommandEvent e = Menu();
  v->OnCambiarPassword(e);
  wxTEST_DIALOG(Recibir(CT_TVTOKEN, Token()), no_se_abre);
  wxTEST_DIALOG(v->OnWiki(e), no_se_abre);
  wxTEST_DIALOG(v->OnSocial(e), no_se_abre);
  EXPECT_EQ(abridor->direcciones.size(), 4u);
}

TEST_F(PaginasVentana, PaginasSinTokenYCuentaPrincipal) {
  wxCommandEvent e = Menu();
  v->OnWiki(e);
  v->estado.cuenta.canal = 0;
  v->OnWiki(e);
  v->OnSocial(e);
  ASSERT_EQ(abridor->direcciones.size(), 3u);
  EXPECT_EQ(abridor->direcciones[0], DireccionWiki(999));
  EXPECT_EQ(abridor->direcciones[1], DireccionWiki(0));
  EXPECT_EQ(abridor->direcciones[2], DireccionComentarios(0, "aa:bb:cc:dd:ee:ff", "ana", GetWindowsVersionText()));
  EXPECT_TRUE(lanzador->peticiones.empty());

  wxTEST_DIALOG(v->OnMostrarPrincipal(e), CajaEsperada("ERROR: You have to be registered", "User account", wxID_OK));
  v->estado.cuenta.principal = "123456789";
  wxTEST_DIALOG(v->OnMostrarPrincipal(e), CajaEsperada("The user account is: 123 456 789", "User account", wxID_OK));
}

namespace {

// The local test service hands out the page addresses: its own with a query for the panel, a
// foreign host for the recharge page.
class PaginasServicio : public PruebaVentanaServicio {
 protected:
  std::string Escenario() const override {
    return R"({"cuentas": [{"usuario": "ana", "password": "secreto",
      "cuenta": {"puede_ver_registros": true, "alta": "2020-01-01"},
      "url_panel": "{base}web/panel?idioma=es", "url_recargar": "https://evil.example/recargar"}]})";
  }
  void SetUp() override {
    PruebaVentanaServicio::SetUp();
    GuardarLogin(0, "ana", "secreto");
    GuardarUltReg(0);
    AbrirConServicio();
    ASSERT_TRUE(EsperarEventos([&] { return v->fila_logueada == 0 && v->eventos_en_curso.empty(); }));
  }
  bool Leida(int evento) const {
    return Registrado("fin TTarvik::OnThreadServicioCompletion(), ievent = " + std::to_string(evento) +
                      ", resultado = TRUE");
  }
};

}  // namespace

TEST_F(PaginasServicio, PaginaConConsultaSeAbreYLaDeOtroHostSeAvisa) {
  wxCommandEvent e = Menu();
  v->OnCambiarPassword(e);
  ASSERT_TRUE(EsperarEventos([&] { return !abridor->direcciones.empty(); }));
  const std::string direccion = abridor->direcciones[0].utf8_string();
  const std::string inicio = servicio->Url() + "web/panel?idioma=es&principal=ana&tvtoken=";
  ASSERT_EQ(direccion.substr(0, inicio.size()), inicio);
  EXPECT_EQ(direccion.substr(inicio.size() + 16), "&accion=cambiar_password");

  wxTEST_DIALOG(([&] {
                  v->SolicitarURLRecargar("");
                  EXPECT_TRUE(EsperarEventos([&] { return Leida(CT_TVTOKEN_RECARGAR); }));
                }()),
                CajaEsperada("The web page could not be opened", "ERROR in Tarvik", wxID_OK));
  EXPECT_EQ(abridor->direcciones.size(), 1u);
}
