// The addresses of the pages opened in the browser: what the token page carries, that every
// outside value is encoded, and which hosts may be opened at all.
#include <clocale>
#include <gtest/gtest.h>

#include "app/ajustes.h"
#include "jornada/paginas_web.h"

namespace {
std::string U(const wxString& s) { return std::string(s.utf8_str()); }
}  // namespace

TEST(PaginasWeb, PaginaDeTokenConUsuarioTokenYParametros) {
  struct Caso {
    const char* url;
    const char* usuario;
    const char* token;
    const char* params;
    bool admin;
    const char* esperada;  // "" = not opened
  };
  const Caso casos[] = {
      {"https://h.example/tv", "ana", "abc123", "accion=cambiar_password", false,
       "https://h.example/tv?principal=ana&tvtoken=abc123&accion=cambiar_password"},
      // An administrator sees the page as the employee unless the page is the administrator's.
      {"https://h.example/tv", "ana", "t", "accion=stats_proyectos_hoy", true,
       "https://h.example/tv?principal=ana&tvtoken=t&accion=stats_proyectos_hoy&como_usuario=1"},
      {"https://h.example/tv", "ana", "t", "como_admin=1", true, "https://h.example/tv?principal=ana&tvtoken=t&como_admin=1"},
      {"https://h.example/tv", "ana", "t", "accion=ver_notificaciones&como_admin=1", true,
       "https://h.example/tv?principal=ana&tvtoken=t&accion=ver_notificaciones&como_admin=1"},
      {"https://h.example/tv", "ana", "t", "", false, "https://h.example/tv?principal=ana&tvtoken=t&"},
      // Outside values cannot add parameters or change the address.
      {"https://h.example/tv", "a&b=c d", "x&y#z", "accion=a b&k=v/w", false,
       "https://h.example/tv?principal=a%26b%3Dc%20d&tvtoken=x%26y%23z&accion=a%20b&k=v%2Fw"},
      {"https://h.example/tv", "Mañana", "t", "accion=x", false,
       "https://h.example/tv?principal=Ma%C3%B1ana&tvtoken=t&accion=x"},
      // What cannot be opened as a page of the service.
      {"", "ana", "t", "accion=x", false, ""},
      {"https://h.example/tv", "ana", "", "accion=x", false, ""},
      {"/relativa", "ana", "t", "accion=x", false, ""},
      {"http://h.example/tv", "ana", "t", "accion=x", false, ""},
      {"file:///etc/passwd", "ana", "t", "accion=x", false, ""},
      {"https://h.example/tv#arriba", "ana", "", "accion=x", false, ""},
      // A query of the service's own stays, ours follows it; a fragment stays last.
      {"https://h.example/tv?ya=1", "ana", "t", "accion=x", false,
       "https://h.example/tv?ya=1&principal=ana&tvtoken=t&accion=x"},
      {"https://h.example/tv?", "ana", "t", "accion=x", false, "https://h.example/tv?principal=ana&tvtoken=t&accion=x"},
      {"https://h.example:8443/tv#arriba", "ana", "t", "accion=x", false,
       "https://h.example:8443/tv?principal=ana&tvtoken=t&accion=x#arriba"},
      {"HTTPS://h.example/a%2Fb?c=%C3%B1", "ana", "t", "", false,
       "HTTPS://h.example/a%2Fb?c=%C3%B1&principal=ana&tvtoken=t&"},
      // Addresses that do not parse, or that browsers would rewrite into another one.
      {"https://h.example/t v", "ana", "t", "accion=x", false, ""},
      {"https://h.example/tv%zz", "ana", "t", "accion=x", false, ""},
      {"https://h.example/ma\xc3\xb1" "ana", "ana", "t", "accion=x", false, ""},
      {"https://h.example\\tv", "ana", "t", "accion=x", false, ""},
      {"https://h.example:99999/tv", "ana", "t", "accion=x", false, ""},
      {"https://h.example:/tv", "ana", "t", "accion=x", false, ""},
      {"https://yo@h.example/tv", "ana", "t", "accion=x", false, ""},
      {"https:///tv", "ana", "t", "accion=x", false, ""},
      {"https://h..example/tv", "ana", "t", "accion=x", false, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.url) + " " + c.usuario + " " + c.params);
    EXPECT_EQ(U(DireccionPaginaToken(c.url, wxString::FromUTF8(c.usuario), c.token, c.params, c.admin)), c.esperada);
  }
}

TEST(PaginasWeb, SoloSeAbrenLosServidoresDelServicioYDelFabricante) {
  // Under a UTF-8 locale the C library lower-cases U+0130 to "i": hosts are compared in ASCII.
  const std::string antes = setlocale(LC_ALL, nullptr);
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  const std::string servidor = "https://127.0.0.1:4443/";
  ASSERT_EQ(U(Ajustes::Get().Texto("servicio/primario")), "https://tarvik.plenzar.example/");
  struct Caso {
    std::string direccion;
    bool permitida;
  };
  const Caso casos[] = {
      {"https://127.0.0.1:4443/web/panel?x=1", true},
      {"https://127.0.0.1/otra", true},  // the same host on another port
      {"https://" + U(Ajustes::Get().Texto("web/principal")) + "/sonvira2/x", true},
      {"https://" + U(Ajustes::Get().Texto("web/wiki_dalbeno").Upper()) + "/wiki", true},
      {U(Ajustes::Get().Texto("servicio/secundario")) + "web", true},
      {"https://evil.example/", false},
      {"http://127.0.0.1:4443/web/panel", false},
      {"https://127.0.0.1@evil.example/", false},
      {"https://TARVIK.plenzar.EXAMPLE/web", true},
      {"https://[::1]:4443/", false},
      // Hosts a browser would read as another one than the text says.
      {"https://tarv\xc4\xb0k.plenzar.example/", false},     // U+0130, capital I with dot
      {"https://tarvik\xe3\x80\x82plenzar.example/", false},  // U+3002, an IDNA dot
      {"https://t\xc3\xa0rvik.plenzar.example/", false},
      {"https://tarvik%2Eplenzar.example/", false},
      {"https://tarvik.plenzar.example./", false},
      {"https://127.0.0.1:4443@evil.example/", false},
      {"https://tarvik.plenzar.example:443@evil.example/web", false},
      {"https://evil.example#@tarvik.plenzar.example/", false},
      {"https://evil.example?@tarvik.plenzar.example/", false},
      {"https://tarvik.plenzar.example\t/", false},
      {"https://evil.example\\@127.0.0.1/", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.direccion);
    EXPECT_EQ(DireccionPermitida(wxString::FromUTF8(c.direccion), servidor), c.permitida);
  }
  setlocale(LC_ALL, antes.c_str());
}

TEST(PaginasWeb, WikiYComentariosPorCanal) {
  const wxString principal = Ajustes::Get().Texto("web/principal");
  struct Caso {
    int canal;
    wxString wiki;
    const char* segmento;
    const char* cual;
  };
  const Caso casos[] = {
      {0, "https://" + Ajustes::Get().Texto("web/wiki_sonvira") + "/wiki/index.php/Tarvik_para_escritorio", "sonvira2",
       "1"},
      {2082, "https://" + Ajustes::Get().Texto("web/producto") + "/wiki/index.php/Ordenador", "rededazer", "2"},
      {999, "https://" + Ajustes::Get().Texto("web/wiki_dalbeno") + "/wiki/index.php/Tarvik_para_escritorio",
       "rededazer", "2"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.canal);
    EXPECT_EQ(DireccionWiki(c.canal), c.wiki);
    EXPECT_EQ(U(DireccionComentarios(c.canal, "aa:bb", "ana", "Debian GNU/Linux 12")),
              "https://" + U(principal) + "/" + c.segmento +
                  "/mobile/comentarios/?idioma=es&app=Tarvik&mac=aa:bb&usuario=ana&software=Debian+GNU%2FLinux+12&cual=" +
                  c.cual);
  }
  // Nobody signed in, and values that would add parameters.
  EXPECT_EQ(U(DireccionComentarios(999, "m&x", "", "")),
            "https://" + U(principal) +
                "/rededazer/mobile/comentarios/?idioma=es&app=Tarvik&mac=m%26x&usuario=unregistered&software=&cual=2");
  EXPECT_NE(U(DireccionComentarios(999, "m", "a b&c=1", "A&B")).find("&usuario=a%20b%26c%3D1&software=A%26B&cual=2"),
            std::string::npos);
}

TEST(PaginasWeb, CuentaPrincipalEnTresGrupos) {
  EXPECT_EQ(TextoCuentaPrincipal("123456789"), "The user account is: 123 456 789");
  for (const char* otra : {"", "12345678", "1234567890"}) EXPECT_EQ(TextoCuentaPrincipal(otra), "") << otra;
}
