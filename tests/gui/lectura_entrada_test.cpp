// The reply reader's entry: failed transfers and the switch to the secondary address, PDF
// reports, and replies that are broken, empty or gone.
#include <gtest/gtest.h>

#include "app/ajustes.h"
#include "app/reloj.h"
#include "lectura_prueba.h"

namespace {

using LecturaFallos = PruebaLectura;
using LecturaPdf = PruebaLectura;
using LecturaEntrada = PruebaLectura;

wxString Primario() { return Ajustes::Get().Texto("servicio/primario"); }
wxString Secundario() { return Ajustes::Get().Texto("servicio/secundario"); }


const char kPdf[] = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n%%EOF\n";

}  // namespace

TEST_F(LecturaFallos, UnLoginFallidoSeRepiteEnElSecundarioYSuSegundoFalloSeMuestra) {
  Teclear(0, "ana", "secreto");
  v->LoginEmpleado(0);
  ASSERT_EQ(lanzador->peticiones.size(), 1u);
  EXPECT_EQ(lanzador->peticiones[0].parametros.servidor, Primario());
  // The row is typed over while the first try travels: the repeat takes the row as it is then.
  v->filas_login[0].password_text->SetValue("secreto2");

  const wxString f = Fichero("");
  Completar(CT_LOGIN, f, false);  // no box: any box would fail the test
  EXPECT_FALSE(wxFileExists(f));
  EXPECT_EQ(v->servidor, Secundario());
  ASSERT_EQ(lanzador->peticiones.size(), 2u);
  const PeticionLanzada& repetida = lanzador->peticiones[1];
  EXPECT_EQ(repetida.evento, CT_LOGIN);
  EXPECT_EQ(repetida.parametros.servidor, Secundario());
  EXPECT_EQ(repetida.parametros.usuario, "ana");
  EXPECT_EQ(repetida.parametros.pass, "secreto2");
  EXPECT_TRUE(repetida.hilo);

  wxTEST_DIALOG(Completar(CT_LOGIN, Fichero(""), false), ErrorDeRed());
  EXPECT_EQ(lanzador->peticiones.size(), 2u);
  EXPECT_EQ(v->servidor, Secundario());
  EXPECT_TRUE(v->loginPanel->IsShown());
}

TEST_F(LecturaFallos, CadaTipoFallidoSegunLaTablaYSiempreSinSuFichero) {
  struct Caso {
    int evento;
    bool en_primario;
    bool caja;            // the network error box
    bool pasa_a_secundario;
    int repetido;         // the kind launched again, 0 for none
  };
  const Caso casos[] = {
      {CT_LISTAR, true, false, true, CT_LISTAR},
      {CT_LISTAR, false, false, false, 0},
      {CT_EMPEZAR, true, false, true, CT_EMPEZAR},  // clocking in again, with its own checks

      {CT_EMPEZAR, false, true, false, 0},
      {CT_TERMINAR, true, false, true, 0},  // not working: nothing to clock out
      {CT_TERMINAR, false, true, false, 0},
      {CT_ANOTACION, true, true, false, 0},
      {CT_ANOTACION, false, true, false, 0},
      {CT_ULTIMA, true, false, false, 0},
      {CT_HORARIOS, true, false, false, 0},
      {CT_PROYECTOS, false, false, false, 0},
      {CT_RELOGIN, true, false, false, 0},
      {CT_PDF_REGISTRO_ANTERIOR, true, false, false, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.evento) + (c.en_primario ? " primario" : " secundario"));
    v->servidor = c.en_primario ? Primario() : Secundario();
    v->en_secundario = !c.en_primario;
    v->estado.usuario = "ana";
    v->TryLock(c.evento);
    const size_t antes = lanzador->peticiones.size();
    const wxString f = Fichero("<respuesta><error>0</error></respuesta>");
    const bool fichaje = c.evento == CT_EMPEZAR || c.evento == CT_TERMINAR;
    if (c.caja) {
      wxTEST_DIALOG(Completar(c.evento, f, false), fichaje ? ErrorDeRedFichaje() : ErrorDeRed());
    } else {
      Completar(c.evento, f, false);
    }
    EXPECT_FALSE(wxFileExists(f));
    // Released; only a repeated clock-in takes its kind again.
    EXPECT_EQ(v->eventos_en_curso.count(c.evento), c.repetido == CT_EMPEZAR ? 1u : 0u);
    v->eventos_en_curso.clear();
    EXPECT_EQ(v->servidor, c.pasa_a_secundario || !c.en_primario ? Secundario() : Primario());
    const std::vector<int> lanzados = EventosDesde(antes);
    if (c.repetido) {
      ASSERT_EQ(lanzados, std::vector<int>{c.repetido});
      EXPECT_EQ(lanzador->peticiones.back().parametros.usuario, "ana");
      EXPECT_EQ(lanzador->peticiones.back().parametros.servidor, Secundario());
    } else {
      EXPECT_TRUE(lanzados.empty());
    }
  }
}

// Each request that failed on the primary gets its one repeat on the secondary, also when the
// failure of another request sent with it was read first and made the switch; a request that
// went to the secondary ends in its error.
TEST_F(LecturaFallos, LaRepeticionSigueALaDireccionALaQueFueLaPeticion) {
  struct Caso {
    const char* nombre;
    int evento;
    int primero;  // sent with it to the primary, and its failure read first
    bool caja;
  };
  const Caso casos[] = {
      {"entrada y listado", CT_EMPEZAR, CT_LISTAR, true},
      {"salida y listado", CT_TERMINAR, CT_LISTAR, true},
      {"login y listado", CT_LOGIN, CT_LISTAR, true},
      {"listado y salida", CT_LISTAR, CT_TERMINAR, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Cerrar();
    Abrir();
    HacerActual();
    Entrar();
    lanzador->peticiones.clear();
    v->eventos_en_curso.clear();
    v->trabajando = c.evento == CT_TERMINAR || c.primero == CT_TERMINAR;
    for (int evento : {c.evento, c.primero}) {
      switch (evento) {
        case CT_LOGIN: v->LoginEmpleado(0); break;
        case CT_EMPEZAR: ASSERT_TRUE(v->EmpezarTrabajo()); break;
        case CT_TERMINAR: ASSERT_TRUE(v->TerminarTrabajo(false)); break;
        case CT_LISTAR: v->LanzarHilos(); break;
      }
    }
    for (const PeticionLanzada& p : lanzador->peticiones) ASSERT_FALSE(p.parametros.secundario);

    CompletarDesde(false, c.primero, Fichero(""), false);
    ASSERT_TRUE(v->en_secundario);
    const size_t antes = lanzador->peticiones.size();
    CompletarDesde(false, c.evento, Fichero(""), false);  // no box: any box fails the test
    ASSERT_EQ(EventosDesde(antes), std::vector<int>{c.evento});
    EXPECT_TRUE(lanzador->peticiones.back().parametros.secundario);
    EXPECT_EQ(lanzador->peticiones.back().parametros.usuario, "ana");

    const bool fichaje = c.evento == CT_EMPEZAR || c.evento == CT_TERMINAR;
    if (c.caja) {
      wxTEST_DIALOG(CompletarDesde(true, c.evento, Fichero(""), false), fichaje ? ErrorDeRedFichaje() : ErrorDeRed());
    } else {
      CompletarDesde(true, c.evento, Fichero(""), false);
    }
    EXPECT_EQ(lanzador->peticiones.size(), antes + 1);
  }
}

TEST_F(LecturaFallos, ElBotonEmpezarVuelveConLaRespuestaDeFicharSalgaBienOMal) {
  for (int evento : {CT_EMPEZAR, CT_TERMINAR}) {
    for (bool exito : {true, false}) {
      SCOPED_TRACE(std::to_string(evento) + (exito ? " bien" : " mal"));
      // A failure on the secondary address is not repeated: the button waits for nothing more.
      v->servidor = exito ? Primario() : Secundario();
      v->en_secundario = !exito;
      v->empezar->Disable();
      v->proyectoChoice->Disable();
      if (exito) {
        Completar(evento, Fichero(Xml("<error>1</error>")), exito);
      } else {
        wxTEST_DIALOG(Completar(evento, Fichero(Xml("<error>1</error>")), exito), ErrorDeRedFichaje());
      }
      EXPECT_TRUE(v->empezar->IsEnabled());
      EXPECT_TRUE(v->proyectoChoice->IsEnabled());
    }
  }
}

TEST_F(LecturaPdf, ElInformeSeOfreceConElNombreDeSuMesYSeGuarda) {
  // The service's clock runs two days behind: on the 1st of February it is still January there.
  FijarRelojParaPruebas([] { return MediodiaLocal(2021, 2, 1); });
  v->estado.seg_corregidos = -2 * 86400;
  struct Caso {
    int evento;
    const char* nombre;
  };
  const Caso casos[] = {
      {CT_PDF_REGISTRO_ANTERIOR, "registro_december_2020.pdf"},
      {CT_PDF_REGISTRO_ANTERIOR_ANTERIOR, "registro_november_2020.pdf"},
      {CT_PDF_REGISTRO_ACTUAL, "registro_january_2021.pdf"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const wxString destino = GetTemporaryPath() + c.nombre;
    EscribirFichero(destino, "older file\n");  // the dialog asked about overwriting it
    v->TryLock(c.evento);
    const wxString f = Fichero(kPdf);
    wxTEST_DIALOG(Completar(c.evento, f), GuardarComo(c.nombre, destino));
    EXPECT_EQ(LeerFichero(destino), kPdf);
    EXPECT_FALSE(wxFileExists(f));
    EXPECT_EQ(v->eventos_en_curso.count(c.evento), 0u);
  }
  FijarRelojParaPruebas(nullptr);
}

TEST_F(LecturaPdf, CancelarDescartaElInforme) {
  FijarRelojParaPruebas([] { return MediodiaLocal(2021, 1, 15); });
  const wxString f = Fichero(kPdf);
  wxTEST_DIALOG(Completar(CT_PDF_REGISTRO_ANTERIOR, f), GuardarComo("registro_december_2020.pdf", ""));
  EXPECT_FALSE(wxFileExists(f));
  EXPECT_TRUE(Registrado("[TTarvik::OnThreadServicioCompletion] decidio no guardarlo"));
  FijarRelojParaPruebas(nullptr);
}

TEST_F(LecturaPdf, LoQueNoEsUnPdfNoSeOfreceParaGuardar) {
  // The service's own reason when it sent one; the network error for anything else.
  const wxString caducada = Fichero(Xml("<error>1</error><msgerr>Sesión caducada</msgerr>"));
  wxTEST_DIALOG(Completar(CT_PDF_REGISTRO_ANTERIOR, caducada),
                CajaEsperada(U8("Sesión caducada"), "ERROR in Tarvik", wxID_OK));
  EXPECT_FALSE(wxFileExists(caducada));
  EXPECT_FALSE(v->estado.hace_falta_relogin);  // a report is asked for by the user, not a background query

  const wxString html = Fichero("<html><body>502 Bad Gateway</body></html>");
  wxTEST_DIALOG(Completar(CT_PDF_REGISTRO_ANTERIOR_ANTERIOR, html), ErrorDeRed());
  EXPECT_FALSE(wxFileExists(html));
}

TEST_F(LecturaPdf, LosBotonesPidenElInformeDeSuMesUnaVezALaVez) {
  Entrar();
  struct Caso {
    wxButton* boton;
    int evento;
    const char* tipo;
  };
  const Caso casos[] = {{v->mesPdfButton, CT_PDF_REGISTRO_ACTUAL, "pdf_registro_mes_actual"},
                        {v->mesAnteriorPdfButton, CT_PDF_REGISTRO_ANTERIOR, "pdf_registro_mes_anterior"},
                        {v->mesAnteriorAnteriorPdfButton, CT_PDF_REGISTRO_ANTERIOR_ANTERIOR,
                         "pdf_registro_mes_anterior_anterior"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    const size_t antes = lanzador->peticiones.size();
    Pulsar(c.boton);
    Pulsar(c.boton);  // the first one is still on its way
    ASSERT_EQ(EventosDesde(antes), std::vector<int>{c.evento});
    const ParametrosServicioWeb& p = lanzador->peticiones.back().parametros;
    EXPECT_EQ(p.usuario, "ana");
    EXPECT_EQ(p.dispositivo, v->mac);
    EXPECT_EQ(p.tipo, c.tipo);
    EXPECT_TRUE(v->eventos_en_curso.count(c.evento));
  }
}

TEST_F(LecturaEntrada, RespuestasRotasNoEntranNiRompenNada) {
  std::string profunda;
  for (int i = 0; i < 5000; ++i) profunda += "<a>";
  for (int i = 0; i < 5000; ++i) profunda += "</a>";
  std::string grande = "<?xml version=\"1.0\"?><respuesta>";
  for (int i = 0; i < 100000; ++i) grande += "<desconocido>" + std::to_string(i) + "</desconocido>";
  grande += "<error>0</error><canal>x12</canal><huso>" + std::string(5000, 'h') + "</huso></respuesta>";
  struct Caso {
    const char* nombre;
    std::string contenido;
    bool entra;
  };
  const Caso casos[] = {
      {"no es XML", "esto no es XML <<<", false},
      {"vacio", "", false},
      {"raiz sin hijos", "<respuesta/>", false},
      {"profunda", Xml(profunda + "<error>0</error>"), false},
      {"sin cerrar", "<respuesta><error>0</error>", false},
      {"error repetido", Xml("<error>0</error><error>1</error>"), false},
      {"grande, con lo desconocido, lo largo y lo que no es numero", grande, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Teclear(0, "ana", "secreto");
    v->LoginEmpleado(0);
    const wxString f = Fichero(c.contenido);
    Completar(CT_LOGIN, f);
    EXPECT_FALSE(wxFileExists(f));
    EXPECT_EQ(v->trabajoPanel->IsShown(), c.entra);
  }
  EXPECT_EQ(v->estado.cuenta.canal, 0);
  EXPECT_EQ(v->estado.cuenta.huso, std::string(255, 'h'));
}

TEST_F(LecturaEntrada, UnaRespuestaIlegibleVaAlSegundoGrupoComoFallida) {
  const wxString f = Fichero("<<no>>");
  Completar(CT_FIRMAR2_ACTUAL, f);
  EXPECT_TRUE(Registrado("[firma] CT_FIRMAR2_ACTUAL"));
  EXPECT_TRUE(Registrado("fin TTarvik::OnThreadServicioCompletion(), ievent = 31269, resultado = FALSE"));
  // A first signing step needs a successful reply: an unreadable one reaches no branch.
  Completar(CT_FIRMAR1_ACTUAL, Fichero("<<no>>"));
  EXPECT_FALSE(Registrado("[firma] CT_FIRMAR1_ACTUAL"));
  const wxString titulo = "Sign report of " + NombreMesMinusculas(MesDesplazado(AhoraSegundos(), 0).mes);
  wxTEST_DIALOG(Recibir(CT_FIRMAR1_ACTUAL, "<error>0</error>"), TextoEsperado(titulo, "", wxID_CANCEL));
  EXPECT_TRUE(Registrado("[firma] CT_FIRMAR1_ACTUAL"));
}

TEST_F(LecturaEntrada, UnFicheroQueYaNoEstaNoHaceDano) {
  const wxString f = GetPreferencesPath() + "respuesta_ana_5_5.tmp";
  v->TryLock(CT_ULTIMA);
  Completar(CT_ULTIMA, f);
  wxTEST_DIALOG(Completar(CT_PDF_REGISTRO_ANTERIOR, f), ErrorDeRed());  // no report came
  EXPECT_EQ(v->eventos_en_curso.count(CT_ULTIMA), 0u);
  EXPECT_TRUE(Registrado("fin TTarvik::OnThreadServicioCompletion(), ievent = 31240, resultado = FALSE"));
}
