// The one source of "now" for dates, timers and rules, so tests can pick the moment.
#pragma once
#include <ctime>
#include <functional>

/// Current time in whole seconds since the epoch.
time_t AhoraSegundos();
/// Tests only: replace the clock (an empty function restores the system clock).
void FijarRelojParaPruebas(std::function<time_t()> reloj);
