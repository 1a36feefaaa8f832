// The texts of the schedules grid's cells, from one slot: the day, the times, the break and
// the text colour that stays readable on a shift's colour.
#pragma once
#include <string>

/// Index 0 (Monday) to 6 (Sunday) of a weekly slot's weekday number: 1..6 are Monday..Saturday
/// and multiples of 7 Sunday, also for numbers out of that range.
int IndiceDiaSemana(int dia);

/// "DD/MM/YYYY" of a slot's "YYYY-MM-DD"; a text that is not such a date comes back unchanged.
std::string FechaHorario(const std::string& fecha);

/// "HH:MM" of seconds of the day (the seconds are dropped).
std::string HoraMinutos(int segundos);

/// Whole minutes of a break given in seconds.
std::string MinutosDescanso(int segundos);

/// True when black text reads better than white on this background (its brightness, weighted
/// 0.299 red, 0.587 green, 0.114 blue, is above 186).
bool TextoNegroSobre(unsigned char rojo, unsigned char verde, unsigned char azul);
