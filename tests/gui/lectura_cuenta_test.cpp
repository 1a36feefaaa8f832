// What the elements of a reply change in the window: the annotation menu item, the PDF and
// signing buttons, the forced automation, and the service's error texts.
#include <gtest/gtest.h>

#include "app/preferencias.h"
#include "app/reloj.h"
#include "lectura_prueba.h"

namespace {

using LecturaCuenta = PruebaLectura;
using LecturaErrores = PruebaLectura;

// Returns the index of `item` among the menu's items, found by comparing pointers, or -1 when the
// item is not in the menu.
int Posicion(wxMenu* menu, wxMenuItem* item) {
  const wxMenuItemList& lista = menu->GetMenuItems();
  int i = 0;
  for (wxMenuItemList::const_iterator it = lista.begin(); it != lista.end(); ++it, ++i)
    if (*it == item) return i;
  return -1;
}

}  // namespace

TEST_F(LecturaCuenta, UsarAnotacionesQuitaYDevuelveLaOpcionDelMenu) {
  // Counted before any reply, while the item is in the menu: the first step, "true", takes it out
  // and leaves one item fewer.
  const size_t opciones = v->usuarioMenu->GetMenuItemCount();
  struct Paso {
    const char* valor;
    int posicion;  // -1: out of the menu
  };
  // Only "t" is true.
  const Paso pasos[] = {{"true", -1}, {"t", 2}, {"t", 2}, {"f", -1}, {"f", -1}, {"T", -1}, {"t", 2}};
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.valor);
    Recibir(CT_ULTIMA, std::string("<error>0</error><usar_anotaciones>") + p.valor + "</usar_anotaciones>");
    EXPECT_EQ(Posicion(v->usuarioMenu, v->anotacionMenuItem), p.posicion);
    EXPECT_EQ(v->usuarioMenu->GetMenuItemCount(), opciones - (p.posicion < 0 ? 1 : 0));
  }
}

// Each step is read on top of the state the previous steps left, so the buttons depend on the
// order of the elements within and across replies.
TEST_F(LecturaCuenta, BotonesDePdfYFirmaSegunLaCuentaEnElOrdenDeLaRespuesta) {
  struct Paso {
    const char* elementos;
    bool pdf_mes, pdf_anterior, firmar_mes, habilitadas;
  };
  const Paso pasos[] = {
      {"<puede_firma>t</puede_firma><suspendido>t</suspendido><puede_descargar_pdf_reporte>t</puede_descargar_pdf_reporte>",
       true, true, true, false},
      {"<suspendido>f</suspendido>", false, true, false, true},
      // Read before suspendido, the PDF flag still sees the account as not suspended.
      {"<puede_descargar_pdf_reporte>t</puede_descargar_pdf_reporte><suspendido>t</suspendido>", true, true, true,
       false},
      {"<puede_descargar_pdf_reporte>f</puede_descargar_pdf_reporte>", false, false, true, false},
      // The element leaves Sign alone; the closing steps then hide every Sign button.
      {"<puede_firma>f</puede_firma><suspendido>f</suspendido>", false, false, false, true},
  };
  // The label is shown first, so the check at the end proves that the replies hide it.
  v->mesFirmadoLabel->Show();
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.elementos);
    Recibir(CT_LISTAR, std::string("<error>0</error>") + p.elementos);
    EXPECT_EQ(v->mesPdfButton->IsShown(), p.pdf_mes);
    if (p.pdf_mes) {
      EXPECT_TRUE(v->mesPdfButton->IsEnabled());  // shown, it asks for the report
    }
    EXPECT_EQ(v->mesAnteriorPdfButton->IsShown(), p.pdf_anterior);
    EXPECT_EQ(v->mesAnteriorAnteriorPdfButton->IsShown(), p.pdf_anterior);
    EXPECT_EQ(v->mesFirmarButton->IsShown(), p.firmar_mes);
    // Requests stay disabled while the last suspendido read is "t", and come back with "f".
    EXPECT_EQ(v->solicitudes_habilitadas, p.habilitadas);
  }
  EXPECT_FALSE(v->mesFirmadoLabel->IsShown());
}

TEST_F(LecturaCuenta, ElServicioImponeYLiberaLaAutomatizacion) {
  TPreferencias* p = TPreferencias::GetInstancia(v);
  ASSERT_NE(p, nullptr);
  // Both flags must start off, or the first reply could not be seen turning them on.
  ASSERT_FALSE(p->GetAutoEmpezar() || p->GetAutoReanudarPantalla());
  Recibir(CT_ULTIMA, "<forzar_automatizacion>t</forzar_automatizacion>"
                     "<forzar_automatizacion_pantalla>t</forzar_automatizacion_pantalla>");
  EXPECT_TRUE(p->GetAutoEmpezar() && p->GetAutoTerminar() && p->GetAutoReanudar() && p->GetAutoSuspender());
  EXPECT_TRUE(p->GetAutoReanudarPantalla() && p->GetAutoSuspenderPantalla());
  // Only "t" forces: "f" releases the four automation options, and "1" releases both screen
  // options just as "f" would.
  Recibir(CT_ULTIMA, "<forzar_automatizacion>f</forzar_automatizacion>"
                     "<forzar_automatizacion_pantalla>1</forzar_automatizacion_pantalla>");
  EXPECT_FALSE(p->GetAutoEmpezar() || p->GetAutoTerminar() || p->GetAutoReanudar() || p->GetAutoSuspender());
  EXPECT_FALSE(p->GetAutoReanudarPantalla() || p->GetAutoSuspenderPantalla());
}

TEST_F(LecturaCuenta, ContadoresYRelojDelServicioSeLlevanEntreRespuestas) {
  const std::string tres =
      "<correcciones_pendientes>1</correcciones_pendientes><hcorrecciones_pendientes>2</hcorrecciones_pendientes>"
      "<vcorrecciones_pendientes>3</vcorrecciones_pendientes>";
  // The starting value of 10 is lost after CT_ULTIMA: 1+2+3 gives 6, so the sum replaces the
  // count. The same counters in CT_LISTAR then give 12, which is 6 plus that sum again.
  v->estado.correcciones = 10;
  Recibir(CT_ULTIMA, "<error>0</error>" + tres);
  EXPECT_EQ(v->estado.correcciones, 6);
  Recibir(CT_LISTAR, "<error>0</error>" + tres);
  EXPECT_EQ(v->estado.correcciones, 12);

  const time_t ahora = AhoraSegundos();
  // The service's time is sent 100 s ahead. The correction is checked within 2 s to allow for the
  // time the test itself takes, while serv_time must be exactly the value sent.
  Recibir(CT_LISTAR, "<timestamp_actual>" + std::to_string(ahora + 100) + "</timestamp_actual>");
  EXPECT_NEAR(v->estado.seg_corregidos, 100, 2);
  EXPECT_EQ(v->estado.serv_time, ahora + 100);
}

TEST_F(LecturaErrores, SesionCaducadaCallaEnUnaConsultaYSeMuestraEnUnaAnotacion) {
  v->filas_login[0].usuario_text->SetValue("ana");
  const wxString cookies[] = {GetTemporaryPath() + "cookies_tarvik_ana.pwd",
                              GetPreferencesPath() + "cookies_tarvik_ana.pwd"};
  // Ana's cookie files are written in both the temporary and the preferences folder. Luis's file
  // must survive, so only the typed user's cookies are removed.
  for (const wxString& c : cookies) EscribirFichero(c, "# Netscape HTTP Cookie File\n");
  const wxString ajena = GetPreferencesPath() + "cookies_tarvik_luis.pwd";
  EscribirFichero(ajena, "# Netscape HTTP Cookie File\n");

  // An expired session in a listing shows no box, since there is no wxTEST_DIALOG here. It deletes
  // the reply file and asks for a new login.
  const wxString listado = Recibir(CT_LISTAR, "<error>1</error><msgerr>Sesión caducada</msgerr>");
  EXPECT_FALSE(wxFileExists(listado));
  EXPECT_TRUE(v->estado.hace_falta_relogin);
  for (const wxString& c : cookies) EXPECT_FALSE(wxFileExists(c)) << c;
  EXPECT_TRUE(wxFileExists(ajena));
  EXPECT_FALSE(Registrado("TTarvik::RespuestaListar(31241)"));  // the reply ends at the error

  // The flag is cleared so the next check shows that an annotation error does not set it again; it
  // only shows the box and deletes its file.
  v->estado.hace_falta_relogin = false;
  const wxString f = Fichero(Xml("<error>1</error><msgerr>Sesión no iniciada o caducada</msgerr>"));
  wxTEST_DIALOG(Completar(CT_ANOTACION, f),
                CajaEsperada(U8("Sesión no iniciada o caducada"), "ERROR in Tarvik", wxID_OK));
  EXPECT_FALSE(v->estado.hace_falta_relogin);
  EXPECT_FALSE(wxFileExists(f));
}

TEST_F(LecturaErrores, LaCaidaDeLaBaseDeDatosCallaSoloEnConsultas) {
  const std::string caida = "<error>1</error><msgerr>No hay conexión a la base de datos</msgerr>";
  // A database failure in a schedule query is only logged; the same failure in a login shows the
  // box and keeps the login panel.
  Recibir(CT_HORARIOS, caida);
  EXPECT_TRUE(Registrado("No mostramos el error de la API, porque es un error en el servidor y puede que se "
                         "solucione solo"));
  Teclear(0, "ana", "secreto");
  v->LoginEmpleado(0);
  wxTEST_DIALOG(Recibir(CT_LOGIN, caida),
                CajaEsperada(U8("No hay conexión a la base de datos"), "ERROR in Tarvik", wxID_OK));
  EXPECT_TRUE(v->loginPanel->IsShown());
}

TEST_F(LecturaErrores, DispositivoBloqueadoConOtraIdentidadPreguntaSiSeEnvia) {
  v->filas_login[0].usuario_text->SetValue("ana");
  const std::string bloqueo =
      "<error>1</error><motivo>bloqueo_dispositivo</motivo><msgerr>Dispositivo no permitido</msgerr>";
  const wxString pregunta = "The application's unique ID has changed, and the new ID aa:bb:cc:dd:ee:ff"
                            "is not allowed by your admin(s). Would you like to send this new ID to your admin(s) "
                            "so it can be added to the list of allowed IDs?";
  // The previous ID differs from the window's mac, so the reply asks whether to send the new one.
  // Answering No sends nothing.
  v->mac_anterior = "11:22:33:44:55:66";

  wxTEST_DIALOG(Recibir(CT_ULTIMA, bloqueo), CajaEsperada(pregunta, "ERROR in Tarvik", wxID_NO));
  EXPECT_TRUE(lanzador->peticiones.empty());

  wxTEST_DIALOG(Recibir(CT_ULTIMA, bloqueo), CajaEsperada(pregunta, "ERROR in Tarvik", wxID_YES));
  // Answering Yes sends one CT_ENVIAR_DISPOSITIVO carrying the user, the current ID and the
  // previous ID as ultimaEntrada.
  ASSERT_EQ(lanzador->Eventos(), std::vector<int>{CT_ENVIAR_DISPOSITIVO});
  const ParametrosServicioWeb& p = lanzador->peticiones[0].parametros;
  EXPECT_EQ(p.usuario, "ana");
  EXPECT_EQ(p.dispositivo, "aa:bb:cc:dd:ee:ff");
  EXPECT_EQ(p.ultimaEntrada, "11:22:33:44:55:66");
  // Asked again while the first one travels: nothing more is sent.
  wxTEST_DIALOG(Recibir(CT_ULTIMA, bloqueo), CajaEsperada(pregunta, "ERROR in Tarvik", wxID_YES));
  EXPECT_EQ(lanzador->peticiones.size(), 1u);

  // The same device as before: the service's text, as it came.
  v->mac_anterior = v->mac;
  wxTEST_DIALOG(Recibir(CT_ULTIMA, bloqueo), CajaEsperada("Dispositivo no permitido", "ERROR in Tarvik", wxID_OK));
}

TEST_F(LecturaErrores, ElSegundoPasoDeLaFirmaSigueTrasElError) {
  // An error in the second signing step still shows the box. The log then shows the step ran and
  // the completion ended with FALSE.
  wxTEST_DIALOG(Recibir(CT_FIRMAR2_ACTUAL, "<error>1</error><msgerr>El código no es correcto</msgerr>"),
                CajaEsperada(U8("El código no es correcto"), "ERROR in Tarvik", wxID_OK));
  EXPECT_TRUE(Registrado("[firma] CT_FIRMAR2_ACTUAL"));
  EXPECT_TRUE(Registrado("fin TTarvik::OnThreadServicioCompletion(), ievent = 31269, resultado = FALSE"));
}
