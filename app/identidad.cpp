#include "app/identidad.h"

#include <cstring>

// Placeholder until the device identity lands.
std::string ObtenerMACAdaptador() { return "99:00:00:00:00:99"; }
int ConservarMACFicticia(char*) { return 0; }
wxString ObtenerMACAnterior(const wxString&) { return wxString(); }
bool EsMACFicticia(const char* mac) {
  return mac && std::strlen(mac) >= 7 && std::strncmp(mac, "99:", 3) == 0 && std::strstr(mac, ":99");
}
