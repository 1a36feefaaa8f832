// Worked time as the window shows it: duration texts, the clock and page lines with remaining or
// extra hours, the automatic end of the day, and the worked-time row of a day.
#include <climits>
#include <gtest/gtest.h>

#include "jornada/tiempo_trabajado.h"

namespace {

std::string U(const wxString& s) { return s.utf8_string(); }

EntradaContadores Hoy(int segundos, int descanso, int a_cumplir, bool extra = true) {
  EntradaContadores e;
  e.puede_ver_crono = true;
  e.mostrar_horas_extra = extra;
  e.segundos[kHoy] = segundos;
  e.descansos[kHoy] = descanso;
  e.a_cumplir[kHoy] = a_cumplir;
  return e;
}

}  // namespace

TEST(TiempoTrabajado, TextosDeDuracion) {
  struct Caso {
    int segundos;
    const char* corto;
    const char* reloj;
  } casos[] = {
      {0, "0:00:00", "00:00:00"},          {59, "0:00:59", "00:00:59"},
      {3725, "1:02:05", "01:02:05"},       {90000, "25:00:00", "25:00:00"},
      {900000, "250:00:00", "250:00:00"},  {-61, "-0:01:01", "-00:01:01"},
      {INT_MAX, "596523:14:07", "596523:14:07"}, {INT_MIN, "-596523:14:08", "-596523:14:08"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(U(SegundosATexto(c.segundos)), c.corto) << c.segundos;
    EXPECT_EQ(U(HorasMinutosSegundos(c.segundos)), c.reloj) << c.segundos;
  }
}

TEST(TiempoTrabajado, RelojYLineaDeHoy) {
  struct Caso {
    EntradaContadores entrada;
    const char* crono;
    const char* linea;
  } casos[] = {
      // The clock keeps the break; the line counts the time to fulfil against the net time.
      {Hoy(31000, 1800, 28800), "08:36:40", "Extra hours = 00:06:40"},
      {Hoy(31000, 1800, 28800, false), "08:36:40", "Remaining = 00:00:00"},
      {Hoy(30000, 1800, 28800), "08:20:00", "Remaining = 00:10:00"},  // 8:20 with a break is 7:50 worked
      {Hoy(30600, 1800, 28800), "08:30:00", "Remaining = 00:00:00"},
      {Hoy(20000, 1800, 28800), "05:33:20", "Remaining = 02:56:40"},
      {Hoy(3000, 1800, 6000), "00:50:00", "Remaining = 00:50:00"},  // 3000 is not over twice the break
      {Hoy(30000, 1800, 0), "08:20:00", ""},
      {Hoy(30000, 1800, -5), "08:20:00", ""},
  };
  for (const Caso& c : casos) {
    const Contadores r = CalcularContadores(c.entrada);
    EXPECT_EQ(U(r.crono), c.crono);
    EXPECT_EQ(U(r.lineas[kHoy]), c.linea);
  }
  EntradaContadores complementarias = Hoy(31000, 1800, 28800);
  complementarias.horas_complementarias = true;
  EXPECT_EQ(U(CalcularContadores(complementarias).lineas[kHoy]), "Additional hours = 00:06:40");
  EXPECT_EQ(TrabajadoNeto(3000, 1800), 3000);
  EXPECT_EQ(TrabajadoNeto(3601, 1800), 1801);
}

TEST(TiempoTrabajado, LineasDeLosOtrosPeriodos) {
  EntradaContadores e;
  e.puede_ver_crono = true;
  e.mostrar_horas_extra = true;
  e.segundos[kSemana] = 100000;
  e.descansos[kSemana] = 3600;
  e.a_cumplir[kSemana] = 144000;
  e.segundos[kMes] = 900000;  // 250 hours
  e.segundos[kMesAnterior] = 600000;
  e.a_cumplir[kMesAnterior] = 590000;
  e.segundos[kMesAnteriorAnterior] = -600;  // compensated hours beyond the worked time
  const Contadores r = CalcularContadores(e);
  EXPECT_EQ(U(r.lineas[kSemana]), "Worked = 26:46:40 - Remaining = 13:13:20");
  EXPECT_EQ(U(r.lineas[kMes]), "Worked = 250:00:00");
  EXPECT_EQ(U(r.lineas[kMesAnterior]), "Worked = 166:40:00 - Extra hours = 02:46:40");
  EXPECT_EQ(U(r.lineas[kMesAnteriorAnterior]), "Worked = -00:10:00");
  EXPECT_EQ(U(r.lineas[kHoy]), "");

  e.puede_ver_crono = false;
  const Contadores oculto = CalcularContadores(e);
  EXPECT_EQ(U(oculto.crono), "");
  for (const wxString& l : oculto.lineas) EXPECT_EQ(U(l), "");
}

// Second by second, the records are asked for again only when the remaining time reaches 0 and
// when the excess reaches 30 and 60 seconds, and only while working with the automatic end.
TEST(TiempoTrabajado, FinAutomaticoDeLaJornada) {
  std::vector<int> pedidos;
  for (int s = 28700; s <= 28900; ++s) {
    EntradaContadores e = Hoy(s, 0, 28800);
    e.trabajando = true;
    e.auto_terminar = true;
    if (CalcularContadores(e).pedir_registros) pedidos.push_back(s);
  }
  EXPECT_EQ(pedidos, (std::vector<int>{28800, 28830, 28860}));

  for (auto [trabajando, auto_terminar, a_cumplir] : {std::tuple{false, true, 28800}, std::tuple{true, false, 28800},
                                                      std::tuple{true, true, 0}}) {
    EntradaContadores e = Hoy(a_cumplir, 0, a_cumplir);
    e.trabajando = trabajando;
    e.auto_terminar = auto_terminar;
    EXPECT_FALSE(CalcularContadores(e).pedir_registros) << trabajando << auto_terminar << a_cumplir;
  }
}

TEST(TiempoTrabajado, FilaDelDia) {
  const std::map<std::string, int> descansos = {{"2026-03-02", 1800}, {"2026-03-03", 1800}, {"2026-03-04", -5}};
  const std::map<std::string, int> establecidas = {{"2026-03-02", 28800}, {"2026-03-05", 3600}};
  const std::map<std::string, int> compensadas = {{"2026-03-05", 7200}};
  const std::map<std::string, int> otras_establecidas = {{"2026-03-02", 32400}};
  struct Caso {
    const char* fecha;
    int tiempo;
    const std::map<std::string, int>* establecidas;
    bool extra;
    bool complementarias;
    int descanso;
    const char* texto;
  } casos[] = {
      {"2026-03-02", 32400, &establecidas, true, false, 1800, " Set hours: 8:00:00 - Extra hours: 0:30:00"},
      {"2026-03-02", 32400, &establecidas, true, true, 1800, " Set hours: 8:00:00 - Additional hours: 0:30:00"},
      {"2026-03-02", 32400, &otras_establecidas, true, false, 1800, " Set hours: 9:00:00 - Ordinary hours: 8:30:00"},
      {"2026-03-02", 32400, &establecidas, false, false, 1800, " Work hours: 8:30:00"},
      {"2026-03-03", 3000, &establecidas, true, false, 0, " Work hours: 0:50:00"},  // the break is half the day or more
      {"2026-03-04", 3000, &establecidas, true, false, 0, " Work hours: 0:50:00"},  // a negative break is none
      {"2026-03-05", 3600, &establecidas, true, false, 0, " Compensated hours: 1:00:00"},
      {"2026-03-06", 3600, &establecidas, true, false, 0, " Work hours: 1:00:00"},  // no set hours that day
  };
  for (const Caso& c : casos) {
    FigurasPorFecha f;
    f.descansos = &descansos;
    f.establecidas = c.establecidas;
    f.compensadas = &compensadas;
    const FilaTrabajado fila = CalcularFilaTrabajado(c.fecha, c.tiempo, f, c.extra, c.complementarias);
    EXPECT_EQ(fila.descanso, c.descanso) << c.fecha;
    EXPECT_EQ(U(fila.texto), c.texto) << c.fecha;
  }
  EXPECT_EQ(U(CalcularFilaTrabajado("2026-03-02", 100, FigurasPorFecha(), true, false).texto), " Work hours: 0:01:40");
}
