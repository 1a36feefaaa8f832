// The hours-balance dialog's starting period, its figures as text, and which periods can be asked for.
#include <climits>
#include <gtest/gtest.h>

#include "comun/hora_local.h"
#include "jornada/periodo_horas.h"

TEST(PeriodoHoras, PeriodoInicialDelDiaDelServicio) {
  ZonaMadrid();
  struct Caso {
    time_t ahora;
    const char *desde, *hasta, *minimo;
  };
  const Caso casos[] = {
      {MediodiaLocal(2026, 3, 15), "2026-03-01", "2026-03-15", "2025-01-01"},
      {MediodiaLocal(2026, 1, 1), "2026-01-01", "2026-01-01", "2025-01-01"},
      {MediodiaLocal(2024, 2, 29), "2024-02-01", "2024-02-29", "2023-01-01"},
      // The local calendar decides: half an hour into the new year, and the last second of the old one.
      {MomentoLocal(2026, 1, 1, 0, 30), "2026-01-01", "2026-01-01", "2025-01-01"},
      {MomentoLocal(2025, 12, 31, 23, 59, 59), "2025-12-01", "2025-12-31", "2024-01-01"},
  };
  for (const Caso& c : casos) {
    const PeriodoInicial p = CalcularPeriodoInicial(c.ahora);
    EXPECT_EQ(p.desde, c.desde) << c.hasta;
    EXPECT_EQ(p.hasta, c.hasta);
    EXPECT_EQ(p.minimo, c.minimo) << c.hasta;
  }
}

TEST(PeriodoHoras, SegundosComoHorasMinutosSegundos) {
  struct Caso {
    int64_t segundos;
    const char* texto;
  };
  const Caso casos[] = {
      {0, "00:00:00"},        {3600, "01:00:00"},      {90061, "25:01:01"},
      {59, "00:00:59"},       {360000, "100:00:00"},   {INT_MAX, "596523:14:07"},
      {-61, "-00:01:01"},     {INT_MIN, "-596523:14:08"}, {INT64_MIN, "-2562047788015215:30:08"},
  };
  for (const Caso& c : casos) EXPECT_EQ(FormatoSegundos(c.segundos), c.texto) << c.segundos;
}

TEST(PeriodoHoras, SoloSePidePeriodoConFinNoAnteriorAlInicio) {
  struct Caso {
    const char *desde, *hasta;
    bool valido;
  };
  const Caso casos[] = {
      {"2026-03-01", "2026-03-15", true},  {"2026-03-15", "2026-03-15", true},  {"2026-03-16", "2026-03-15", false},
      {"2025-12-31", "2026-01-01", true},  {"2026-01-01", "2025-12-31", false}, {"", "2026-03-15", false},
      {"2026-03-01", "", false},           {"2026-3-1", "2026-03-15", false},   {"2026-03-0x", "2026-03-15", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(PeriodoValido(c.desde, c.hasta), c.valido) << c.desde << " .. " << c.hasta;
}
