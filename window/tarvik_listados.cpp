// The listing replies: the month (Today, Week and Month lists), today's records, and the two
// previous months, each rebuilt from scratch; then the counters.
#include <algorithm>
#include <climits>
#include <memory>

#include "app/log.h"
#include "jornada/tiempo_trabajado.h"
#include "service/codigo_evento.h"
#include "service/lector_respuesta.h"
#include "window/lista_registros.h"
#include "window/tarvik.h"

TTarvik::ListaRegistros TTarvik::Lista(TipoLista tipo) {
  switch (tipo) {
    case TipoLista::hoy:
      return {hoyLista, hoyListaSizer, &dia_abierto_hoy, &fecha_cabecera_hoy, &segundosHoy, nullptr, 0};
    case TipoLista::semana:
      return {semanaLista,     semanaListaSizer, &dia_abierto_semana, &fecha_cabecera_semana, &segundosSemana,
              &descanso_semana, 1};
    case TipoLista::mes:
      return {mesLista, mesListaSizer, &dia_abierto_mes, &fecha_cabecera_mes, &segundosMes, &descanso_mes, 2};
    case TipoLista::mes_anterior:
      return {mesAnteriorLista,     mesAnteriorListaSizer, &dia_abierto_mes_anterior, nullptr, &segundosMesAnterior,
              &descanso_mes_anterior, 3};
    case TipoLista::mes_anterior_anterior:
      return {mesAnteriorAnteriorLista,       mesAnteriorAnteriorListaSizer, &dia_abierto_mes_anterior_anterior,
              nullptr,                        &segundosMesAnteriorAnterior,  &descanso_mes_anterior_anterior,
              4};
  }
  return {hoyLista, hoyListaSizer, &dia_abierto_hoy, &fecha_cabecera_hoy, &segundosHoy, nullptr, 0};
}

namespace {

// A GTK control costs a tenth of a millisecond or more to make or destroy, and more the more
// siblings it has: a month of clockings is thousands of them. So each day's rows go into a block
// of their own inside the list, a listing puts this many rows at once and the rest a batch at a
// time while the loop is idle, and the window never stops answering.
constexpr size_t kPasosInmediatos = 30;
constexpr size_t kPasosPorTanda = 30;
constexpr size_t kDestruidosPorTanda = 150;
// A list with more controls than this is emptied by putting a new list window in its place: the
// old one is hidden at once and destroyed a batch of controls at a time.
constexpr size_t kVentanasVaciadoInmediato = 300;

size_t ContarVentanas(const wxWindow* w) {
  size_t n = 0;
  for (const wxWindow* hijo : w->GetChildren()) n += 1 + ContarVentanas(hijo);
  return n;
}

}  // namespace

// An emptied list starts its next day with a header; its worked-time rows took no break yet.
void TTarvik::VaciarLista(TipoLista tipo) {
  DescartarPendiente(tipo);
  const ListaRegistros l = Lista(tipo);
  manda_printf("TTarvik::LimpiarRegistro(panel=0x%p, sizer=0x%p)\n", static_cast<void*>(l.lista),
               static_cast<void*>(l.sizer));
  if (ContarVentanas(l.lista) > kVentanasVaciadoInmediato) {
    manda_printf("sizer->GetItemCount() = %ld, cambiamos de lista\n", static_cast<long>(l.sizer->GetItemCount()));
    SustituirLista(tipo);
  } else {
    l.lista->Freeze();
    LimpiarSizer(l.sizer);
    l.lista->Thaw();
  }
  *l.dia_abierto = true;
  if (l.cabecera) l.cabecera->clear();
  if (l.descanso) *l.descanso = 0;
}

void TTarvik::SustituirLista(TipoLista tipo) {
  wxScrolledWindow*& lista = tipo == TipoLista::hoy            ? hoyLista
                             : tipo == TipoLista::semana       ? semanaLista
                             : tipo == TipoLista::mes          ? mesLista
                             : tipo == TipoLista::mes_anterior ? mesAnteriorLista
                                                               : mesAnteriorAnteriorLista;
  wxBoxSizer*& sizer = tipo == TipoLista::hoy            ? hoyListaSizer
                       : tipo == TipoLista::semana       ? semanaListaSizer
                       : tipo == TipoLista::mes          ? mesListaSizer
                       : tipo == TipoLista::mes_anterior ? mesAnteriorListaSizer
                                                         : mesAnteriorAnteriorListaSizer;
  wxScrolledWindow* vieja = lista;
  wxWindow* pagina = vieja->GetParent();
  auto* nueva = new wxScrolledWindow(pagina, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL);
  DesplazarPorFilas(nueva);
  nueva->SetBackgroundColour(vieja->GetBackgroundColour());
  auto* nuevo_sizer = new wxBoxSizer(wxVERTICAL);
  nueva->SetSizer(nuevo_sizer);
  pagina->GetSizer()->Replace(vieja, nueva);
  vieja->Hide();
  pagina->Layout();
  lista = nueva;
  sizer = nuevo_sizer;
  papelera.push_back(vieja);
  ProgramarTanda();
}

void TTarvik::LlenarLista(TipoLista tipo, const RespuestaServicio& r) {
  const ListaRegistros l = Lista(tipo);
  const time_t ahora = AhoraServicio();
  ListaPendiente p;
  p.tipo = tipo;
  p.entradas = std::make_shared<const std::vector<Registro>>(r.entradas);
  p.anotaciones = std::make_shared<const std::vector<Registro>>(r.anotaciones);
  p.recorrido = RecorrerLista(tipo, *p.entradas, *p.anotaciones, ahora, estado.cuenta.inicio_semana);
  const bool mes_pasado = tipo == TipoLista::mes_anterior || tipo == TipoLista::mes_anterior_anterior;

  // The counters are whole before the last row is put.
  long long segundos = p.recorrido.segundos;
  if (mes_pasado)
    segundos -= CompensadasDelPeriodo(tipo, estado.horas_compensadas_por_fecha, ahora, estado.cuenta.inicio_semana);
  *l.segundos = SumarAlContador(*l.segundos, segundos);
  if (l.descanso) {
    FigurasPorFecha figuras;
    figuras.descansos = &estado.descansos_por_fecha;
    for (const PasoLista& paso : p.recorrido.pasos)
      if (paso.tipo == PasoLista::trabajado)
        *l.descanso =
            SumarAlContador(*l.descanso, CalcularFilaTrabajado(paso.fecha, paso.segundos, figuras, false, false).descanso);
  }
  *l.dia_abierto = p.recorrido.dia_abierto;
  if (l.cabecera) *l.cabecera = p.recorrido.fecha;
  manda_printf("segundos %d, %ld filas (%d)\n", *l.segundos, static_cast<long>(p.recorrido.pasos.size()), __LINE__);

  l.lista->Freeze();  // thawed when its last row is in
  ConstruirPasos(p, kPasosInmediatos);
  if (p.siguiente < p.recorrido.pasos.size()) {
    listas_pendientes.push_back(std::move(p));
    ProgramarTanda();
  } else {
    AcabarLista(tipo);
  }
}

void TTarvik::ConstruirPasos(ListaPendiente& p, size_t cuantos) {
  const ListaRegistros l = Lista(p.tipo);
  const PonerHora poner = p.tipo == TipoLista::mes_anterior            ? &TTarvik::ponerHoraRegistroAnterior
                          : p.tipo == TipoLista::mes_anterior_anterior ? &TTarvik::ponerHoraRegistroAnteriorAnterior
                                                                       : &TTarvik::ponerHoraRegistro;
  llenando_lista = true;
  const size_t fin = std::min(p.recorrido.pasos.size(), p.siguiente + cuantos);
  for (; p.siguiente < fin; ++p.siguiente) {
    const PasoLista& paso = p.recorrido.pasos[p.siguiente];
    if (paso.tipo == PasoLista::cabecera || !p.bloque) {
      // A plain panel: the wheel over it still scrolls the list.
      p.bloque = new wxPanel(l.lista, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel");
      p.bloque->SetBackgroundColour(l.lista->GetBackgroundColour());
      p.bloque_sizer = new wxBoxSizer(wxVERTICAL);
      p.bloque->SetSizer(p.bloque_sizer);
      l.sizer->Add(p.bloque, 0, wxEXPAND, 0);
    }
    wxWindow* lista = p.bloque;
    wxBoxSizer* sizer = p.bloque_sizer;
    switch (paso.tipo) {
      case PasoLista::cabecera: ponerFechaRegistro(lista, sizer, paso.fecha); break;
      case PasoLista::puntos: ponerLineaPuntos(sizer, lista, false); break;
      case PasoLista::trabajado: ponerTiempoTrabajado(lista, sizer, paso.fecha, paso.segundos, l.codigo); break;
      case PasoLista::hora: {
        const Registro& reg = *paso.registro;
        (this->*poner)(lista, sizer, reg.id, reg.momento.substr(0, 10), reg.momento.substr(10), reg.activo, reg.geo,
                       reg.proyecto);
        break;
      }
      case PasoLista::anotacion: {
        const Registro& a = *paso.registro;
        ponerAnotacion(lista, sizer, a.id, a.momento.substr(0, 10), a.momento.substr(10), a.texto, a.dispositivo);
        break;
      }
    }
  }
  llenando_lista = false;
}

void TTarvik::AcabarLista(TipoLista tipo) {
  const ListaRegistros l = Lista(tipo);
  l.sizer->Layout();
  l.lista->Layout();
  l.lista->Thaw();
}

void TTarvik::DescartarPendiente(TipoLista tipo) {
  for (auto it = listas_pendientes.begin(); it != listas_pendientes.end(); ++it) {
    if (it->tipo != tipo) continue;
    listas_pendientes.erase(it);
    Lista(tipo).lista->Thaw();
    return;
  }
}

void TTarvik::ProgramarTanda() {
  if (tanda_programada) return;
  tanda_programada = true;
  CallAfter([this] {
    tanda_programada = false;
    if (SeguirConstruyendo()) ProgramarTanda();
  });
}

bool TTarvik::SeguirConstruyendo() {
  if (!listas_pendientes.empty()) {
    ListaPendiente& p = listas_pendientes.front();
    ConstruirPasos(p, kPasosPorTanda);
    if (p.siguiente >= p.recorrido.pasos.size()) {
      const TipoLista tipo = p.tipo;
      listas_pendientes.erase(listas_pendientes.begin());
      AcabarLista(tipo);
      manda_printf("TTarvik::SeguirConstruyendo() lista %d completa\n", static_cast<int>(tipo));
    }
  } else if (!papelera.empty()) {
    // A replaced list goes a batch of rows at a time, oldest first: a window leaves its parent's
    // list of children fastest from the front.
    wxWindow* vieja = papelera.front();
    vieja->SetSizer(nullptr);
    for (size_t n = 0; n < kDestruidosPorTanda && !vieja->GetChildren().empty();) {
      wxWindow* hijo = vieja->GetChildren().front();
      n += 1 + ContarVentanas(hijo);
      hijo->Destroy();
    }
    if (vieja->GetChildren().empty()) {
      vieja->Destroy();
      papelera.erase(papelera.begin());
    }
  }
  return !listas_pendientes.empty() || !papelera.empty();
}

void TTarvik::TerminarListas() {
  while (SeguirConstruyendo()) {
  }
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
  if (!r.resultado) {
    ListadoFallido(evento);
    return;
  }
  ListadoRecibido(evento);
  // The month's listing holds today's records too.
  if (evento == CT_LISTAR) ListadoRecibido(CT_LISTAR_HOY);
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

  if (mes) ListadoDelMes(CT_LISTAR);
  // An empty listing is a period without clockings: its counters start from 0 all the same.
  segundosHoy = segundosSemana = segundosMes = 0;
  if (!r.entradas.empty() || !r.anotaciones.empty()) {
    if (mes) LlenarLista(TipoLista::mes, r);
    LlenarLista(TipoLista::hoy, r);
    if (mes) LlenarLista(TipoLista::semana, r);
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
  listas_construidas = true;
  manda_printf(mes ? "FIN CT_LISTAR\n" : "FIN CT_LISTAR_HOY\n");
}

void TTarvik::RespuestaListarMesAnterior(int evento, const RespuestaServicio& r) {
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
  if (!r.entradas.empty() || !r.anotaciones.empty()) LlenarLista(tipo, r);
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
  if (it != mes_pedido.end()) it->second = std::min(it->second, ClaveMesServicio());
}

void TTarvik::ListarSiCambiaElMes() {
  if (mes_pedido.empty() || !estado.cuenta.puedeVerRegistros || !EstadoCuentaOk()) return;
  const std::string mes = ClaveMesServicio();
  // A listing still in flight was asked in the month before: it is asked again once answered.
  auto atrasado = [&](int evento) {
    const auto it = mes_pedido.find(evento);
    return it != mes_pedido.end() && it->second != mes && !eventos_en_curso.count(evento);
  };
  const bool este = atrasado(CT_LISTAR);
  const bool anteriores = atrasado(CT_LISTAR_ANTERIOR) || atrasado(CT_LISTAR_ANTERIOR_ANTERIOR);
  if (!este && !anteriores) return;
  manda_printf("TTarvik::ListarSiCambiaElMes(): estamos en %s, volvemos a listar los meses (%d)\n", mes.c_str(),
               __LINE__);
  if (este) LanzarHilos();
  if (anteriores) LanzarMesesAnteriores(UsuarioFilaActual());
}
