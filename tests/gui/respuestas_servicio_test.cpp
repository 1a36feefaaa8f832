// Projects, annotations, corrections, token pages and month signing against the local test
// service: what the window sends arrives as typed, and the service's answers come back to it.
#include <gtest/gtest.h>

#include "comun_ventanas/traducir.h"
#include "dialogos_respuestas_prueba.h"
#include "ventana_servicio_prueba.h"

namespace {

// Fixture that runs the window against the local test service with one account whose scenario
// allows projects, annotations, corrections and signing. Each test starts logged in, with the
// project list read and no request pending.
class RespuestasServicio : public PruebaVentanaServicio {
 protected:
  // Record 900 is an annotation, which the deletion test removes. Record 901 is the entry whose
  // deletion is proposed. The projects Alpha and Gamma fill the choice and the correction. The SMS
  // code 123456 is the only one that signs the month.
  std::string Escenario() const override {
    return R"({"cuentas": [{"usuario": "ana", "password": "secreto",
      "cuenta": {"puede_ver_registros": true, "usar_proyectos": true, "anadir_nuevos_proyectos": true,
                 "fichar_sin_proyecto": true, "puede_firma": true, "alta": "2020-01-01",
                 "movil_firma": "600000000", "usar_anotaciones": true, "puede_corregir": true},
      "registros": [{"id": 900, "momento": "hoy-1 12:00:00", "tipo": "anotacion", "texto": "Vieja"},
                    {"id": 901, "momento": "hoy-1 09:00:00", "activo": "t"},
                    {"id": 902, "momento": "hoy-1 17:00:00", "activo": "f"}],
      "proyectos": ["Alpha", "Gamma"], "codigo_sms": "123456"}]})";
  }

  // Waiting for both the end of CT_PROYECTOS and an empty queue means the choice already holds the
  // service's projects when the test body runs: Alpha sits at index 1, after "Select project...".
  void SetUp() override {
    PruebaVentanaServicio::SetUp();
    GuardarLogin(0, "ana", "secreto");
    GuardarUltReg(0);
    AbrirConServicio();
    ASSERT_TRUE(EsperarEventos([&] { return Registrado("fin CT_PROYECTOS") && Tranquila(); }));
  }

  // Every request answered and every reply read.
  bool Tranquila() const { return v->eventos_en_curso.empty(); }
  // Matches the log line written when a reply has been read, with the reply's result. Because the
  // log keeps every earlier line, this stays true once any such reply has been read.
  bool Leida(int evento, bool resultado) const {
    return Registrado("fin TTarvik::OnThreadServicioCompletion(), ievent = " + std::to_string(evento) +
                      ", resultado = " + (resultado ? "TRUE" : "FALSE"));
  }
  // The trailing newline anchors each match to the end of a line. Restarting the search at p + 1
  // counts every occurrence once. For example, two project listings in the log give 2.
  size_t VecesLeida(int evento, bool resultado) const {
    const std::string linea = "fin TTarvik::OnThreadServicioCompletion(), ievent = " + std::to_string(evento) +
                              ", resultado = " + (resultado ? "TRUE" : "FALSE") + "\n";
    const std::string log = Log();
    size_t n = 0;
    for (size_t p = log.find(linea); p != std::string::npos; p = log.find(linea, p + 1)) ++n;
    return n;
  }
  // The last request to `ruta` (under cgi-bin/tarvik/) with this method.
  PeticionRegistrada Ultima(const std::string& ruta, const std::string& metodo) const {
    // Stays default-constructed when nothing matches. Later matches overwrite earlier ones, so the
    // last request in the service's order wins.
    PeticionRegistrada hallada;
    for (const PeticionRegistrada& p : servicio->Peticiones())
      if (p.ruta == "/cgi-bin/tarvik/" + ruta && p.metodo == metodo) hallada = p;
    return hallada;
  }
  static std::string Campo(const PeticionRegistrada& p, const std::string& nombre) {
    for (const auto& c : p.campos)
      if (c.first == nombre) return c.second;
    return "<none>";
  }
  /// The press of a row's button in Today, the row put there as a listing would.
  wxCommandEvent Desde(BotonFila boton, int id) { return EventoFila(v->hoyLista, FilaConBoton(v->hoyLista, boton, id)); }
};

}  // namespace

// The typed name "beta ñ" goes out and comes back upper-cased as "BETA Ñ". The second name differs
// only in case and is refused locally, before any request, so only the error box appears.
TEST_F(RespuestasServicio, ProyectoNuevoCreadoYOfrecido) {
  ASSERT_EQ(v->proyectoChoice->GetString(1), "Alpha");
  v->proyectoChoice->SetStringSelection("Create new project...");
  wxCommandEvent e(wxEVT_CHOICE);
  wxTEST_DIALOG(v->OnProyectoSeleccionado(e), TextoEsperado("Create new project", U8("beta ñ")));
  ASSERT_TRUE(EsperarEventos([&] { return Leida(CT_NUEVO_PROYECTO, true); }));
  EXPECT_EQ(Campo(Ultima("proyectos", "POST"), "proyecto"), "BETA Ñ");
  EXPECT_EQ(v->proyectoChoice->GetStringSelection(), U8("BETA Ñ"));
  EXPECT_TRUE(v->empezar->IsEnabled());
  // The clock-in goes out with it.
  ASSERT_TRUE(v->EmpezarTrabajo());
  ASSERT_TRUE(EsperarEventos([&] { return Leida(CT_EMPEZAR, true); }));
  EXPECT_EQ(Campo(Ultima("registro", "POST"), "proyecto"), "BETA Ñ");

  // The next project list holds it; the same name again is refused before it is sent.
  v->LanzarHilosHorariosCalendarioProyectos();
  // Counting 2 is needed because SetUp already read one CT_PROYECTOS reply, so a plain Leida check
  // would pass before the new list arrives.
  ASSERT_TRUE(EsperarEventos([&] { return VecesLeida(CT_PROYECTOS, true) == 2 && Tranquila(); }));
  EXPECT_NE(v->proyectoChoice->FindString(U8("BETA Ñ"), true), wxNOT_FOUND);
  v->proyectoChoice->SetStringSelection("Create new project...");
  wxTEST_DIALOG(v->OnProyectoSeleccionado(e), TextoEsperado("Create new project", U8("Beta ñ")),
                CajaEsperada("A project with this name already exists", "Error", wxID_OK));
}

TEST_F(RespuestasServicio, AnotacionAnadidaBorradaYPropuesta) {
  // The ampersand, quotes, "?a=1" and ñ check that form encoding keeps the text byte for byte in
  // UTF-8.
  const wxString texto = U8("Visita & \"cliente\" ?a=1 ñ");
  auto en_hoy = [&] {
    int n = 0;
    for (size_t i = 0; i < v->hoyLista->NumeroFilas(); ++i) n += v->hoyLista->Fila(i)->tipo == TipoFila::anotacion;
    return n;
  };
  const int antes = en_hoy();
  wxCommandEvent menu(wxEVT_MENU);
  // The handler and the wait run inside wxTEST_DIALOG, so the annotation dialog and then the
  // confirmation box are matched in the order they open.
  wxTEST_DIALOG(([&] {
                  v->OnAddAnotacionMenu(menu);
                  EXPECT_TRUE(EsperarEventos([&] { return Leida(CT_ANOTACION, true); }));
                }()),
                AnotacionEsperada(texto, wxID_OK),
                CajaEsperada(Traducir("Anotación añadida al registro mensual"), Traducir("Anotación añadida"), wxID_OK));
  EXPECT_EQ(Campo(Ultima("anotaciones", "POST"), "texto"), texto.utf8_string());
  EXPECT_EQ(en_hoy(), antes + 1);  // shown in Today at once

  // Deleted after the confirmation; the service has it no more, so a second deletion is refused.
  wxCommandEvent borrar = Desde(BotonFila::borrar_anotacion, 900);
  const wxString eliminada = Traducir("Anotación eliminada");
  wxTEST_DIALOG(([&] {
                  v->OnBorrarAnotacion(borrar);
                  EXPECT_TRUE(EsperarEventos([&] { return Leida(CT_BORRAR_ANOTACION, true); }));
                }()),
                CajaEsperada(Traducir("Confirme que quiere eliminar la anotación."), Traducir("Atención"), wxID_YES),
                CajaEsperada(eliminada, eliminada, wxID_OK));
  // The deletion carries the id in the request body, not as a parsed field, so the raw body is
  // searched.
  EXPECT_NE(Ultima("anotaciones", "DELETE").cuerpo.find("id=900"), std::string::npos);
  // The replies that list the records again must finish first. Desde then builds a fresh row for
  // the same id.
  ASSERT_TRUE(EsperarEventos([&] { return Tranquila(); }));
  wxCommandEvent otra_vez = Desde(BotonFila::borrar_anotacion, 900);  // the lists were listed again meanwhile
  wxTEST_DIALOG(([&] {
                  v->OnBorrarAnotacion(otra_vez);
                  // Waiting on the queue rather than on Leida is necessary here. The earlier
                  // deletion already logged a successful CT_BORRAR_ANOTACION, so Leida would be
                  // true at once.
                  EXPECT_TRUE(EsperarEventos([&] { return v->eventos_en_curso.count(CT_BORRAR_ANOTACION) == 0; }));
                }()),
                CajaEsperada(Traducir("Confirme que quiere eliminar la anotación."), Traducir("Atención"), wxID_YES),
                CajaEsperada(U8("La anotación no existe"), "ERROR in Tarvik", wxID_OK));

  // A proposal carries its reason as typed.
  const wxString motivo = U8("Duplicada & mal ?x=ñ");
  // The same string serves as both text and title of the box.
  const wxString enviada = "Annotation deletion sent to admin(s). Waiting for approval.";
  wxCommandEvent proponer = Desde(BotonFila::proponer_eliminar_anotacion, 901);
  wxTEST_DIALOG(([&] {
                  v->OnProponerEliminarAnotacion(proponer);
                  EXPECT_TRUE(EsperarEventos([&] { return Leida(CT_PROPONER_ELIMINAR_ANOTACION, true); }));
                }()),
                TextoEsperado("Enter the reason:", motivo), CajaEsperada(enviada, enviada, wxID_OK));
  const PeticionRegistrada p = Ultima("aborrados", "POST");
  EXPECT_EQ(Campo(p, "texto"), motivo.utf8_string());
  EXPECT_EQ(Campo(p, "anotacion_id"), "901");
  // A proposal for record 901 must not send a project field at all.
  EXPECT_EQ(Campo(p, "proyecto"), "<none>");
}

TEST_F(RespuestasServicio, CorreccionEnviadaConLaHoraYElMotivo) {
  // Record 901 gets a fixed date, so the corrected moment is that date joined to the typed time.
  // For example, 2026-03-09 with 08:15:00 gives "2026-03-09 08:15:00".
  v->estado.registros[901] = Registro{901, "2026-03-09 09:00:00", "", true, 0, "", "", "Alpha", ""};
  wxCommandEvent corregir = Desde(BotonFila::corregir_registro, 901);
  const wxString motivo = U8("Llegué antes & \"olvidé\" fichar");
  const wxString texto = Traducir("Solicitud de corrección enviada a su administrador");
  wxTEST_DIALOG(([&] {
                  v->OnModificarRegistro(corregir);
                  EXPECT_TRUE(EsperarEventos([&] { return Leida(CT_SOLICITUD_CORRECCION, true); }));
                }()),
                CorreccionEsperada("08:15:00", motivo, wxID_OK, "Gamma"),
                CajaEsperada(texto, Traducir("Solicitud de corrección enviada"), wxID_OK));
  const PeticionRegistrada p = Ultima("correcciones", "POST");
  EXPECT_EQ(Campo(p, "nuevo_momento"), "2026-03-09 08:15:00");
  EXPECT_EQ(Campo(p, "texto"), motivo.utf8_string());
  EXPECT_EQ(Campo(p, "nuevo_proyecto"), "Gamma");
  EXPECT_EQ(Campo(p, "reg_id"), "901");
}

// Opening the password page hands a URL to the opener instead of the browser. The URL must hold
// the user, a token and the action, and the token must not reach the log.
TEST_F(RespuestasServicio, PaginaConTokenYFirmaDelMesAnterior) {
  wxCommandEvent menu(wxEVT_MENU);
  v->OnCambiarPassword(menu);
  ASSERT_TRUE(EsperarEventos([&] { return !abridor->direcciones.empty(); }));
  const std::string direccion = abridor->direcciones[0].utf8_string();
  const std::string inicio = servicio->Url() + "web/panel?principal=ana&tvtoken=";
  ASSERT_EQ(direccion.substr(0, inicio.size()), inicio);
  // The token is taken as 16 characters. The assertion below then fails if its length differs,
  // because the rest must be exactly the action suffix.
  const std::string token = direccion.substr(inicio.size(), 16);
  EXPECT_EQ(direccion.substr(inicio.size() + 16), "&accion=cambiar_password");
  EXPECT_EQ(Log().find(token), std::string::npos);

  // Last month: a wrong code is refused and asked again, the right one signs it.
  const wxString mes = NombreMesMinusculas(MesDesplazado(AhoraSegundos() + v->estado.seg_corregidos, 1).mes);
  const wxString titulo = "Sign report of " + mes;
  // Expected order: the phone prompt prefilled with the account's mobile, then an empty code
  // prompt. The wrong code 000000 brings the service's error and a second prompt marked "(intento
  // 2)". The right code then brings the signed box.
  wxTEST_DIALOG(([&] {
                  v->OnFirmarMesAnteriorClick(menu);
                  EXPECT_TRUE(EsperarEventos([&] { return Leida(CT_FIRMAR2_ANTERIOR, true); }));
                }()),
                TextoEsperado(titulo, "611222333", wxID_OK, "600000000"), TextoEsperado(titulo, "000000", wxID_OK, ""),
                CajaEsperada(U8("El código no es correcto"), "ERROR in Tarvik", wxID_OK),
                TextoEsperado(titulo + " (intento 2)", "123456"),
                CajaEsperada("Registro de " + mes + " firmado", "Report signed", wxID_OK));
  EXPECT_EQ(Campo(Ultima("firma", "POST"), "codigo"), "123456");
  EXPECT_FALSE(RegistraElNumero("123456"));
  // The month's listing comes again with its signature: the page shows it instead of Sign.
  ASSERT_TRUE(EsperarEventos([&] { return VecesLeida(CT_LISTAR_ANTERIOR, true) == 2 && Tranquila(); }));
  EXPECT_TRUE(v->mesAnteriorFirmadoLabel->IsShown());
  EXPECT_FALSE(v->mesAnteriorFirmarButton->IsShown());
}
