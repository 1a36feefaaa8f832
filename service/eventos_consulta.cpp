/*
 * Picks out the background query kinds by listing them; every other number, timer and menu ids
 * included, gives false.
 */
#include "service/eventos_consulta.h"

#include "service/codigo_evento.h"

bool esEventoDeConsulta(int evento) {
  switch (evento) {
    case CT_ULTIMA:
    case CT_LISTAR:
    case CT_VACACIONES:
    case CT_HORARIOS:
    case CT_LISTAR_ANTERIOR:
    case CT_PROYECTOS:
    case CT_LISTAR_HOY:
    case CT_LISTAR_ANTERIOR_ANTERIOR:
    case CT_COLEGAS:
    case CT_HORARIOS_DAME_SEGS_A_CUMPLIR:
      return true;
    default:
      return false;
  }
}
