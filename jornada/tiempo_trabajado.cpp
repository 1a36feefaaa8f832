/*
 * Formats worked seconds as clock text, and builds the page lines and one day's worked-time row
 * from plain figures. CalcularContadores takes each period's worked time net of its break through
 * TrabajadoNeto and sets it against the time to fulfil. CalcularFilaTrabajado does the same for
 * one date from the per-date maps, where a missing map or date means no figure. Every long long
 * result is clamped to int by AInt before formatting, so huge inputs saturate instead of wrapping.
 */
#include "jornada/tiempo_trabajado.h"

#include <climits>
#include <wx/intl.h>

#include "app/log.h"
#include "service/valores_respuesta.h"

namespace {

// Returns the sign and leaves the magnitude in s. Because s is long long, negating INT_MIN cannot
// overflow: -3725 leaves 3725 and returns "-".
wxString Signo(long long& s) {
  if (s >= 0) return wxString();
  s = -s;
  return "-";
}

// A null map and an absent date both give null, so callers treat a missing table like a missing
// day.
const int* Buscar(const std::map<std::string, int>* m, const std::string& fecha) {
  if (!m) return nullptr;
  auto it = m->find(fecha);
  return it == m->end() ? nullptr : &it->second;
}

}  // namespace

wxString SegundosATexto(int segundos) {
  long long s = segundos;
  const wxString signo = Signo(s);
  return signo + wxString::Format("%lld:%02lld:%02lld", s / 3600, s % 3600 / 60, s % 60);
}

wxString HorasMinutosSegundos(int segundos) {
  long long s = segundos;
  const wxString signo = Signo(s);
  return signo + wxString::Format("%02lld:%02lld:%02lld", s / 3600, s % 3600 / 60, s % 60);
}

// With the counter in range, values beyond twice the limit would clamp anyway; checking them first
// keeps the long long addition from overflowing.
int SumarAlContador(int contador, long long segundos) {
  if (segundos > 2LL * kMaxSegundosContador) return kMaxSegundosContador;
  if (segundos < -2LL * kMaxSegundosContador) return -kMaxSegundosContador;
  const long long suma = static_cast<long long>(contador) + segundos;
  if (suma > kMaxSegundosContador) return kMaxSegundosContador;
  if (suma < -kMaxSegundosContador) return -kMaxSegundosContador;
  return static_cast<int>(suma);
}

// The break comes off only when the worked time exceeds twice it. For example, 8h worked with a
// 30min break gives 7h30, while 40min worked with a 30min break stays 40min.
long long TrabajadoNeto(int segundos, int descanso) {
  return segundos > 2LL * descanso ? static_cast<long long>(segundos) - descanso : segundos;
}

namespace {

// Saturates to the int range that the formatters take.
int AInt(long long v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

}  // namespace

Contadores CalcularContadores(const EntradaContadores& e) {
  Contadores c;
  // Without permission, every text stays empty and pedir_registros stays false.
  if (!e.puede_ver_crono) return c;
  c.crono = HorasMinutosSegundos(e.segundos[kHoy]);
  for (int p = 0; p < kPeriodos; ++p) {
    const long long neto = TrabajadoNeto(e.segundos[p], e.descansos[p]);
    wxString& linea = c.lineas[p];
    // Today's line gets no "Worked" part, because the clock already shows today's seconds.
    if (p != kHoy) linea = wxGetTranslation("Worked = ") + HorasMinutosSegundos(AInt(neto));
    // A period with nothing to fulfil keeps only its Worked text.
    if (e.a_cumplir[p] <= 0) continue;
    // The break is off the worked time already; taking it off the time to fulfil as well would
    // count it as worked, and "Worked" plus "Remaining" would fall short of the time to fulfil.
    const long long restante = static_cast<long long>(e.a_cumplir[p]) - neto;
    if (p != kHoy) linea += " - ";
    // To fulfil 8h with 8h10 net gives restante -600. That shows extra hours of 00:10:00 when they
    // are shown, and otherwise Remaining 00:00:00.
    if (restante < 0 && e.mostrar_horas_extra)
      linea += wxGetTranslation(e.horas_complementarias ? "Additional hours" : "Extra hours") + " = " +
               HorasMinutosSegundos(AInt(-restante));
    else
      linea += wxGetTranslation("Remaining") + " = " + HorasMinutosSegundos(restante < 0 ? 0 : AInt(restante));
    // Only exact values match, so this fires on the ticks that land on 0, 30 or 60 seconds over,
    // and not on every second past the end.
    if (p == kHoy && e.trabajando && e.auto_terminar && (restante == 0 || restante == -30 || restante == -60))
      c.pedir_registros = true;
  }
  return c;
}

FilaTrabajado CalcularFilaTrabajado(const std::string& fecha, int tiempo, const FigurasPorFecha& figuras,
                                    bool mostrar_horas_extra, bool horas_complementarias) {
  FilaTrabajado fila;
  long long trabajado = tiempo;
  if (const int* d = Buscar(figuras.descansos, fecha)) {
    manda_printf("para la fecha %s hay un descanso de %d segundos\n", fecha.c_str(), *d);
    // A break of half the day or more is not taken off: the day would show next to nothing.
    if (*d > 0 && 2LL * *d < tiempo) {
      trabajado = static_cast<long long>(tiempo) - *d;
      fila.descanso = *d;
      manda_printf("quitamos %d segundos al tiempo_trabajado\n", *d);
    }
  }
  auto etiqueta = [](const char* clave) { return wxString::Format(" %s: ", wxGetTranslation(clave)); };
  fila.texto = etiqueta("Work hours") + SegundosATexto(AInt(trabajado));
  // When extra hours are hidden, or the date has no set hours, the row stays at Work hours.
  const int* establecidas = mostrar_horas_extra ? Buscar(figuras.establecidas, fecha) : nullptr;
  if (!establecidas) return fila;

  const int* compensadas = Buscar(figuras.compensadas, fecha);
  // Compensated hours come off before the comparison. For example, 6h worked with 7h compensated
  // gives h = -1h, and the row shows only Compensated hours 1:00:00.
  const long long h = trabajado - (compensadas ? *compensadas : 0);
  const long long est = *establecidas;
  if (h < 0) {
    fila.texto = etiqueta("Compensated hours") + SegundosATexto(AInt(-h));
    return fila;
  }
  fila.texto = etiqueta("Set hours") + SegundosATexto(AInt(est));
  // With 8h set, h of 9h gives "Set hours 8:00:00 - Extra hours 1:00:00", while h of 7h gives
  // "Ordinary hours 7:00:00".
  if (h > est)
    fila.texto += wxString::Format(" - %s: ", wxGetTranslation(horas_complementarias ? "Additional hours" : "Extra hours")) +
                  SegundosATexto(AInt(h - est));
  else
    fila.texto += wxString::Format(" - %s: ", wxGetTranslation("Ordinary hours")) + SegundosATexto(AInt(h));
  return fila;
}
