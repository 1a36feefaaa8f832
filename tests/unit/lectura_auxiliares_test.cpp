// What the reply reader of the main window works out without a window: whose reply a file is,
// the PDF report's name and check, the request-form addresses, and the session cookie that
// follows the service's user id.
#include <ctime>
#include <gtest/gtest.h>
#include <wx/filefn.h>

#include "app/carpetas.h"
#include "comun/entorno.h"
#include "jornada/informe_pdf.h"
#include "jornada/url_solicitud.h"
#include "service/codigo_evento.h"
#include "service/ficheros_servicio.h"
#include "service/tarro_cookies.h"

namespace {


}  // namespace

TEST(FicheroRespuesta, SoloUnFicheroDeRespuestaDeOtroUsuarioEsAjeno) {
  struct Caso {
    const char* ruta;
    const char* usuario;
    bool ajeno;
  };
  const Caso casos[] = {
      {"/h/.plenzar/tarvik/respuesta_ana_17_140234.tmp", "ana", false},
      {"/h/.plenzar/tarvik/respuesta_luis_17_140234.tmp", "ana", true},
      {"/h/.plenzar/tarvik/respuesta_ana_b_17_140234.tmp", "ana", true},   // another user, with a "_"
      {"/h/.plenzar/tarvik/respuesta_ana_b_17_140234.tmp", "ana_b", false},
      {"/h/.plenzar/tarvik/respuesta_ana_17_140234.tmp", "ana_17", true},
      {"/h/.plenzar/tarvik/respuesta_a%2Fb_3_0.tmp", "a/b", false},          // the name as it is kept in a file
      {"/h/.plenzar/tarvik/respuesta__3_0.tmp", "", false},
      {"/h/.plenzar/tarvik/respuesta__3_0.tmp", "ana", true},
      {"/tmp/otra_cosa.tmp", "ana", false},                                   // not a reply file: not judged
      {"/h/respuesta_luis_x_0.tmp", "ana", false},
      {"/h/respuesta_luis_17_0.txt", "ana", false},
      {"", "ana", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(FicheroRespuestaDeOtroUsuario(c.ruta, c.usuario), c.ajeno) << c.ruta;
}

// ACTUAL names the month of ahora, ANTERIOR the month before and ANTERIOR_ANTERIOR two before,
// with the year stepping back across January: 10 February 2021 minus two gives December 2020. The
// 31 January case checks that the day of the month plays no part, since two months back lands on
// November 2020 although November has no 31st.
TEST(InformePdf, ElNombreEsElDelMesDelInformeTambienEnEnero) {
  struct Caso {
    time_t ahora;
    int evento;
    const char* nombre;
  };
  const Caso casos[] = {
      {MediodiaLocal(2020, 3, 15), CT_PDF_REGISTRO_ACTUAL, "registro_march_2020.pdf"},
      {MediodiaLocal(2020, 3, 15), CT_PDF_REGISTRO_ANTERIOR, "registro_february_2020.pdf"},
      {MediodiaLocal(2020, 3, 15), CT_PDF_REGISTRO_ANTERIOR_ANTERIOR, "registro_january_2020.pdf"},
      {MediodiaLocal(2021, 1, 1), CT_PDF_REGISTRO_ANTERIOR, "registro_december_2020.pdf"},
      {MediodiaLocal(2021, 1, 31), CT_PDF_REGISTRO_ANTERIOR_ANTERIOR, "registro_november_2020.pdf"},
      {MediodiaLocal(2021, 2, 10), CT_PDF_REGISTRO_ANTERIOR_ANTERIOR, "registro_december_2020.pdf"},
      {MediodiaLocal(2021, 12, 31), CT_PDF_REGISTRO_ACTUAL, "registro_december_2021.pdf"},
  };
  // The expected name also labels any failing case.
  for (const Caso& c : casos) EXPECT_EQ(NombreInformePdf(c.evento, c.ahora), c.nombre) << c.nombre;
}

// Only content that starts with the five bytes "%PDF-" counts. Four bytes, a leading space, an XML
// error reply or an HTML gateway page are all rejected.
TEST(InformePdf, SoloUnFicheroQueEmpiezaComoPdfLoEs) {
  const wxString f = CarpetaUsuarioPrueba() + "informe.tmp";
  const std::pair<std::string, bool> casos[] = {
      {"%PDF-1.4\n%\xe2\xe3\n1 0 obj", true},
      {"%PDF-", true},
      {"%PDF", false},
      {"", false},
      {"<?xml version=\"1.0\"?><respuesta><msgerr>Sesi\xc3\xb3n caducada</msgerr></respuesta>", false},
      {"<html><body>502 Bad Gateway</body></html>", false},
      {" %PDF-1.4", false},
  };
  for (const auto& [contenido, pdf] : casos) {
    // The same scratch file is overwritten for every case.
    EscribirFichero(f, contenido);
    EXPECT_EQ(EsDocumentoPdf(f), pdf) << contenido;
  }
  wxRemoveFile(f);
  // A file that no longer exists reads as not being a PDF.
  EXPECT_FALSE(EsDocumentoPdf(f));
}

TEST(URLSolicitud, CanalYBaseDeDatosEligenHostYRuta) {
  struct Caso {
    int canal, bd;
    const char* inicio;
  };
  const Caso casos[] = {
      {0, 10, "https://formularios.plenzar.example/cgi-bin/sonvira2/tarvik?"},
      {3, 10, "https://formularios.plenzar.example/cgi-bin/dalbeno/tarvik?"},
      {999, 10, "https://formularios.plenzar.example/cgi-bin/dalbeno/tarvik?"},
      {-1, 10, "https://www.plenzar.example/cgi-bin/dalbeno/tarvik?"},
      {0, 12, "https://www.plenzar.example/cgi-bin/sonvira2/tarvik?"},
      {999, 12, "https://www.plenzar.example/cgi-bin/dalbeno/tarvik?"},
      {0, 0, "https://www.plenzar.example/cgi-bin/dalbeno/tarvik?"},
      {999, 0, "https://www.plenzar.example/cgi-bin/dalbeno/tarvik?"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(URLSolicitud(c.canal, c.bd, "ana", "solicitar_vacaciones"),
              wxString(c.inicio) + "accion=solicitar_vacaciones&principal=ana")
        << c.canal << " " << c.bd;
}

// Letters, digits, '.', '-' and '@' pass unchanged. '&', '=', space and '#' are percent-escaped,
// and "ñ" becomes its two UTF-8 bytes %C3%B1, so a user name cannot add or split query parameters.
TEST(URLSolicitud, ElUsuarioVaCodificado) {
  EXPECT_EQ(URLSolicitud(999, 0, "ana.garcia-2@empresa", "solicitar_cambio_horario"),
            "https://www.plenzar.example/cgi-bin/dalbeno/tarvik?accion=solicitar_cambio_horario&principal="
            "ana.garcia-2@empresa");
  EXPECT_EQ(URLSolicitud(999, 0, wxString::FromUTF8("a&b=c d#ñ"), "solicitar_vacaciones"),
            "https://www.plenzar.example/cgi-bin/dalbeno/tarvik?accion=solicitar_vacaciones&principal="
            "a%26b%3Dc%20d%23%C3%B1");
}

// The session moves from the file of "ana.typed" to that of "ana". It replaces what the target
// held and removes the source.
TEST(MoverCookies, LaSesionPasaAlNombreNuevo) {
  const wxString desde = RutaFicheroCookies("ana.typed");
  const wxString hasta = RutaFicheroCookies("ana");
  EscribirFichero(hasta, "vieja\n");
  EscribirFichero(desde, "sesion nueva\n");
  EXPECT_TRUE(MoverCookies(desde, hasta));
  EXPECT_FALSE(wxFileExists(desde));
  EXPECT_EQ(LeerFichero(hasta), "sesion nueva\n");
  EXPECT_FALSE(MoverCookies(desde, hasta));  // nothing left to move
  EXPECT_EQ(LeerFichero(hasta), "sesion nueva\n");
}
