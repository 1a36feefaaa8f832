// Catalog look-up of a key written in UTF-8 (some keys are Spanish sentences): the narrow
// literal must not go through the C library's locale, which may not be a UTF-8 one.
#pragma once
#include <wx/intl.h>
#include <wx/string.h>

inline wxString Traducir(const char* clave_utf8) { return wxGetTranslation(wxString::FromUTF8(clave_utf8)); }
