// Which rows a listing puts into each record list and what each counter gains: month and year
// ends, shifts over midnight, leading exits, open shifts, annotations, blind pairing.
#include <climits>
#include <gtest/gtest.h>

#include "comun/hora_local.h"
#include "jornada/recorrido_registros.h"

namespace {

Registro Fichaje(const char* momento, bool activo, int segundos = 0) {
  static int id = 0;
  Registro r;
  r.id = ++id;
  r.momento = momento;
  r.activo = activo;
  r.segundos = segundos;
  return r;
}
Registro E(const char* momento, int segundos = 0) { return Fichaje(momento, true, segundos); }
Registro S(const char* momento) { return Fichaje(momento, false); }
Registro A(const char* momento, const char* texto) {
  Registro r = Fichaje(momento, false);
  r.tipo = "anotacion";
  r.texto = texto;
  return r;
}

// The rows in short: "F day" header, "H hh:mm:ss" clocking, "A text" annotation, "." separator,
// "T day seconds" worked-time row.
std::vector<std::string> Filas(const RecorridoLista& r) {
  std::vector<std::string> filas;
  for (const PasoLista& p : r.pasos) {
    switch (p.tipo) {
      case PasoLista::cabecera: filas.push_back("F " + p.fecha); break;
      case PasoLista::hora: filas.push_back("H " + p.registro->momento.substr(11)); break;
      case PasoLista::anotacion: filas.push_back("A " + p.registro->texto); break;
      case PasoLista::puntos: filas.push_back("."); break;
      case PasoLista::trabajado: filas.push_back("T " + p.fecha + " " + std::to_string(p.segundos)); break;
    }
  }
  return filas;
}

using Filas_ = std::vector<std::string>;

class Recorrido : public testing::Test {
 protected:
  void SetUp() override { ZonaMadrid(); }
  RecorridoLista Recorrer(TipoLista lista, time_t ahora, const std::string& inicio_semana = "") {
    return RecorrerLista(lista, entradas, anotaciones, ahora, inicio_semana);
  }
  std::vector<Registro> entradas, anotaciones;
};

}  // namespace

TEST_F(Recorrido, MesConDiasCerradosYElDeHoyAbierto) {
  entradas = {E("2026-03-02 09:00:00"), S("2026-03-02 13:00:00"), E("2026-03-02 14:00:00"),
              S("2026-03-02 18:00:00"), E("2026-03-10 08:00:00", 14400)};
  anotaciones = {A("2026-03-02 10:00:00", "reunion")};
  const RecorridoLista r = Recorrer(TipoLista::mes, MomentoLocal(2026, 3, 10, 12));
  EXPECT_EQ(Filas(r), (Filas_{"F 2026-03-02", "H 09:00:00", ".", "A reunion", ".", "H 13:00:00", ".", "H 14:00:00",
                              ".", "H 18:00:00", "T 2026-03-02 28800", "F 2026-03-10", "H 08:00:00"}));
  // The open shift counts with the service's own seconds; today's day gets no row yet.
  EXPECT_EQ(r.segundos, 28800 + 14400);
  EXPECT_FALSE(r.dia_abierto);
  EXPECT_EQ(r.fecha, "2026-03-10");
}

// The month begins while the employee works: its first record is an exit, counted from the 1st.
TEST_F(Recorrido, ElMesEmpiezaTrabajando) {
  entradas = {E("2026-02-28 22:00:00"), S("2026-03-01 06:00:00"), E("2026-03-02 09:00:00"), S("2026-03-02 17:00:00")};
  anotaciones = {A("2026-03-01 02:00:00", "guardia"), A("2026-03-01 03:00:00", "aviso")};
  const RecorridoLista mes = Recorrer(TipoLista::mes, MomentoLocal(2026, 3, 10));
  EXPECT_EQ(Filas(mes), (Filas_{"F 2026-03-01", ".", "A guardia", ".", "A aviso", "H 06:00:00", "T 2026-03-01 21600",
                                "F 2026-03-02", "H 09:00:00", ".", "H 17:00:00", "T 2026-03-02 28800"}));
  EXPECT_EQ(mes.segundos, 21600 + 28800);

  // The Week list puts no separator before the first of those annotations.
  entradas = {E("2026-03-01 22:00:00"), S("2026-03-02 06:00:00"), E("2026-03-02 09:00:00"), S("2026-03-02 17:00:00")};
  anotaciones = {A("2026-03-02 02:00:00", "guardia"), A("2026-03-02 03:00:00", "aviso")};
  const RecorridoLista semana = Recorrer(TipoLista::semana, MomentoLocal(2026, 3, 3), "2026-02-23");
  EXPECT_EQ(Filas(semana), (Filas_{"F 2026-03-02", "A guardia", ".", "A aviso", "H 06:00:00", ".", "H 09:00:00", ".",
                                   "H 17:00:00", "T 2026-03-02 50400"}));
}

// Last month's listing ends with the shift still open: it counts up to one second before the 1st.
TEST_F(Recorrido, MesAnteriorConElTurnoAbiertoAlAcabar) {
  entradas = {E("2026-02-27 09:00:00"), S("2026-02-27 17:00:00"), E("2026-02-28 22:00:00")};
  const RecorridoLista r = Recorrer(TipoLista::mes_anterior, MomentoLocal(2026, 3, 10));
  EXPECT_EQ(Filas(r), (Filas_{"F 2026-02-27", "H 09:00:00", ".", "H 17:00:00", "T 2026-02-27 28800", "F 2026-02-28",
                              "H 22:00:00", "T 2026-02-28 7199"}));
  EXPECT_EQ(r.segundos, 28800 + 7199);

  // In January the month before last is November of the year before.
  entradas = {S("2025-11-01 02:00:00"), E("2025-11-30 23:00:00")};
  const RecorridoLista n = Recorrer(TipoLista::mes_anterior_anterior, MomentoLocal(2026, 1, 15));
  EXPECT_EQ(Filas(n), (Filas_{"F 2025-11-01", "H 02:00:00", "T 2025-11-01 7200", "F 2025-11-30", "H 23:00:00",
                              "T 2025-11-30 3599"}));
  EXPECT_EQ(n.segundos, 7200 + 3599);
}

// Over midnight the exit goes under the next day's header; all the pair's seconds count there.
TEST_F(Recorrido, TurnoQuePasaLaMedianoche) {
  entradas = {E("2026-03-03 22:00:00"), S("2026-03-04 06:00:00"), E("2026-03-04 22:00:00")};
  const RecorridoLista semana = Recorrer(TipoLista::semana, MomentoLocal(2026, 3, 5), "");
  EXPECT_EQ(Filas(semana), (Filas_{"F 2026-03-03", "H 22:00:00", "T 2026-03-03 0", "F 2026-03-04", "H 06:00:00", ".",
                                   "H 22:00:00", "T 2026-03-04 28800"}));
  EXPECT_EQ(semana.segundos, 28800);

  // Over the year end the new year's month starts with the exit, counted from its midnight.
  entradas = {E("2026-12-31 22:00:00"), S("2027-01-01 02:00:00")};
  const RecorridoLista enero = Recorrer(TipoLista::mes, MomentoLocal(2027, 1, 2));
  EXPECT_EQ(Filas(enero), (Filas_{"F 2027-01-01", "H 02:00:00", "T 2027-01-01 7200"}));
  EXPECT_EQ(enero.segundos, 7200);
}

TEST_F(Recorrido, CambioDeHoraEnMarzo) {
  entradas = {E("2026-03-29 01:00:00"), S("2026-03-29 04:00:00")};
  const RecorridoLista r = Recorrer(TipoLista::mes, MomentoLocal(2026, 3, 30));
  EXPECT_EQ(r.segundos, 7200);
  EXPECT_EQ(Filas(r).back(), "T 2026-03-29 7200");
}

TEST_F(Recorrido, HoyTrabajandoDesdeAyerYDesdeHoy) {
  entradas = {E("2026-03-09 22:00:00", 50400)};
  const RecorridoLista desde_ayer = Recorrer(TipoLista::hoy, MomentoLocal(2026, 3, 10, 12));
  EXPECT_TRUE(Filas(desde_ayer).empty());
  EXPECT_EQ(desde_ayer.segundos, 43200);  // from today 00:00:00
  EXPECT_TRUE(desde_ayer.dia_abierto);

  entradas = {S("2026-03-10 06:00:00"), E("2026-03-10 10:00:00", 7200)};
  const RecorridoLista hoy = Recorrer(TipoLista::hoy, MomentoLocal(2026, 3, 10, 12));
  EXPECT_EQ(Filas(hoy), (Filas_{"F 2026-03-10", "H 06:00:00", ".", "H 10:00:00"}));
  EXPECT_EQ(hoy.segundos, 21600 + 7200);
}

// An annotation of a day without clockings shows under the next day with clockings; those after
// the last day with clockings are not shown; none before the period.
TEST_F(Recorrido, AnotacionesSinFichajesEseDia) {
  entradas = {E("2026-03-02 09:00:00"), S("2026-03-02 17:00:00"), E("2026-03-05 09:00:00"), S("2026-03-05 17:00:00")};
  anotaciones = {A("2026-02-27 10:00:00", "febrero"), A("2026-03-03 10:00:00", "martes"),
                 A("2026-03-05 18:00:00", "tarde"), A("2026-03-06 10:00:00", "viernes")};
  const RecorridoLista r = Recorrer(TipoLista::mes, MomentoLocal(2026, 3, 10));
  EXPECT_EQ(Filas(r), (Filas_{"F 2026-03-02", "H 09:00:00", ".", "H 17:00:00", "T 2026-03-02 28800", "F 2026-03-05",
                              "A martes", ".", "H 09:00:00", ".", "H 17:00:00", ".", "A tarde", "T 2026-03-05 28800"}));
}

// Records are paired as they come: a second entry closes the first.
TEST_F(Recorrido, DosEntradasSeguidas) {
  entradas = {E("2026-03-02 09:00:00"), E("2026-03-02 10:00:00"), S("2026-03-02 17:00:00")};
  const RecorridoLista r = Recorrer(TipoLista::mes, MomentoLocal(2026, 3, 10));
  EXPECT_EQ(Filas(r), (Filas_{"F 2026-03-02", "H 09:00:00", ".", "H 10:00:00", ".", "H 17:00:00", "T 2026-03-02 3600"}));
  EXPECT_EQ(r.segundos, 3600);
}

TEST_F(Recorrido, SinNadaEnElPeriodo) {
  entradas = {E("2026-01-05 09:00:00"), S("2026-01-05 17:00:00")};
  anotaciones = {A("2026-03-02 10:00:00", "sola")};
  const RecorridoLista r = Recorrer(TipoLista::mes, MomentoLocal(2026, 3, 10));
  EXPECT_TRUE(Filas(r).empty());
  EXPECT_EQ(r.segundos, 0);
  EXPECT_TRUE(r.dia_abierto);
}

// A garbled open entry's negative seconds add nothing; a month of thousands of clockings is walked.
TEST_F(Recorrido, SegundosNegativosYMilesDeFichajes) {
  entradas = {E("2026-03-10 08:00:00", -99999)};
  EXPECT_EQ(Recorrer(TipoLista::mes, MomentoLocal(2026, 3, 10, 12)).segundos, 0);

  entradas.clear();
  std::vector<std::string> momentos;
  for (int dia = 1; dia <= 28; ++dia)
    for (int h = 0; h < 200; ++h) {
      char m[32];
      std::snprintf(m, sizeof m, "2026-03-%02d %02d:%02d:%02d", dia, h / 60 % 24, h % 60, h % 2);
      momentos.push_back(m);
    }
  for (size_t i = 0; i < momentos.size(); ++i) entradas.push_back(Fichaje(momentos[i].c_str(), i % 2 == 0));
  const RecorridoLista r = Recorrer(TipoLista::mes, MomentoLocal(2026, 3, 31));
  size_t horas = 0;
  for (const PasoLista& p : r.pasos) horas += p.tipo == PasoLista::hora;
  EXPECT_EQ(horas, entradas.size());
  EXPECT_EQ(r.segundos, 28 * 100 * 61);  // each pair is a minute and a second apart
}

TEST_F(Recorrido, HorasCompensadasPorPeriodo) {
  const std::map<std::string, int> c = {{"2026-02-27", 100}, {"2026-03-02", 10}, {"2026-03-09", 1000}, {"2026-03-10", 5}};
  const time_t ahora = MomentoLocal(2026, 3, 10);
  EXPECT_EQ(CompensadasDelPeriodo(TipoLista::mes, c, ahora, ""), 1015);
  EXPECT_EQ(CompensadasDelPeriodo(TipoLista::semana, c, ahora, ""), 1005);
  EXPECT_EQ(CompensadasDelPeriodo(TipoLista::hoy, c, ahora, ""), 5);
  EXPECT_EQ(CompensadasDelPeriodo(TipoLista::mes_anterior, c, ahora, ""), 100);
  EXPECT_EQ(CompensadasDelPeriodo(TipoLista::mes_anterior_anterior, c, ahora, ""), 0);
}

// A shift whose entry lies before the week counts from the week's own first day: the service's
// `inicio_semana` when it sends one (also across a month's end), else the Monday.
TEST_F(Recorrido, SemanaDesdeSuPrimerDia) {
  constexpr int H = 3600;
  struct Caso {
    const char* nombre;
    time_t ahora;
    const char* inicio_semana;
    std::vector<Registro> entradas;
    long long segundos;
  };
  const Caso casos[] = {
      {"semana del lunes 30 de marzo, hoy 1 de abril", MomentoLocal(2026, 4, 1), "2026-03-30",
       {S("2026-03-30 06:00:00"), E("2026-03-31 09:00:00"), S("2026-03-31 17:00:00")}, 6 * H + 8 * H},
      {"semana desde el miercoles", MomentoLocal(2026, 3, 11), "2026-03-11", {S("2026-03-11 06:00:00")}, 6 * H},
      {"sin inicio de semana, desde el lunes", MomentoLocal(2026, 3, 11), "", {S("2026-03-09 06:00:00")}, 6 * H},
      {"abierta desde el domingo", MomentoLocal(2026, 3, 11, 2), "", {E("2026-03-08 22:00:00", 52 * H)}, 50 * H},
  };
  for (const Caso& c : casos) {
    entradas = c.entradas;
    EXPECT_EQ(Recorrer(TipoLista::semana, c.ahora, c.inicio_semana).segundos, c.segundos) << c.nombre;
  }
}

// An open shift adds only its seconds inside the period, as a closed one does; the service's own
// count of a shift begun inside it is never more than the period holds so far.
TEST_F(Recorrido, TurnoAbiertoSoloDentroDelPeriodo) {
  constexpr int H = 3600;
  struct Caso {
    const char* nombre;
    time_t ahora;
    Registro abierta;
    long long hoy, semana, mes;
  };
  const Caso casos[] = {
      {"desde el viernes, lunes a las 10", MomentoLocal(2026, 3, 9, 10), E("2026-03-06 08:00:00", 74 * H), 10 * H,
       10 * H, 74 * H},
      {"desde el 28 de febrero a las 22, 1 de marzo a las 6", MomentoLocal(2026, 3, 1, 6),
       E("2026-02-28 22:00:00", 8 * H), 6 * H, 6 * H, 6 * H},
      {"desde hoy a las 8", MomentoLocal(2026, 3, 10), E("2026-03-10 08:00:00", 4 * H), 4 * H, 4 * H, 4 * H},
      {"cuenta del servicio desmesurada", MomentoLocal(2026, 3, 10), E("2026-03-10 08:00:00", INT_MAX), 12 * H,
       36 * H, (9 * 24 + 12) * H},
  };
  for (const Caso& c : casos) {
    entradas = {c.abierta};
    EXPECT_EQ(Recorrer(TipoLista::hoy, c.ahora).segundos, c.hoy) << c.nombre;
    EXPECT_EQ(Recorrer(TipoLista::semana, c.ahora).segundos, c.semana) << c.nombre;
    EXPECT_EQ(Recorrer(TipoLista::mes, c.ahora).segundos, c.mes) << c.nombre;
  }
}
