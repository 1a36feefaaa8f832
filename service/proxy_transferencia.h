// The proxy the user set in the preferences, taken by every transfer of the program: the clock
// service's requests, the version check and the update package.
#pragma once
#include <curl/curl.h>
#include <wx/string.h>

/// Sends the transfer through `proxy` (scheme, host and port) when one is set; a text of 4
/// characters or fewer is none, and the transfer keeps the library's own default.
void UsarProxy(CURL* curl, const wxString& proxy);
