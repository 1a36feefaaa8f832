// What the main window writes itself, in each of the three catalogs: the bell, the month
// signing, the minimum wait between clockings, a day's heading and a PDF report's name; and the
// folder a report is offered to be saved in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "comun/idioma_prueba.h"
#include "comun_ventanas/traducir.h"
#include "fichar_prueba.h"
#include "jornada/meses_servicio.h"

namespace {

using TextosIdiomas = PruebaFichar;

// Collects each item's label with GetItemLabelText, which drops mnemonics and accelerators, as
// UTF-8 strings in menu order, so the bell menu can be compared position by position with plain
// literals.
std::vector<std::string> Etiquetas(wxMenu& menu) {
  std::vector<std::string> etiquetas;
  for (wxMenuItem* i : menu.GetMenuItems()) etiquetas.push_back(i->GetItemLabelText().utf8_string());
  return etiquetas;
}

/// The save dialog of a report: checks the folder and the name it offers, then cancels.
class GuardarEn : public wxExpectModalBase<wxFileDialog, GuardarEn> {
 public:
  // Keeps the folder and file name expected of the wxFileDialog that the call passed to
  // wxTEST_DIALOG shows modally.
  GuardarEn(const wxString& carpeta, const wxString& nombre) : carpeta(carpeta), nombre(nombre) {}

 protected:
  int OnInvoked(wxFileDialog* d) const override {
    // Both sides go through DirName, so "/home/u" and "/home/u/" both become "/home/u/" and a
    // trailing separator alone never makes the folders differ.
    EXPECT_EQ(wxFileName::DirName(d->GetDirectory()).GetFullPath(), wxFileName::DirName(carpeta).GetFullPath());
    EXPECT_EQ(d->GetFilename(), nombre);
    // Cancel ends the dialog without choosing a file; only the offered folder and name are
    // checked.
    return wxID_CANCEL;
  }

 private:
  wxString carpeta, nombre;
};

}  // namespace

// For each catalog, a new main window is opened under that language and signed in with signing and
// administrator notifications allowed. Its bell menu, signing prompts and boxes, too-soon clocking
// warnings, date heading and report name are then compared with that language's literals.
TEST_F(TextosIdiomas, LaVentanaEscribeEnElIdiomaElegido) {
  struct Caso {
    wxLanguage lenguaje;
    const char* correcciones;
    const char* notificaciones;
    const char* campana_firmar;  // the bell's item of last month (February)
    const char* titulo_firma;
    const char* titulo_reintento;
    const char* firmado;
    const char* movil_no_valido;
    const char* espera_minuto;
    const char* espera_segundos;
    const char* cabecera;  // 10 March 2026
    const char* pdf;
  };
  // In Spanish the bell item writes "Febrero" with a capital and the signing title does not, so
  // the two are listed separately.
  const Caso casos[] = {
      {wxLANGUAGE_SPANISH, "Ver correcciones pendientes", "Ver notificaciones de administrador pendientes",
       "Firmar el registro de Febrero", "Firmar el registro de febrero", "Firmar el registro de febrero (intento 2)",
       "Registro de febrero firmado", "Este número de móvil no es válido",
       "Debe esperar al menos un minuto para cambiar el estado.",
       "Debe esperar al menos 90 segundos para cambiar el estado.", "Martes, 10 de marzo",
       "registro_febrero_2026.pdf"},
      {wxLANGUAGE_ENGLISH_US, "See pending corrections", "See pending administrator notifications",
       "Sign report of February", "Sign report of February", "Sign report of February (attempt 2)",
       "Report of February signed", "This mobile number is not valid",
       "You must wait at least one minute to change the status.",
       "You must wait at least 90 seconds to change the status.", "Tuesday, 10th March", "report_february_2026.pdf"},
      {wxLANGUAGE_FRENCH, "Voir les corrections en attente", "Voir les notifications d'administrateur en attente",
       "Signer le rapport de février", "Signer le rapport de février", "Signer le rapport de février (tentative 2)",
       "Rapport de février signé", "Ce numéro de portable n'est pas valide",
       "Vous devez attendre au moins une minute pour changer d'état.",
       "Vous devez attendre au moins 90 secondes pour changer d'état.", "mardi 10 mars", "rapport_février_2026.pdf"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.correcciones);
    // The window is closed before the locale changes and opened after the catalog loads, so every
    // text it writes comes from the new catalog; the locale lives only for this iteration.
    Cerrar();
    IdiomaPrueba locale(c.lenguaje);
    ASSERT_TRUE(locale.CargarCatalogo());
    Abrir();
    v->idioma = c.lenguaje;
    HacerActual();
    Entrar("<puede_firma>t</puede_firma><notif_adm>t</notif_adm>");
    lanzador->peticiones.clear();

    // With one pending correction, the menu is expected to list corrections, then notifications,
    // then last month's signing.
    v->estado.correcciones = 1;
    wxMenu menu;
    v->MenuCampana(menu);
    const std::vector<std::string> etiquetas = Etiquetas(menu);
    // ASSERT stops the case here, before the three indexes below are read from a shorter list.
    ASSERT_GE(etiquetas.size(), 3u);
    EXPECT_EQ(etiquetas[0], c.correcciones);
    EXPECT_EQ(etiquetas[1], c.notificaciones);
    EXPECT_EQ(etiquetas[2], c.campana_firmar);

    // The signing's prompts and boxes; the service's refusal is shown as it wrote it.
    wxTEST_DIALOG(v->FirmarMesAnterior(), TextoEsperado(U8(c.titulo_firma), "600-111-222"),
                  CajaEsperada(U8(c.movil_no_valido), _("Error"), wxID_OK));
    // "600-111-222" was refused as not valid just above; the same digits without dashes are
    // accepted and the request goes out.
    wxTEST_DIALOG(v->FirmarMesAnterior(), TextoEsperado(U8(c.titulo_firma), "600111222"));
    // The first step's success opens the code prompt, under the same title, where "1" is typed.
    wxTEST_DIALOG(Recibir(CT_FIRMAR1_ANTERIOR, "<error>0</error>"), TextoEsperado(U8(c.titulo_firma), "1"));
    // A refused code shows the service's message unchanged, then the prompt opens again with the
    // attempt-2 title and "2" is typed.
    wxTEST_DIALOG(Recibir(CT_FIRMAR2_ANTERIOR, "<error>1</error><msgerr>Código incorrecto</msgerr>"),
                  CajaEsperada(U8("Código incorrecto"), _("ERROR in Tarvik"), wxID_OK),
                  TextoEsperado(U8(c.titulo_reintento), "2"));
    wxTEST_DIALOG(Recibir(CT_FIRMAR2_ANTERIOR, "<error>0</error>"),
                  CajaEsperada(U8(c.firmado), _("Report signed"), wxID_OK));

    // Pressed again too soon after clocking in.
    for (int minimo : {60, 90}) {
      // Each minimum starts from a reset state: not working, no recent touch and no request in
      // flight. The first press then clocks in, and only the second falls inside the minimum. 60
      // seconds gives the one-minute wording, 90 the seconds wording.
      v->estado.cuenta.tiempo_minimo_fichajes = minimo;
      v->trabajando = false;
      v->tocado = v->segundos_desde_toque = 0;
      v->eventos_en_curso.clear();
      PulsarEmpezar();
      Recibir(CT_EMPEZAR, Fichaje(true));
      wxTEST_DIALOG(PulsarEmpezar(), CajaEsperada(U8(minimo == 60 ? c.espera_minuto : c.espera_segundos),
                                                  _("Warning"), wxID_OK));
    }

    // 2026-03-10 is a Tuesday, the weekday each catalog's heading names.
    EXPECT_EQ(v->FechaATexto("2026-03-10"), U8(c.cabecera));
    wxTEST_DIALOG(Completar(CT_PDF_REGISTRO_ANTERIOR, Fichero("%PDF-1.4\n")), GuardarEn(wxGetHomeDir(), U8(c.pdf)));
  }
}

// XDG_CONFIG_HOME is pointed at a folder inside home, where user-dirs.dirs is written. A $HOME
// entry whose folder exists is offered, and a folder that does not exist, or no file at all, falls
// back to home.
TEST_F(TextosIdiomas, ElInformeSeOfreceEnLaCarpetaDeDocumentos) {
  const wxString home = wxGetHomeDir();
  const wxString config = home + "/config_xdg";
  wxMkdir(config);
  wxMkdir(home + "/Documentos");
  wxMkdir(home + "/Papiers");
  // The previous value is copied into a std::string because wxSetEnv may change what getenv's
  // pointer shows.
  const char* antes = getenv("XDG_CONFIG_HOME");
  const std::string guardado = antes ? antes : "";
  wxSetEnv("XDG_CONFIG_HOME", config);
  struct Caso {
    const char* user_dirs;  // null: no user-dirs.dirs
    wxString carpeta;
  };
  const Caso casos[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/Escritorio\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n", home + "/Documentos"},
      {"XDG_DOCUMENTS_DIR=\"/nowhere/at/all\"\n", home},  // a folder that does not exist
      {nullptr, home},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.user_dirs ? c.user_dirs : "(none)");
    // The file from the previous case is removed first, so the null case really has none.
    wxRemoveFile(config + "/user-dirs.dirs");
    if (c.user_dirs) EscribirFichero(config + "/user-dirs.dirs", c.user_dirs);
    wxTEST_DIALOG(Completar(CT_PDF_REGISTRO_ANTERIOR, Fichero("%PDF-1.4\n")),
                  GuardarEn(c.carpeta, "registro_february_2026.pdf"));
  }
  // The folder the user's file names with an absolute path, as xdg-user-dirs-update writes it
  // when the folder lies outside the home folder.
  EscribirFichero(config + "/user-dirs.dirs", ("XDG_DOCUMENTS_DIR=\"" + home + "/Papiers\"\n").utf8_string());
  wxTEST_DIALOG(Completar(CT_PDF_REGISTRO_ANTERIOR, Fichero("%PDF-1.4\n")),
                GuardarEn(home + "/Papiers", "registro_february_2026.pdf"));
  // Puts back the earlier value, or unsets the variable if there was none, so later tests see the
  // environment as it was.
  if (antes)
    wxSetEnv("XDG_CONFIG_HOME", wxString::FromUTF8(guardado));
  else
    wxUnsetEnv("XDG_CONFIG_HOME");
}
