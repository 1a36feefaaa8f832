// Small helpers over GDBus shared by the D-Bus sources: the buses, and whether a name has an
// owner. Every call that could wait has a time-out.
#pragma once
#include <gio/gio.h>

/// The system or session bus of this user, or null (with one log line naming `quien`).
GDBusConnection* ConectarBus(GBusType tipo, const char* quien);
/// A bus at an explicit address, or null.
GDBusConnection* ConectarBusDireccion(const char* direccion);
/// True when `nombre` has an owner on the bus now (answered by the bus itself).
bool NombreConDueno(GDBusConnection* bus, const char* nombre);
