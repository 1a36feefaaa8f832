// The employee's non-working days as the clock-in and the reminders see them: which entry falls
// on a given day, and the sentence that names each day type.
#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "service/registros.h"

/// The message key of a day type; every type without one of its own is a holiday.
const char* MensajeTipoDia(int tipo);

/// True when the entry falls on the day of `dia` (local calendar fields): a yearly entry by month
/// and day, any other by its whole date. A negative type never makes a day non-working.
bool EsDiaNoLaborable(const DiaVacaciones& d, const tm& dia);

/// The type of the last entry that makes the day of `dia` non-working (each match is logged);
/// nothing when the day is a working one.
std::optional<int> TipoDiaNoLaborable(const std::vector<DiaVacaciones>& dias, const tm& dia);

/// "YYYY-MM-DD" of a day.
std::string Fecha(const tm& dia);

/// The local calendar fields of a moment given in seconds since the epoch.
tm FechaLocal(time_t momento);
