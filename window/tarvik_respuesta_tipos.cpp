// The replies of the kinds whose handling the window does not have yet, and the closing steps
// after every reply: each is logged and changes nothing.
#include "app/log.h"
#include "service/lector_respuesta.h"
#include "window/tarvik.h"

void TTarvik::RespuestaListarMesAnterior(int evento, const RespuestaServicio&) {
  manda_printf("TTarvik::RespuestaListarMesAnterior(%d)\n", evento);
}
void TTarvik::RespuestaListar(int evento, const RespuestaServicio&) {
  manda_printf("TTarvik::RespuestaListar(%d)\n", evento);
}
void TTarvik::RespuestaUltima(const RespuestaServicio&) { manda_printf("TTarvik::RespuestaUltima()\n"); }
void TTarvik::RespuestaEmpezar(const RespuestaServicio&) { manda_printf("TTarvik::RespuestaEmpezar()\n"); }
void TTarvik::RespuestaTerminar(const RespuestaServicio&) { manda_printf("TTarvik::RespuestaTerminar()\n"); }

void TTarvik::CierreRespuesta(int evento, const RespuestaServicio& r) {
  if (r.resultado) EstadoFirmaMeses(evento, r);
  manda_printf("fin TTarvik::OnThreadServicioCompletion(), ievent = %d, resultado = %s\n", evento,
               r.resultado ? "TRUE" : "FALSE");
}
