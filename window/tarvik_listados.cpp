// The listing replies: the month (Today, Week and Month lists), today's records, and the two
// previous months, each rebuilt from scratch; then the counters.
#include <algorithm>
#include <memory>

#include "app/log.h"
#include "jornada/tiempo_trabajado.h"
#include "service/codigo_evento.h"
#include "service/lector_respuesta.h"
#include "window/lista_registros.h"
#include "window/tarvik.h"

// Each kind maps to its widget and to the state fields its fill updates. Today has no break
// counter. The previous months have no header date, so callers test these pointers before use. The
// last value is the list's code, 0 to 4. The return after the switch covers a value outside the
// enum and falls back to today.
TTarvik::ListaRegistros TTarvik::Lista(TipoLista tipo) {
  switch (tipo) {
    case TipoLista::hoy: return {hoyLista, &dia_abierto_hoy, &fecha_cabecera_hoy, &segundosHoy, nullptr, 0};
    case TipoLista::semana:
      return {semanaLista, &dia_abierto_semana, &fecha_cabecera_semana, &segundosSemana, &descanso_semana, 1};
    case TipoLista::mes: return {mesLista, &dia_abierto_mes, &fecha_cabecera_mes, &segundosMes, &descanso_mes, 2};
    case TipoLista::mes_anterior:
      return {mesAnteriorLista, &dia_abierto_mes_anterior, nullptr, &segundosMesAnterior, &descanso_mes_anterior, 3};
    case TipoLista::mes_anterior_anterior:
      return {mesAnteriorAnteriorLista,     &dia_abierto_mes_anterior_anterior, nullptr,
              &segundosMesAnteriorAnterior, &descanso_mes_anterior_anterior,    4};
  }
  return {hoyLista, &dia_abierto_hoy, &fecha_cabecera_hoy, &segundosHoy, nullptr, 0};
}

namespace {

// A row costs about a microsecond, but a month of thousands of clockings on top of reading its
// reply would hold the loop too long: a listing puts this many steps at once and the rest this
// many a turn of the loop.
constexpr size_t kPasosInmediatos = 1000;
// For example, a month of 4500 steps places 1000 at once, then 2000 on the next turn, then the
// last 1500.
constexpr size_t kPasosPorTanda = 2000;

}  // namespace

// An emptied list starts its next day with a header; its worked-time rows took no break yet.
void TTarvik::VaciarLista(TipoLista tipo) {
  // A batch still pending from the previous reply would otherwise append old rows to the emptied
  // list.
  DescartarPendiente(tipo);
  const ListaRegistros l = Lista(tipo);
  manda_printf("TTarvik::LimpiarRegistro(panel=0x%p)\n", static_cast<void*>(l.lista));
  LimpiarSizer(l.lista);
  *l.dia_abierto = true;
  if (l.cabecera) l.cabecera->clear();
  if (l.descanso) *l.descanso = 0;
}

// The aliasing constructors point at the reply's vectors while sharing ownership of the whole
// reply. The reply therefore stays alive as long as pending steps still point at its records.
TTarvik::RegistrosListado TTarvik::CompartirRegistros(const std::shared_ptr<const RespuestaServicio>& respuesta) {
  return {std::shared_ptr<const std::vector<Registro>>(respuesta, &respuesta->entradas),
          std::shared_ptr<const std::vector<Registro>>(respuesta, &respuesta->anotaciones)};
}

void TTarvik::LlenarLista(TipoLista tipo, const RegistrosListado& registros) {
  const ListaRegistros l = Lista(tipo);
  const time_t ahora = AhoraServicio();
  PasosPendientes p{tipo, registros,
                    RecorrerLista(tipo, *registros.entradas, *registros.anotaciones, ahora, estado.cuenta.inicio_semana)};
  const RecorridoLista& recorrido = p.recorrido;
  const bool mes_pasado = tipo == TipoLista::mes_anterior || tipo == TipoLista::mes_anterior_anterior;

  long long segundos = recorrido.segundos;
  // The previous months subtract compensated hours here. The current periods subtract them in
  // RespuestaListar, after all three fills.
  if (mes_pasado)
    segundos -= CompensadasDelPeriodo(tipo, estado.horas_compensadas_por_fecha, ahora, estado.cuenta.inicio_semana);
  *l.segundos = SumarAlContador(*l.segundos, segundos);
  // Only lists with a break counter, which excludes today, add up the break of each worked-time
  // step.
  if (l.descanso) {
    FigurasPorFecha figuras;
    figuras.descansos = &estado.descansos_por_fecha;
    for (const PasoLista& paso : recorrido.pasos)
      if (paso.tipo == PasoLista::trabajado)
        *l.descanso =
            SumarAlContador(*l.descanso, CalcularFilaTrabajado(paso.fecha, paso.segundos, figuras, false, false).descanso);
  }
  *l.dia_abierto = recorrido.dia_abierto;
  if (l.cabecera) *l.cabecera = recorrido.fecha;
  manda_printf("segundos %d, %ld filas (%d)\n", *l.segundos, static_cast<long>(recorrido.pasos.size()), __LINE__);
  // The rows start appearing at once. Any remainder is queued and placed on later turns of the
  // loop.
  PonerPasos(p, kPasosInmediatos);
  if (p.siguiente < p.recorrido.pasos.size()) {
    pasos_pendientes.push_back(std::move(p));
    ProgramarTanda();
  }
}

void TTarvik::PonerPasos(PasosPendientes& p, size_t cuantos) {
  const ListaRegistros l = Lista(p.tipo);
  // Clockings go through a different row function depending on the list.
  const PonerHora poner = p.tipo == TipoLista::mes_anterior            ? &TTarvik::ponerHoraRegistroAnterior
                          : p.tipo == TipoLista::mes_anterior_anterior ? &TTarvik::ponerHoraRegistroAnteriorAnterior
                                                                       : &TTarvik::ponerHoraRegistro;
  const std::vector<PasoLista>& pasos = p.recorrido.pasos;
  // While this flag is set, the map prefix and the correction limit are reused, and rows skip
  // setting the texts one by one. Clearing both caches below makes each stretch compute them once.
  llenando_lista = true;
  TextosLista(l.lista);  // once for the stretch's rows
  // The reservation is made only on the first stretch. Each worked-time step adds 3 extra rows, so
  // 10 steps of which 2 are worked reserve 16.
  if (p.siguiente == 0) {
    size_t filas = pasos.size();
    for (const PasoLista& paso : pasos) filas += paso.tipo == PasoLista::trabajado ? 3 : 0;
    l.lista->Reservar(filas);
  }
  prefijo_mapa.clear();
  limite_correccion.clear();
  // The end is clamped to the step count, and p.siguiente is left where the next call must resume.
  const size_t fin = std::min(pasos.size(), p.siguiente + cuantos);
  for (; p.siguiente < fin; ++p.siguiente) {
    const PasoLista& paso = pasos[p.siguiente];
    switch (paso.tipo) {
      case PasoLista::cabecera: ponerFechaRegistro(l.lista, paso.fecha); break;
      case PasoLista::puntos: ponerLineaPuntos(l.lista); break;
      case PasoLista::trabajado: ponerTiempoTrabajado(l.lista, paso.fecha, paso.segundos, l.codigo); break;
      case PasoLista::hora: {
        const Registro& reg = *paso.registro;
        (this->*poner)(l.lista, reg.id, reg.momento.substr(0, 10), reg.momento.substr(10), reg.activo, reg.geo,
                       reg.proyecto);
        break;
      }
      case PasoLista::anotacion: {
        const Registro& a = *paso.registro;
        ponerAnotacion(l.lista, a.id, a.momento.substr(0, 10), a.momento.substr(10), a.texto, a.dispositivo);
        break;
      }
    }
  }
  llenando_lista = false;
}

// Every pending batch of this kind is dropped, whatever its position in the queue.
void TTarvik::DescartarPendiente(TipoLista tipo) {
  pasos_pendientes.erase(std::remove_if(pasos_pendientes.begin(), pasos_pendientes.end(),
                                        [tipo](const PasosPendientes& p) { return p.tipo == tipo; }),
                         pasos_pendientes.end());
}

// At most one callback is queued at a time. It clears the flag before working, so it can queue the
// next one itself while work remains.
void TTarvik::ProgramarTanda() {
  if (tanda_programada) return;
  tanda_programada = true;
  CallAfter([this] {
    tanda_programada = false;
    if (SeguirConstruyendo()) ProgramarTanda();
  });
}

// Only the front batch is worked on, so lists fill in the order their batches were queued.
bool TTarvik::SeguirConstruyendo() {
  if (pasos_pendientes.empty()) return false;
  PasosPendientes& p = pasos_pendientes.front();
  PonerPasos(p, kPasosPorTanda);
  if (p.siguiente >= p.recorrido.pasos.size()) {
    manda_printf("TTarvik::SeguirConstruyendo() lista %d completa\n", static_cast<int>(p.tipo));
    pasos_pendientes.erase(pasos_pendientes.begin());
  }
  return !pasos_pendientes.empty();
}

// Places every pending row now, in queue order, without waiting for the loop.
void TTarvik::TerminarListas() {
  while (SeguirConstruyendo()) {
  }
}

// The notebook is laid out again only when asked to. The lists are always redrawn.
void TTarvik::MaquetarListas(bool paginas) {
  for (TListaRegistros* l : {hoyLista, semanaLista, mesLista, mesAnteriorLista, mesAnteriorAnteriorLista})
    l->Refresh();
  if (!paginas) return;
  // A page title may have changed its length.
  registrosNotebook->Layout();
}

void TTarvik::RespuestaListar(int evento, const std::shared_ptr<const RespuestaServicio>& respuesta) {
  const RespuestaServicio& r = *respuesta;
  // A failed reply leaves the lists and counters as they were.
  if (!r.resultado) {
    ListadoFallido(evento);
    return;
  }
  ListadoRecibido(evento);
  // The month's listing holds today's records too.
  if (evento == CT_LISTAR) ListadoRecibido(CT_LISTAR_HOY);
  const bool mes = evento == CT_LISTAR;
  manda_printf(mes ? "CT_LISTAR\n" : "CT_LISTAR_HOY\n");
  // Today is always emptied. Week and month are emptied only by the month listing, since only it
  // refills them.
  VaciarLista(TipoLista::hoy);
  if (mes) {
    VaciarLista(TipoLista::semana);
    VaciarLista(TipoLista::mes);
  }
  manda_printf("anotaciones.size() = %ld (mes)\n", static_cast<long>(r.anotaciones.size()));
  if (mes)
    for (size_t i = 0; i < r.anotaciones.size(); ++i)
      manda_printf("anotacion[%d].texto = %s\n", static_cast<int>(i), r.anotaciones[i].texto.c_str());

  if (mes) ListadoDelMes(CT_LISTAR);
  // An empty listing is a period without clockings: its counters start from 0 all the same.
  segundosHoy = segundosSemana = segundosMes = 0;
  if (!r.entradas.empty() || !r.anotaciones.empty()) {
    const RegistrosListado registros = CompartirRegistros(respuesta);
    // Month goes first, then today, then week. Pending batches are finished in this same order.
    if (mes) LlenarLista(TipoLista::mes, registros);
    LlenarLista(TipoLista::hoy, registros);
    if (mes) LlenarLista(TipoLista::semana, registros);
  }
  ponerTitulosMeses();
  // Compensated hours count once for every period that holds their day.
  const time_t ahora = AhoraServicio();
  const auto& compensadas = estado.horas_compensadas_por_fecha;
  const std::string& inicio = estado.cuenta.inicio_semana;
  segundosMes = SumarAlContador(segundosMes, -CompensadasDelPeriodo(TipoLista::mes, compensadas, ahora, inicio));
  segundosSemana =
      SumarAlContador(segundosSemana, -CompensadasDelPeriodo(TipoLista::semana, compensadas, ahora, inicio));
  segundosHoy = SumarAlContador(segundosHoy, -CompensadasDelPeriodo(TipoLista::hoy, compensadas, ahora, inicio));
  MaquetarListas(mes);
  ActualizarContadores();
  // From here on, clockings made locally are added to the lists by meterFechaNueva.
  listas_construidas = true;
  manda_printf(mes ? "FIN CT_LISTAR\n" : "FIN CT_LISTAR_HOY\n");
}

void TTarvik::RespuestaListarMesAnterior(int evento, const std::shared_ptr<const RespuestaServicio>& respuesta) {
  const RespuestaServicio& r = *respuesta;
  if (!r.resultado) {
    ListadoFallido(evento);
    return;
  }
  ListadoRecibido(evento);
  const bool anterior = evento == CT_LISTAR_ANTERIOR;
  const TipoLista tipo = anterior ? TipoLista::mes_anterior : TipoLista::mes_anterior_anterior;
  manda_printf(anterior ? "CT_LISTAR_ANTERIOR, entradas.size=%ld\n" : "CT_LISTAR_ANTERIOR_ANTERIOR, entradas.size=%ld\n",
               static_cast<long>(r.entradas.size()));
  ListadoDelMes(evento);
  VaciarLista(tipo);
  *Lista(tipo).segundos = 0;
  if (!r.entradas.empty() || !r.anotaciones.empty()) LlenarLista(tipo, CompartirRegistros(respuesta));
  (anterior ? listado_mes_anterior : listado_mes_anterior_anterior) = true;
  ponerTitulosMeses();
  MaquetarListas(true);
  ActualizarContadores();
  manda_printf(anterior ? "fin CT_LISTAR_ANTERIOR\n" : "fin CT_LISTAR_ANTERIOR_ANTERIOR\n");
}

// A listing asked in one month and read in another (asked just before midnight, or by a clock a
// second ahead of the service's) was sorted into the wrong months: it counts as asked in the
// earlier one, so the month's change asks for it again.
void TTarvik::ListadoDelMes(int evento) {
  const auto it = mes_pedido.find(evento);
  // std::min compares the month keys as strings, and only a key already stored is changed.
  if (it != mes_pedido.end()) it->second = std::min(it->second, ClaveMesServicio());
}

void TTarvik::ListarSiCambiaElMes() {
  // This does nothing before any month listing is asked, or when the account may not list records.
  if (mes_pedido.empty() || !estado.cuenta.puedeVerRegistros || !EstadoCuentaOk()) return;
  const std::string mes = ClaveMesServicio();
  // A listing still in flight was asked in the month before: it is asked again once answered.
  auto atrasado = [&](int evento) {
    const auto it = mes_pedido.find(evento);
    // A kind is late only if it was asked, its stored month differs from the current one, and it
    // is not in flight.
    return it != mes_pedido.end() && it->second != mes && !eventos_en_curso.count(evento);
  };
  const bool este = atrasado(CT_LISTAR);
  const bool anteriores = atrasado(CT_LISTAR_ANTERIOR) || atrasado(CT_LISTAR_ANTERIOR_ANTERIOR);
  if (!este && !anteriores) return;
  manda_printf("TTarvik::ListarSiCambiaElMes(): estamos en %s, volvemos a listar los meses (%d)\n", mes.c_str(),
               __LINE__);
  if (este) LanzarHilos();
  // The previous months are asked again together, even when only one of them is late.
  if (anteriores) LanzarMesesAnteriores(UsuarioFilaActual());
}
