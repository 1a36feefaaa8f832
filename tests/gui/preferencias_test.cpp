// The preferences dialog and store: its controls, the preference files it reads and writes, and
// the way Accept, Cancel, closing and the service's forcing change the values.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "app/carpetas.h"
#include "app/preferencias.h"
#include "comun/entorno.h"
#include "comun/idioma_prueba.h"

namespace {

// First window of type T under `raiz` whose label is `etiqueta` (any label when empty).
template <class T>
T* Buscar(wxWindow* raiz, const wxString& etiqueta = wxString()) {
  // Depth-first, in child order: each child is tested before its own subtree, so the first match
  // in that order wins. With an empty label, Protocolo, Direccion and Puerto depend on the first
  // wxChoice, wxTextCtrl and wxSpinCtrl found this way being the proxy's controls.
  for (wxWindow* hijo : raiz->GetChildren()) {
    if (T* t = dynamic_cast<T*>(hijo))
      if (etiqueta.empty() || t->GetLabel() == etiqueta) return t;
    // The search goes on into a child's subtree even when the child is a T with another label,
    // because controls sit inside notebook pages and panels.
    if (T* t = Buscar<T>(hijo, etiqueta)) return t;
  }
  // nullptr when nothing matches; Casilla and Pulsar turn that into a test failure, while Radio
  // and the proxy accessors return it unchecked.
  return nullptr;
}

// The folder and the name are joined with no separator added, so the paths are right only if
// CarpetaUsuarioPrueba() ends with one.
wxString Fichero(const char* nombre) { return CarpetaUsuarioPrueba() + nombre; }

class Preferencias : public testing::Test {
 protected:
  // Each test starts with no preference files, so a dialog built afterwards shows the defaults
  // that SinFicherosMuestraLosValoresPorDefecto checks.
  void SetUp() override {
    wxArrayString ficheros;
    // wxDIR_FILES without wxDIR_DIRS lists only plain files at the top level, so a leftover
    // directory such as idioma.dat.tmp is not removed here and must be removed by the test that
    // made it.
    wxDir::GetAllFiles(CarpetaUsuarioPrueba(), &ficheros, wxEmptyString, wxDIR_FILES);
    for (const wxString& f : ficheros) wxRemoveFile(f);
  }
  // Destroying the singleton means the next test's first Dialogo() builds a new window that reads
  // the freshly emptied folder.
  void TearDown() override { TPreferencias::DestruirInstancia(); }

  // GetInstancia returns the same window on every call until DestruirInstancia, so every helper
  // below works on the one dialog a test is looking at.
  TPreferencias* Dialogo() { return TPreferencias::GetInstancia(nullptr); }
  // A fresh store, as at the next start of the program.
  TPreferencias* Reabrir() {
    // Preference files are read when the instance is built, so a test writes its files first and
    // then calls Reabrir to see them loaded.
    TPreferencias::DestruirInstancia();
    return Dialogo();
  }

  wxCheckBox* Casilla(const char* etiqueta) {
    wxCheckBox* c = Buscar<wxCheckBox>(Dialogo(), etiqueta);
    // EXPECT rather than ASSERT, because ASSERT_* can only be used in a function returning void; a
    // missing box is reported and nullptr is returned.
    EXPECT_NE(c, nullptr) << etiqueta;
    return c;
  }
  wxRadioButton* Radio(const char* etiqueta) { return Buscar<wxRadioButton>(Dialogo(), etiqueta); }
  wxChoice* Protocolo() { return Buscar<wxChoice>(Dialogo()); }
  wxTextCtrl* Direccion() { return Buscar<wxTextCtrl>(Dialogo()); }
  wxSpinCtrl* Puerto() { return Buscar<wxSpinCtrl>(Dialogo()); }

  void Pulsar(const char* etiqueta) {
    wxButton* b = Buscar<wxButton>(Dialogo(), etiqueta);
    // In this void helper ASSERT returns at once, so no event is sent for a missing button.
    ASSERT_NE(b, nullptr) << etiqueta;
    // The event carries the button's id and is processed by the button itself, so it propagates up
    // to the dialog's handlers as a real click would.
    wxCommandEvent e(wxEVT_BUTTON, b->GetId());
    e.SetEventObject(b);
    b->ProcessWindowEvent(e);
  }
  // As the user picks an entry: the selection changes, then the choice reports it.
  void ElegirProtocolo(const wxString& etiqueta) {
    wxChoice* c = Protocolo();
    // SetStringSelection emits no event, so the wxEVT_CHOICE that the dialog reacts to (enabling
    // or disabling the host and port) is built by hand below.
    ASSERT_TRUE(c->SetStringSelection(etiqueta)) << etiqueta;
    wxCommandEvent e(wxEVT_CHOICE, c->GetId());
    e.SetEventObject(c);
    // The event's int holds the new index, as a real selection event would, for any handler that
    // reads it.
    e.SetInt(c->GetSelection());
    c->ProcessWindowEvent(e);
  }
  void PonerProxy(const char* protocolo, const char* host, int puerto) {
    ElegirProtocolo(protocolo);
    // ChangeValue, unlike SetValue, sends no text event; the dialog is expected to read the field
    // only when it needs it.
    Direccion()->ChangeValue(host);
    Puerto()->SetValue(puerto);
  }
};

// One row per boolean preference: the box's label, the file whose presence stores it, the getter
// that reports it, and the value shown when the file is absent.
struct CasoBandera {
  const char* etiqueta;
  const char* fichero;
  // Pointer to a const member function, called as (d->*c.valor)() on the dialog.
  bool (TPreferencias::*valor)() const;
  // True for the "no_" files: their presence turns an option that is on by default off, so a
  // present file always means the opposite of this value.
  bool por_defecto;
};

// Eleven flags: six automation boxes and the update box are off by default, and the four "no_"
// ones are on.
const CasoBandera kBanderas[] = {
    {"Start work automatically when the application starts", "autoempezar.dat",
     &TPreferencias::GetAutoEmpezar, false},
    {"Stop work automatically when the application is closed", "autoterminar.dat",
     &TPreferencias::GetAutoTerminar, false},
    {"Start work automatically on return from hibernation/suspend", "autoreanudar.dat",
     &TPreferencias::GetAutoReanudar, false},
    {"Stop work automatically when hibernating/suspending PC", "autosuspender.dat",
     &TPreferencias::GetAutoSuspender, false},
    {"Start work automatically when the screen is on after going off", "autoreanudarpantalla.dat",
     &TPreferencias::GetAutoReanudarPantalla, false},
    {"Stop work automatically when the screen goes off", "autosuspenderpantalla.dat",
     &TPreferencias::GetAutoSuspenderPantalla, false},
    {"Play sound on notifications", "no_sonido_notificacion.dat", &TPreferencias::GetSonidoNotificacion, true},
    {"Minimize to system tray on close", "no_minimizar_systray.dat", &TPreferencias::GetMinimizarSystray, true},
    {"Remember employee(s) after closing the application", "no_recordar_empleado.dat",
     &TPreferencias::GetRecordarEmpleado, true},
    {"Check for a new application version on startup", "no_comprobar_nuevas_versiones_inicio.dat",
     &TPreferencias::GetComprobarNuevasVersionesInicio, true},
    {"Apply upgrades automatically (only Windows)", "actualizar_silenciosamente.dat",
     &TPreferencias::GetActualizarSilenciosamente, false},
};

}  // namespace

// Built with no files: the window is hidden, resizable, has no close box or system menu, and every
// control holds its default.
TEST_F(Preferencias, SinFicherosMuestraLosValoresPorDefecto) {
  TPreferencias* d = Dialogo();
  EXPECT_EQ(TPreferencias::GetInstancia(nullptr), d);
  EXPECT_FALSE(d->IsShown());
  EXPECT_EQ(d->GetTitle(), "Preferences");
  EXPECT_TRUE(d->HasFlag(wxRESIZE_BORDER));
  EXPECT_FALSE(d->HasFlag(wxCLOSE_BOX));
  EXPECT_FALSE(d->HasFlag(wxSYSTEM_MENU));
  EXPECT_GE(d->GetSize().x, 489);
  EXPECT_GE(d->GetSize().y, 300);

  wxNotebook* paginas = Buscar<wxNotebook>(d);
  ASSERT_NE(paginas, nullptr);
  // ASSERT, because the title loop below reads exactly four pages.
  ASSERT_EQ(paginas->GetPageCount(), 4u);
  const char* titulos[] = {"Automatization", "Behaviour", "Proxy", "Language"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(paginas->GetPageText(i), titulos[i]);

  for (const CasoBandera& c : kBanderas) {
    ASSERT_NE(Casilla(c.etiqueta), nullptr);
    EXPECT_EQ(Casilla(c.etiqueta)->GetValue(), c.por_defecto) << c.etiqueta;
    EXPECT_EQ((d->*c.valor)(), c.por_defecto) << c.etiqueta;
    EXPECT_TRUE(Casilla(c.etiqueta)->IsEnabled()) << c.etiqueta;
  }

  // Index 0 is "No proxy"; the dialog selects it when no valid proxy file exists.
  const wxString protocolos[] = {"No proxy", "HTTP", "HTTPS", "SOCKS v4", "SOCKS v4a", "SOCKS v5", "SOCKS v5h"};
  ASSERT_EQ(Protocolo()->GetCount(), WXSIZEOF(protocolos));
  for (unsigned i = 0; i < WXSIZEOF(protocolos); ++i) EXPECT_EQ(Protocolo()->GetString(i), protocolos[i]);
  EXPECT_EQ(Protocolo()->GetSelection(), 0);
  EXPECT_FALSE(Direccion()->IsEnabled());
  EXPECT_EQ(Direccion()->GetValue(), "");
  EXPECT_FALSE(Puerto()->IsEnabled());
  // The port defaults to 1080 within 1..65535 and, like the host, stays disabled while no proxy is
  // chosen.
  EXPECT_EQ(Puerto()->GetValue(), 1080);
  EXPECT_EQ(Puerto()->GetMin(), 1);
  EXPECT_EQ(Puerto()->GetMax(), 65535);
  EXPECT_EQ(d->GetProxyURL(), "");

  // Spanish is the default language when idioma.dat is absent.
  EXPECT_TRUE(Radio("Spanish")->GetValue());
  EXPECT_NE(Buscar<wxStaticText>(d, "(Restart the application if you change the language)"), nullptr);
  // Accept is the default button, so Enter in the dialog means accepting.
  EXPECT_EQ(d->GetDefaultItem(), Buscar<wxButton>(d, "Accept"));
  EXPECT_NE(Buscar<wxButton>(d, "Cancel"), nullptr);
}

TEST_F(Preferencias, SetIdiomaEligeElRadioDelLenguaje) {
  struct Caso { int lenguaje; const char* radio; };
  const Caso casos[] = {
      {wxLANGUAGE_ENGLISH_US, "English"}, {wxLANGUAGE_FRENCH, "French"},
      {wxLANGUAGE_SPANISH, "Spanish"},    {wxLANGUAGE_ENGLISH_UK, "Spanish"},
      {wxLANGUAGE_GERMAN, "Spanish"},
  };
  for (const Caso& c : casos) {
    // Another radio is checked first (English before the French case, French otherwise), so the
    // assertion cannot pass from a selection left by an earlier case.
    Radio(std::string(c.radio) == "French" ? "English" : "French")->SetValue(true);
    // Only the exact US English, French and Spanish codes pick their own radio; UK English and
    // German both fall back to Spanish.
    Dialogo()->SetIdioma(c.lenguaje);
    EXPECT_TRUE(Radio(c.radio)->GetValue()) << c.lenguaje;
  }
}

TEST_F(Preferencias, CadaBanderaEsLaPresenciaDeSuFichero) {
  // Every file present: every box shows the opposite of its default.
  for (const CasoBandera& c : kBanderas) EscribirFichero(Fichero(c.fichero), "1\n");
  TPreferencias* d = Reabrir();
  for (const CasoBandera& c : kBanderas) EXPECT_EQ((d->*c.valor)(), !c.por_defecto) << c.fichero;

  // Back to the defaults and accepted: no flag file is left.
  for (const CasoBandera& c : kBanderas) Casilla(c.etiqueta)->SetValue(c.por_defecto);
  // Accept deletes the file of every flag back at its default, so the folder holds only deviations
  // from the defaults.
  Pulsar("Accept");
  for (const CasoBandera& c : kBanderas) EXPECT_FALSE(wxFileExists(Fichero(c.fichero))) << c.fichero;

  // Every box away from its default and accepted: each file holds "1\n", for the owner only.
  for (const CasoBandera& c : kBanderas) Casilla(c.etiqueta)->SetValue(!c.por_defecto);
  Pulsar("Accept");
  for (const CasoBandera& c : kBanderas) {
    EXPECT_EQ(LeerFichero(Fichero(c.fichero)), "1\n") << c.fichero;
    // Each preference file is readable and writable by its owner only.
    EXPECT_EQ(Permisos(Fichero(c.fichero)), 0600u) << c.fichero;
  }
  d = Reabrir();
  for (const CasoBandera& c : kBanderas) EXPECT_EQ((d->*c.valor)(), !c.por_defecto) << c.fichero;

  // A flag's content is never read: an empty file counts as present.
  EscribirFichero(Fichero("no_sonido_notificacion.dat"), "");
  EXPECT_FALSE(Reabrir()->GetSonidoNotificacion());
}

TEST_F(Preferencias, ProxyHttpsSeGuardaYSeVuelveACargar) {
  TPreferencias* d = Dialogo();
  PonerProxy("HTTPS", "proxy.example.net", 3128);
  EXPECT_TRUE(Direccion()->IsEnabled());
  EXPECT_TRUE(Puerto()->IsEnabled());
  Pulsar("Accept");
  // The proxy file has three lines, each ending in "\n": the protocol label as shown in the
  // choice, the host, and the port in decimal.
  EXPECT_EQ(LeerFichero(Fichero("proxy.dat")), "HTTPS\nproxy.example.net\n3128\n");
  EXPECT_EQ(Permisos(Fichero("proxy.dat")), 0600u);

  d = Reabrir();
  EXPECT_EQ(Protocolo()->GetStringSelection(), "HTTPS");
  EXPECT_TRUE(Direccion()->IsEnabled());
  EXPECT_TRUE(Puerto()->IsEnabled());
  EXPECT_EQ(Direccion()->GetValue(), "proxy.example.net");
  EXPECT_EQ(Puerto()->GetValue(), 3128);
  EXPECT_EQ(d->GetProxyURL(), "https://proxy.example.net:3128");

  // The highest port survives the round trip; choosing no proxy removes the file.
  Puerto()->SetValue(65535);
  Pulsar("Accept");
  EXPECT_EQ(Reabrir()->GetProxyURL(), "https://proxy.example.net:65535");
  ElegirProtocolo("No proxy");
  // Accepting "No proxy" deletes proxy.dat instead of storing the label.
  Pulsar("Accept");
  EXPECT_FALSE(wxFileExists(Fichero("proxy.dat")));
  EXPECT_EQ(Reabrir()->GetProxyURL(), "");
}

TEST_F(Preferencias, FicheroDeProxyMalFormadoSeIgnoraEntero) {
  struct Caso { const char* contenido; const char* protocolo; const char* host; int puerto; };
  // A file is used only as a whole: protocol labels match regardless of case, CR before LF is
  // dropped, and only leading digits are read for the port ("3128 (oficina)" gives 3128). A port
  // of 0, above 65535, negative, overflowing or with no digits, a missing line, an unknown label
  // or an empty file each leave No proxy, an empty host and port 1080.
  const Caso casos[] = {
      {"SOCKS v5\nsocks.local\n1081\n", "SOCKS v5", "socks.local", 1081},
      {"socks v4a\nsocks.local\n1082\n", "SOCKS v4a", "socks.local", 1082},  // label case ignored
      {"HTTP\r\nwindows.local\r\n8080\r\n", "HTTP", "windows.local", 8080},
      {"HTTP\nh\n3128 (oficina)\n", "HTTP", "h", 3128},  // leading digits count
      {"HTTP\nh\n0\n", "No proxy", "", 1080},
      {"HTTP\nh\nabc\n", "No proxy", "", 1080},
      {"HTTP\nh\n65536\n", "No proxy", "", 1080},
      {"HTTP\nh\n-8080\n", "No proxy", "", 1080},
      {"HTTP\nh\n99999999999999999999\n", "No proxy", "", 1080},
      {"HTTP\nh\n", "No proxy", "", 1080},  // only two lines
      {"FTP\nh\n21\n", "No proxy", "", 1080},
      {"", "No proxy", "", 1080},
  };
  for (const Caso& c : casos) {
    EscribirFichero(Fichero("proxy.dat"), c.contenido);
    // Reloading the same instance must also reset the controls, otherwise an invalid case would
    // still show the host and port of the valid case before it.
    Dialogo()->CargarPreferencias();
    const bool con_proxy = std::string(c.protocolo) != "No proxy";
    EXPECT_EQ(Protocolo()->GetStringSelection(), c.protocolo) << c.contenido;
    EXPECT_EQ(Direccion()->GetValue(), c.host) << c.contenido;
    EXPECT_EQ(Puerto()->GetValue(), c.puerto) << c.contenido;
    EXPECT_EQ(Direccion()->IsEnabled(), con_proxy) << c.contenido;
    EXPECT_EQ(Puerto()->IsEnabled(), con_proxy) << c.contenido;
  }

  // "No proxy" named in the file is chosen, and the fields stay disabled.
  EscribirFichero(Fichero("proxy.dat"), "no proxy\nh\n8080\n");
  Dialogo()->CargarPreferencias();
  EXPECT_EQ(Protocolo()->GetSelection(), 0);
  EXPECT_FALSE(Direccion()->IsEnabled());
  EXPECT_EQ(Direccion()->GetValue(), "");
}

// GetProxyURL builds the URL from what the controls show at that moment, not from the saved file.
TEST_F(Preferencias, UrlDelProxyPorProtocoloConLoQueMuestraElDialogo) {
  struct Caso { const char* protocolo; const char* url; };
  const Caso casos[] = {
      {"HTTP", "http://p.local:8080"},       {"HTTPS", "https://p.local:8080"},
      {"SOCKS v4", "socks4://p.local:8080"}, {"SOCKS v4a", "socks4a://p.local:8080"},
      {"SOCKS v5", "socks5://p.local:8080"}, {"SOCKS v5h", "socks5h://p.local:8080"},
      {"No proxy", ""},
  };
  for (const Caso& c : casos) {
    PonerProxy(c.protocolo, "p.local", 8080);
    EXPECT_EQ(Dialogo()->GetProxyURL(), c.url) << c.protocolo;
  }
  // Nothing was accepted: the URL reflected unsaved edits and no file was written.
  EXPECT_FALSE(wxFileExists(Fichero("proxy.dat")));
}

// Picking a protocol only toggles the enabled state of the host and port; values typed under
// another protocol are kept, hidden or not.
TEST_F(Preferencias, ElegirProtocoloHabilitaLosCamposSinTocarlos) {
  EscribirFichero(Fichero("proxy.dat"), "SOCKS v5\nguardado.local\n1081\n");
  TPreferencias* d = Reabrir();
  ElegirProtocolo("HTTP");
  Direccion()->ChangeValue("tecleado.local");
  Puerto()->SetValue(9000);
  ElegirProtocolo("No proxy");
  EXPECT_FALSE(Direccion()->IsEnabled());
  EXPECT_FALSE(Puerto()->IsEnabled());
  EXPECT_EQ(Direccion()->GetValue(), "tecleado.local");
  EXPECT_EQ(Puerto()->GetValue(), 9000);
  ElegirProtocolo("HTTPS");
  EXPECT_TRUE(Direccion()->IsEnabled());
  EXPECT_EQ(d->GetProxyURL(), "https://tecleado.local:9000");

  // Cancel drops the edits: the saved proxy is back.
  d->Show();
  Pulsar("Cancel");
  EXPECT_FALSE(d->IsShown());
  // Cancel reloads the saved file, so SOCKS v5 and its host and port come back and the typed
  // values are lost.
  EXPECT_EQ(Protocolo()->GetStringSelection(), "SOCKS v5");
  EXPECT_EQ(d->GetProxyURL(), "socks5://guardado.local:1081");
}

TEST_F(Preferencias, IdiomaSeGuardaEnCadaAceptarYSeLee) {
  // Accept writes idioma.dat every time, even untouched, as a two-letter code followed by "\n":
  // es, en or fr.
  Pulsar("Accept");  // the language was never touched
  EXPECT_EQ(LeerFichero(Fichero("idioma.dat")), "es\n");
  EXPECT_EQ(Permisos(Fichero("idioma.dat")), 0600u);
  Radio("English")->SetValue(true);
  Pulsar("Accept");
  EXPECT_EQ(LeerFichero(Fichero("idioma.dat")), "en\n");
  Radio("French")->SetValue(true);
  Pulsar("Accept");
  EXPECT_EQ(LeerFichero(Fichero("idioma.dat")), "fr\n");

  struct Caso { const char* contenido; const char* radio; };
  const Caso casos[] = {{"en\n", "English"}, {"fr\n", "French"}, {"es\n", "Spanish"}, {"de\n", "Spanish"}};
  for (const Caso& c : casos) {
    EscribirFichero(Fichero("idioma.dat"), c.contenido);
    // SetIdioma(wxLANGUAGE_GERMAN) selects Spanish first, so the radio checked afterwards is the
    // one the file's code selects.
    Reabrir()->SetIdioma(wxLANGUAGE_GERMAN);
    Dialogo()->CargarPreferencias();
    EXPECT_TRUE(Radio(c.radio)->GetValue()) << c.contenido;
  }
  // An empty file, like a missing one, leaves the radios as they are.
  EscribirFichero(Fichero("idioma.dat"), "");
  // With an empty or missing file the loaded language is left as SetIdioma put it, so French and
  // then English are expected to survive CargarPreferencias.
  Dialogo()->SetIdioma(wxLANGUAGE_FRENCH);
  Dialogo()->CargarPreferencias();
  EXPECT_TRUE(Radio("French")->GetValue());
  wxRemoveFile(Fichero("idioma.dat"));
  Dialogo()->SetIdioma(wxLANGUAGE_ENGLISH_US);
  Dialogo()->CargarPreferencias();
  EXPECT_TRUE(Radio("English")->GetValue());
}

TEST_F(Preferencias, AceptarGuardaCancelarYCerrarDescartan) {
  TPreferencias* d = Dialogo();
  wxCheckBox* sonido = Casilla("Play sound on notifications");

  d->Show();
  sonido->SetValue(false);
  Pulsar("Cancel");
  EXPECT_FALSE(d->IsShown());
  EXPECT_TRUE(d->GetSonidoNotificacion());
  EXPECT_FALSE(wxFileExists(Fichero("no_sonido_notificacion.dat")));

  // A close request from the system behaves as Cancel and keeps the window.
  d->Show();
  sonido->SetValue(false);
  // Closing from the system returns true and only hides the window: it is not deleted and stays
  // the singleton, with the unsaved edit dropped as Cancel would.
  EXPECT_TRUE(d->Close());
  EXPECT_FALSE(d->IsShown());
  EXPECT_FALSE(d->IsBeingDeleted());
  EXPECT_EQ(TPreferencias::GetInstancia(nullptr), d);
  EXPECT_TRUE(d->GetSonidoNotificacion());
  EXPECT_FALSE(wxFileExists(Fichero("no_sonido_notificacion.dat")));

  d->Show();
  sonido->SetValue(false);
  Pulsar("Accept");
  EXPECT_FALSE(d->IsShown());
  EXPECT_EQ(LeerFichero(Fichero("no_sonido_notificacion.dat")), "1\n");
  // Shown again, the same window keeps the accepted value.
  d->Show();
  // Re-showing the window does not reload it; it still holds what was accepted.
  EXPECT_FALSE(Casilla("Play sound on notifications")->GetValue());
  sonido->SetValue(true);
  Pulsar("Accept");
  EXPECT_FALSE(wxFileExists(Fichero("no_sonido_notificacion.dat")));
}

TEST_F(Preferencias, FicheroQueNoSePuedeEscribirConservaElAnterior) {
  EscribirFichero(Fichero("idioma.dat"), "fr\n");
  // With a directory in the way of idioma.dat.tmp, writing idioma.dat fails and its old content
  // stays; the flag file is still written, so one failed file does not stop the others.
  ASSERT_TRUE(wxMkdir(Fichero("idioma.dat.tmp")));  // blocks the write of idioma.dat
  Dialogo()->SetIdioma(wxLANGUAGE_ENGLISH_US);
  Casilla("Play sound on notifications")->SetValue(false);
  Pulsar("Accept");
  EXPECT_EQ(LeerFichero(Fichero("idioma.dat")), "fr\n");
  EXPECT_EQ(LeerFichero(Fichero("no_sonido_notificacion.dat")), "1\n");
  // Removed here, because SetUp deletes only plain files.
  wxRmdir(Fichero("idioma.dat.tmp"));
}

TEST_F(Preferencias, ForzarYLiberarLaAutomatizacion) {
  EscribirFichero(Fichero("autoterminar.dat"), "1\n");
  EscribirFichero(Fichero("autosuspenderpantalla.dat"), "1\n");
  TPreferencias* d = Reabrir();
  const char* cuatro[] = {"Start work automatically when the application starts",
                          "Stop work automatically when the application is closed",
                          "Start work automatically on return from hibernation/suspend",
                          "Stop work automatically when hibernating/suspending PC"};
  const char* pantalla[] = {"Start work automatically when the screen is on after going off",
                            "Stop work automatically when the screen goes off"};

  // Forcing checks and disables the four start and stop boxes and makes their getters true, leaves
  // the two screen boxes as loaded, and writes no file.
  d->ForzarAutomatizacion();
  for (const char* e : cuatro) {
    EXPECT_TRUE(Casilla(e)->GetValue()) << e;
    EXPECT_FALSE(Casilla(e)->IsEnabled()) << e;
  }
  EXPECT_TRUE(d->GetAutoEmpezar() && d->GetAutoTerminar() && d->GetAutoReanudar() && d->GetAutoSuspender());
  for (const char* e : pantalla) EXPECT_TRUE(Casilla(e)->IsEnabled()) << e;
  EXPECT_FALSE(d->GetAutoReanudarPantalla());
  EXPECT_FALSE(wxFileExists(Fichero("autoempezar.dat")));  // forcing writes nothing

  // Cancel reloads the files: a forced box stays locked but shows its file.
  Pulsar("Cancel");
  EXPECT_FALSE(d->GetAutoEmpezar());
  EXPECT_TRUE(d->GetAutoTerminar());
  EXPECT_FALSE(Casilla(cuatro[0])->IsEnabled());

  // Releasing the screen boxes leaves the other forced four as they are.
  d->ForzarAutomatizacion();
  // The two groups are forced and released separately; releasing one group restores its values
  // from the files and re-enables only its own boxes.
  d->ForzarAutomatizacionPantalla();
  EXPECT_TRUE(d->GetAutoReanudarPantalla() && d->GetAutoSuspenderPantalla());
  for (const char* e : pantalla) EXPECT_FALSE(Casilla(e)->IsEnabled()) << e;
  d->LiberarAutomatizacionPantalla();
  // After release the screen values match their files again: autoreanudarpantalla absent,
  // autosuspenderpantalla present.
  EXPECT_FALSE(d->GetAutoReanudarPantalla());
  EXPECT_TRUE(d->GetAutoSuspenderPantalla());
  for (const char* e : pantalla) EXPECT_TRUE(Casilla(e)->IsEnabled()) << e;
  EXPECT_TRUE(d->GetAutoEmpezar());
  EXPECT_FALSE(Casilla(cuatro[0])->IsEnabled());

  // And the other way round.
  d->ForzarAutomatizacionPantalla();
  d->LiberarAutomatizacion();
  for (const char* e : cuatro) EXPECT_TRUE(Casilla(e)->IsEnabled()) << e;
  EXPECT_FALSE(d->GetAutoEmpezar());
  EXPECT_TRUE(d->GetAutoTerminar());
  EXPECT_TRUE(d->GetAutoReanudarPantalla());

  // Accepting while forced stores the forced values.
  d->ForzarAutomatizacion();
  // Both groups are forced at this point, so Accept writes all six automation files with "1\n"
  // even though only autoterminar and autosuspenderpantalla were present on disk.
  Pulsar("Accept");
  for (const char* f : {"autoempezar.dat", "autoterminar.dat", "autoreanudar.dat", "autosuspender.dat",
                        "autoreanudarpantalla.dat", "autosuspenderpantalla.dat"})
    EXPECT_EQ(LeerFichero(Fichero(f)), "1\n") << f;
}

TEST_F(Preferencias, CatalogosTraducenElDialogo) {
  struct Caso {
    wxLanguage lenguaje;
    const char* titulo;
    const char* casilla;
    const char* pestana;
    const char* automatizacion;  // the first tab
    const char* direccion;       // the proxy's host
    const char* actualizar;      // a newer version installed without a question, on this platform too
  };
  const Caso casos[] = {
      {wxLANGUAGE_SPANISH, "Preferencias", "Reproducir un sonido en las notificaciones", "Idioma", "Automatización",
       "Dirección:", "Aplicar las actualizaciones automáticamente"},
      {wxLANGUAGE_ENGLISH_US, "Preferences", "Play sound on notifications", "Language", "Automation", "Address:",
       "Apply upgrades automatically"},
      {wxLANGUAGE_FRENCH, "Préférences", "Jouer un son lors des notifications", "Langue", "Automatisation",
       "Adresse\xC2\xA0:", "Appliquer les mises à jour automatiquement"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    // The test locale is made before the dialog, because the dialog's strings are translated when
    // it is built.
    IdiomaPrueba locale(c.lenguaje);
    ASSERT_TRUE(locale.CargarCatalogo());
    ASSERT_TRUE(locale.IsOk());
    // Reabrir builds a dialog with the translations of this iteration's locale.
    TPreferencias* d = Reabrir();
    EXPECT_EQ(d->GetTitle(), wxString::FromUTF8(c.titulo));
    EXPECT_NE(Buscar<wxCheckBox>(d, wxString::FromUTF8(c.casilla)), nullptr) << c.casilla;
    // Page 3 is the language tab and page 0 the automation tab; the page 0 check compares UTF-8
    // bytes.
    EXPECT_EQ(Buscar<wxNotebook>(d)->GetPageText(3), wxString::FromUTF8(c.pestana));
    EXPECT_EQ(Buscar<wxNotebook>(d)->GetPageText(0).utf8_string(), c.automatizacion);
    EXPECT_NE(Buscar<wxStaticText>(d, wxString::FromUTF8(c.direccion)), nullptr) << c.direccion;
    EXPECT_NE(Buscar<wxCheckBox>(d, wxString::FromUTF8(c.actualizar)), nullptr) << c.actualizar;
    // Protocol names stay as they are stored.
    EXPECT_EQ(Protocolo()->GetString(1), "HTTP");
    // Destroyed while this iteration's locale is still alive, so the dialog does not outlive the
    // catalog it was translated with.
    TPreferencias::DestruirInstancia();
  }
}
