// The request to the version endpoint, and the worker thread that runs it off the GUI thread.
#pragma once
#include <string>
#include <wx/event.h>

enum class ResultadoVersion {
  sin_conexion = 0,  ///< no connection was made: the check ends without its closing log line
  error = 1,         ///< the request failed (time-out, any status but 200, a body past the bound, broken transfer)
  cuerpo = 2,        ///< a 200 reply's body arrived
};

struct RespuestaVersion {
  ResultadoVersion resultado = ResultadoVersion::sin_conexion;
  std::string cuerpo;  ///< at most kMaxCuerpoVersion bytes
};

constexpr size_t kMaxCuerpoVersion = 4095;
constexpr long kEsperaVersionSegundos = 10;

/// GET of `url` with the header "Content-type: text/plain; charset=utf-8", through the user's
/// `proxy` when one is set, giving up after `espera_segundos`; a body of more than
/// kMaxCuerpoVersion bytes is read no further and is an error. Blocks the calling thread.
RespuestaVersion PedirVersion(const std::string& url, const wxString& proxy = wxString(),
                              long espera_segundos = kEsperaVersionSegundos);

/// Runs PedirVersion (through `proxy`) on a detached thread and queues one ID_THREAD_VERSION
/// command-enter event to `destino` with the result (int), the body as 8-bit text (string) and
/// `inicio` (extra long).
/// The thread is not the toolkit's: one still waiting for a silent host when the program ends
/// must not be waited for or torn down by the toolkit. False when no thread could be started.
bool LanzarHiloVersion(const std::string& url, const wxString& proxy, bool inicio, wxEvtHandler* destino);

/// Waits up to `milisegundos` for every version and download thread to end; true when none runs.
bool EsperarHilosActualizacion(int milisegundos);
/// At the program's end, before the toolkit is cleaned up: the same wait, after which a version
/// thread still running queues no event.
bool AcabarHilosActualizacion(int milisegundos);
/// Counts a version or download thread as running (constructor) and as ended (destructor).
void HiloActualizacionEmpieza();
void HiloActualizacionTermina();
