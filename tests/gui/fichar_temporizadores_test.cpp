// The periodic ticks told apart by their period: the reminders with their sound, the refreshes
// and the login renewal when due, the worked-time seconds.
#include <gtest/gtest.h>

#include "comun/registros_prueba.h"
#include "fichar_prueba.h"

namespace {

using FicharTemporizadores = PruebaFichar;

}  // namespace

TEST_F(FicharTemporizadores, ElAvisoDeLosCincoMinutosConSuSonido) {
  v->horarios = {Semanal(2, 9 * 3600, 17 * 3600)};  // a Tuesday, from 9 to 5
  Tic(300000);
  ASSERT_EQ(notificador->notificaciones.size(), 1u);
  const NotificacionMostrada& n = notificador->notificaciones[0];
  EXPECT_EQ(n.titulo, "Tarvik");
  EXPECT_EQ(n.texto, U8("No hemos registrado el inicio de la jornada laboral. Por favor, haga clic en EMPEZAR TRABAJO."));
  EXPECT_EQ(n.segundos, INotificador::kTiempoAutomatico);
  EXPECT_EQ(n.padre, v);
  ASSERT_EQ(notificador->sonidos.size(), 1u);
  EXPECT_TRUE(notificador->sonidos[0].EndsWith("sonidos/notificacion.wav"));
  EXPECT_TRUE(lanzador->peticiones.empty());

  // Without the sound preference the reminder comes alone; without a reminder nothing plays.
  Cerrar();
  Preferencia("no_sonido_notificacion.dat");
  Abrir();
  Entrar();
  v->horarios = {Semanal(2, 9 * 3600, 17 * 3600)};
  Tic(300000);
  EXPECT_EQ(notificador->notificaciones.size(), 1u);
  EXPECT_TRUE(notificador->sonidos.empty());
  v->trabajando = true;
  Tic(300000);
  EXPECT_EQ(notificador->notificaciones.size(), 1u);
}

TEST_F(FicharTemporizadores, LosRefrescosYLaRenovacionDelLogin) {
  v->estado.cuenta.puedeVerRegistros = true;
  v->hora_login = ahora - 84600;
  Tic(480000);
  EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_LISTAR, CT_ULTIMA}));
  EXPECT_FALSE(v->estado.hace_falta_relogin);  // not more than 84600 s yet
  v->eventos_en_curso.clear();
  lanzador->peticiones.clear();

  v->hora_login = ahora - 84601;
  Tic(1020000);
  EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_HORARIOS, CT_VACACIONES}));
  EXPECT_TRUE(v->estado.hace_falta_relogin);
  lanzador->peticiones.clear();

  // The next tick of either refresh renews instead, once; then the in-flight renewal holds it.
  for (int periodo : {480000, 1020000}) Tic(periodo);
  ASSERT_EQ(lanzador->Eventos(), std::vector<int>{CT_RELOGIN});
  const PeticionLanzada& r = lanzador->peticiones[0];
  EXPECT_EQ(r.parametros.usuario, "ana");
  EXPECT_EQ(r.parametros.pass, "secreto");
  EXPECT_EQ(r.parametros.activo, "relogin");
  EXPECT_EQ(r.parametros.dispositivo, "");
  EXPECT_TRUE(r.hilo);

  Recibir(CT_RELOGIN, "<error>0</error>");
  EXPECT_FALSE(v->estado.hace_falta_relogin);
  lanzador->peticiones.clear();
  Tic(480000);
  EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_LISTAR, CT_ULTIMA}));

  // A login in the future (the clock went back) is never due.
  v->eventos_en_curso.clear();
  v->hora_login = ahora + 100000;
  Tic(480000);
  EXPECT_FALSE(v->estado.hace_falta_relogin);
}

TEST_F(FicharTemporizadores, ElSegundoCuentaLoTrabajado) {
  v->segundosHoy = 59;
  v->segundosSemana = 1000;
  v->segundosMes = 5000;
  Tic(1000);
  EXPECT_EQ(v->segundosHoy, 59);  // not working
  v->trabajando = true;
  Tic(1000);
  Tic(1000);
  EXPECT_EQ(v->segundosHoy, 61);
  EXPECT_EQ(v->segundosSemana, 1002);
  EXPECT_EQ(v->segundosMes, 5002);
  EXPECT_TRUE(Registrado("ha pasado un minuto (trabajando)"));

  // Rows gone: no tick does anything.
  v->fila_actual = 5;
  Tic(1000);
  Tic(300000);
  EXPECT_EQ(v->segundosHoy, 61);
  EXPECT_TRUE(Registrado("TTarvik::OnTimer(): el usuario ya no esta, salimos"));
}
