// Request launching: the in-flight set of request kinds, the launcher and the refresh batteries.
#include "app/log.h"
#include "app/preferencias.h"
#include "service/codigo_evento.h"
#include "service/peticion.h"
#include "window/relevo_eventos.h"
#include "window/tarvik.h"

namespace {

// The kinds that the lock lines name; the others are logged by number.
const char* NombreEnBloqueo(int evento) {
  // Both previous-month kinds share one name, so the lock lines cannot tell them apart. Kinds not
  // listed here give nullptr and are logged by number.
  switch (evento) {
    case CT_LOGIN: return "CT_LOGIN";
    case CT_EMPEZAR: return "CT_EMPEZAR";
    case CT_TERMINAR: return "CT_TERMINAR";
    case CT_ULTIMA: return "CT_ULTIMA";
    case CT_LISTAR: return "CT_LISTAR";
    case CT_VACACIONES: return "CT_VACACIONES";
    case CT_HORARIOS: return "CT_HORARIOS";
    case CT_LISTAR_ANTERIOR:
    case CT_LISTAR_ANTERIOR_ANTERIOR: return "CT_LISTAR_ANTERIOR";
    case CT_RELOGIN: return "CT_RELOGIN";
    case CT_ANOTACION: return "CT_ANOTACION";
    case CT_TVTOKEN: return "CT_TVTOKEN";
    case CT_PROYECTOS: return "CT_PROYECTOS";
    case CT_LISTAR_HOY: return "CT_LISTAR_HOY";
    case CT_LOGOUT: return "CT_LOGOUT";
    case CT_RESUMEN_HORAS: return "CT_RESUMEN_HORAS";
    case CT_HORARIOS_DAME_SEGS_A_CUMPLIR: return "CT_HORARIOS_DAME_SEGS_A_CUMPLIR";
    case CT_ENVIAR_DISPOSITIVO: return "CT_ENVIAR_DISPOSITIVO";
    default: return nullptr;
  }
}

// utf8_str() yields a temporary buffer, so the pointer lasts only until the end of the full
// expression. It is used only directly as a printf argument.
#define UTF8(s) static_cast<const char*>((s).utf8_str())

// A quirk of the schedules request: this day text asks for the seconds still to work.
const char* const kDameSegundos = "dame_segundos_a_cumplir";

}  // namespace

// Only one request of each kind is in flight at a time. A kind already in eventos_en_curso is
// refused, and the caller skips its launch.
bool TTarvik::TryLock(int evento) {
  const char* nombre = NombreEnBloqueo(evento);
  if (eventos_en_curso.count(evento)) {
    if (nombre)
      manda_printf("{{xxxLxxx}} evento %s en curso, no lo ejecutamos {{xxxLxxx}}\n", nombre);
    else
      manda_printf("{{xxxLxxx}} evento %d en curso, no lo ejecutamos {{xxxLxxx}}\n", evento);
    return false;
  }
  eventos_en_curso.insert(evento);
  // eventos_por_lanzar marks a kind that was taken but not yet launched. The launcher consumes
  // this mark to learn whether it owns the lock it may have to release.
  eventos_por_lanzar.insert(evento);
  if (nombre)
    manda_printf("{{+++L+++}} LOCK evento %s {{+++L+++}}\n", nombre);
  else
    manda_printf("{{+++L+++}} LOCK evento %d {{+L+}}\n", evento);
  return true;
}

// Erasing a kind that is not held changes nothing, so a late or repeated release does no harm.
void TTarvik::Unlock(int evento) {
  if (const char* nombre = NombreEnBloqueo(evento))
    manda_printf("{{---L---}} UNLOCK evento %s {{---L---}}\n", nombre);
  else
    manda_printf("{{---L---}} UNLOCK evento %d {{---L---}}\n", evento);
  eventos_en_curso.erase(evento);
  eventos_por_lanzar.erase(evento);
}

// Clears both sets, so every kind can be taken again regardless of what is still in flight.
void TTarvik::UnlockAll() {
  manda_printf("{{---L---}} UNLOCK ALL eventos {{---L---}}\n");
  eventos_en_curso.clear();
  eventos_por_lanzar.clear();
}

void TTarvik::lanzarHiloServicioWebTarvik(wxString usuario, wxString pass, wxString activo, wxString dispositivo,
                                          wxString ultimaEntrada, wxString tipo, wxString dia, wxString anotacion,
                                          wxString nuevo_momento, wxString proyecto, int reg_id, bool hilo) {
  ParametrosServicioWeb p;
  // Only a launch with hilo false goes to the same-thread handler, and only when one is set. Every
  // other launch replies through relevo.
  p.manejador = !hilo && manejador_en_este_hilo ? manejador_en_este_hilo : relevo;
  p.servidor = servidor;
  p.secundario = en_secundario;
  p.usuario = usuario;
  p.pass = pass;
  p.activo = activo;
  p.dispositivo = dispositivo;
  p.geo = geo;
  p.ultimaEntrada = ultimaEntrada;
  p.tipo = tipo;
  p.seg_corregidos = estado.seg_corregidos;
  p.inicio_semana = wxString::FromUTF8(estado.cuenta.inicio_semana);
  p.anotacion = anotacion;
  p.reg_id = reg_id;
  p.nuevo_momento = nuevo_momento;
  p.proyecto = proyecto;
  p.precision = precision;
  p.texto_sin_proyecto = _("Sign with no project");
  p.texto_nuevo_proyecto = _("Create new project...");

  // The password never reaches the log; only the mask is printed.
  manda_printf(
      "TTarvik::lanzarHiloServicioWebTarvik(usuario='%s', pass='xxxxxxx', activo='%s', dispositivo='%s', "
      "ultimaEntrada='%s', tipo='%s', dia='%s', anotacion='%s', reg_id=%d, nuevo_momento='%s', proyecto='%s')\n",
      UTF8(usuario), UTF8(activo), UTF8(DispositivoParaRegistro(p)), UTF8(ultimaEntrada), UTF8(tipo), UTF8(dia),
      UTF8(anotacion), reg_id, UTF8(nuevo_momento), UTF8(proyecto));

  if (TPreferencias* preferencias = Preferencias()) p.proxy = preferencias->GetProxyURL();
  manda_printf("inicio_semana = %s\n", estado.cuenta.inicio_semana.c_str());

  // kDameSegundos only marks the request. The seconds are asked for only when tipo is "horarios",
  // and the day is cleared in both cases so the marker text never reaches the request. For
  // example, lanzar("horarios", kDameSegundos) sets the flag and leaves dia empty.
  bool dame_segundos_a_cumplir = false;
  if (dia == kDameSegundos) {
    dame_segundos_a_cumplir = tipo == "horarios";
    dia.clear();
  }
  p.dia = dia;
  // The maximum wait is set only for launches that run in this thread.
  if (!hilo) p.espera_maxima_ms = espera_en_este_hilo_ms;

  // The request is built here only to learn which kind these parameters map to, so the right lock
  // can be released if the launch fails.
  const int evento = ConstruirPeticion(p, dame_segundos_a_cumplir, EntornoPeticion()).evento;
  // erase returns 1 only when TryLock took this kind and no earlier launch consumed the mark. A
  // launch made without TryLock, or a second launch of the same kind, gets false here.
  const bool tomado = eventos_por_lanzar.erase(evento) > 0;
  // On success the lock stays held; releasing it is left to the request's completion.
  if (lanzador->Lanzar(p, dame_segundos_a_cumplir, hilo)) return;
  manda_printf("ERROR: Can't create the thread!\n");
  // No completion will release the kind this launch took, so it is released here: otherwise
  // every later request of the kind would be dropped until the next login. A kind this launch
  // did not take belongs to a request still in flight.
  if (tomado) Unlock(evento);
}

// An empty account state counts as fine, the same as "ok". Any other text blocks the listings.
bool TTarvik::EstadoCuentaOk() const { return estado.cuenta.estado_cuenta.empty() || estado.cuenta.estado_cuenta == "ok"; }

void TTarvik::LanzarHilos() {
  manda_printf("TTarvik::LanzarHilos()\n");
  // With the right to see records, the whole month is listed, and it includes today. Without it,
  // only today's records are asked for, and only when the account may see the clock.
  if (estado.cuenta.puedeVerRegistros && EstadoCuentaOk()) {
    if (TryLock(CT_LISTAR)) {
      // The month key is stored at the moment of asking. ListarSiCambiaElMes later compares it
      // with the current month.
      mes_pedido[CT_LISTAR] = ClaveMesServicio();
      manda_printf("lanzarHiloServicioWebTarvik: cogemos todas las entradas y salidas de este mes (CT_LISTAR, %d)\n",
                   __LINE__);
      lanzarHiloServicioWebTarvik(estado.usuario, "", "", "", "", "", "", "", "", "", 0, true);
    }
  } else if (estado.cuenta.puedeVerCrono) {
    if (TryLock(CT_LISTAR_HOY)) {
      manda_printf("lanzarHiloServicioWebTarvik: cogemos todas las entradas y salidas de hoy (CT_LISTAR_HOY, %d)\n",
                   __LINE__);
      lanzarHiloServicioWebTarvik(estado.usuario, "", "", mac, "soloHoy", "", "", "", "", "", 0, true);
    }
  }
  const wxString usuario_fila = UsuarioFilaActual();
  // Without a row user, the last-entry request is skipped. The listings above have already been
  // launched.
  if (usuario_fila.empty()) {
    manda_printf("salimos porque no hay usuario (%d)\n", __LINE__);
    return;
  }
  if (TryLock(CT_ULTIMA)) {
    // The value of fichajes_aplicados is stored as the last-entry request goes out.
    fichajes_al_pedir_ultima = fichajes_aplicados;
    manda_printf("usuario = %s\n", UTF8(usuario_fila));
    manda_printf("lanzarHiloServicioWebTarvik: ultimaEntrada (CT_ULTIMA, %d)\n", __LINE__);
    lanzarHiloServicioWebTarvik(usuario_fila, "", "", mac, "ultimaEntrada", "", "", "", "", "", 0, true);
  }
  manda_printf("salimos de TTarvik::LanzarHilos()... los hilos se quedan funcionando\n");
}

void TTarvik::LanzarHilosHorariosCalendarioProyectos() {
  manda_printf("TTarvik::LanzarHilosHorariosCalendarioProyectos()\n");
  const wxString usuario_fila = UsuarioFilaActual();
  if (usuario_fila.empty()) {
    manda_printf("salimos porque no hay usuario (%d)\n", __LINE__);
    return;
  }
  manda_printf("usuario = %s\n", UTF8(usuario_fila));
  auto lanzar = [&](const wxString& tipo, const wxString& dia) {
    lanzarHiloServicioWebTarvik(usuario_fila, "", "", mac, "", tipo, dia, "", "", "", 0, true);
  };
  // Every sixth pass asks for the seconds still to work instead of the plain schedules. The count
  // starts at 0, so the first pass asks for seconds. Passes 0 and 6 ask for seconds, and 1 to 5
  // ask for schedules.
  if (contador_horarios % 6 == 0) {
    if (TryLock(CT_HORARIOS_DAME_SEGS_A_CUMPLIR)) {
      manda_printf("lanzarHiloServicioWebTarvik: dame_segundos_a_cumplir (CT_HORARIOS_DAME_SEGS_A_CUMPLIR, %d)\n",
                   __LINE__);
      lanzar("horarios", kDameSegundos);
    }
  } else if (TryLock(CT_HORARIOS)) {
    manda_printf("lanzarHiloServicioWebTarvik: horarios (CT_HORARIOS, %d)\n", __LINE__);
    lanzar("horarios", "");
  }
  if (TryLock(CT_VACACIONES)) {
    manda_printf("lanzarHiloServicioWebTarvik: vacaciones (CT_VACACIONES, %d)\n", __LINE__);
    lanzar("vacaciones", "");
  }
  // The short-circuit means the projects lock is never taken for accounts that do not use
  // projects.
  if (estado.cuenta.usar_proyectos && TryLock(CT_PROYECTOS)) {
    manda_printf("lanzarHiloServicioWebTarvik: proyectos (CT_PROYECTOS, %d)\n", __LINE__);
    lanzar("proyectos", "");
  }
  // The counter advances even when a lock was refused. At 9999 it wraps to 0, so after 9996 the
  // next request for seconds comes four passes later instead of six.
  if (++contador_horarios >= 10000) contador_horarios = 0;
  manda_printf("fin de TTarvik::LanzarHilosHorariosCalendarioProyectos()... los hilos se quedan funcionando...\n");
}

void TTarvik::OnActualizar(wxCommandEvent&) {
  manda_printf("TTarvik::OnActualizar()\n");
  Refrescar("tarvik_lanzar", __LINE__);
  LanzarHilos();
  LanzarHilosHorariosCalendarioProyectos();
  // The previous months are refreshed only under the same conditions as the month listing.
  if (estado.cuenta.puedeVerRegistros && EstadoCuentaOk()) LanzarMesesAnteriores(UsuarioFilaActual());
}

void TTarvik::LanzarMesesAnteriores(const wxString& usuario_fila) {
  // Each month has its own lock, so one still in flight does not hold back the other. Each stores
  // the month in which it was asked.
  if (TryLock(CT_LISTAR_ANTERIOR)) {
    mes_pedido[CT_LISTAR_ANTERIOR] = ClaveMesServicio();
    manda_printf("lanzarHiloServicioWebTarvik: mes anterior (CT_LISTAR_ANTERIOR, %d)\n", __LINE__);
    lanzarHiloServicioWebTarvik(usuario_fila, "", "", mac, "", "mes_anterior", "", "", "", "", 0, true);
  }
  if (TryLock(CT_LISTAR_ANTERIOR_ANTERIOR)) {
    mes_pedido[CT_LISTAR_ANTERIOR_ANTERIOR] = ClaveMesServicio();
    manda_printf("lanzarHiloServicioWebTarvik: mes anterior (CT_LISTAR_ANTERIOR_ANTERIOR, %d)\n", __LINE__);
    lanzarHiloServicioWebTarvik(usuario_fila, "", "", mac, "", "mes_anterior_anterior", "", "", "", "", 0, true);
  }
}
