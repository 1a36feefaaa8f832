// The months that can still be signed and when the bell shows.
#include <gtest/gtest.h>

#include "jornada/pendientes.h"

TEST(Pendientes, MesPorFirmar) {
  const std::map<std::string, wxString> firmas = {{"2025-12", "Signed on 03/01/2026"}};
  struct Caso {
    const char* mes;
    bool puede_firma;
    const char* alta;
    bool por_firmar;
  } casos[] = {
      {"2025-11", true, "2025-06-01", true},  {"2025-12", true, "2025-06-01", false},  // already signed
      {"2025-11", false, "2025-06-01", false}, {"2025-05", true, "2025-06-01", false},  // before the start
      {"2025-06", true, "2025-06-30", true},  {"2025-11", true, "", true},              // no start date
      {"2025-11", true, "2025-11-01 08:00:00", true},                                  // only YYYY-MM counts
  };
  for (const Caso& c : casos)
    EXPECT_EQ(MesPorFirmar(c.mes, c.puede_firma, c.alta, firmas), c.por_firmar) << c.mes << " " << c.alta;
}

TEST(Pendientes, Campana) {
  // On 1 March 2026 the month tested is January 2026.
  EXPECT_TRUE(CampanaVisible(false, 0, true, 1, "2025-12-10", "2026-01"));
  EXPECT_FALSE(CampanaVisible(false, 0, true, 1, "2026-02-01", "2026-01"));
  EXPECT_FALSE(CampanaVisible(false, 0, true, 2, "2025-12-10", "2026-01"));  // two months signed
  EXPECT_FALSE(CampanaVisible(false, 0, false, 0, "2025-12-10", "2026-01"));
  EXPECT_TRUE(CampanaVisible(false, 3, false, 5, "2030-01-01", "2026-01"));  // pending corrections
  EXPECT_TRUE(CampanaVisible(true, 0, false, 5, "2030-01-01", "2026-01"));   // administrator notifications
  EXPECT_FALSE(CampanaVisible(false, -1, false, 0, "", "2026-01"));
}
