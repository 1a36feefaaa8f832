// Registration of a window for monitor power-on notifications, where the system offers it.
#pragma once

class wxWindow;

/// Registers the window; returns a handle, or nullptr when the system has no such service.
void* RegistrarAvisoEncendidoMonitor(wxWindow* ventana);
/// Undoes a registration made above.
void DesregistrarAvisoEncendidoMonitor(void* aviso);
