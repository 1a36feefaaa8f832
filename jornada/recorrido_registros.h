// How a listing reply becomes the rows of one record list: which day headers, clockings,
// annotations, separators and worked-time rows go in, in which order, and how many seconds the
// list's counter gains. A plain function of the records and of the service's now; the window
// then builds the rows.
#pragma once
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "service/registros.h"

enum class TipoLista { hoy, semana, mes, mes_anterior, mes_anterior_anterior };

/// One row to append to a list.
struct PasoLista {
  enum Tipo { cabecera, hora, anotacion, puntos, trabajado };
  Tipo tipo = puntos;
  const Registro* registro = nullptr;  ///< hora, anotacion: the record shown
  std::string fecha;                   ///< cabecera, trabajado: the day
  int segundos = 0;                    ///< trabajado: seconds worked that day
};

struct RecorridoLista {
  std::vector<PasoLista> pasos;
  long long segundos = 0;    ///< what the list's counter gains
  bool dia_abierto = true;   ///< the last row put is a day header (the next row needs no separator)
  std::string fecha;         ///< the day of the last header put
};

/// The walk of one list over a reply's clockings and annotations (each in ascending moment, as
/// the service sends them and the reader keeps them). `ahora` is the service's now; `inicio_semana`
/// the account's first day of the week ("YYYY-MM-DD" or empty). Clockings are paired in reply
/// order, entry then exit, whatever their flags say.
RecorridoLista RecorrerLista(TipoLista lista, const std::vector<Registro>& entradas,
                             const std::vector<Registro>& anotaciones, time_t ahora,
                             const std::string& inicio_semana);

/// The compensated hours of the days of the list's period (for Today: of today only).
long long CompensadasDelPeriodo(TipoLista lista, const std::map<std::string, int>& compensadas, time_t ahora,
                                const std::string& inicio_semana);
