// Days and moments of the record lists: seconds between moments, the month and week tests, the
// start of the listed week, the correction limit and the day headings.
#include <climits>
#include <algorithm>
#include <gtest/gtest.h>
#include <wx/intl.h>

#include "comun/hora_local.h"
#include "jornada/fechas.h"

namespace {

class Fechas : public testing::Test {
 protected:
  void SetUp() override { ZonaMadrid(); }
};

}  // namespace

TEST_F(Fechas, SegundosEntreMomentos) {
  const time_t ahora = MomentoLocal(2026, 3, 10, 12, 0, 0);
  struct Caso {
    const char* desde;
    const char* hasta;
    int segundos;
  } casos[] = {
      {"2026-03-10 08:00:00", "2026-03-10 09:02:05", 3725},
      {"2026-03-10 09:00:00", "2026-03-10 08:00:00", 0},   // backwards: nothing
      {"2026-03-10 08:00:00", "2026-03-10 08:00:00", 0},
      {"2026-02-28 22:00:00", "2026-03-01 06:00:00", 28800},  // over a month end
      {"2026-12-31 23:00:00", "2027-01-01 01:00:00", 7200},   // over a year end
      {"2026-03-29 01:00:00", "2026-03-29 04:00:00", 7200},   // the clocks skip an hour
      {"2026-10-25 00:00:00", "2026-10-25 04:00:00", 18000},  // the clocks repeat an hour
      {"basura", "2026-03-10 13:00:00", 3600},                // a garbled side is now
      {"2026-03-10 11:00:00", "", 3600},
      {"2026-03-10 11:00", "2026-03-10 13:00:00", 3600},      // too short: now
      {"2026-03-10 25:00:00", "2026-03-10 13:00:00", 3600},   // no such hour: now
      {"1902-01-01 00:00:00", "2099-01-01 00:00:00", INT_MAX},
  };
  for (const Caso& c : casos) EXPECT_EQ(SegundosEntre(c.desde, c.hasta, ahora), c.segundos) << c.desde << " " << c.hasta;
}

TEST_F(Fechas, MesActualYLosDosAnteriores) {
  struct Caso {
    time_t ahora;
    const char* fecha;
    int atras;
    bool es;
  } casos[] = {
      {MomentoLocal(2026, 3, 10), "2026-03-31", 0, true},
      {MomentoLocal(2026, 3, 10), "2026-04-01", 0, false},
      {MomentoLocal(2026, 3, 10), "2026-02-28", 1, true},
      {MomentoLocal(2026, 3, 10), "2026-01-05", 2, true},
      {MomentoLocal(2026, 1, 15), "2025-12-31", 1, true},  // January looks back into the year before
      {MomentoLocal(2026, 1, 15), "2025-11-01", 2, true},
      {MomentoLocal(2026, 2, 1), "2025-12-01", 2, true},
      {MomentoLocal(2026, 1, 15), "2026-12-31", 1, false},
      {MomentoLocal(2026, 1, 1, 0, 0, 0), "2026-01-01", 0, true},  // midnight belongs to the new month
      {MomentoLocal(2026, 3, 10), "2026-0", 0, false},             // too short for a month
      {MomentoLocal(2026, 3, 10), "", 0, false},
  };
  for (const Caso& c : casos) EXPECT_EQ(EsDelMes(c.fecha, c.ahora, c.atras), c.es) << c.fecha << " atras=" << c.atras;
}

TEST_F(Fechas, SemanaActualDesdeElLunesCortadaPorElInicioDeSemana) {
  struct Caso {
    time_t ahora;
    const char* inicio_semana;
    std::vector<std::string> semana;
  } casos[] = {
      {MomentoLocal(2026, 3, 4), "2026-03-03", {"2026-03-03", "2026-03-04"}},
      {MomentoLocal(2026, 3, 4), "", {"2026-03-02", "2026-03-03", "2026-03-04"}},
      {MomentoLocal(2026, 3, 2), "", {"2026-03-02"}},  // a Monday
      {MomentoLocal(2026, 4, 2), "", {"2026-04-01", "2026-04-02"}},  // cut at the first of the month
      {MomentoLocal(2026, 4, 2), "no es fecha", {"2026-03-30", "2026-03-31", "2026-04-01", "2026-04-02"}},
      {MomentoLocal(2027, 1, 1), "2026-12-28", {"2026-12-28", "2026-12-29", "2026-12-30", "2026-12-31", "2027-01-01"}},
      {MomentoLocal(2026, 3, 8), "2026-01-01", {"2026-03-02", "2026-03-03", "2026-03-04", "2026-03-05", "2026-03-06",
                                         "2026-03-07", "2026-03-08"}},  // a Sunday: the whole week
  };
  for (const Caso& c : casos) {
    for (int d = -10; d <= 3; ++d) {
      const std::string fecha = TextoDia(SumarDias(DiaLocal(c.ahora), d));
      const bool esperado = std::find(c.semana.begin(), c.semana.end(), fecha) != c.semana.end();
      EXPECT_EQ(EsDeLaSemanaActual(fecha, c.inicio_semana, c.ahora), esperado)
          << fecha << " inicio_semana=" << c.inicio_semana;
    }
  }
  EXPECT_FALSE(EsDeLaSemanaActual("2026-03-04 10:00:00", "", MomentoLocal(2026, 3, 4)));  // whole text only
}

// Where the Week list counts a shift begun before the week: the week's own first day.
TEST_F(Fechas, PrimerDiaDeLaSemanaActual) {
  struct Caso {
    time_t ahora;
    const char* inicio_semana;
    const char* primero;
  } casos[] = {
      {MomentoLocal(2026, 3, 4), "", "2026-03-02"},
      {MomentoLocal(2026, 3, 2), "", "2026-03-02"},
      {MomentoLocal(2026, 4, 2), "", "2026-04-01"},            // that Monday is in March
      {MomentoLocal(2027, 1, 3), "", "2027-01-01"},            // and this one in the year before
      {MomentoLocal(2026, 3, 30, 0, 30), "", "2026-03-30"},    // the night after the change
      {MomentoLocal(2026, 4, 1), "2026-03-30", "2026-03-30"},  // the service's week crosses the month
      {MomentoLocal(2026, 3, 11), "2026-03-11", "2026-03-11"},  // a week from Wednesday
      {MomentoLocal(2026, 3, 13), "2026-03-11", "2026-03-11"},
      {MomentoLocal(2026, 4, 2), "no es fecha", "2026-03-30"},  // no limit: back to the Monday
      {MomentoLocal(2026, 3, 4), "2026-03-05", ""},             // a week that has not begun
  };
  for (const Caso& c : casos) EXPECT_EQ(InicioSemanaActual(c.inicio_semana, c.ahora), c.primero) << c.inicio_semana;
}

TEST_F(Fechas, LimiteDeLasCorrecciones) {
  EXPECT_EQ(LimiteCorreccion(MomentoLocal(2026, 3, 10)), "2026-01-01");
  EXPECT_EQ(LimiteCorreccion(MomentoLocal(2026, 2, 10)), "2025-12-01");
  EXPECT_EQ(LimiteCorreccion(MomentoLocal(2026, 1, 10)), "2025-11-01");
  EXPECT_EQ(LimiteCorreccion(MomentoLocal(2019, 6, 1)), "2019-08-01");
  EXPECT_EQ(LimiteCorreccion(MomentoLocal(2019, 10, 31)), "2019-08-01");
  EXPECT_EQ(LimiteCorreccion(MomentoLocal(2019, 11, 1)), "2019-09-01");
}

TEST_F(Fechas, CabeceraDelDiaPorIdioma) {
  // No catalog is loaded here: the keys show as they are.
  struct Caso {
    const char* fecha;
    int idioma;
    const char* texto;
  } casos[] = {
      {"2026-03-01", wxLANGUAGE_ENGLISH_US, "Sunday, 1st March"},
      {"2026-03-01", wxLANGUAGE_FRENCH, "sunday 1 march"},  // French: lower case inside a date
      {"2026-03-01", wxLANGUAGE_SPANISH, "Sunday, 1 of march"},
      {"2026-03-09", wxLANGUAGE_ENGLISH_US, "Monday, 9th March"},
      {"2026-03-22", wxLANGUAGE_ENGLISH_US, "Sunday, 22nd March"},
      {"2026-03-23", wxLANGUAGE_ENGLISH_US, "Monday, 23rd March"},
      {"2026-03-11", wxLANGUAGE_ENGLISH_US, "Mi\xC3\xA9" "rcoles, 11th March"},
      {"2026-03-31", wxLANGUAGE_ENGLISH_US, "Tuesday, 31st March"},
      {"2026-12-12", wxLANGUAGE_GERMAN, "S\xC3\xA1" "bado, 12 of december"},  // other languages: the Spanish form
      {"2026-03-04 10:00:00", wxLANGUAGE_ENGLISH_US, "Mi\xC3\xA9" "rcoles, 4th March"},
      {"", wxLANGUAGE_ENGLISH_US, ""},
      {"2026-13-01", wxLANGUAGE_ENGLISH_US, ""},
      {"2026-02-29", wxLANGUAGE_ENGLISH_US, ""},
      {"2026-3-1", wxLANGUAGE_ENGLISH_US, ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(FechaATexto(c.fecha, c.idioma).utf8_string(), c.texto) << c.fecha << " " << c.idioma;
}
