// The periodic ticks told apart by their period: the reminders with their sound, the refreshes
// and the login renewal when due, the worked-time seconds.
#include <gtest/gtest.h>

#include <functional>

#include "comun/registros_prueba.h"
#include "fichar_prueba.h"

namespace {

using FicharTemporizadores = PruebaFichar;

/// A message box that, while it waits for its click, lets more of the window run.
class CajaQueEspera : public wxExpectModalBase<wxMessageDialog, CajaQueEspera> {
 public:
  CajaQueEspera(const wxString& texto, std::function<void()> mientras) : texto(texto), mientras(std::move(mientras)) {}

 protected:
  int OnInvoked(wxMessageDialog* d) const override {
    EXPECT_EQ(d->GetMessage(), texto);
    mientras();
    return wxID_OK;
  }

 private:
  wxString texto;
  std::function<void()> mientras;
};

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

// A refused renewal (the password changed since the sign-in) is told once: the ticks do not send
// it again before the next renewal period, and go on refreshing meanwhile.
TEST_F(FicharTemporizadores, UnaRenovacionRechazadaNoSeRepiteHastaElSiguientePeriodo) {
  v->estado.cuenta.puedeVerRegistros = true;
  v->estado.hace_falta_relogin = true;
  Tic(480000);
  ASSERT_EQ(lanzador->Eventos(), std::vector<int>{CT_RELOGIN});
  lanzador->peticiones.clear();

  const std::string rechazo = "<error>1</error><msgerr>Usuario o contraseña incorrectos</msgerr>";
  // While its box waits for a click, both ticks come and the same refusal arrives once more: no
  // renewal goes out and no second box is stacked on the first.
  wxTEST_DIALOG(Recibir(CT_RELOGIN, rechazo), CajaQueEspera(U8("Usuario o contraseña incorrectos"), [&] {
                  for (int periodo : {480000, 1020000}) Tic(periodo);
                  Recibir(CT_RELOGIN, rechazo);
                }));
  EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_LISTAR, CT_ULTIMA, CT_HORARIOS, CT_VACACIONES}));
  EXPECT_TRUE(v->estado.hace_falta_relogin);  // still due: the session was not renewed

  // The 8-minute ticks that follow, up to the last second of a renewal period after the refusal,
  // only refresh.
  const time_t rechazada = ahora;
  for (time_t despues : {0, 480, 960, 3600, 84600}) {
    SCOPED_TRACE(despues);
    ahora = rechazada + despues;
    v->eventos_en_curso.clear();
    lanzador->peticiones.clear();
    Tic(480000);
    EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_LISTAR, CT_ULTIMA}));
  }

  // A whole renewal period later it is tried again, and its success ends the wait.
  v->eventos_en_curso.clear();
  lanzador->peticiones.clear();
  ahora = rechazada + 84601;
  Tic(480000);
  ASSERT_EQ(lanzador->Eventos(), std::vector<int>{CT_RELOGIN});
  Recibir(CT_RELOGIN, "<error>0</error>");
  EXPECT_FALSE(v->estado.hace_falta_relogin);
  EXPECT_EQ(v->relogin_rechazado, 0);
}
