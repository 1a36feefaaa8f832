// A start without idioma.dat takes the system's language, named with its region as the toolkit
// names it (fr_FR is French (France)): the window, an untouched Preferences and the texts the
// window writes itself are then those of idioma.dat saying that language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/intl.h>
#include <wx/menu.h>

#include "app/idioma.h"
#include "app/ids.h"
#include "app/preferencias.h"
#include "app/reloj.h"
#include "comun/entorno.h"
#include "lectura_prueba.h"

namespace {

// The locale variables of the environment as a desktop sets them for a system language, with
// only LANG; the previous ones come back at the end.
class SistemaEn {
 public:
  explicit SistemaEn(const char* lang) {
    for (const char* v : kVariables) {
      const char* antes = getenv(v);
      guardadas.push_back(antes ? std::optional<std::string>(antes) : std::nullopt);
      unsetenv(v);
    }
    setenv("LANG", lang, 1);
  }
  ~SistemaEn() {
    for (size_t i = 0; i < guardadas.size(); ++i)
      guardadas[i] ? setenv(kVariables[i], guardadas[i]->c_str(), 1) : unsetenv(kVariables[i]);
  }

 private:
  static constexpr const char* kVariables[] = {"LANG", "LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE"};
  std::vector<std::optional<std::string>> guardadas;
};

// What the user sees of the language chosen at start.
struct LoQueSeVe {
  std::string entrar;      // the login button
  std::string cabecera;    // a day's heading in the record lists: Friday 18 December 2026
  std::string campana;     // the bell's item that signs November
  std::string idioma_dat;  // what Preferences, accepted untouched, wrote
};

class IdiomaDelSistema : public PruebaLectura {
 protected:
  void SetUp() override {
    PruebaLectura::SetUp();
    FijarRelojParaPruebas([] { return MediodiaLocal(2026, 12, 15); });
  }
  void TearDown() override {
    TPreferencias::DestruirInstancia();
    PruebaLectura::TearDown();
    locale.reset();
    FijarRelojParaPruebas(nullptr);
  }

  /// Starts as the program does: the language from idioma.dat or the system, its catalog, then
  /// the window and what it leaves for its first turn of the loop; then reads what it shows.
  LoQueSeVe Arrancar() {
    TPreferencias::DestruirInstancia();
    Cerrar();
    locale.reset();
    lenguaje_ventana = LenguajeElegido(GetPreferencesPath() + "idioma.dat");
    locale.reset(ActivarIdioma(lenguaje_ventana, GetExecutablePath() + "/locale"));
    Abrir();
    HacerActual();
    Pendientes();
    Entrar("<puede_firma>t</puede_firma>");

    LoQueSeVe t;
    t.entrar = v->loginButton->GetLabel().utf8_string();
    t.cabecera = v->FechaATexto("2026-12-18").utf8_string();
    wxMenu menu;
    v->MenuCampana(menu);
    if (wxMenuItem* i = menu.FindItem(ID_MENU_FIRMAR_MES_ANTERIOR)) t.campana = i->GetItemLabelText().utf8_string();
    TPreferencias* p = TPreferencias::GetInstancia(v);
    p->Show();
    Pulsar(wxDynamicCast(p->FindWindow(wxID_OK), wxButton));
    t.idioma_dat = LeerFichero(GetPreferencesPath() + "idioma.dat");
    return t;
  }

  std::unique_ptr<wxLocale> locale;
};

}  // namespace

TEST_F(IdiomaDelSistema, SinIdiomaDatElDelSistemaComoSiLoDijeraIdiomaDat) {
  struct Caso {
    const char* lang;
    const char* idioma_dat;
    const char* entrar;
    const char* cabecera;
    const char* campana;
  };
  const Caso casos[] = {
      {"fr_FR.UTF-8", "fr\n", "Se connecter", "vendredi 18 décembre", "Signer le rapport de novembre"},
      {"es_ES.UTF-8", "es\n", "Entrar", "Viernes, 18 de diciembre", "Firmar el registro de Noviembre"},
      {"en_US.UTF-8", "en\n", "Sign in", "Friday, 18th December", "Sign report of November"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lang);
    SistemaEn sistema(c.lang);
    ASSERT_NE(wxLocale::GetSystemLanguage(), wxLANGUAGE_UNKNOWN) << "no " << c.lang << " locale here";
    wxRemoveFile(GetPreferencesPath() + "idioma.dat");

    const LoQueSeVe del_sistema = Arrancar();
    EXPECT_EQ(del_sistema.entrar, c.entrar);
    EXPECT_EQ(del_sistema.cabecera, c.cabecera);
    EXPECT_EQ(del_sistema.campana, c.campana);
    EXPECT_EQ(del_sistema.idioma_dat, c.idioma_dat);

    // The next start reads the idioma.dat that Accept wrote: the same language.
    const LoQueSeVe del_fichero = Arrancar();
    EXPECT_EQ(del_fichero.entrar, del_sistema.entrar);
    EXPECT_EQ(del_fichero.cabecera, del_sistema.cabecera);
    EXPECT_EQ(del_fichero.campana, del_sistema.campana);
    EXPECT_EQ(del_fichero.idioma_dat, c.idioma_dat);
  }
}
