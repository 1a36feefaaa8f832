// Reads one service reply file (an XML document) into plain data: the reply's own values and
// records, and the changes to the account state. Everything that touches windows goes through
// IEfectosRespuesta, in document order.
#pragma once
#include <ctime>
#include <string>
#include <vector>
#include <wx/string.h>

#include "service/efectos_respuesta.h"
#include "service/estado_cuenta.h"
#include "service/registros.h"

/// What the reader needs to know besides the file.
struct ContextoRespuesta {
  int evento = 0;          ///< the request kind (CodigoEvento)
  time_t ahora = 0;        ///< the local clock now (AhoraSegundos())
  wxString usuario_fila;   ///< the current login row's user text
  wxString mac;            ///< this device's id
  wxString mac_anterior;   ///< the device id of the previous run
};

/// The values of one reply, for the stage that handles its request kind.
struct RespuestaServicio {
  bool resultado = false;       ///< the reply carried error "0"
  bool fin_anticipado = false;  ///< a service error ended the reply: handle nothing more
  std::string motivo;
  bool hay_estado_cuenta = false;
  std::string estado_cuenta_anterior;  ///< estado_cuenta before this reply

  std::string token;  ///< one-time page token: never log it in clear
  std::string url;

  // Hours balance, seconds (CT_RESUMEN_HORAS only).
  int trabajadas = 0;
  int establecidas = 0;
  int ordinarias = 0;
  int extra = 0;
  int extra_pagadas = 0;
  int compensadas = 0;
  int no_laborables_retribuidas = 0;

  bool hay_momento_aprobacion = false;  ///< the correction was approved at once

  wxString firma;          ///< the last employee signature sentence
  wxString firma_empresa;  ///< the last company signature sentence

  std::vector<Registro> entradas;     ///< clockings, in document order
  std::vector<Registro> anotaciones;  ///< annotations, in document order
  std::vector<Franja> franjas;
  std::vector<Horario> horarios;      ///< schedule slots and shifts
  std::vector<DiaVacaciones> dias_vacaciones;
  std::vector<DiaCustom> dias_custom;
  std::vector<std::string> proyectos;
  std::vector<Colega> colegas;        ///< active colleagues only
  bool trabajando = false;            ///< CT_ULTIMA: the last entry is an open one
  std::string ult_proyecto;           ///< CT_ULTIMA, CT_EMPEZAR: project of the last clocking
};

/// Reads the reply file. A file that is missing, not XML, too deep or too big, or has an empty
/// root, gives a reply that is not successful. For CT_ULTIMA the pending corrections start at 0.
/// The document is freed here; the caller removes the file.
RespuestaServicio LeerRespuestaServicio(const wxString& fichero, const ContextoRespuesta& contexto,
                                        EstadoCuenta& estado, IEfectosRespuesta& efectos);

/// The settings key of the unlock code a "debug" value asks for, or nullptr for no unlock.
const char* ClaveDesbloqueoDebug(const std::string& valor);
