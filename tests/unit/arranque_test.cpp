#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <wx/intl.h>
#include <wx/translation.h>

#include "app/carpetas.h"
#include "app/disparadores.h"
#include "app/idioma.h"
#include "comun/entorno.h"

TEST(Disparadores, ValidezDeSieteDiasYFechasFuturas) {
  const time_t ahora = 1765000000;
  struct Caso { const char* nombre; long long edad; bool valido; };
  const Caso casos[] = {
      {"reciente", 10, true},
      {"casi_siete_dias", kValidezDisparador - 1, true},
      {"siete_dias_justos", kValidezDisparador, false},
      {"viejo", kValidezDisparador * 3, false},
      {"manana", -86400, true},  // a date in the future counts
  };
  for (const Caso& c : casos) {
    const wxString f = CarpetaUsuarioPrueba() + c.nombre;
    EscribirFichero(f, "");
    FijarFechaFichero(f, static_cast<time_t>(ahora - c.edad));
    EXPECT_EQ(DisparadorValido(f, ahora), c.valido) << c.nombre;
  }
  EXPECT_FALSE(DisparadorValido(CarpetaUsuarioPrueba() + "no_existe.txt", ahora));
}

TEST(Idioma, PrimeraLineaDeIdiomaDat) {
  struct Caso { const char* contenido; int esperado; };
  const Caso casos[] = {
      {"en\n", wxLANGUAGE_ENGLISH_US}, {"fr", wxLANGUAGE_FRENCH},   {"EN\n", wxLANGUAGE_SPANISH},
      {"en \n", wxLANGUAGE_SPANISH},   {"", wxLANGUAGE_SPANISH},    {"de\nen\n", wxLANGUAGE_SPANISH},
      {"\xff\xfe\x00garbage", wxLANGUAGE_SPANISH},
  };
  const wxString f = CarpetaUsuarioPrueba() + "idioma.dat";
  for (const Caso& c : casos) {
    EscribirFichero(f, c.contenido);
    int l = -1;
    ASSERT_TRUE(LenguajeDeFichero(f, l)) << c.contenido;
    EXPECT_EQ(l, c.esperado) << c.contenido;
  }
  // A missing file: the system language is asked instead.
  int l = -1;
  EXPECT_FALSE(LenguajeDeFichero(CarpetaUsuarioPrueba() + "no_hay.dat", l));
  EXPECT_EQ(l, -1);
}

TEST(Idioma, LenguajeDelSistema) {
  struct Caso { int sistema, elegido; };
  const Caso casos[] = {
      {wxLANGUAGE_CATALAN, wxLANGUAGE_SPANISH},       {wxLANGUAGE_SPANISH_MEXICAN, wxLANGUAGE_SPANISH},
      {wxLANGUAGE_SPANISH_US, wxLANGUAGE_SPANISH},    {wxLANGUAGE_ENGLISH_UK, wxLANGUAGE_ENGLISH_US},
      {wxLANGUAGE_ENGLISH, wxLANGUAGE_ENGLISH_US},    {wxLANGUAGE_FRENCH_CANADIAN, wxLANGUAGE_FRENCH},
      {wxLANGUAGE_FRENCH, wxLANGUAGE_FRENCH},         {wxLANGUAGE_SPANISH_VENEZUELA, wxLANGUAGE_SPANISH},
      // Not mapped: kept as the system gives them.
      {wxLANGUAGE_SPANISH_MODERN, wxLANGUAGE_SPANISH_MODERN},
      {wxLANGUAGE_GERMAN, wxLANGUAGE_GERMAN},         {wxLANGUAGE_ENGLISH_US, wxLANGUAGE_ENGLISH_US},
      {wxLANGUAGE_ASTURIAN, wxLANGUAGE_ASTURIAN},     {wxLANGUAGE_UNKNOWN, wxLANGUAGE_UNKNOWN},
  };
  for (const Caso& c : casos) EXPECT_EQ(LenguajeParaSistema(c.sistema), c.elegido) << c.sistema;
}

// The toolkit names a system language with its region: fr_FR is French (France), not French.
// Each is asked of the toolkit itself, as it answers for the system's locale.
TEST(Idioma, LenguajeDelSistemaConSuRegion) {
  struct Caso { const char* nombre; int elegido; };  // elegido -1: the system's own, unmapped
  const Caso casos[] = {
      {"fr_FR", wxLANGUAGE_FRENCH},     {"fr_CA", wxLANGUAGE_FRENCH},  {"fr_CH", wxLANGUAGE_FRENCH},
      {"es_ES", wxLANGUAGE_SPANISH},    {"es_MX", wxLANGUAGE_SPANISH}, {"es_419", wxLANGUAGE_SPANISH},
      {"en_US", wxLANGUAGE_ENGLISH_US}, {"en_GB", wxLANGUAGE_ENGLISH_US}, {"en_IN", wxLANGUAGE_ENGLISH_US},
      {"eu_ES", wxLANGUAGE_SPANISH},    {"ca_ES", wxLANGUAGE_SPANISH}, {"ca_ES@valencia", wxLANGUAGE_SPANISH},
      {"gl_ES", wxLANGUAGE_SPANISH},    {"de_DE", -1},                 {"pt_BR", -1},
  };
  for (const Caso& c : casos) {
    const wxLanguageInfo* info = wxLocale::FindLanguageInfo(c.nombre);
    ASSERT_NE(info, nullptr) << c.nombre;
    EXPECT_EQ(LenguajeParaSistema(info->Language), c.elegido < 0 ? info->Language : c.elegido)
        << c.nombre << " is " << info->Language;
  }
}

// Every identifier the toolkit has, by the language part of its canonical name ("fr" of
// "fr_FR"): no region of a language shown in Spanish, English or French is left out.
TEST(Idioma, CadaRegionDeUnIdiomaConCatalogo) {
  int mapeados = 0;
  for (int l = wxLANGUAGE_UNKNOWN + 1; l < wxLANGUAGE_USER_DEFINED; ++l) {
    const wxLanguageInfo* info = wxLocale::GetLanguageInfo(l);
    if (!info) continue;
    const wxString nombre = info->CanonicalName;
    const wxString idioma = nombre.BeforeFirst('_').BeforeFirst('@');
    int esperado = l;
    if (idioma == "es" || idioma == "eu" || idioma == "ca" || idioma == "gl") esperado = wxLANGUAGE_SPANISH;
    else if (idioma == "en") esperado = wxLANGUAGE_ENGLISH_US;
    else if (idioma == "fr") esperado = wxLANGUAGE_FRENCH;
    if (esperado != l) ++mapeados;
    EXPECT_EQ(LenguajeParaSistema(l), esperado) << nombre << " is " << l;
  }
  EXPECT_GT(mapeados, 100);  // the toolkit lists a hundred regions of English alone
}

// The interface texts come from the shipped catalogs whether or not the C library has the
// language's locale (a desktop with only en_US.UTF-8 generated is the common case).
TEST(Idioma, CatalogoDelIdiomaConYSinSuLocale) {
  struct Caso {
    int pedido;
    int elegido;
    const char* msgid;
    const char* texto;
  };
  const Caso casos[] = {
      {wxLANGUAGE_SPANISH, wxLANGUAGE_SPANISH, "Sign in", "Entrar"},
      {wxLANGUAGE_FRENCH, wxLANGUAGE_FRENCH, "Sign in", "Se connecter"},
      {wxLANGUAGE_ENGLISH_US, wxLANGUAGE_ENGLISH_US, "Atenci\xc3\xb3n", "Attention"},
      {wxLANGUAGE_SPANISH_VENEZUELA, wxLANGUAGE_SPANISH_VENEZUELA, "Sign in", "Entrar"},
      // No catalog of its own: English, with its catalog.
      {wxLANGUAGE_GERMAN, wxLANGUAGE_ENGLISH_US, "Atenci\xc3\xb3n", "Attention"},
  };
  const wxString sin_locales = CarpetaUsuarioPrueba() + "sin_locales";
  mkdir(sin_locales.utf8_str(), 0700);
  for (bool con_locales : {false, true}) {
    if (con_locales) {
      unsetenv("LOCPATH");
    } else {
      setenv("LOCPATH", sin_locales.utf8_str(), 1);  // the C library finds no locale at all
      ASSERT_FALSE(wxLocale::IsAvailable(wxLANGUAGE_SPANISH));
    }
    for (const Caso& c : casos) {
      SCOPED_TRACE(testing::Message() << c.pedido << (con_locales ? " with locales" : " without locales"));
      if (con_locales && c.pedido != c.elegido && wxLocale::IsAvailable(c.pedido)) continue;
      int lenguaje = c.pedido;
      std::unique_ptr<wxLocale> locale(ActivarIdioma(lenguaje, GetExecutablePath() + "/locale"));
      EXPECT_EQ(lenguaje, c.elegido);
      EXPECT_EQ(wxGetTranslation(wxString::FromUTF8(c.msgid)), wxString::FromUTF8(c.texto));
      // A locale, for numbers and dates, only where the C library has it.
      EXPECT_EQ(locale != nullptr, wxLocale::IsAvailable(c.elegido));
      if (locale) {
        EXPECT_TRUE(locale->IsOk());
      }
    }
  }
}
