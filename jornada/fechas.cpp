/*
 * Reads and writes the service's day and moment texts and does calendar arithmetic on them. Days
 * are turned into a count since 1970-01-01, so adding days and finding the weekday need no month
 * tables; LeerDia checks digits, separators and the month's length before any of this. The week
 * and month tests build on DiaLocal, PrimeroDelMes and InicioSemanaActual, and the last part turns
 * a day into a heading in the user's language through the translation catalogs.
 */
#include "jornada/fechas.h"

#include <climits>
#include <cstdio>
#include <wx/intl.h>

#include "app/log.h"
#include "comun_ventanas/traducir.h"

namespace {

bool Cifras(const std::string& t, size_t desde, size_t n) {
  // The size check comes first, so Numero can then read the span without going past the end.
  if (t.size() < desde + n) return false;
  for (size_t i = desde; i < desde + n; ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

int Numero(const std::string& t, size_t desde, size_t n) {
  int v = 0;
  // Only sound after Cifras has accepted the same span.
  for (size_t i = desde; i < desde + n; ++i) v = v * 10 + (t[i] - '0');
  return v;
}

bool Bisiesto(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DiasDelMes(int y, int m) {
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1..12; LeerDia checks the month before calling this.
  return m == 2 && Bisiesto(y) ? 29 : dias[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil algorithms).
long DiasDesdeEpoca(const Dia& d) {
  const long y = d.anyo - (d.mes <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (d.mes + (d.mes > 2 ? -3 : 9)) + 2) / 5 + d.dia - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Worked example, 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 +
  // 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

Dia DiaDeDias(long z) {
  // Adding 719468 undoes the offset DiasDesdeEpoca subtracts, so day 0 comes back as 1970-01-01.
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  Dia d;
  d.dia = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.mes = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.anyo = static_cast<int>(yoe + era * 400 + (d.mes <= 2 ? 1 : 0));
  return d;
}

// "YYYY-MM-DD HH:MM:SS" as local time; false when it is not one.
bool LeerMomento(const std::string& t, time_t& resultado) {
  Dia d;
  if (t.size() < 19 || !LeerDia(t, d) || t[10] != ' ' || t[13] != ':' || t[16] != ':' || !Cifras(t, 11, 2) ||
      !Cifras(t, 14, 2) || !Cifras(t, 17, 2))
    return false;
  struct tm campos = {};
  campos.tm_year = d.anyo - 1900;
  campos.tm_mon = d.mes - 1;
  campos.tm_mday = d.dia;
  campos.tm_hour = Numero(t, 11, 2);
  campos.tm_min = Numero(t, 14, 2);
  campos.tm_sec = Numero(t, 17, 2);
  // 60 is let through for a leap second; mktime then normalises it.
  if (campos.tm_hour > 23 || campos.tm_min > 59 || campos.tm_sec > 60) return false;
  campos.tm_isdst = -1;  // the local rule of that day decides
  const time_t t_local = mktime(&campos);
  if (t_local == static_cast<time_t>(-1)) return false;
  resultado = t_local;
  return true;
}

}  // namespace

bool LeerDia(const std::string& t, Dia& dia) {
  if (!Cifras(t, 0, 4) || t[4] != '-' || !Cifras(t, 5, 2) || t[7] != '-' || !Cifras(t, 8, 2)) return false;
  Dia d{Numero(t, 0, 4), Numero(t, 5, 2), Numero(t, 8, 2)};
  // The month is range-checked before DiasDelMes indexes its table; 2021-02-29 fails here.
  if (d.mes < 1 || d.mes > 12 || d.dia < 1 || d.dia > DiasDelMes(d.anyo, d.mes)) return false;
  dia = d;
  return true;
}

std::string TextoDia(const Dia& d) {
  char s[32];
  std::snprintf(s, sizeof s, "%04d-%02d-%02d", d.anyo, d.mes, d.dia);
  return s;
}

std::string TextoMomento(time_t momento) {
  struct tm c = {};
  localtime_r(&momento, &c);
  char s[64];
  std::snprintf(s, sizeof s, "%04d-%02d-%02d %02d:%02d:%02d", c.tm_year + 1900, c.tm_mon + 1, c.tm_mday, c.tm_hour,
                c.tm_min, c.tm_sec);
  return s;
}

Dia SumarDias(const Dia& d, int n) { return DiaDeDias(DiasDesdeEpoca(d) + n); }

int DiaSemana(const Dia& d) {
  const long z = DiasDesdeEpoca(d);
  // Day 0 was a Thursday, hence z + 4. For z below -4 the C remainder would be negative, so z + 5
  // keeps it between -6 and 0 and + 6 maps it into 0..6: z = -5 (1969-12-27) gives 6, Saturday.
  return static_cast<int>(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6);
}

Dia DiaLocal(time_t momento) {
  struct tm campos = {};
  localtime_r(&momento, &campos);
  return Dia{campos.tm_year + 1900, campos.tm_mon + 1, campos.tm_mday};
}

Dia PrimeroDelMes(const Dia& d, int atras) {
  const int total = d.anyo * 12 + (d.mes - 1) - atras;
  // Months are counted in one number so the year rolls over: 2021-01 with atras 2 gives 2021 * 12
  // - 2, that is 2020-11-01.
  return Dia{total / 12, total % 12 + 1, 1};
}

std::string ClaveMes(const Dia& d, int atras) { return TextoDia(PrimeroDelMes(d, atras)).substr(0, 7); }

int SegundosEntre(const std::string& desde, const std::string& hasta, time_t ahora) {
  time_t a = ahora, b = ahora;
  LeerMomento(desde, a);
  LeerMomento(hasta, b);
  const long long diferencia = static_cast<long long>(b) - static_cast<long long>(a);
  if (diferencia <= 0) return 0;
  return diferencia > INT_MAX ? INT_MAX : static_cast<int>(diferencia);
}

bool EsDelMes(const std::string& fecha, time_t ahora, int atras) {
  // Comparing the first seven characters with "YYYY-MM" accepts a day or a full moment text alike.
  return fecha.size() >= 7 && fecha.compare(0, 7, ClaveMes(DiaLocal(ahora), atras)) == 0;
}

std::string InicioSemanaActual(const std::string& inicio_semana, time_t ahora) {
  const Dia hoy = DiaLocal(ahora);
  Dia limite;
  bool hay_limite = true;
  if (inicio_semana.empty())
    limite = PrimeroDelMes(hoy);
  else
    hay_limite = LeerDia(inicio_semana, limite);
  // An inicio_semana that does not parse leaves no cut: LONG_MIN lets the walk reach Monday.
  const long desde = hay_limite ? DiasDesdeEpoca(limite) : LONG_MIN;
  std::string primero;
  Dia d = hoy;
  for (int i = 0; i < 7; ++i) {
    // The walk goes back from today at most seven days, stopping before the cut or after recording
    // a Monday; a cut after today stops it at once and leaves primero empty.
    if (DiasDesdeEpoca(d) < desde) break;
    primero = TextoDia(d);
    if (DiaSemana(d) == 1) break;
    d = SumarDias(d, -1);
  }
  return primero;
}

bool EsDeLaSemanaActual(const std::string& fecha, const std::string& inicio_semana, time_t ahora) {
  return EsDeLaSemana(fecha, InicioSemanaActual(inicio_semana, ahora), TextoDia(DiaLocal(ahora)));
}

bool EsDeLaSemana(const std::string& fecha, const std::string& primero, const std::string& hoy) {
  Dia d;
  if (fecha.size() != 10 || !LeerDia(fecha, d)) return false;
  // Fixed-width "YYYY-MM-DD" texts order as strings in date order, so plain comparisons suffice;
  // the size test keeps a moment text from passing.
  return !primero.empty() && fecha >= primero && fecha <= hoy;
}

std::string LimiteCorreccion(time_t ahora_local) {
  const Dia limite = PrimeroDelMes(DiaLocal(ahora_local), 2);
  // Two months back from the current month, clamped at 2019-08-01: in 2021-03 the limit is
  // 2021-01-01.
  if (limite.anyo > 2019 || (limite.anyo == 2019 && limite.mes > 8)) return TextoDia(limite);
  return "2019-08-01";
}

wxString NombreMes(int mes) {
  static const char* const nombres[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  return mes >= 1 && mes <= 12 ? wxGetTranslation(nombres[mes - 1]) : wxString();
}

wxString NombreMesEnFrase(int mes, int idioma) {
  if (idioma != wxLANGUAGE_FRENCH) return NombreMes(mes);
  static const char* const minusculas[] = {"january", "february", "march",     "april",   "may",      "june",
                                           "july",    "august",   "september", "october", "november", "december"};
  return mes >= 1 && mes <= 12 ? wxGetTranslation(minusculas[mes - 1]) : wxString();
}

wxString FechaATexto(const std::string& fecha, int idioma) {
  if (fecha.empty()) {
    manda_printf_error("La fecha es vacia (%d)\n", __LINE__);
    return wxString();
  }
  Dia d;
  if (!LeerDia(fecha, d)) {
    manda_printf_error("La fecha '%s' no es valida (%d)\n", fecha.c_str(), __LINE__);
    return wxString();
  }
  // The keys of Wednesday and Saturday are Spanish words.
  static const char* const semana[] = {"Sunday", "Monday", "Tuesday", "Miércoles", "Thursday", "Friday", "Sábado"};
  static const char* const meses[] = {"january", "february", "march",     "april",   "may",      "june",
                                      "july",    "august",   "september", "october", "november", "december"};
  const wxString dia_semana = Traducir(semana[DiaSemana(d)]);
  const wxString dia = wxString::Format("%d", d.dia);
  switch (idioma) {
    case wxLANGUAGE_ENGLISH_US: {
      const int u = d.dia % 10;
      // Days 10 to 19 take "th", so 11, 12 and 13 are not read as 1, 2 and 3: 22 gives "nd", 13
      // gives "th".
      const char* sufijo = d.dia / 10 == 1 ? "th" : u == 1 ? "st" : u == 2 ? "nd" : u == 3 ? "rd" : "th";
      return dia_semana + ", " + dia + sufijo + " " + NombreMes(d.mes);
    }
    case wxLANGUAGE_FRENCH:
      // French writes the day's and the month's names in lower case inside a date.
      return dia_semana.Lower() + " " + dia + " " + wxGetTranslation(meses[d.mes - 1]);
    default:
      // Other languages take the connecting word from the catalog's " of " entry.
      return dia_semana + ", " + dia + wxGetTranslation(" of ") + wxGetTranslation(meses[d.mes - 1]);
  }
}
