// What the replies leave behind for the main window: the account settings and the other values
// every reply may change. The window owns one of these for the whole run.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <wx/string.h>

#include "app/reloj.h"
#include "service/datos_cuenta.h"
#include "service/registros.h"

struct EstadoCuenta {
  DatosCuenta cuenta;

  int seg_corregidos = 0;                 ///< service clock minus local clock, seconds
  int64_t serv_time = AhoraSegundos();    ///< the service's last timestamp
  wxString usuario;                       ///< the user name every request goes out under
  bool hace_falta_relogin = false;        ///< the session expired: renew the login
  int correcciones = 0;                   ///< pending corrections and notifications

  int segundos_a_cumplir_hoy = 0;
  int segundos_a_cumplir_semana = 0;
  int segundos_a_cumplir_mes = 0;
  int segundos_a_cumplir_mes_anterior = 0;
  int segundos_a_cumplir_mes_anterior_anterior = 0;
  int descanso_hoy = 0;

  // Keyed by date "YYYY-MM-DD"; values in seconds.
  std::map<std::string, int> descansos_por_fecha;
  std::map<std::string, int> horas_establecidas_por_fecha;
  std::map<std::string, int> horas_compensadas_por_fecha;
  std::map<std::string, int> horas_extra_pagadas_por_fecha;  ///< -1 = the whole day

  // Keyed by month "YYYY-MM": the sentence shown for a signed month.
  std::map<std::string, wxString> firmas_por_mes;
  std::map<std::string, wxString> firmas_empresa_por_mes;

  std::map<int, Registro> registros;  ///< every clocking read in this run, by id
  int last_id = 0;                    ///< id of the latest clocking
  std::string last_momento;           ///< momento of the latest clocking
  int segundos_entrada_abierta = 0;   ///< seconds of the open entry of the last-entry reply
};
