// Worked time on the main window: the clock, the page lines and the worked-time row of a day;
// the date tests the reply reader sorts records with. The arithmetic lives in tiempo_trabajado
// and fechas; this file feeds it the window's state.
#include <wx/bmpbuttn.h>
#include <wx/statbmp.h>

#include "app/log.h"
#include "app/reloj.h"
#include "jornada/fechas.h"
#include "window/lista_registros.h"
#include "window/tarvik.h"
#include "jornada/tiempo_trabajado.h"

// Every date here is judged on the service's clock, the local seconds shifted by
// estado.seg_corregidos, so the week and month tests, the month key and interval lengths agree
// with the service rather than with this computer. ActualizarContadores packs the five periods'
// worked seconds, breaks and targets into one input for CalcularContadores, stores the resulting
// texts and hands them to PonerContadores, which sets only labels whose text changed and may hold
// back those out of view. OnContadoresVisibles catches up the held-back labels once they can be
// seen. ponerTiempoTrabajado appends a day's break row, when there is one, and its worked-time row
// to a record list.
time_t TTarvik::AhoraServicio() const { return AhoraSegundos() + estado.seg_corregidos; }

std::string TTarvik::ClaveMesServicio() const { return ClaveMes(DiaLocal(AhoraServicio())); }

wxString TTarvik::FechaATexto(const std::string& fecha) const { return ::FechaATexto(fecha, idioma); }

int TTarvik::SegundosEntre(const std::string& desde, const std::string& hasta) const {
  return ::SegundosEntre(desde, hasta, AhoraServicio());
}

bool TTarvik::esDeLaSemanaActual(const std::string& fecha) const {
  return EsDeLaSemanaActual(fecha, estado.cuenta.inicio_semana, AhoraServicio());
}
// The third argument says how many months back the tested month lies: 0 here, 1 and 2 in the two
// methods below.
bool TTarvik::esDelMesActual(const std::string& fecha) const { return EsDelMes(fecha, AhoraServicio(), 0); }
bool TTarvik::esDelMesAnterior(const std::string& fecha) const { return EsDelMes(fecha, AhoraServicio(), 1); }
bool TTarvik::esDelMesAnteriorAnterior(const std::string& fecha) const { return EsDelMes(fecha, AhoraServicio(), 2); }

void TTarvik::ActualizarContadores(bool solo_lo_que_se_ve) {
  const DatosCuenta& c = estado.cuenta;
  EntradaContadores e;
  // All three arrays share one order (today, week, month, previous month, the one before) and are
  // read by index p up to kPeriodos, so that order must match the one CalcularContadores expects.
  const int segundos[] = {segundosHoy, segundosSemana, segundosMes, segundosMesAnterior, segundosMesAnteriorAnterior};
  const int descansos[] = {estado.descanso_hoy, descanso_semana, descanso_mes, descanso_mes_anterior,
                           descanso_mes_anterior_anterior};
  const int a_cumplir[] = {estado.segundos_a_cumplir_hoy, estado.segundos_a_cumplir_semana,
                           estado.segundos_a_cumplir_mes, estado.segundos_a_cumplir_mes_anterior,
                           estado.segundos_a_cumplir_mes_anterior_anterior};
  for (int p = 0; p < kPeriodos; ++p) {
    e.segundos[p] = segundos[p];
    e.descansos[p] = descansos[p];
    e.a_cumplir[p] = a_cumplir[p];
  }
  e.puede_ver_crono = c.puedeVerCrono;
  e.mostrar_horas_extra = c.mostrar_horas_extra;
  e.horas_complementarias = c.horas_complementarias;
  e.trabajando = trabajando;
  e.auto_terminar = c.auto_terminar;
  const Contadores r = CalcularContadores(e);

  // Slot 0 takes the clock text and slots 1 to kPeriodos the period lines, matching the label
  // order in PonerContadores.
  textos_contadores[0] = r.crono;
  for (int p = 0; p < kPeriodos; ++p) textos_contadores[p + 1] = r.lineas[p];
  PonerContadores(solo_lo_que_se_ve);
  // The calculation asks for fresh records when the day's target is reached, so the lists are
  // requested again.
  if (r.pedir_registros) {
    manda_printf("TTarvik::ActualizarContadores() se cumple la jornada, pedimos los registros (%d)\n", __LINE__);
    LanzarHilos();
  }
}

// A label set, even to the same text, sizes itself and the window again: only changed texts are
// set, and a tick leaves the labels nobody sees (a page not shown, a hidden window) for later.
void TTarvik::PonerContadores(bool solo_lo_que_se_ve) {
  TEtiquetaContador* etiquetas[] = {cronoLabel,        hoyTrabajadoLabel,         semanaTrabajadoLabel,
                                    mesTrabajadoLabel, mesAnteriorTrabajadoLabel, mesAnteriorAnteriorTrabajadoLabel};
  const bool ventana_vista = IsShown() && !IsIconized();
  const wxWindow* pagina_vista = registrosNotebook->IsShown() ? registrosNotebook->GetCurrentPage() : nullptr;
  // Cleared before the pass and set again by any changed label skipped below, so it reflects only
  // this pass.
  contadores_atrasados = false;
  for (int i = 0; i <= kPeriodos; ++i) {
    TEtiquetaContador* e = etiquetas[i];
    if (e->GetLabel() == textos_contadores[i]) continue;
    // A changed label waits only when asked to: with the window hidden or minimised every label
    // waits; with it visible the clock always updates, and a period label waits only if the
    // notebook shows and its parent is not the current page.
    if (solo_lo_que_se_ve && !(ventana_vista && (i == 0 || !pagina_vista || e->GetParent() == pagina_vista))) {
      contadores_atrasados = true;
      continue;
    }
    e->SetLabel(textos_contadores[i]);
  }
}

void TTarvik::OnContadoresVisibles(wxEvent& event) {
  // Skip lets the event reach its other handlers as well.
  event.Skip();
  if (contadores_atrasados) PonerContadores(true);
}

void TTarvik::ponerTiempoTrabajado(TListaRegistros* lista, const std::string& fecha, int tiempo, int codigo) {
  manda_printf("TTarvik::ponerTiempoTrabajado(fecha=%s, tiempo=%d)\n", fecha.c_str(), tiempo);
  const DatosCuenta& c = estado.cuenta;
  FigurasPorFecha figuras;
  figuras.descansos = &estado.descansos_por_fecha;
  figuras.establecidas = &estado.horas_establecidas_por_fecha;
  figuras.compensadas = &estado.horas_compensadas_por_fecha;
  const FilaTrabajado fila = CalcularFilaTrabajado(fecha, tiempo, figuras, c.mostrar_horas_extra, c.horas_complementarias);

  if (fila.descanso > 0) {
    // Codes 1 to 4 pick the week, month, previous and earlier month totals; any other code,
    // including 0, adds the break to no total.
    int* descanso = codigo == 1   ? &descanso_semana
                    : codigo == 2 ? &descanso_mes
                    : codigo == 3 ? &descanso_mes_anterior
                    : codigo == 4 ? &descanso_mes_anterior_anterior
                                  : nullptr;
    if (descanso && !llenando_lista) *descanso += fila.descanso;  // a listing counted it already
    ponerLineaPuntos(lista);
    FilaRegistro f;
    f.tipo = TipoFila::descanso;
    f.fecha = fecha;
    f.icono = &Imagen(fich_descanso);
    f.texto = wxGetTranslation("Break") + ": -" + SegundosATexto(fila.descanso);
    lista->Anadir(std::move(f));
  }

  ponerLineaPuntos(lista);
  FilaRegistro f;
  f.tipo = TipoFila::trabajado;
  f.fecha = fecha;
  f.texto = fila.texto;
  // Days older than the service keeps open for corrections get no button (local clock on purpose).
  if (c.mostrar_horas_extra && c.puede_corregir && fecha >= LimiteCorreccionFilas()) {
    f.boton = BotonFila::corregir_horario;
    f.icono_boton = &Imagen(fich_pencil);
    if (!llenando_lista) TextosLista(lista);
  }
  lista->Anadir(std::move(f));
}
