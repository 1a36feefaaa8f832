#include "jornada/reglas_notificacion.h"

#include <optional>

#include "app/log.h"
#include "comun_ventanas/traducir.h"
#include "jornada/dias_no_laborables.h"

namespace {

const char* const kPararTrabajo = "Su horario laboral ha finalizado. Por favor, haga clic en PARAR TRABAJO.";
const char* const kFueraDeHorario =
    "Hemos detectado que sigue trabajando fuera de su horario laboral. Por favor, haga clic en PARAR TRABAJO.";
const char* const kSinEmpezar =
    "No hemos registrado el inicio de la jornada laboral. Por favor, haga clic en EMPEZAR TRABAJO.";

void Fin() { manda_printf("Fin de TTarvik::comprobarNotificaciones()\n"); }

wxString Salimos(const wxString& texto, int linea) {
  manda_printf("salimos de TTarvik::comprobarNotificaciones(), linea %d\n", linea);
  return texto;
}

// A slot of one date belongs to that date only; a weekly one to its weekday.
bool EsDeHoy(const Horario& h, const std::string& fecha_hoy, int dia_semana) {
  return h.fecha.empty() ? h.dia == dia_semana : h.fecha == fecha_hoy;
}

// A slot that ends before it starts is a night shift: from its start to midnight on its own day,
// and from midnight to its end on the day after.
bool Nocturna(const Horario& h) { return h.final < h.inicio; }

// The same moment a day earlier, as calendar fields.
tm DiaAnterior(tm dia) {
  dia.tm_mday -= 1;
  dia.tm_hour = 12;  // noon: no daylight-saving change moves it to another day
  dia.tm_isdst = -1;
  mktime(&dia);
  return dia;
}

class Reglas {
 public:
  // Date, weekday and time of day all come from the same moment.
  explicit Reglas(const SituacionNotificaciones& s)
      : s(s),
        hoy(FechaLocal(s.ahora)),
        ayer(DiaAnterior(hoy)),
        fecha_hoy(Fecha(hoy)),
        fecha_ayer(Fecha(ayer)),
        ticks(hoy.tm_hour * 3600L + hoy.tm_min * 60L + hoy.tm_sec) {}

  wxString Aplicar() {
    manda_printf("TTarvik::comprobarNotificaciones()\n");
    const DatosCuenta& c = s.cuenta;
    if (c.suspendido) {
      manda_printf("No mandamos notificaciones porque esta suspendido\n");
      return "";
    }
    bool no_laborable = false;
    for (const DiaVacaciones& d : s.dias_vacaciones) {
      if (!EsDiaNoLaborable(d, hoy)) continue;
      manda_printf("Hoy es no laborable\n");
      no_laborable = true;
      if (s.trabajando) {
        manda_printf("NOTIFICACION: Esta trabajando en vacaciones/festivo/baja/asuntos propios (tipo=%d)\n", d.tipo);
        return Salimos(TextoTrabajandoEnDiaLibre(d.tipo), __LINE__);
      }
    }
    if (s.horarios.empty()) {
      manda_printf("No tiene horarios, salimos\n");
      return "";
    }
    // The service's figures may be of any size: 64 bits hold every sum of them.
    long long restante = static_cast<long long>(s.segundos_a_cumplir_hoy) - s.segundos_hoy;
    if (s.segundos_hoy > 2LL * s.descanso_hoy) restante -= s.descanso_hoy;
    if (c.tiempo_gracia + restante <= 0 && c.auto_terminar) {
      manda_printf(
          "Tiene auto_terminar y ha cumplido todas sus horas (incluyendo tiempo_gracia=%d), asi que no le molestamos "
          "con mas notificaciones\n",
          c.tiempo_gracia);
      return "";
    }

    bool especifico = false, especifico_ayer = false, en_horario = false;
    for (auto h = s.horarios.rbegin(); h != s.horarios.rend(); ++h) {
      manda_printf("Franja horaria: dia=%d inicio=%d final=%d fecha=%s <-> whoy=%d wxFechaHoy=%s ticks=%ld\n", h->dia,
                   h->inicio, h->final, h->fecha.c_str(), hoy.tm_wday, fecha_hoy.c_str(), ticks);
      if (!h->fecha.empty() && h->fecha == fecha_hoy) {
        manda_printf("Hoy %s hay un horario especifico\n", h->fecha.c_str());
        especifico = true;
      }
      // Yesterday's night shifts run on into today; a dated slot of yesterday replaced its weekly ones.
      if (!h->fecha.empty() && h->fecha == fecha_ayer) especifico_ayer = true;
      const bool de_hoy = h->fecha == fecha_hoy || (!especifico && h->fecha.empty() && h->dia == hoy.tm_wday);
      const bool de_ayer = h->fecha == fecha_ayer || (!especifico_ayer && h->fecha.empty() && h->dia == ayer.tm_wday);
      if (!Contiene(*h, de_hoy, de_ayer)) continue;
      manda_printf("-- Estoy en este horario\n");
      en_horario = true;
      if (s.trabajando) {
        if (const std::optional<wxString> permiso = EnPermiso()) return *permiso;
        continue;
      }
      if (no_laborable) continue;
      if (c.notificaciones_horarios) {
        manda_printf("NOTIFICACION: No esta trabajando en su horario\n");
        return Salimos(Traducir(kSinEmpezar), __LINE__);
      }
      manda_printf("No esta trabajando en su horario pero no le mandamos notificacion, porque no quiere\n");
      Fin();
      return "";
    }
    if (en_horario) {
      Fin();
      return "";
    }
    manda_printf("No esta en ningun horario...\n");
    if (!s.trabajando) {
      Fin();
      return "";
    }
    manda_printf("Esta trabajando...\n");
    return FueraDeHorario();
  }

 private:
  // `ticks` is inside the slot: within its hours today, or in the part after midnight of a night
  // shift of yesterday.
  bool Contiene(const Horario& h, bool de_hoy, bool de_ayer) const {
    if (!Nocturna(h)) return de_hoy && h.inicio <= ticks && ticks <= h.final;
    return (de_hoy && h.inicio <= ticks) || (de_ayer && ticks <= h.final);
  }

  // Working inside a slot: an hourly permission that holds now ends the run, with or without
  // its reminder; nothing when none holds.
  std::optional<wxString> EnPermiso() {
    for (auto f = s.franjas.rbegin(); f != s.franjas.rend(); ++f) {
      manda_printf("Franja de permiso por horas: ticks_inicio=%d ticks_final=%d motivo=%s <-> ticks=%ld\n",
                   f->segundos_inicio, f->segundos_final, f->motivo.c_str(), ticks);
      if (f->segundos_inicio > ticks || ticks > f->segundos_final) continue;
      manda_printf("-- Estoy en esta franja de permiso por horas (y estoy trabajando!)\n");
      if (s.cuenta.notificaciones_horarios) {
        manda_printf("NOTIFICACION: Esta trabajando en una franja de permiso por horas\n");
        return Salimos(
            Traducir("Por favor, haga clic en PARAR TRABAJO: hemos detectado que está trabajando en su permiso por _(") +
                wxString::FromUTF8(f->motivo),
            __LINE__);
      }
      manda_printf("Esta trabajando en una franja de permiso por horas pero no le mandamos notificacion, porque no "
                   "quiere\n");
      Fin();
      return wxString();
    }
    return std::nullopt;
  }

  // Working outside every slot: by the kind of schedule.
  wxString FueraDeHorario() {
    const DatosCuenta& c = s.cuenta;
    if (c.horario_estricto || c.auto_terminar) {
      manda_printf(c.horario_estricto ? "Tiene horario estricto...\n" : "Tiene horario semiflexible...\n");
      if (c.tiempo_gracia > 0) {
        manda_printf(c.horario_estricto
                         ? "NOTIFICACION: Debe ir terminando el trabajo (tiempo de gracia en horario estricto)\n"
                         : "NOTIFICACION: Debe ir terminando el trabajo (tiempo de gracia en auto_terminar)\n");
        return Salimos(Traducir(kPararTrabajo), __LINE__);
      }
      if (c.horario_estricto) {
        manda_printf("NOTIFICACION: Esta trabajando fuera de su horario, pero no le mandamos notificacion porque se "
                     "termina automaticamente\n");
        Fin();
        return "";
      }
      manda_printf("miramos si esta en la ultima franja...\n");
      if (FranjasPorVenir() == 0) {
        manda_printf("NOTIFICACION: Esta trabajando fuera de su horario, pero no le mandamos notificacion porque se "
                     "termina automaticamente (y es la ultima franja)\n");
        Fin();
        return "";
      }
      return SiQuiere("NOTIFICACION: Esta trabajando fuera de su horario (no es la ultima franja)\n");
    }
    return SiQuiere("NOTIFICACION: Esta trabajando fuera de su horario\n");
  }

  wxString SiQuiere(const char* linea) {
    wxString texto;
    if (s.cuenta.notificaciones_horarios) {
      manda_printf("%s", linea);
      texto = Traducir(kFueraDeHorario);
    } else {
      manda_printf("Esta trabajando fuera de su horario pero no le mandamos notificacion, porque no quiere\n");
    }
    Fin();
    return texto;
  }

  // Today's slots that have not ended yet, counted from the last one back to the first that has;
  // a night shift of today ends tomorrow.
  int FranjasPorVenir() const {
    int n = 0;
    for (auto h = s.horarios.rbegin(); h != s.horarios.rend(); ++h) {
      if (!EsDeHoy(*h, fecha_hoy, hoy.tm_wday)) continue;
      if (!Nocturna(*h) && h->final < ticks) break;
      ++n;
    }
    return n;
  }

  const SituacionNotificaciones& s;
  const tm hoy, ayer;
  const std::string fecha_hoy, fecha_ayer;
  const long ticks;
};

}  // namespace

wxString TextoTrabajandoEnDiaLibre(int tipo) {
  const wxString mensaje = Traducir(MensajeTipoDia(tipo));
  // These two already say it.
  if (tipo == 1 || tipo == 2) return mensaje;
  return mensaje + Traducir(", no debería estar trabajando.");
}

wxString ComprobarNotificaciones(const SituacionNotificaciones& s) { return Reglas(s).Aplicar(); }
