// TLS checks shared by every transfer of the program: the clock service, the version endpoint
// when it is https, and the update package.
#pragma once
#include <curl/curl.h>

/// The peer's certificate and host name are always verified; with `[servicio] ca` set, that
/// authority alone is trusted, otherwise the system's store.
void VerificarTls(CURL* curl);
