// Registration of a window for monitor power-on notifications, where the system offers it.
#pragma once
#include <gio/gio.h>

class wxWindow;
class IProcedimientoVentana;

/// Registers the window (its procedure receives the monitor changes); returns a handle, or
/// nullptr when the system has no source of them.
void* RegistrarAvisoEncendidoMonitor(wxWindow* ventana);
/// The same for a procedure, watching the screen savers of `bus_sesion` (not taken over; null:
/// none) besides the X server's.
void* RegistrarAvisoPantalla(IProcedimientoVentana* ventana, GDBusConnection* bus_sesion);
/// Undoes a registration made above.
void DesregistrarAvisoEncendidoMonitor(void* aviso);
