// Diagnostics log: every class writes its lines through these calls, from any thread.
// Lines go to the remote log host (encrypted datagrams, only while unlocked) and to a local
// daily file (only when start-up set its base path). Both are off by default.
#pragma once
#include <functional>
#include <string>

struct addrinfo;

#define TARVIK_PRINTF(a, b) __attribute__((format(printf, a, b)))

/// A normal line.
void manda_printf(const char* formato, ...) TARVIK_PRINTF(1, 2);
/// An error line.
void manda_printf_error(const char* formato, ...) TARVIK_PRINTF(1, 2);
/// Timestamp of a line: "YYYY-MM-DD hh:mm:ss Weekday [MAC=id]".
std::string manda_printf_fecha();
/// Sends one line as one encrypted datagram to the log host.
void manda_printf_enviar(const char* linea);
/// Sets the device identity printed in timestamps (first 63 characters, trailing blanks removed).
int manda_printf_poner_mac(const char* texto);
/// A new six-character challenge for the support dialog.
std::string manda_printf_generar_id();
/// Unlock test: 1 when the key opens the remote log for the seed, -1 otherwise.
int manda_printf_desbloquear(const char* clave, const char* semilla);
/// Base path of the local daily log file; empty turns it off. Set once by start-up.
void manda_printf_poner_fichero(const char* ruta_base);

/// Tests only: back to the state of a fresh process (locked, no identity, no local file, no
/// socket), so that the next remote line reads the settings again.
void ReiniciarLogParaPruebas();
/// Tests only: waits until a connection to the log host being made has ended.
void EsperarConexionLogParaPruebas();

/// Tests only: how the log host's name is resolved (getaddrinfo's contract); empty restores
/// getaddrinfo.
using ResolutorLog = std::function<int(const char*, const char*, const addrinfo*, addrinfo**)>;
void FijarResolutorLogParaPruebas(ResolutorLog resolutor);
