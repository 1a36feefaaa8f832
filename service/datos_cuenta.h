// The signed-in employee's account settings, as the service's replies leave them.
// Each field keeps its value until a reply carries its element; the defaults are the account's
// before any reply.
#pragma once
#include <cstddef>
#include <string>
#include <wx/string.h>

/// Storage sizes of the fixed-size texts: they keep at most size - 1 bytes (whole UTF-8 characters).
constexpr size_t kBytesHuso = 256;
constexpr size_t kBytesInicioSemana = 64;
constexpr size_t kBytesEstadoCuenta = 64;
constexpr size_t kBytesMovilFirma = 32;
constexpr size_t kBytesAlta = 64;

struct DatosCuenta {
  bool puedeVerRegistros = false;
  bool puedeVerCrono = false;
  bool puedeVerHorarios = true;
  bool puedeVerCalendario = true;
  bool horario_estricto = false;
  bool auto_terminar = false;
  bool mostrar_horas_extra = true;
  bool compensar_horas_extra = true;
  bool usar_anotaciones = true;
  bool obligar_geo = false;
  bool obligar_huella = false;
  bool forzar_automatizacion = false;
  bool forzar_automatizacion_pantalla = false;
  bool permitir_autoempezar_desktop = true;
  bool puede_corregir = true;
  bool puede_firma = false;
  bool puede_recargar = false;
  bool horas_complementarias = false;  ///< extra hours are called "complementarias"
  bool notificaciones_horarios = true;
  bool notificaciones_terminar = true;
  bool notificaciones_admin = false;
  bool puede_fichar_en_no_laborables = false;
  bool suspendido = false;
  bool enviar_email_reporte = false;
  bool puede_descargar_pdf_reporte = false;
  bool subir_pdf_reporte_nube = false;
  int num_clouds = 0;
  bool puede_cloud = true;
  bool puede_modificar_cloud = false;
  int tiempo_minimo_fichajes = 60;  ///< seconds
  int tiempo_gracia = 0;
  int max_minutos_diarios = 0;
  int max_minutos_semanales = 0;
  bool es_admin = false;
  bool es_el_admin = false;
  bool admin_puede_fichar = false;
  bool usar_proyectos = false;
  bool fichar_sin_proyecto = true;
  bool anadir_nuevos_proyectos = false;
  std::string huso;           ///< time-zone name of the account (UTF-8, < kBytesHuso)
  std::string inicio_semana;  ///< sent back with the listings (< kBytesInicioSemana)
  std::string estado_cuenta = "ok";  ///< (< kBytesEstadoCuenta)
  std::string movil_firma;    ///< default mobile number for month signing (< kBytesMovilFirma)
  std::string alta;           ///< the account's start date as the service sends it (< kBytesAlta)
  wxString principal;         ///< the customer account the employee belongs to
  int canal = 999;            ///< picks the host and path of several web pages
  int bd = 0;                 ///< with canal, picks the request-form pages
};
