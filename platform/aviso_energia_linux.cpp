#include "platform/aviso_energia.h"

// No monitor power-setting registration exists here: the answer is "none", as on a system
// without the service, and the screen events come from their own source.
void* RegistrarAvisoEncendidoMonitor(wxWindow*) { return nullptr; }
void DesregistrarAvisoEncendidoMonitor(void*) {}
