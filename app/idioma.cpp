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

namespace {

// The language the program shows for a language of the toolkit, by the language part of its
// canonical name ("fr" of "fr_FR", "ca" of "ca_ES@valencia"); wxLANGUAGE_UNKNOWN for the others.
// The toolkit lists each region apart (fr_FR is French (France), not French), so a list of
// identifiers would miss some.
int LenguajeDeFamilia(int l) {
  const wxLanguageInfo* info = l > wxLANGUAGE_UNKNOWN ? wxLocale::GetLanguageInfo(l) : nullptr;
  if (!info) return wxLANGUAGE_UNKNOWN;
  const wxString familia = info->CanonicalName.BeforeFirst('_').BeforeFirst('@');
  if (familia == "es" || familia == "eu" || familia == "ca" || familia == "gl") return wxLANGUAGE_SPANISH;
  if (familia == "en") return wxLANGUAGE_ENGLISH_US;
  if (familia == "fr") return wxLANGUAGE_FRENCH;
  return wxLANGUAGE_UNKNOWN;
}

}  // namespace

int LenguajeParaSistema(int l) {
  // Already the program's own.
  if (l == wxLANGUAGE_SPANISH || l == wxLANGUAGE_ENGLISH_US) return l;
  const int propio = LenguajeDeFamilia(l);
  if (propio == wxLANGUAGE_UNKNOWN) return l;
  const char* nombre = propio == wxLANGUAGE_SPANISH ? "spanish" : propio == wxLANGUAGE_FRENCH ? "french" : "english";
  manda_printf("lenguaje = %ld (%s)\n", static_cast<long>(propio), nombre);
  return propio;
}

int LenguajeElegido(const wxString& fichero_idioma) {
  int lenguaje = wxLANGUAGE_SPANISH;
  manda_printf("lenguaje = %ld (por defecto)\n", static_cast<long>(lenguaje));
  if (!LenguajeDeFichero(fichero_idioma, lenguaje)) {
    lenguaje = wxLocale::GetSystemLanguage();
    manda_printf("lenguaje = %ld (sistema)\n", static_cast<long>(lenguaje));
    lenguaje = LenguajeParaSistema(lenguaje);
  }
  manda_printf("lenguaje = %ld (elegido)\n", static_cast<long>(lenguaje));
  return lenguaje;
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
