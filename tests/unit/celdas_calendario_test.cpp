// The texts of the schedules grid and the days that the calendar takes for the month it shows.
#include <gtest/gtest.h>

#include "jornada/celdas_horarios.h"
#include "jornada/dias_calendario.h"

TEST(CeldasHorarios, DiaDeLaSemanaDeCualquierNumero) {
  const struct {
    int dia;
    int indice;
  } casos[] = {{1, 0}, {6, 5}, {7, 6}, {0, 6}, {8, 0}, {14, 6}, {-1, 5}, {-7, 6}, {-13, 0}, {2147483647, 0}};
  for (const auto& c : casos) EXPECT_EQ(IndiceDiaSemana(c.dia), c.indice) << c.dia;
}

TEST(CeldasHorarios, FechaHorasYDescanso) {
  EXPECT_EQ(FechaHorario("2024-02-29"), "29/02/2024");
  EXPECT_EQ(FechaHorario("2024-02-29 08:00:00"), "29/02/2024");
  // Garbled texts are shown as sent rather than rearranged into a made-up date.
  for (const char* raro : {"2024/02/29", "abcdefghij", "2024-2-29xx", "20240229", "2024-02-2x", "\xff\xfe-02-29xx"})
    EXPECT_EQ(FechaHorario(raro), raro);

  EXPECT_EQ(HoraMinutos(30600), "08:30");
  EXPECT_EQ(HoraMinutos(30659), "08:30");
  EXPECT_EQ(HoraMinutos(0), "00:00");
  EXPECT_EQ(HoraMinutos(86399), "23:59");
  EXPECT_EQ(MinutosDescanso(90), "1");
  EXPECT_EQ(MinutosDescanso(59), "0");
  EXPECT_EQ(MinutosDescanso(3600), "60");
}

TEST(CeldasHorarios, TextoLegibleSobreElColorDelTurno) {
  EXPECT_TRUE(TextoNegroSobre(255, 255, 0));   // yellow: 225.93
  EXPECT_FALSE(TextoNegroSobre(255, 0, 0));    // red: 76.245
  EXPECT_TRUE(TextoNegroSobre(255, 255, 255));
  EXPECT_FALSE(TextoNegroSobre(0, 0, 0));
  EXPECT_FALSE(TextoNegroSobre(186, 186, 186));  // exactly 186 is not above it
  EXPECT_TRUE(TextoNegroSobre(187, 187, 187));
}

TEST(DiasCalendario, DiasDelMesMostrado) {
  const std::vector<DiaVacaciones> dias = {
      {"2026-03-10", false, 1},
      {"2020-01-06", true, 0},   // every year
      {"2025-01-07", false, 0},  // another year only
      {"2026-01-31", false, 66},
      {"2026-02-01", false, 1},  // the next month
      {"basura", false, 0},      // not a date: numbers 0, no month
      {"2026-01", true, 0},      // too short to hold a day
      {"", true, 0},
      {"2026-01-45", false, 2},  // a day the month does not have: the calendar leaves it out
      {"2026-01-06", false, 1001},
  };
  const std::vector<DiaVacacionesMes> enero = DiasDelMes(dias, 1, 2026);
  ASSERT_EQ(enero.size(), 4u);
  EXPECT_EQ(enero[0].dia, 6);
  EXPECT_TRUE(enero[0].siguientes);
  EXPECT_EQ(enero[0].tipo, 0);
  EXPECT_EQ(enero[1].dia, 31);
  EXPECT_EQ(enero[1].tipo, 66);
  EXPECT_EQ(enero[2].dia, 45);
  EXPECT_EQ(enero[3].tipo, 1001);  // list order is kept: a later entry of a day wins

  const std::vector<DiaVacacionesMes> enero_2025 = DiasDelMes(dias, 1, 2025);
  ASSERT_EQ(enero_2025.size(), 2u);
  EXPECT_EQ(enero_2025[0].dia, 6);
  EXPECT_EQ(enero_2025[1].dia, 7);

  EXPECT_TRUE(DiasDelMes(dias, 12, 2026).empty());
  EXPECT_TRUE(DiasDelMes({}, 1, 2026).empty());
}
