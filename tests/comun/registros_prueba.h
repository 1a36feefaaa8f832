// Schedule slots and non-working days for the tests of the clock-in and the reminders.
#pragma once
#include "service/registros.h"

/// A weekly slot: weekday (0 = Sunday) and seconds of the day.
inline Horario Semanal(int dia, int desde, int hasta) {
  Horario h;
  h.dia = dia;
  h.inicio = desde;
  h.final = hasta;
  return h;
}

/// A non-working day "YYYY-MM-DD" of a day type; yearly ones count by month and day.
inline DiaVacaciones DiaLibre(const char* fecha, int tipo, bool siguientes = false) {
  DiaVacaciones d;
  d.dia = fecha;
  d.tipo = tipo;
  d.siguientes = siguientes;
  return d;
}
