// Worked time as the main window shows it: the clock, the line of each record page (worked,
// remaining or extra hours) and the worked-time row that closes a day of a list. Plain functions
// of their inputs; texts are looked up in the message catalog when built.
#pragma once
#include <map>
#include <string>
#include <wx/string.h>

/// "H:MM:SS" (hours without leading zeros: 3725 gives 1:02:05, 90000 gives 25:00:00); a negative
/// value gets a leading "-".
wxString SegundosATexto(int segundos);
/// "HH:MM:SS" with at least two digits of hours (a month of 250 hours shows 250); a negative
/// value gets a leading "-".
wxString HorasMinutosSegundos(int segundos);

/// The periods of the record pages, in page order.
enum Periodo { kHoy, kSemana, kMes, kMesAnterior, kMesAnteriorAnterior, kPeriodos };

/// What the counters are computed from.
struct EntradaContadores {
  int segundos[kPeriodos] = {};   ///< worked seconds of each period
  int descansos[kPeriodos] = {};  ///< the break of each period (today's is the service's)
  int a_cumplir[kPeriodos] = {};  ///< time to fulfil; 0 or less: none
  bool puede_ver_crono = false;
  bool mostrar_horas_extra = false;
  bool horas_complementarias = false;
  bool trabajando = false;
  bool auto_terminar = false;
};

/// What the clock and the five page lines show.
struct Contadores {
  wxString crono;
  wxString lineas[kPeriodos];
  /// Today's remaining time has just reached 0, or its excess 30 or 60 seconds, while working with
  /// the automatic end on: the records must be asked for again.
  bool pedir_registros = false;
};

/// `contador` plus `segundos`, kept within what a counter holds (kMaxSegundosContador of either
/// sign): a counter fed a huge value from the service still ticks without wrapping.
int SumarAlContador(int contador, long long segundos);

/// The worked time of a period without its break, when the period is longer than twice the break.
long long TrabajadoNeto(int segundos, int descanso);
Contadores CalcularContadores(const EntradaContadores& e);

/// The worked-time row of one day.
struct FilaTrabajado {
  int descanso = 0;  ///< the break taken off the day and shown in its own row; 0: no break row
  wxString texto;    ///< the row's text
};

/// Per-date figures of the account, seconds by "YYYY-MM-DD".
struct FigurasPorFecha {
  const std::map<std::string, int>* descansos = nullptr;
  const std::map<std::string, int>* establecidas = nullptr;
  const std::map<std::string, int>* compensadas = nullptr;
};

FilaTrabajado CalcularFilaTrabajado(const std::string& fecha, int tiempo, const FigurasPorFecha& figuras,
                                    bool mostrar_horas_extra, bool horas_complementarias);
