// The inputs of one request to the clock service, as the main window hands them to the worker.
#pragma once
#include <cstdint>
#include <wx/string.h>

class wxEvtHandler;

struct ParametrosServicioWeb {
  wxEvtHandler* manejador = nullptr;  // receives the completion event; not owned
  wxString servidor;       // base URL of the service, ending with "/"
  bool secundario = false; // `servidor` is the secondary address: the failover has been made
  wxString proxy;          // proxy URL; empty (or 4 characters or fewer) for none
  wxString usuario;
  wxString pass;           // only for a login or a login renewal
  wxString activo;         // "t" clock in, other non-empty clock out, "relogin", or empty
  wxString dispositivo;    // device identity; mobile number / SMS code when signing
  wxString geo;            // "latitude, longitude" or empty
  wxString ultimaEntrada;  // "soloHoy", "ultimaEntrada"; previous identity when sending the device
  wxString tipo;           // request selector
  wxString dia;            // "YYYY-MM" of a signing; start date of the hours balance
  int32_t seg_corregidos = 0;  // service clock minus local clock, in seconds
  wxString inicio_semana;  // first day of the week "YYYY-MM-DD" (at most 31 characters are used)
  wxString anotacion;      // annotation or correction text, or a deletion selector
  int reg_id = 0;          // record to correct / annotation to delete
  wxString nuevo_momento;  // proposed time of a correction; end date of the hours balance
  wxString proyecto;       // project; the reason of an annotation-deletion proposal
  double precision = 0;    // precision of the location; 0 for none
  int espera_maxima_ms = 0;  // bound of the whole transfer, connecting included; 0: the settings'

  // The two entries of the project choice that are not projects, in the language in use. The
  // launcher fills them on the GUI thread (catalog look-ups are not made on the worker thread);
  // the defaults are the untranslated texts.
  wxString texto_sin_proyecto = "Sign with no project";
  wxString texto_nuevo_proyecto = "Create new project...";
};
