// The files of the per-user folder whose names carry a user name: reply files and cookie files.
#pragma once
#include <cstdio>
#include <functional>
#include <wx/string.h>

/// The user name as it may appear inside a file name: path separators, NUL and "%" are written
/// as "%XX", so the name never leaves its folder and two users never share a file. Ordinary
/// names come out unchanged.
wxString NombreFicheroSeguro(const wxString& usuario);

/// Full path of the cookie file of a user: per-user folder + "cookies_tarvik_<user>.pwd".
wxString RutaFicheroCookies(const wxString& usuario);

/// Creates a new reply file "respuesta_<user>_<R>_<thread>.tmp" in the folder, owner-only, never
/// over an existing file (another R is drawn on a collision; azar gives R in 0..9999). binario
/// selects "wb" over "w". Returns the open file, or nullptr; ruta gets the path tried last.
FILE* CrearFicheroRespuesta(const wxString& carpeta, const wxString& usuario, unsigned long hilo,
                            bool binario, const std::function<int()>& azar, wxString& ruta);
