// The replies of the kinds whose handling the window does not have yet, and the other call points
// still waiting for theirs: each is logged and changes nothing.
#include "app/log.h"
#include "service/lector_respuesta.h"
#include "window/tarvik.h"

void TTarvik::RespuestaEmpezar(const RespuestaServicio&) { manda_printf("TTarvik::RespuestaEmpezar()\n"); }
void TTarvik::RespuestaTerminar(const RespuestaServicio&) { manda_printf("TTarvik::RespuestaTerminar()\n"); }

// The pop-up of a change of working state: comes with the desktop notifications.
void TTarvik::AvisarCambioTrabajo(const wxString& texto) {
  manda_printf("TTarvik::AvisarCambioTrabajo(%s)\n", static_cast<const char*>(texto.utf8_str()));
}

// The correction button of a worked-time row: its request comes with the schedules dialog.
void TTarvik::OnModificarHorario(wxCommandEvent&) { manda_printf("TTarvik::OnModificarHorario()\n"); }
