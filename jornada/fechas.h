// Dates and moments of the service as the record lists use them: "YYYY-MM-DD" days and
// "YYYY-MM-DD HH:MM:SS" moments in local calendar time. Plain functions of their inputs; "now" is
// always given (the service's now is the local clock plus the service's correction).
#pragma once
#include <ctime>
#include <string>
#include <wx/string.h>

/// A calendar day.
struct Dia {
  int anyo = 0;
  int mes = 0;  ///< 1..12
  int dia = 0;  ///< 1..31
};

/// The day at the start of `texto` ("YYYY-MM-DD..."); false when it is not a real date.
bool LeerDia(const std::string& texto, Dia& dia);
/// "YYYY-MM-DD".
std::string TextoDia(const Dia& d);
/// "YYYY-MM-DD HH:MM:SS" of `momento` in local time.
std::string TextoMomento(time_t momento);
/// The day `n` days after `d` (before it when negative).
Dia SumarDias(const Dia& d, int n);
/// 0 Sunday … 6 Saturday.
int DiaSemana(const Dia& d);
/// The local calendar day of `momento`.
Dia DiaLocal(time_t momento);
/// The first of the month `atras` months before `d`'s (January goes back to December).
Dia PrimeroDelMes(const Dia& d, int atras = 0);
/// "YYYY-MM" of the month `atras` months before `d`'s.
std::string ClaveMes(const Dia& d, int atras = 0);

/// Seconds from `desde` to `hasta` (both "YYYY-MM-DD HH:MM:SS", local time, so a daylight-saving
/// change counts as it happened); a side that does not parse counts as `ahora`. 0 when not
/// positive; at most INT_MAX.
int SegundosEntre(const std::string& desde, const std::string& hasta, time_t ahora);

/// The day of `fecha` is in the month `atras` months before the month of `ahora`.
bool EsDelMes(const std::string& fecha, time_t ahora, int atras);
/// The day of `fecha` is in the current week: from the latest Monday (today on a Monday) to today,
/// cut at `inicio_semana` ("YYYY-MM-DD"), or at the first of the month when that is empty.
bool EsDeLaSemanaActual(const std::string& fecha, const std::string& inicio_semana, time_t ahora);
/// The same test with the week's first day (InicioSemanaActual) and today ("YYYY-MM-DD") worked
/// out once, for a walk over many records.
bool EsDeLaSemana(const std::string& fecha, const std::string& primero, const std::string& hoy);
/// The first day of the current week as EsDeLaSemanaActual counts it ("YYYY-MM-DD"): where the
/// Week list counts a shift from whose entry lies before the week. Empty when the week holds no
/// day (an `inicio_semana` after today).
std::string InicioSemanaActual(const std::string& inicio_semana, time_t ahora);

/// The oldest day whose records may still be corrected, two months back from `ahora_local`'s month
/// and never before 2019-08-01. "YYYY-MM-01".
std::string LimiteCorreccion(time_t ahora_local);

/// The heading of a day in the record lists, in the language `idioma` (a wxLanguage):
/// "Sunday, 1st March", "dimanche 1 mars", "domingo, 1 de marzo". Empty for a text that is no date.
wxString FechaATexto(const std::string& fecha, int idioma);
/// The translated name of month 1..12 (capitalised); empty outside 1..12.
wxString NombreMes(int mes);
/// The month's name as the bell menu puts it after "Sign report of ": capitalised, except in
/// French (`idioma` a wxLanguage), which writes it in lower case inside a sentence.
wxString NombreMesEnFrase(int mes, int idioma);
