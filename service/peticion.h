// What goes on the wire for one request to the clock service: the kind, the method, the URL,
// the multipart form or the DELETE body. Built from the request's inputs, the clock and a few
// texts of the system, and nothing else, so that every kind can be checked without a network.
#pragma once
#include <ctime>
#include <string>
#include <utility>
#include <vector>
#include <wx/string.h>

#include "service/parametros_servicio_web.h"

enum class MetodoPeticion { get, post, borrar };

struct PeticionServicio {
  int evento = 0;  // CodigoEvento
  MetodoPeticion metodo = MetodoPeticion::get;
  std::string url;  // UTF-8, complete
  /// The multipart form, in order (name, value), UTF-8; only a POST has one.
  std::vector<std::pair<std::string, std::string>> campos;
  /// "name=value" of every form field, joined by "&", with the secret values masked.
  std::string registro_consulta;
  /// The form-urlencoded body of a DELETE; empty otherwise.
  std::string cuerpo_borrar;
};

/// What the request takes from outside its inputs.
struct EntornoPeticion {
  time_t ahora = 0;        // local clock; the service's correction is added when building
  wxString nombre_equipo;  // host name, may be empty
  wxString texto_sistema;  // operating-system text
  wxString zona_horaria;   // time-zone name, may be empty
};

/// The environment of this computer at this moment.
EntornoPeticion EntornoDelSistema();

/// Builds the request for the inputs. dame_segundos_a_cumplir marks the schedules request
/// that also asks for the seconds still to work. The first selector that applies chooses the
/// kind, and with it the method: signings always POST, a GET's URL has exactly one "?", and
/// outside values inside the URL are percent-encoded.
PeticionServicio ConstruirPeticion(const ParametrosServicioWeb& entrada, bool dame_segundos_a_cumplir,
                                   const EntornoPeticion& entorno);

/// Percent-encodes every byte of the UTF-8 text except ASCII letters, digits and "-._~@:"
/// (":" stays: device identities and times keep their usual form in a query).
std::string CodificarParaUrl(const wxString& valor);

/// True for the signing step whose device text carries the SMS code.
bool EsFirmaConCodigo(const wxString& tipo);

/// The device text as received, as logs may show it (an SMS code is never shown).
wxString DispositivoParaRegistro(const ParametrosServicioWeb& p);

/// The proxy URL as logs may show it: any user name and password in it are masked.
wxString ProxyParaRegistro(const wxString& proxy);
