#include "app/idioma.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/textfile.h>
#include <wx/translation.h>

#include "app/log.h"

bool LenguajeDeFichero(const wxString& fichero, int& lenguaje) {
  if (!wxFileExists(fichero)) return false;
  wxTextFile f;
  if (!f.Open(fichero)) return false;
  lenguaje = wxLANGUAGE_SPANISH;
  if (f.GetLineCount() > 0) {
    const wxString primera = f.GetFirstLine();
    if (primera == "en") lenguaje = wxLANGUAGE_ENGLISH_US;
    else if (primera == "fr") lenguaje = wxLANGUAGE_FRENCH;
  }
  return true;
}

int LenguajeParaSistema(int l) {
  switch (l) {
    case wxLANGUAGE_BASQUE: case wxLANGUAGE_CATALAN: case wxLANGUAGE_GALICIAN:
    case wxLANGUAGE_SPANISH_ARGENTINA: case wxLANGUAGE_SPANISH_BOLIVIA:
    case wxLANGUAGE_SPANISH_CHILE: case wxLANGUAGE_SPANISH_COLOMBIA:
    case wxLANGUAGE_SPANISH_COSTA_RICA: case wxLANGUAGE_SPANISH_DOMINICAN_REPUBLIC:
    case wxLANGUAGE_SPANISH_ECUADOR: case wxLANGUAGE_SPANISH_EL_SALVADOR:
    case wxLANGUAGE_SPANISH_GUATEMALA: case wxLANGUAGE_SPANISH_HONDURAS:
    case wxLANGUAGE_SPANISH_MEXICAN: case wxLANGUAGE_SPANISH_NICARAGUA:
    case wxLANGUAGE_SPANISH_PANAMA: case wxLANGUAGE_SPANISH_PARAGUAY:
    case wxLANGUAGE_SPANISH_PERU: case wxLANGUAGE_SPANISH_PUERTO_RICO:
    case wxLANGUAGE_SPANISH_URUGUAY: case wxLANGUAGE_SPANISH_US:
      manda_printf("lenguaje = %ld (spanish)\n", static_cast<long>(wxLANGUAGE_SPANISH));
      return wxLANGUAGE_SPANISH;
    case wxLANGUAGE_ENGLISH: case wxLANGUAGE_ENGLISH_UK:
    case wxLANGUAGE_ENGLISH_AUSTRALIA: case wxLANGUAGE_ENGLISH_BELIZE:
    case wxLANGUAGE_ENGLISH_BOTSWANA: case wxLANGUAGE_ENGLISH_CANADA:
    case wxLANGUAGE_ENGLISH_CARIBBEAN: case wxLANGUAGE_ENGLISH_DENMARK:
    case wxLANGUAGE_ENGLISH_EIRE: case wxLANGUAGE_ENGLISH_JAMAICA:
    case wxLANGUAGE_ENGLISH_NEW_ZEALAND: case wxLANGUAGE_ENGLISH_PHILIPPINES:
    case wxLANGUAGE_ENGLISH_SOUTH_AFRICA: case wxLANGUAGE_ENGLISH_TRINIDAD:
    case wxLANGUAGE_ENGLISH_ZIMBABWE:
      manda_printf("lenguaje = %ld (english)\n", static_cast<long>(wxLANGUAGE_ENGLISH_US));
      return wxLANGUAGE_ENGLISH_US;
    case wxLANGUAGE_FRENCH: case wxLANGUAGE_FRENCH_BELGIAN: case wxLANGUAGE_FRENCH_CANADIAN:
    case wxLANGUAGE_FRENCH_LUXEMBOURG: case wxLANGUAGE_FRENCH_MONACO: case wxLANGUAGE_FRENCH_SWISS:
      manda_printf("lenguaje = %ld (french)\n", static_cast<long>(wxLANGUAGE_FRENCH));
      return wxLANGUAGE_FRENCH;
    default:
      return l;
  }
}

namespace {

const char* const kDominioCatalogo = "tarvik";

// The "tarvik" catalog for the language, through the toolkit's translations, which need no
// locale of the C library; false when the program ships none for it.
bool CargarCatalogo(int lenguaje) {
  wxTranslations* t = wxTranslations::Get();
  if (!t) {
    t = new wxTranslations;
    wxTranslations::Set(t);
  }
  t->SetLanguage(static_cast<wxLanguage>(lenguaje));
  t->AddStdCatalog();
  return t->AddCatalog(kDominioCatalogo) && t->IsLoaded(kDominioCatalogo);
}

}  // namespace

wxLocale* ActivarIdioma(int& lenguaje, const wxString& prefijo_catalogos) {
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(prefijo_catalogos);
  // Numbers and dates follow the language only where the C library has its locale; asking for
  // one it lacks would show the user a warning box.
  wxLocale* locale = nullptr;
  bool mala = false;
  if (wxLocale::IsAvailable(lenguaje)) {
    locale = new wxLocale(lenguaje);
    mala = !locale->IsOk();
    if (mala) {
      delete locale;
      locale = nullptr;
    }
  }
  const bool catalogo = CargarCatalogo(lenguaje);
  if (catalogo && !locale)
    manda_printf("[TAplicacion::OnInit] el lenguaje %ld no tiene locale en el sistema, usamos su catalogo (%d)\n",
                 static_cast<long>(lenguaje), __LINE__);
  if (catalogo || locale) return locale;

  // Neither its texts nor its formats: the interface is English.
  if (mala)
    manda_printf("[TAplicacion::OnInit] el lenguaje %ld esta mal, usamos el ingles (%d)\n", static_cast<long>(lenguaje),
                 __LINE__);
  else
    manda_printf("[TAplicacion::OnInit] el lenguaje %ld no esta disponible, usamos el ingles (%d)\n",
                 static_cast<long>(lenguaje), __LINE__);
  lenguaje = wxLANGUAGE_ENGLISH_US;
  if (wxLocale::IsAvailable(lenguaje)) locale = new wxLocale(lenguaje);
  CargarCatalogo(lenguaje);
  return locale;
}
