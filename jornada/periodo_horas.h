// What the hours-balance dialog computes without a window: its starting period, the text of
// a number of seconds and whether a period can be asked for.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>

/// The dates the dialog starts with, "%Y-%m-%d": the first day of the month, today, and
/// 1 January of last year (the earliest day that can be chosen).
struct PeriodoInicial {
  std::string desde, hasta, minimo;
};

/// The period for the service's "now" (local calendar fields of `ahora_servicio`).
PeriodoInicial CalcularPeriodoInicial(time_t ahora_servicio);

/// "HH:MM:SS" with as many hour digits as needed; a negative amount gets a leading "-".
std::string FormatoSegundos(int64_t segundos);

/// Whether "from" and "to" ("%Y-%m-%d") make a period the service can be asked for: both are
/// dates and "to" is not before "from".
bool PeriodoValido(const std::string& desde, const std::string& hasta);
