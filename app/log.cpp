#include "app/log.h"

#include <cstdarg>
#include <cstdio>

// Placeholder until the real log lands: formats nothing and sends nothing.
void manda_printf(const char*, ...) {}
void manda_printf_error(const char*, ...) {}
std::string manda_printf_fecha() { return std::string(); }
void manda_printf_enviar(const char*) {}
int manda_printf_poner_mac(const char*) { return 0; }
std::string manda_printf_generar_id() { return "000000"; }
int manda_printf_desbloquear(const char*, const char*) { return -1; }
void manda_printf_poner_fichero(const char*) {}
