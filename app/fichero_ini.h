// The settings files' format: "[group]" lines and "key=value" lines; ";" and "#" start a comment
// line. Read by our own code so that no damaged file can trip the toolkit's configuration parser
// (which asserts on an empty key or a repeated group).
#pragma once
#include <map>
#include <wx/string.h>

/// "group/key" → value of every entry of a UTF-8 file (a byte-order mark is skipped). A value is
/// trimmed; one in double quotes loses them; "\n", "\t", "\r", "\\" and "\"" are unescaped. A
/// repeated group continues the first, and a repeated key keeps its last value. Lines with an
/// empty key or without "=" are ignored. False when the file cannot be read.
bool LeerFicheroIni(const wxString& ruta, std::map<wxString, wxString>& valores);
