// The replies of the kinds whose handling the window does not have yet, and the closing steps
// after every reply: each is logged and changes nothing.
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
void TTarvik::RespuestaListarMesAnterior(int evento, const RespuestaServicio&) {
  manda_printf("TTarvik::RespuestaListarMesAnterior(%d)\n", evento);
}
void TTarvik::RespuestaListar(int evento, const RespuestaServicio&) {
  manda_printf("TTarvik::RespuestaListar(%d)\n", evento);
}
void TTarvik::RespuestaUltima(const RespuestaServicio&) { manda_printf("TTarvik::RespuestaUltima()\n"); }
void TTarvik::RespuestaToken(int evento, const RespuestaServicio&) {
  manda_printf("TTarvik::RespuestaToken(%d)\n", evento);
}
void TTarvik::RespuestaColegas(const RespuestaServicio&) { manda_printf("TTarvik::RespuestaColegas()\n"); }
void TTarvik::RespuestaResumenHoras(const RespuestaServicio&) { manda_printf("TTarvik::RespuestaResumenHoras()\n"); }

void TTarvik::CierreRespuesta(int evento, const RespuestaServicio& r) {
  manda_printf("fin TTarvik::OnThreadServicioCompletion(), ievent = %d, resultado = %s\n", evento,
               r.resultado ? "TRUE" : "FALSE");
}
