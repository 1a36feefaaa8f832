// What the pages cover and what their counters hold across the ends of periods: an empty
// listing, the 1st of a month with the program running, and counters fed huge values.
#include <gtest/gtest.h>

#include <algorithm>

#include "listas_prueba.h"
#include "service/valores_respuesta.h"

namespace {

using ListasPeriodos = PruebaListas;

const char* const kCuenta = "<puede_ver_registros>t</puede_ver_registros><puede_ver_crono>t</puede_ver_crono>";

bool Contiene(const std::vector<int>& eventos, int evento) {
  return std::find(eventos.begin(), eventos.end(), evento) != eventos.end();
}

}  // namespace

// An empty listing is a period without clockings: what it covers counts 0 and the pages are named
// after the months listed.
TEST_F(ListasPeriodos, ListadoVacioPoneACeroLoQueCubre) {
  FijarReloj(MomentoLocal(2026, 2, 27, 18));
  Entrar(kCuenta);
  Recibir(CT_LISTAR, "<error>0</error>" + Fichaje(1, "2026-02-26 08:00:00", true) +
                         Fichaje(2, "2026-02-26 16:00:00", false) + Fichaje(3, "2026-02-27 08:00:00", true) +
                         Fichaje(4, "2026-02-27 16:00:00", false));
  Recibir(CT_LISTAR_ANTERIOR, "<error>0</error>" + Fichaje(5, "2026-01-15 09:00:00", true) +
                                  Fichaje(6, "2026-01-15 10:00:00", false));
  ASSERT_EQ(v->segundosHoy, 8 * 3600);
  ASSERT_EQ(v->segundosMes, 16 * 3600);
  ASSERT_EQ(v->segundosMesAnterior, 3600);

  // Monday 2 March at 00:10: nothing yet this month.
  FijarReloj(MomentoLocal(2026, 3, 2, 0, 10));
  Recibir(CT_LISTAR, "<error>0</error>");
  EXPECT_EQ(v->segundosHoy, 0);
  EXPECT_EQ(v->segundosSemana, 0);
  EXPECT_EQ(v->segundosMes, 0);
  EXPECT_EQ(v->cronoLabel->GetLabel(), "00:00:00");
  EXPECT_EQ(v->mesTrabajadoLabel->GetLabel(), "Worked = 00:00:00");
  EXPECT_EQ(v->registrosNotebook->GetPageText(2), "March");
  EXPECT_EQ(v->registrosNotebook->GetPageText(3), "February");
  EXPECT_EQ(v->registrosNotebook->GetPageText(4), "January");
  EXPECT_TRUE(Textos(v->mesLista).empty());

  Recibir(CT_LISTAR_ANTERIOR, "<error>0</error>");
  EXPECT_EQ(v->segundosMesAnterior, 0);
  EXPECT_EQ(v->mesAnteriorTrabajadoLabel->GetLabel(), "Worked = 00:00:00");

  // An account that gets only today's listing starts each day from 0 too.
  v->segundosHoy = 8 * 3600;
  Recibir(CT_LISTAR_HOY, "<error>0</error>");
  EXPECT_EQ(v->segundosHoy, 0);
  EXPECT_EQ(v->cronoLabel->GetLabel(), "00:00:00");
}

// With the program running over the 1st, the month pages are listed again: none holds another
// month than the one it is named after. A listing in flight at midnight is asked again once it is
// answered.
TEST_F(ListasPeriodos, AlCambiarDeMesSeVuelvenAListarLosMeses) {
  FijarReloj(MomentoLocal(2026, 3, 31, 23, 59, 58));
  Entrar(kCuenta);
  Recibir(CT_LISTAR, "<error>0</error>" + Fichaje(1, "2026-03-31 08:00:00", true) +
                         Fichaje(2, "2026-03-31 16:00:00", false));
  Recibir(CT_LISTAR_ANTERIOR, "<error>0</error>" + Fichaje(3, "2026-02-10 08:00:00", true) +
                                  Fichaje(4, "2026-02-10 10:00:00", false));
  Recibir(CT_LISTAR_ANTERIOR_ANTERIOR, "<error>0</error>");
  Recibir(CT_ULTIMA, "<error>0</error>");

  size_t desde = lanzador->peticiones.size();
  TicDeTemporizador(v, 1000);
  EXPECT_TRUE(EventosDesde(desde).empty());

  FijarReloj(MomentoLocal(2026, 4, 1, 0, 0, 1));
  desde = lanzador->peticiones.size();
  TicDeTemporizador(v, 1000);
  const std::vector<int> pedidos = EventosDesde(desde);
  EXPECT_TRUE(Contiene(pedidos, CT_LISTAR));
  EXPECT_TRUE(Contiene(pedidos, CT_LISTAR_ANTERIOR));
  EXPECT_TRUE(Contiene(pedidos, CT_LISTAR_ANTERIOR_ANTERIOR));
  desde = lanzador->peticiones.size();
  TicDeTemporizador(v, 1000);
  EXPECT_TRUE(EventosDesde(desde).empty());  // asked once

  Recibir(CT_LISTAR, "<error>0</error>" + Fichaje(1, "2026-03-31 08:00:00", true) +
                         Fichaje(2, "2026-03-31 16:00:00", false));
  Recibir(CT_LISTAR_ANTERIOR, "<error>0</error>" + Fichaje(1, "2026-03-31 08:00:00", true) +
                                  Fichaje(2, "2026-03-31 16:00:00", false));
  EXPECT_EQ(v->registrosNotebook->GetPageText(2), "April");
  EXPECT_EQ(v->registrosNotebook->GetPageText(3), "March");
  EXPECT_EQ(Textos(v->mesAnteriorLista).front(), "Tuesday, 31st March");
  EXPECT_EQ(v->segundosMesAnterior, 8 * 3600);
  EXPECT_EQ(v->segundosMes, 0);

  // 30 April, a previous month asked for just before midnight and answered after it.
  Recibir(CT_LISTAR_ANTERIOR_ANTERIOR, "<error>0</error>");
  FijarReloj(MomentoLocal(2026, 4, 30, 23, 59, 59));
  v->LanzarMesesAnteriores(v->UsuarioFilaActual());
  FijarReloj(MomentoLocal(2026, 5, 1, 0, 0, 1));
  desde = lanzador->peticiones.size();
  TicDeTemporizador(v, 1000);
  EXPECT_FALSE(Contiene(EventosDesde(desde), CT_LISTAR_ANTERIOR));  // still in flight
  Recibir(CT_LISTAR_ANTERIOR, "<error>0</error>");
  desde = lanzador->peticiones.size();
  TicDeTemporizador(v, 1000);
  EXPECT_TRUE(Contiene(EventosDesde(desde), CT_LISTAR_ANTERIOR));
  Recibir(CT_LISTAR, "<error>0</error>");
  Recibir(CT_LISTAR_ANTERIOR, "<error>0</error>");
  Recibir(CT_LISTAR_ANTERIOR_ANTERIOR, "<error>0</error>");

  // A clock a second ahead of the service's: the listing asked at its midnight is read, by the
  // time stamp of the reply, in the last second of May; it is asked again once June has begun.
  FijarReloj(MomentoLocal(2026, 6, 1, 0, 0, 0));
  desde = lanzador->peticiones.size();
  TicDeTemporizador(v, 1000);
  ASSERT_TRUE(Contiene(EventosDesde(desde), CT_LISTAR_ANTERIOR));
  Recibir(CT_LISTAR_ANTERIOR, "<error>0</error><timestamp_actual>" +
                                  std::to_string(MomentoLocal(2026, 5, 31, 23, 59, 59)) + "</timestamp_actual>");
  FijarReloj(MomentoLocal(2026, 6, 1, 0, 0, 2));
  desde = lanzador->peticiones.size();
  TicDeTemporizador(v, 1000);
  EXPECT_TRUE(Contiene(EventosDesde(desde), CT_LISTAR_ANTERIOR));
}

// Seconds from the service of any size: the counters hold them and go on counting without
// wrapping round.
TEST_F(ListasPeriodos, CifrasEnormesNoDesbordanLosContadores) {
  Entrar("<puede_ver_registros>t</puede_ver_registros>");  // no chronometer: today is the service's count
  Recibir(CT_ULTIMA, "<error>0</error>" + Fichaje(1, "2026-03-10 08:00:00", true, "<segundos>99999999999</segundos>"));
  ASSERT_TRUE(v->trabajando);
  TicDeTemporizador(v, 1000);
  EXPECT_GT(v->segundosHoy, 0);
  EXPECT_LE(v->segundosHoy, kMaxSegundosContador);

  // A pair that ends in the far future.
  Recibir(CT_LISTAR, "<error>0</error>" + Fichaje(2, "2026-03-10 08:00:00", true) +
                         Fichaje(3, "9999-12-31 23:59:59", false) + Fichaje(4, "9999-12-31 23:59:59", true));
  for (int i = 0; i < 3; ++i) TicDeTemporizador(v, 1000);
  EXPECT_GT(v->segundosMes, 0);
  EXPECT_GT(v->segundosSemana, 0);
  EXPECT_LE(v->segundosMes, kMaxSegundosContador);
}
