// The call points still waiting for their handling: each is logged and changes nothing.
#include "app/log.h"
#include "window/tarvik.h"

// The correction button of a worked-time row: its request comes with the schedules dialog.
void TTarvik::OnModificarHorario(wxCommandEvent&) { manda_printf("TTarvik::OnModificarHorario()\n"); }
