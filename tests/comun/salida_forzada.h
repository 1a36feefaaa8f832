// What a forced clock-out did, as the program's log tells it. The program gives it a few seconds
// of its own, and a suspend's one the primary address first and the secondary while enough of
// them is left. On a loaded machine those seconds may run out before a step, and the program
// rightly gives the step up: a test tells that case from the one where the program had the time.
#pragma once
#include <string>

/// The program's time for a suspend's clock-out, both addresses included (TTarvik::
/// kEsperaSalidaSuspensionMs); what of it the primary leaves for the secondary
/// (kReservaSecundarioMs); the least left for the secondary to be tried at all (kMinimoSecundarioMs,
/// window/tarvik_energia.cpp); and the wait of any other forced clock-out (kEsperaSalidaForzadaMs).
constexpr long long kSalidaSuspensionMs = 3500;
constexpr long long kReservaSecundarioMs = 1500;
constexpr long long kMinimoSecundarioMs = 300;
constexpr long long kSalidaForzadaMs = 4000;

struct SalidaForzada {
  static constexpr int kSinResultado = -1;
  /// A suspend's clock-out, which may go on to the secondary inside the same seconds.
  bool suspension = false;
  /// curl's result of the transfer on the primary address; kSinResultado when none ended.
  int primario = kSinResultado;
  /// The clock-out of a suspend was sent again to the secondary address, with this result.
  bool al_secundario = false;
  int secundario = kSinResultado;

  /// A transfer ran out of its time, or the secondary was not tried after the primary failed.
  bool SinTiempo() const;
  /// How long the clock-out must at least have lasted for that to be the program's time
  /// running out rather than a step given up too soon; 0 when nothing ran out of time.
  long long MinimoSinTiempoMs() const;
  /// In words, for a test's note or failure.
  std::string Describir() const;
};

/// Where a clock-out ran out of the program's time (a loaded machine), holds that it lasted what
/// that takes: `duracion_ms`, from before it began to after it ended, is no shorter. Says so in
/// the run's output; `log` is printed on a failure.
void ComprobarSinTiempo(const SalidaForzada& salida, long long duracion_ms, const std::string& log);

/// The first forced clock-out in `log`: a suspend's, with its repeat on the secondary, when
/// `suspension` holds; otherwise that of a shut-down, a log-off or a forced quit.
SalidaForzada LeerSalidaForzada(const std::string& log, bool suspension);
