// Upper case of a text by the Unicode character tables, whatever the C library's locale (under
// "C", or a locale that was never generated, the wide-character rules know ASCII only).
#pragma once
#include <wx/string.h>

/// Each character in upper case, one character for one (as `towupper` in a UTF-8 locale).
wxString Mayusculas(const wxString& texto);
