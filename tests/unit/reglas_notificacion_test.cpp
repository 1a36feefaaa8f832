// The reminders of the 5-minute tick and the non-working days they and the clock-in look at.
#include <climits>
#include <gtest/gtest.h>

#include <functional>

#include "comun/entorno.h"
#include "comun/registros_prueba.h"
#include "jornada/dias_no_laborables.h"
#include "jornada/reglas_notificacion.h"

namespace {

// Tuesday 10 March 2026 at noon, in the zone in force when the test runs (other tests change it).
time_t Martes() { return MediodiaLocal(2026, 3, 10); }
constexpr int kMartesSemana = 2;
constexpr int H = 3600;

const char* const kFestivo = "Hoy es festivo, no debería estar trabajando.";
const char* const kVacaciones = "Está de vacaciones, no debería estar trabajando.";
const char* const kSinEmpezar =
    "No hemos registrado el inicio de la jornada laboral. Por favor, haga clic en EMPEZAR TRABAJO.";
const char* const kParar = "Su horario laboral ha finalizado. Por favor, haga clic en PARAR TRABAJO.";
const char* const kFuera =
    "Hemos detectado que sigue trabajando fuera de su horario laboral. Por favor, haga clic en PARAR TRABAJO.";
const char* const kPermiso =
    "Por favor, haga clic en PARAR TRABAJO: hemos detectado que está trabajando en su permiso por _(Médico";

struct Escena {
  DatosCuenta cuenta;
  std::vector<DiaVacaciones> dias;
  std::vector<Horario> horarios;
  std::vector<Franja> franjas;
  time_t ahora = Martes();
  bool trabajando = false;
  int segundos_hoy = 0, a_cumplir = 0, descanso = 0;

  wxString Aviso() const {
    return ComprobarNotificaciones({cuenta, dias, horarios, franjas, ahora, trabajando, segundos_hoy, a_cumplir,
                                    descanso});
  }
};

Horario DeFecha(const char* fecha, int dia, int desde, int hasta) {
  Horario h = Semanal(dia, desde, hasta);
  h.fecha = fecha;
  return h;
}

Franja Permiso(int desde, int hasta, const char* motivo) {
  Franja f;
  f.segundos_inicio = desde;
  f.segundos_final = hasta;
  f.motivo = motivo;
  return f;
}

struct Caso {
  const char* nombre;
  std::function<void(Escena&)> preparar;
  const char* aviso;  // "" for none
};

}  // namespace

TEST(DiasNoLaborables, CoincidenciaConHoy) {
  const tm hoy = FechaLocal(Martes());
  struct C { DiaVacaciones d; bool coincide; };
  const C casos[] = {
      {DiaLibre("2026-03-10", 0), true},
      {DiaLibre("2025-03-10", 0), false},
      {DiaLibre("2019-03-10", 3, true), true},  // yearly: any year
      {DiaLibre("2019-03-11", 3, true), false},
      {DiaLibre("03-10", 0, true), true},       // too short for its month and day: compared whole
      {DiaLibre("2026-3", 0, true), false},
      {DiaLibre("2026-03-10", -1), false},      // a negative type is a working day
  };
  for (const C& c : casos) EXPECT_EQ(EsDiaNoLaborable(c.d, hoy), c.coincide) << c.d.dia << " " << c.d.tipo;

  // The last of today's entries gives the type.
  EXPECT_EQ(TipoDiaNoLaborable({DiaLibre("2026-03-10", 0), DiaLibre("2026-03-09", 1), DiaLibre("2026-03-10", 3)}, hoy), 3);
  EXPECT_EQ(TipoDiaNoLaborable({DiaLibre("2026-03-10", -4), DiaLibre("2026-03-11", 1)}, hoy), std::nullopt);
  EXPECT_STREQ(MensajeTipoDia(0), "Hoy es festivo");
  EXPECT_STREQ(MensajeTipoDia(66), "Hoy tiene permiso retribuido recuperable");
  EXPECT_STREQ(MensajeTipoDia(11), "Hoy es festivo");
  EXPECT_STREQ(MensajeTipoDia(1), kVacaciones);
}

TEST(ReglasNotificacion, CadaReglaEnSuOrden) {
  const Caso casos[] = {
      {"suspendido no recibe nada", [](Escena& e) {
         e.cuenta.suspendido = true;
         e.trabajando = true;
         e.dias = {DiaLibre("2026-03-10", 0)};
       }, ""},
      {"festivo trabajando", [](Escena& e) {
         e.trabajando = true;
         e.dias = {DiaLibre("2026-03-10", 0)};
       }, kFestivo},
      {"tipo sin mensaje propio es festivo", [](Escena& e) {
         e.trabajando = true;
         e.dias = {DiaLibre("2026-03-10", 42)};
       }, kFestivo},
      {"vacaciones: su frase ya lo dice", [](Escena& e) {
         e.trabajando = true;
         e.dias = {DiaLibre("2026-03-10", 1)};
       }, kVacaciones},
      {"asuntos propios", [](Escena& e) {
         e.trabajando = true;
         e.dias = {DiaLibre("2026-03-10", 3)};
       }, "Hoy es un día de asuntos propios, no debería estar trabajando."},
      {"anual de otro año, avisos de horario apagados", [](Escena& e) {
         e.trabajando = true;
         e.cuenta.notificaciones_horarios = false;
         e.dias = {DiaLibre("2001-03-10", 0, true)};
       }, kFestivo},
      {"dia libre sin trabajar en su horario", [](Escena& e) {
         e.dias = {DiaLibre("2026-03-10", 0)};
         e.horarios = {Semanal(kMartesSemana, 9 * H, 17 * H)};
       }, ""},
      {"sin horarios", [](Escena& e) { e.trabajando = true; }, ""},
      {"sin empezar en su horario", [](Escena& e) {
         e.horarios = {Semanal(kMartesSemana, 9 * H, 17 * H)};
       }, kSinEmpezar},
      {"sin empezar en su horario, justo al final", [](Escena& e) {
         e.horarios = {Semanal(kMartesSemana, 9 * H, 12 * H)};
       }, kSinEmpezar},
      {"sin empezar pero no quiere avisos", [](Escena& e) {
         e.cuenta.notificaciones_horarios = false;
         e.horarios = {Semanal(kMartesSemana, 9 * H, 17 * H)};
       }, ""},
      {"horario de otro dia de la semana", [](Escena& e) {
         e.horarios = {Semanal(kMartesSemana + 1, 9 * H, 17 * H)};
       }, ""},
      // Examined from the end: the dated slot of today replaces the weekly ones that come before it.
      {"horario especifico de hoy desplaza al semanal", [](Escena& e) {
         e.horarios = {Semanal(kMartesSemana, 9 * H, 17 * H), DeFecha("2026-03-10", kMartesSemana, 14 * H, 18 * H)};
       }, ""},
      {"horario especifico de hoy que aplica", [](Escena& e) {
         e.horarios = {Semanal(kMartesSemana, 14 * H, 17 * H), DeFecha("2026-03-10", kMartesSemana, 8 * H, 13 * H)};
       }, kSinEmpezar},
      {"horario de otra fecha no es el de hoy", [](Escena& e) {
         e.horarios = {DeFecha("2026-03-17", kMartesSemana, 9 * H, 17 * H)};
       }, ""},
      {"trabajando en su permiso por horas", [](Escena& e) {
         e.trabajando = true;
         e.horarios = {Semanal(kMartesSemana, 9 * H, 17 * H)};
         e.franjas = {Permiso(8 * H, 9 * H, "Otro"), Permiso(11 * H, 13 * H, "Médico")};
       }, kPermiso},
      {"trabajando en su permiso, sin avisos", [](Escena& e) {
         e.trabajando = true;
         e.cuenta.notificaciones_horarios = false;
         e.horarios = {Semanal(kMartesSemana, 9 * H, 17 * H)};
         e.franjas = {Permiso(11 * H, 13 * H, "Médico")};
       }, ""},
      {"trabajando en su horario, fuera de permisos", [](Escena& e) {
         e.trabajando = true;
         e.horarios = {Semanal(kMartesSemana, 9 * H, 17 * H)};
         e.franjas = {Permiso(15 * H, 16 * H, "Médico")};
       }, ""},
      {"sin trabajar fuera de horario", [](Escena& e) {
         e.horarios = {Semanal(kMartesSemana, 8 * H, 10 * H)};
       }, ""},
      {"estricto con gracia, aunque no quiera avisos", [](Escena& e) {
         e.trabajando = true;
         e.cuenta.horario_estricto = true;
         e.cuenta.tiempo_gracia = 600;
         e.cuenta.notificaciones_horarios = false;
         e.horarios = {Semanal(kMartesSemana, 8 * H, 10 * H)};
       }, kParar},
      {"estricto sin gracia se termina solo", [](Escena& e) {
         e.trabajando = true;
         e.cuenta.horario_estricto = true;
         e.horarios = {Semanal(kMartesSemana, 8 * H, 10 * H)};
       }, ""},
      {"semiflexible con gracia", [](Escena& e) {
         e.trabajando = true;
         e.cuenta.auto_terminar = true;
         e.cuenta.tiempo_gracia = 600;
         e.a_cumplir = 8 * H;
         e.horarios = {Semanal(kMartesSemana, 8 * H, 10 * H)};
       }, kParar},
      {"semiflexible entre dos franjas", [](Escena& e) {
         e.trabajando = true;
         e.cuenta.auto_terminar = true;
         e.a_cumplir = 8 * H;
         e.horarios = {Semanal(kMartesSemana, 8 * H, 10 * H), Semanal(kMartesSemana, 14 * H, 18 * H)};
       }, kFuera},
      {"semiflexible tras la ultima franja", [](Escena& e) {
         e.trabajando = true;
         e.cuenta.auto_terminar = true;
         e.a_cumplir = 8 * H;
         e.horarios = {Semanal(kMartesSemana, 8 * H, 10 * H), Semanal(kMartesSemana, 10 * H + 1800, 11 * H)};
       }, ""},
      {"semiflexible entre franjas sin avisos", [](Escena& e) {
         e.trabajando = true;
         e.cuenta.auto_terminar = true;
         e.cuenta.notificaciones_horarios = false;
         e.a_cumplir = 8 * H;
         e.horarios = {Semanal(kMartesSemana, 8 * H, 10 * H), Semanal(kMartesSemana, 14 * H, 18 * H)};
       }, ""},
      {"flexible fuera de horario", [](Escena& e) {
         e.trabajando = true;
         e.horarios = {Semanal(kMartesSemana, 8 * H, 10 * H)};
       }, kFuera},
      {"flexible fuera de horario sin avisos", [](Escena& e) {
         e.trabajando = true;
         e.cuenta.notificaciones_horarios = false;
         e.horarios = {Semanal(kMartesSemana, 8 * H, 10 * H)};
       }, ""},
  };
  for (const Caso& c : casos) {
    Escena e;
    c.preparar(e);
    EXPECT_EQ(e.Aviso(), wxString::FromUTF8(c.aviso)) << c.nombre;
  }
}

// With the day's quota met (grace time included) an auto-terminating account is left alone; the
// quota is what is left to work, less the break once more than twice the break was worked.
TEST(ReglasNotificacion, CuotaCumplidaConAutoTerminar) {
  struct C { int gracia, hoy, a_cumplir, descanso; bool auto_terminar; const char* aviso; };
  const C casos[] = {
      {600, 28000, 28800, 0, true, kParar},       // 800 left
      {600, 30000, 28800, 0, true, ""},           // met
      {600, 27500, 28800, 1800, true, kParar},    // 1300 - 1800 + 600 > 0
      {400, 27500, 28800, 1800, true, ""},        // 1300 - 1800 + 400 < 0
      {0, 28800, 28800, 0, true, ""},             // exactly met
      {600, 30000, 28800, 0, false, kFuera},      // without auto_terminar: flexible reminder
  };
  for (const C& c : casos) {
    Escena e;
    e.trabajando = true;
    e.cuenta.auto_terminar = c.auto_terminar;
    e.cuenta.tiempo_gracia = c.gracia;
    e.segundos_hoy = c.hoy;
    e.a_cumplir = c.a_cumplir;
    e.descanso = c.descanso;
    e.horarios = {Semanal(kMartesSemana, 8 * H, 10 * H)};
    EXPECT_EQ(e.Aviso(), wxString::FromUTF8(c.aviso)) << c.gracia << " " << c.hoy << " " << c.descanso;
  }
  // The day off is looked at before the quota.
  Escena libre;
  libre.trabajando = true;
  libre.cuenta.auto_terminar = true;
  libre.dias = {DiaLibre("2026-03-10", 0)};
  libre.horarios = {Semanal(kMartesSemana, 8 * H, 10 * H)};
  EXPECT_EQ(libre.Aviso(), wxString::FromUTF8(kFestivo));
  libre.trabajando = false;
  EXPECT_EQ(libre.Aviso(), "");
}

// Date, weekday and time of day come from the same moment: just after midnight the slots of the
// new day apply, not those of the day before.
TEST(ReglasNotificacion, TrasLaMedianocheValeElDiaNuevo) {
  Escena e;
  e.ahora = Martes() + 12 * H + 300;  // Wednesday 00:05
  e.horarios = {Semanal(kMartesSemana, 0, 10 * H), Semanal(kMartesSemana + 1, 0, 10 * H)};
  EXPECT_EQ(e.Aviso(), wxString::FromUTF8(kSinEmpezar));
  e.horarios.pop_back();
  EXPECT_EQ(e.Aviso(), "");
}

// A slot that ends before it starts is a night shift: it covers its start to midnight on its day
// and midnight to its end on the next day.
TEST(ReglasNotificacion, TurnoDeNocheCruzaLaMedianoche) {
  const time_t martes_23 = Martes() + 11 * H, miercoles_3 = Martes() + 15 * H, miercoles_7 = Martes() + 19 * H;
  const Caso casos[] = {
      {"trabajando a las 23 en su turno de noche", [&](Escena& e) {
         e.ahora = martes_23;
         e.trabajando = true;
         e.horarios = {Semanal(kMartesSemana, 22 * H, 6 * H)};
       }, ""},
      {"sin empezar a las 23", [&](Escena& e) {
         e.ahora = martes_23;
         e.horarios = {Semanal(kMartesSemana, 22 * H, 6 * H)};
       }, kSinEmpezar},
      {"sin empezar a las 3 del dia siguiente", [&](Escena& e) {
         e.ahora = miercoles_3;
         e.horarios = {Semanal(kMartesSemana, 22 * H, 6 * H)};
       }, kSinEmpezar},
      {"trabajando a las 3 del dia siguiente", [&](Escena& e) {
         e.ahora = miercoles_3;
         e.trabajando = true;
         e.horarios = {Semanal(kMartesSemana, 22 * H, 6 * H)};
       }, ""},
      {"turno de noche con fecha, a las 3 del dia siguiente", [&](Escena& e) {
         e.ahora = miercoles_3;
         e.horarios = {DeFecha("2026-03-10", kMartesSemana, 22 * H, 6 * H)};
       }, kSinEmpezar},
      {"trabajando a las 7, acabado el turno", [&](Escena& e) {
         e.ahora = miercoles_7;
         e.trabajando = true;
         e.horarios = {Semanal(kMartesSemana, 22 * H, 6 * H)};
       }, kFuera},
      {"el turno del miercoles no empieza a las 3 del miercoles", [&](Escena& e) {
         e.ahora = miercoles_3;
         e.horarios = {Semanal(kMartesSemana + 1, 22 * H, 6 * H)};
       }, ""},
      // The day before had a schedule of its own date: its weekly night shift did not run.
      {"ayer con horario especifico", [&](Escena& e) {
         e.ahora = miercoles_3;
         e.horarios = {Semanal(kMartesSemana, 22 * H, 6 * H), DeFecha("2026-03-10", kMartesSemana, 9 * H, 17 * H)};
       }, ""},
      // Between the day's slot and tonight's shift: the night shift is still to come.
      {"semiflexible antes del turno de noche", [&](Escena& e) {
         e.ahora = Martes() + 8 * H;  // 20:00
         e.trabajando = true;
         e.cuenta.auto_terminar = true;
         e.a_cumplir = 16 * H;
         e.horarios = {Semanal(kMartesSemana, 8 * H, 10 * H), Semanal(kMartesSemana, 22 * H, 6 * H)};
       }, kFuera},
  };
  for (const Caso& c : casos) {
    Escena e;
    c.preparar(e);
    EXPECT_EQ(e.Aviso(), wxString::FromUTF8(c.aviso)) << c.nombre;
  }
}

// The service's figures may be of any size: the quota rule adds and doubles them without
// overflowing (a grace time near the int limit keeps the reminder on).
TEST(ReglasNotificacion, CifrasEnormesDelServicio) {
  struct C { int gracia, hoy, a_cumplir, descanso; const char* aviso; };
  const C casos[] = {
      {INT_MAX, 0, 100000, 0, kParar},
      {INT_MAX, 1600000000, 1700000000, 1500000000, kParar},  // twice the break is beyond an int
      {1, -2000000000, 2000000000, 0, kParar},                 // so is what is left to work
      {INT_MIN, 0, 0, 0, ""},
  };
  for (const C& c : casos) {
    Escena e;
    e.trabajando = true;
    e.cuenta.auto_terminar = true;
    e.cuenta.tiempo_gracia = c.gracia;
    e.segundos_hoy = c.hoy;
    e.a_cumplir = c.a_cumplir;
    e.descanso = c.descanso;
    e.horarios = {Semanal(kMartesSemana, 8 * H, 10 * H)};
    EXPECT_EQ(e.Aviso(), wxString::FromUTF8(c.aviso)) << c.gracia << " " << c.hoy << " " << c.descanso;
  }
}
