// A language for a window test: the toolkit's locale with the program's catalog folder, as the
// program sets it up at start.
#pragma once
#include <wx/intl.h>

#include "app/carpetas.h"

class IdiomaPrueba : public wxLocale {
 public:
  explicit IdiomaPrueba(int lenguaje) : wxLocale(lenguaje) {
    AddCatalogLookupPathPrefix(GetExecutablePath() + "/locale");
  }
  /// The program's catalog in this language; false when it is not there.
  bool CargarCatalogo() { return AddCatalog("tarvik"); }
};
