/*
 * Turns one list's clockings and annotations into ordered rows and a seconds total. Hacer skips to
 * the first records inside the period, takes a leading exit whose shift began earlier, pairs the
 * remaining clockings two by two with a day header at each new day, then counts a still-open shift
 * and closes the last day. Annotations merge in by moment through one shared cursor, and abierto,
 * true while the last row is a header, decides where separators go.
 */
#include "jornada/recorrido_registros.h"

#include <algorithm>
#include <climits>

#include "app/log.h"

#include "jornada/fechas.h"

namespace {

std::string FechaDe(const Registro& r) { return r.momento.substr(0, 10); }

class Recorrido {
 public:
  Recorrido(TipoLista lista, const std::vector<Registro>& entradas, const std::vector<Registro>& anotaciones,
            time_t ahora, const std::string& inicio_semana)
      : lista(lista),
        entradas(entradas),
        anotaciones(anotaciones),
        ahora(ahora),
        inicio_semana(inicio_semana),
        hoy(TextoDia(DiaLocal(ahora))),
        primero_semana(lista == TipoLista::semana ? InicioSemanaActual(inicio_semana, ahora) : std::string()),
        clave_mes(ClaveMes(DiaLocal(ahora), MesesAtras(lista))) {}

  RecorridoLista Hacer() {
    size_t it = Primero(entradas);
    an = Primero(anotaciones);
    if (it == entradas.size()) manda_printf("%s: nos hemos pasado\n", Nombre());
    // When SalidaInicial takes the first record inside the period as an exit, it is consumed
    // alone, so the pairing that follows starts on the next record.
    if (it < entradas.size() && SalidaInicial(entradas[it])) ++it;
    for (; it < entradas.size(); it += 2) Pareja(it);
    TurnoAbierto();
    CerrarUltimoDia();
    r.dia_abierto = abierto;
    r.fecha = fecha;
    // The rows are moved out, so Hacer runs once per walker; their registro pointers point into
    // the caller's vectors, which must outlive the rows.
    return std::move(r);
  }

 private:
  bool EnPeriodo(const std::string& f) const {
    switch (lista) {
      case TipoLista::hoy: return f >= hoy;
      case TipoLista::semana: return EsDeLaSemana(f, primero_semana, hoy);
      case TipoLista::mes:
      case TipoLista::mes_anterior:
      case TipoLista::mes_anterior_anterior: return f.size() >= 7 && f.compare(0, 7, clave_mes) == 0;
    }
    return false;
  }
  static int MesesAtras(TipoLista l) {
    return l == TipoLista::mes_anterior ? 1 : l == TipoLista::mes_anterior_anterior ? 2 : 0;
  }
  bool MesPasado() const { return lista == TipoLista::mes_anterior || lista == TipoLista::mes_anterior_anterior; }
  const char* Nombre() const {
    switch (lista) {
      case TipoLista::hoy: return "hoy";
      case TipoLista::semana: return "semana";
      case TipoLista::mes: return "mes";
      case TipoLista::mes_anterior: return "mes anterior";
      case TipoLista::mes_anterior_anterior: return "mes anterior anterior";
    }
    return "";
  }
  // Where a shift whose entry lies before the period starts counting.
  std::string InicioPeriodo() const {
    const Dia d = DiaLocal(ahora);
    switch (lista) {
      case TipoLista::hoy: return hoy + " 00:00:00";
      case TipoLista::semana: {
        const std::string primero = InicioSemanaActual(inicio_semana, ahora);
        return primero.empty() ? std::string() : primero + " 00:00:00";
      }
      case TipoLista::mes: return TextoDia(PrimeroDelMes(d)) + " 00:00:00";
      case TipoLista::mes_anterior: return TextoDia(PrimeroDelMes(d, 1)) + " 00:00:00";
      case TipoLista::mes_anterior_anterior: return TextoDia(PrimeroDelMes(d, 2)) + " 00:00:00";
    }
    return std::string();
  }

  size_t Primero(const std::vector<Registro>& v) const {
    size_t i = 0;
    while (i < v.size() && !EnPeriodo(FechaDe(v[i]))) ++i;
    return i;
  }

  void Poner(PasoLista::Tipo tipo, const Registro* registro) {
    PasoLista p;
    p.tipo = tipo;
    p.registro = registro;
    r.pasos.push_back(p);
    // Any row but a separator closes the day's header, so the next row needs a separator first.
    if (tipo != PasoLista::puntos) abierto = false;
  }
  void Separador() {
    if (!abierto) Poner(PasoLista::puntos, nullptr);
  }
  void Fila(const Registro& reg) {
    Separador();
    Poner(PasoLista::hora, &reg);
  }
  void Cabecera(const std::string& dia) {
    fecha = dia;
    PasoLista p;
    p.tipo = PasoLista::cabecera;
    p.fecha = dia;
    r.pasos.push_back(p);
    abierto = true;
  }
  void Trabajado() {
    PasoLista p;
    p.tipo = PasoLista::trabajado;
    p.fecha = fecha;
    p.segundos = total_dia > INT_MAX ? INT_MAX : static_cast<int>(total_dia);
    r.pasos.push_back(p);
  }
  void Sumar(long long s) {
    r.segundos += s;
    total_dia += s;
  }

  template <class Condicion>
  void Anotaciones(Condicion antes) {
    for (; an < anotaciones.size() && antes(anotaciones[an]); ++an) {
      Separador();
      Poner(PasoLista::anotacion, &anotaciones[an]);
    }
  }
  // Annotations advance through the shared cursor an, so each is put once, in moment order, just
  // before the first clocking that comes after it.
  void AnotacionesAntesDe(const std::string& momento) {
    Anotaciones([&](const Registro& a) { return a.momento < momento; });
  }
  void AnotacionesDelDia() {
    Anotaciones([&](const Registro& a) { return FechaDe(a) <= fecha; });
  }

  void NuevoDia(const std::string& dia) {
    // A day that got rows is closed before the next header: its remaining annotations, then its
    // worked-time row except in Today's list. A header left without rows gets neither.
    if (!abierto) {
      AnotacionesDelDia();
      if (lista != TipoLista::hoy) Trabajado();
    }
    total_dia = 0;
    Cabecera(dia);
  }

  // The period starts with an exit: its shift began before the period, which counts from its start.
  bool SalidaInicial(const Registro& salida) {
    if (salida.activo || (lista == TipoLista::hoy && FechaDe(salida) != hoy)) return false;
    Cabecera(FechaDe(salida));
    // In the month list the header is marked closed, so an annotation put before the exit gets a
    // separator row first.
    if (lista == TipoLista::mes) abierto = false;
    // The shift counts from the period's first second: in Today's list an exit at 08:00:00 today
    // adds 28800 seconds.
    Sumar(SegundosEntre(InicioPeriodo(), salida.momento, ahora));
    // In the past-month lists the annotations before the exit wait for the next call, which puts
    // them after the exit row.
    if (!MesPasado()) AnotacionesAntesDe(salida.momento);
    Poner(PasoLista::hora, &salida);
    manda_printf("(%s) salida inicial momento=%s, segundos=%lld\n", Nombre(), salida.momento.c_str(), r.segundos);
    return true;
  }

  void Pareja(size_t it) {
    const Registro& entrada = entradas[it];
    const std::string dia = FechaDe(entrada);
    // An entry whose day lies outside the period opens no header; its row goes under the current
    // day.
    if (EnPeriodo(dia) && dia != fecha) NuevoDia(dia);
    AnotacionesAntesDe(entrada.momento);
    Fila(entrada);
    if (it + 1 >= entradas.size()) return;
    const Registro& salida = entradas[it + 1];
    // An exit on a later day, as after a night shift, opens that day's header even outside the
    // period, so the pair's seconds go to the exit day's total.
    if (FechaDe(salida) != fecha) NuevoDia(FechaDe(salida));
    AnotacionesAntesDe(salida.momento);
    Separador();
    Sumar(SegundosEntre(entrada.momento, salida.momento, ahora));
    Poner(PasoLista::hora, &salida);
  }

  // The employee is still working: the open shift counts up to now, or up to the period's end,
  // and never from before the period's start.
  void TurnoAbierto() {
    if (entradas.empty() || !entradas.back().activo) return;
    const Registro& abierta = entradas.back();
    const std::string inicio = InicioPeriodo();
    if (inicio.empty()) return;  // a week without days
    switch (lista) {
      case TipoLista::mes:
      case TipoLista::semana:
      case TipoLista::hoy: {
        // The service's own seconds for a shift begun inside the period, never more than the
        // period holds so far; the time since the period began for one begun before it.
        const int en_periodo = SegundosEntre(inicio, TextoMomento(ahora), ahora);
        const int propios = abierta.segundos > 0 ? abierta.segundos : 0;  // a garbled negative adds nothing
        // In Today's list, a shift begun at 09:00 with now at 11:00 gives en_periodo 39600; the
        // service's 7200 is added, while a reported 50000 would be cut to 39600. This adds to the
        // list's counter only, not to total_dia.
        r.segundos += abierta.momento >= inicio ? std::min(propios, en_periodo) : en_periodo;
        break;
      }
      case TipoLista::mes_anterior:
      case TipoLista::mes_anterior_anterior: {
        const int atras = lista == TipoLista::mes_anterior ? 0 : 1;
        const std::string fin = TextoDia(PrimeroDelMes(DiaLocal(ahora), atras)) + " 00:00:00";
        const int s = SegundosEntre(std::max(abierta.momento, inicio), fin, ahora);
        // fin is the first second after the period, so s runs one past its last second, hence s -
        // 1: a shift begun at 22:00:00 on the period's last day gives s 7200 and adds 7199, to the
        // day total as well.
        if (s > 0) Sumar(s - 1);
        break;
      }
    }
  }

  void CerrarUltimoDia() {
    AnotacionesDelDia();
    switch (lista) {
      case TipoLista::mes:
      case TipoLista::semana:
        // Today's day is still running, so mes and semana give a worked-time row only to an
        // earlier day with seconds.
        if (fecha < hoy && total_dia > 0) Trabajado();
        break;
      case TipoLista::mes_anterior:
      case TipoLista::mes_anterior_anterior:
        if (!abierto) Trabajado();
        break;
      case TipoLista::hoy: break;
    }
  }

  const TipoLista lista;
  const std::vector<Registro>& entradas;
  const std::vector<Registro>& anotaciones;
  const time_t ahora;
  const std::string inicio_semana;
  const std::string hoy;
  // The period's bounds, worked out once for the whole walk.
  const std::string primero_semana;
  const std::string clave_mes;

  RecorridoLista r;
  size_t an = 0;
  std::string fecha;
  long long total_dia = 0;
  bool abierto = true;
};

}  // namespace

RecorridoLista RecorrerLista(TipoLista lista, const std::vector<Registro>& entradas,
                             const std::vector<Registro>& anotaciones, time_t ahora,
                             const std::string& inicio_semana) {
  return Recorrido(lista, entradas, anotaciones, ahora, inicio_semana).Hacer();
}

long long CompensadasDelPeriodo(TipoLista lista, const std::map<std::string, int>& compensadas, time_t ahora,
                                const std::string& inicio_semana) {
  const std::string hoy = TextoDia(DiaLocal(ahora));
  long long total = 0;
  // The map's keys are the days; each is tested against the list's period and its seconds summed
  // in 64 bits.
  for (const auto& [fecha, segundos] : compensadas) {
    bool dentro = false;
    switch (lista) {
      case TipoLista::hoy: dentro = fecha == hoy; break;
      case TipoLista::semana: dentro = EsDeLaSemanaActual(fecha, inicio_semana, ahora); break;
      case TipoLista::mes: dentro = EsDelMes(fecha, ahora, 0); break;
      case TipoLista::mes_anterior: dentro = EsDelMes(fecha, ahora, 1); break;
      case TipoLista::mes_anterior_anterior: dentro = EsDelMes(fecha, ahora, 2); break;
    }
    if (dentro) total += segundos;
  }
  return total;
}
