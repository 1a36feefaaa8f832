// The months of the service's calendar: last month and the one before across the new year, what
// the bell offers, and which deletion page a clocking's month asks for.
#include <gtest/gtest.h>

#include "comun/entorno.h"
#include "jornada/meses_servicio.h"
#include "service/codigo_evento.h"

TEST(MesesServicio, MesesAtrasCruzanElAnyo) {
  struct Caso {
    int mes;
    const char* actual;
    const char* anterior;
    const char* anterior_anterior;
  };
  const Caso casos[] = {
      {1, "2026-01", "2025-12", "2025-11"},
      {2, "2026-02", "2026-01", "2025-12"},
      {3, "2026-03", "2026-02", "2026-01"},
      {12, "2026-12", "2026-11", "2026-10"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mes);
    const time_t t = MediodiaLocal(2026, c.mes, 1);
    EXPECT_EQ(MesDesplazado(t, 0).Clave(), c.actual);
    EXPECT_EQ(MesDesplazado(t, 1).Clave(), c.anterior);
    EXPECT_EQ(MesDesplazado(t, 2).Clave(), c.anterior_anterior);
  }
}

TEST(MesesServicio, OpcionesDeLaCampana) {
  const time_t marzo = MediodiaLocal(2026, 3, 1);
  using Firmas = std::map<std::string, wxString>;
  struct Caso {
    const char* nombre;
    bool puede_firma, suspendido, notif;
    int correcciones;
    const char* alta;
    Firmas firmas;
    std::vector<int> ids;
  };
  const int C = ID_MENU_CORRECCIONES_PENDIENTES, N = ID_MENU_NOTIFICACIONES_ADMIN, A = ID_MENU_FIRMAR_MES_ACTUAL,
            M1 = ID_MENU_FIRMAR_MES_ANTERIOR, M2 = ID_MENU_FIRMAR_MES_ANTERIOR_ANTERIOR;
  const Caso casos[] = {
      {"nada", false, false, false, 0, "", {}, {}},
      {"correcciones y avisos", false, false, true, 2, "", {}, {C, N}},
      {"dos meses por firmar", true, false, false, 0, "2025-12-10", {}, {M1, M2}},
      {"suspendido: tambien el mes en curso", true, true, false, 1, "2020-01-01", {}, {C, A, M1, M2}},
      {"alta en febrero", true, false, false, 0, "2026-02-01", {}, {M1}},
      {"alta despues", true, true, false, 0, "2026-04-01", {}, {}},
      {"alta vacia", true, false, false, 0, "", {}, {M1, M2}},
      {"enero firmado", true, false, false, 0, "2020-01-01", {{"2026-01", "x"}}, {M1}},
      {"ambos firmados", true, false, false, 0, "2020-01", {{"2026-01", "x"}, {"2026-02", "y"}}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    DatosCuenta cuenta;
    cuenta.puede_firma = c.puede_firma;
    cuenta.suspendido = c.suspendido;
    cuenta.notificaciones_admin = c.notif;
    cuenta.alta = c.alta;
    EXPECT_EQ(OpcionesCampana(cuenta, c.correcciones, c.firmas, marzo), c.ids);
  }
}

TEST(MesesServicio, PaginaDeBorradoPorElMesDelFichaje) {
  struct Caso {
    const char* fecha;
    int mes_servicio;  // of 2024, or 2025 for January and February
    const char* params;
  };
  const Caso casos[] = {
      {"2024-05-10", 5, "accion=solicitar_borrado_mes_7"},
      {"2024-05-10", 6, "accion=solicitar_borrado_mes_anterior_7"},
      {"2024-05-10", 7, "accion=solicitar_borrado_mes_anterior_anterior_7"},
      {"2024-12-10", 14, "accion=solicitar_borrado_mes_anterior_anterior_7"},  // in February
      {"2024-11-10", 13, "accion=solicitar_borrado_mes_anterior_anterior_7"},  // in January
      {"2024-12-10", 13, "accion=solicitar_borrado_mes_anterior_7"},
      {"2024", 5, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.fecha) + " " + std::to_string(c.mes_servicio));
    const time_t t = c.mes_servicio > 12 ? MediodiaLocal(2025, c.mes_servicio - 12, 15) : MediodiaLocal(2024, c.mes_servicio, 15);
    EXPECT_EQ(ParametrosBorradoFichaje(c.fecha, 7, t), c.params);
  }
}
