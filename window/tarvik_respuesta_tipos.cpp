// The replies of the kinds whose handling the window does not have yet, and the other call points
// still waiting for theirs: each is logged and changes nothing.
#include "app/log.h"
#include "service/lector_respuesta.h"
#include "window/tarvik.h"

void TTarvik::RespuestaHorarios(int evento, const RespuestaServicio&) {
  manda_printf("TTarvik::RespuestaHorarios(%d)\n", evento);
}
void TTarvik::RespuestaVacaciones(const RespuestaServicio&) { manda_printf("TTarvik::RespuestaVacaciones()\n"); }
void TTarvik::RespuestaProyectos(const RespuestaServicio&) { manda_printf("TTarvik::RespuestaProyectos()\n"); }
void TTarvik::RespuestaNuevoProyecto(const RespuestaServicio&) {
  manda_printf("TTarvik::RespuestaNuevoProyecto()\n");
}
void TTarvik::RespuestaAnotacion(const RespuestaServicio&) { manda_printf("TTarvik::RespuestaAnotacion()\n"); }
void TTarvik::RespuestaSolicitudCorreccion(const RespuestaServicio&) {
  manda_printf("TTarvik::RespuestaSolicitudCorreccion()\n");
}
void TTarvik::RespuestaBorrarAnotacion() { manda_printf("TTarvik::RespuestaBorrarAnotacion()\n"); }
void TTarvik::RespuestaProponerEliminarAnotacion() {
  manda_printf("TTarvik::RespuestaProponerEliminarAnotacion()\n");
}
void TTarvik::RespuestaEnviarDispositivo() { manda_printf("TTarvik::RespuestaEnviarDispositivo()\n"); }
void TTarvik::RespuestaFirmar1(int evento, const RespuestaServicio&) {
  manda_printf("TTarvik::RespuestaFirmar1(%d)\n", evento);
}
void TTarvik::RespuestaFirmar2(int evento, const RespuestaServicio&) {
  manda_printf("TTarvik::RespuestaFirmar2(%d)\n", evento);
}
void TTarvik::RespuestaToken(int evento, const RespuestaServicio&) {
  manda_printf("TTarvik::RespuestaToken(%d)\n", evento);
}
void TTarvik::RespuestaColegas(const RespuestaServicio&) { manda_printf("TTarvik::RespuestaColegas()\n"); }
void TTarvik::RespuestaResumenHoras(const RespuestaServicio&) { manda_printf("TTarvik::RespuestaResumenHoras()\n"); }

// Signing state of the month pages: comes with month signing.
void TTarvik::ActualizarFirmaMeses(int evento, const RespuestaServicio&) {
  manda_printf("TTarvik::ActualizarFirmaMeses(%d)\n", evento);
}

// The buttons of the record rows: their requests come with corrections and annotations.
void TTarvik::OnModificarRegistro(wxCommandEvent&) { manda_printf("TTarvik::OnModificarRegistro()\n"); }
void TTarvik::OnModificarHorario(wxCommandEvent&) { manda_printf("TTarvik::OnModificarHorario()\n"); }
void TTarvik::OnBorrarAnotacion(wxCommandEvent&) { manda_printf("TTarvik::OnBorrarAnotacion()\n"); }
void TTarvik::OnProponerEliminarAnotacion(wxCommandEvent&) { manda_printf("TTarvik::OnProponerEliminarAnotacion()\n"); }
