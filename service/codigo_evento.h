// Kinds of request to the clock service, and the other ids that share their number range.
// The kind travels from the worker to the main window in the completion event and keys the
// main window's set of requests in flight.
#pragma once

/// Completion of a service request (command-enter event: string = reply file, int = kind,
/// extra long = 1 on success, 0 on failure).
constexpr int ID_THREAD_SERVICIO = 31234;

enum CodigoEvento {
  CT_LOGIN = 31236,
  CT_EMPEZAR = 31237,
  CT_TERMINAR = 31238,
  CT_ULTIMA = 31240,
  CT_LISTAR = 31241,
  CT_VACACIONES = 31242,
  CT_HORARIOS = 31243,
  CT_LISTAR_ANTERIOR = 31246,
  CT_RELOGIN = 31247,
  CT_ANOTACION = 31248,
  CT_SOLICITUD_CORRECCION = 31250,
  CT_TVTOKEN = 31252,
  CT_PROYECTOS = 31253,
  CT_NUEVO_PROYECTO = 31256,
  CT_BORRAR_ANOTACION = 31257,
  CT_LISTAR_HOY = 31258,
  CT_LISTAR_ANTERIOR_ANTERIOR = 31259,
  CT_FIRMAR1_ANTERIOR = 31260,
  CT_FIRMAR1_ANTERIOR_ANTERIOR = 31261,
  CT_FIRMAR2_ANTERIOR = 31262,
  CT_FIRMAR2_ANTERIOR_ANTERIOR = 31263,
  CT_LOGOUT = 31267,
  CT_FIRMAR1_ACTUAL = 31268,
  CT_FIRMAR2_ACTUAL = 31269,
  CT_PDF_REGISTRO_ACTUAL = 31271,
  CT_PDF_REGISTRO_ANTERIOR = 31272,
  CT_PDF_REGISTRO_ANTERIOR_ANTERIOR = 31273,
  CT_COLEGAS = 31274,
  CT_RESUMEN_HORAS = 31275,
  CT_HORARIOS_DAME_SEGS_A_CUMPLIR = 31276,
  CT_TVTOKEN_RECARGAR = 31277,
  CT_ENVIAR_DISPOSITIVO = 31279,
  CT_PROPONER_ELIMINAR_ANOTACION = 31280,
};

// Numbers of the same range that are never a request kind: the main window's timers and bell
// menu items. (31254 and 31255 are in app/ids.h; 31239 and 31278 are unused.)
enum {
  ID_TIMER_NOTIFICACIONES = 31244,
  ID_TIMER_ACTUALIZACIONES = 31245,
  ID_TIMER_HORARIOS = 31249,
  ID_TIMER_REANUDAR = 31251,
  ID_MENU_CORRECCIONES_PENDIENTES = 31264,
  ID_MENU_FIRMAR_MES_ANTERIOR = 31265,
  ID_MENU_FIRMAR_MES_ANTERIOR_ANTERIOR = 31266,
  ID_MENU_NOTIFICACIONES_ADMIN = 31270,
};

/// True for the six monthly-report signing kinds (steps 1 and 2 of three months).
inline bool EsEventoFirma(int evento) {
  switch (evento) {
    case CT_FIRMAR1_ACTUAL: case CT_FIRMAR1_ANTERIOR: case CT_FIRMAR1_ANTERIOR_ANTERIOR:
    case CT_FIRMAR2_ACTUAL: case CT_FIRMAR2_ANTERIOR: case CT_FIRMAR2_ANTERIOR_ANTERIOR:
      return true;
    default:
      return false;
  }
}
