// The icons of an .ico file up to a size: the title bar and the task bar need only the small
// ones, and decoding the large ones (and sending them to the X server) costs the window's start
// a few milliseconds.
#pragma once
#include <string>
#include <vector>
#include <wx/iconbndl.h>
#include <wx/string.h>

/// The sides in pixels of the images an .ico file lists, in its order, read from its directory
/// without decoding any image; empty when the bytes are not an icon directory.
std::vector<int> LadosIco(const std::string& bytes);

/// The file's icons whose side is at most `lado`, each decoded alone; empty when the file is
/// missing or not an icon file.
wxIconBundle IconosHasta(const wxString& fichero, int lado);
