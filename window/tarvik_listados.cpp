// The listing replies: the month (Today, Week and Month lists), today's records, and the two
// previous months, each rebuilt from scratch; then the counters.
#include "app/log.h"
#include "service/codigo_evento.h"
#include "service/lector_respuesta.h"
#include "window/lista_registros.h"
#include "window/tarvik.h"

TTarvik::ListaRegistros TTarvik::Lista(TipoLista tipo) {
  switch (tipo) {
    case TipoLista::hoy: return {hoyLista, hoyListaSizer, &dia_abierto_hoy, &segundosHoy, nullptr, 0};
    case TipoLista::semana:
      return {semanaLista, semanaListaSizer, &dia_abierto_semana, &segundosSemana, &descanso_semana, 1};
    case TipoLista::mes: return {mesLista, mesListaSizer, &dia_abierto_mes, &segundosMes, &descanso_mes, 2};
    case TipoLista::mes_anterior:
      return {mesAnteriorLista, mesAnteriorListaSizer, &dia_abierto_mes_anterior, &segundosMesAnterior,
              &descanso_mes_anterior, 3};
    case TipoLista::mes_anterior_anterior:
      return {mesAnteriorAnteriorLista, mesAnteriorAnteriorListaSizer, &dia_abierto_mes_anterior_anterior,
              &segundosMesAnteriorAnterior, &descanso_mes_anterior_anterior, 4};
  }
  return {hoyLista, hoyListaSizer, &dia_abierto_hoy, &segundosHoy, nullptr, 0};
}

// An emptied list starts its next day with a header; its worked-time rows took no break yet.
void TTarvik::VaciarLista(TipoLista tipo) {
  const ListaRegistros l = Lista(tipo);
  manda_printf("TTarvik::LimpiarRegistro(panel=0x%p, sizer=0x%p)\n", static_cast<void*>(l.lista),
               static_cast<void*>(l.sizer));
  l.lista->Freeze();
  LimpiarSizer(l.sizer);
  l.lista->Thaw();
  *l.dia_abierto = true;
  if (l.descanso) *l.descanso = 0;
}

namespace {

int AInt(long long v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

}  // namespace

// The rows go in with the list frozen and laid out once at the end: a month of clockings is
// thousands of controls, and a layout per separator would cost time growing with the square.
void TTarvik::LlenarLista(TipoLista tipo, const RespuestaServicio& r) {
  const ListaRegistros l = Lista(tipo);
  const time_t ahora = AhoraServicio();
  const RecorridoLista recorrido = RecorrerLista(tipo, r.entradas, r.anotaciones, ahora, estado.cuenta.inicio_semana);
  const bool mes_pasado = tipo == TipoLista::mes_anterior || tipo == TipoLista::mes_anterior_anterior;
  const PonerHora poner = tipo == TipoLista::mes_anterior            ? &TTarvik::ponerHoraRegistroAnterior
                          : tipo == TipoLista::mes_anterior_anterior ? &TTarvik::ponerHoraRegistroAnteriorAnterior
                                                                     : &TTarvik::ponerHoraRegistro;
  l.lista->Freeze();
  llenando_lista = true;
  for (const PasoLista& p : recorrido.pasos) {
    switch (p.tipo) {
      case PasoLista::cabecera: ponerFechaRegistro(l.lista, l.sizer, p.fecha); break;
      case PasoLista::puntos: ponerLineaPuntos(l.sizer, l.lista, false); break;
      case PasoLista::trabajado: ponerTiempoTrabajado(l.lista, l.sizer, p.fecha, p.segundos, l.codigo); break;
      case PasoLista::hora: {
        const Registro& reg = *p.registro;
        (this->*poner)(l.lista, l.sizer, reg.id, reg.momento.substr(0, 10), reg.momento.substr(10), reg.activo, reg.geo,
                       reg.proyecto);
        break;
      }
      case PasoLista::anotacion: {
        const Registro& a = *p.registro;
        ponerAnotacion(l.lista, l.sizer, a.id, a.momento.substr(0, 10), a.momento.substr(10), a.texto, a.dispositivo);
        break;
      }
    }
  }
  llenando_lista = false;
  long long segundos = static_cast<long long>(*l.segundos) + recorrido.segundos;
  if (mes_pasado)
    segundos -= CompensadasDelPeriodo(tipo, estado.horas_compensadas_por_fecha, ahora, estado.cuenta.inicio_semana);
  *l.segundos = AInt(segundos);
  *l.dia_abierto = recorrido.dia_abierto;
  if (!mes_pasado) fecha_lista = recorrido.fecha;
  l.sizer->Layout();
  l.lista->Layout();
  l.lista->Thaw();
  manda_printf("segundos %d, %ld filas (%d)\n", *l.segundos, static_cast<long>(recorrido.pasos.size()), __LINE__);
}

void TTarvik::MaquetarListas(bool paginas) {
  wxScrolledWindow* listas[] = {hoyLista, semanaLista, mesLista, mesAnteriorLista, mesAnteriorAnteriorLista};
  for (wxScrolledWindow* l : listas) {
    l->Refresh(true);
    l->Update();
  }
  trabajoSizer->Layout();
  for (wxScrolledWindow* l : listas) l->Layout();
  principalSizer->Layout();
  Refresh();
  Update();
  Layout();
  if (!paginas) return;
  for (size_t i = 0; i < registrosNotebook->GetPageCount(); ++i) registrosNotebook->GetPage(i)->Layout();
}

void TTarvik::RespuestaListar(int evento, const RespuestaServicio& r) {
  if (!r.resultado) return;
  const bool mes = evento == CT_LISTAR;
  manda_printf(mes ? "CT_LISTAR\n" : "CT_LISTAR_HOY\n");
  VaciarLista(TipoLista::hoy);
  if (mes) {
    VaciarLista(TipoLista::semana);
    VaciarLista(TipoLista::mes);
  }
  manda_printf("anotaciones.size() = %ld (mes)\n", static_cast<long>(r.anotaciones.size()));
  if (mes)
    for (size_t i = 0; i < r.anotaciones.size(); ++i)
      manda_printf("anotacion[%d].texto = %s\n", static_cast<int>(i), r.anotaciones[i].texto.c_str());

  if (!r.entradas.empty() || !r.anotaciones.empty()) {
    segundosHoy = segundosSemana = segundosMes = 0;
    fecha_lista.clear();
    if (mes) LlenarLista(TipoLista::mes, r);
    LlenarLista(TipoLista::hoy, r);
    if (mes) LlenarLista(TipoLista::semana, r);
    ponerTitulosMeses();
    // Compensated hours count once for every period that holds their day.
    const time_t ahora = AhoraServicio();
    const auto& compensadas = estado.horas_compensadas_por_fecha;
    const std::string& inicio = estado.cuenta.inicio_semana;
    segundosMes = AInt(segundosMes - CompensadasDelPeriodo(TipoLista::mes, compensadas, ahora, inicio));
    segundosSemana = AInt(segundosSemana - CompensadasDelPeriodo(TipoLista::semana, compensadas, ahora, inicio));
    segundosHoy = AInt(segundosHoy - CompensadasDelPeriodo(TipoLista::hoy, compensadas, ahora, inicio));
  }
  MaquetarListas(mes);
  ActualizarContadores();
  listas_construidas = true;
  manda_printf(mes ? "FIN CT_LISTAR\n" : "FIN CT_LISTAR_HOY\n");
}

void TTarvik::RespuestaListarMesAnterior(int evento, const RespuestaServicio& r) {
  if (!r.resultado) return;
  const bool anterior = evento == CT_LISTAR_ANTERIOR;
  const TipoLista tipo = anterior ? TipoLista::mes_anterior : TipoLista::mes_anterior_anterior;
  manda_printf(anterior ? "CT_LISTAR_ANTERIOR, entradas.size=%ld\n" : "CT_LISTAR_ANTERIOR_ANTERIOR, entradas.size=%ld\n",
               static_cast<long>(r.entradas.size()));
  VaciarLista(tipo);
  if (!r.entradas.empty() || !r.anotaciones.empty()) {
    *Lista(tipo).segundos = 0;
    LlenarLista(tipo, r);
  }
  (anterior ? listado_mes_anterior : listado_mes_anterior_anterior) = true;
  ponerTitulosMeses();
  MaquetarListas(true);
  ActualizarContadores();
  manda_printf(anterior ? "fin CT_LISTAR_ANTERIOR\n" : "fin CT_LISTAR_ANTERIOR_ANTERIOR\n");
}
