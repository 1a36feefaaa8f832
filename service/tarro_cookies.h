// The cookie file of a user, shared by every request of that user that runs at the same time.
// Each transfer loads the file into its own handle and, when it ends, writes back only what the
// service changed in that transfer, merged into the file as it is then. Loading and writing back
// are serialised, and the file is replaced whole (temporary file + rename), so a slow request
// never puts back cookies that a later login has replaced. The format is curl's Netscape one.
#pragma once
#include <curl/curl.h>
#include <string>
#include <vector>
#include <wx/string.h>

class TarroCookies {
 public:
  explicit TarroCookies(const wxString& fichero);

  /// Before the transfer: the handle gets the file's cookies (and its cookie engine on).
  void Cargar(CURL* curl);
  /// After the transfer: the service's changes go into the file. False when it cannot be written.
  bool Guardar(CURL* curl);

 private:
  std::string fichero;
  std::vector<std::string> antes;  // the handle's cookies right after loading
};
