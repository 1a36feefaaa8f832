// The counters while working: the 1-second tick sets only the labels that can be seen, and the
// others get their current text as soon as they show (another page, the window shown again).
#include <gtest/gtest.h>

#include "listas_prueba.h"
#include "tarvik_prueba.h"

namespace {

class ContadoresVisibles : public PruebaListas {
 protected:
  void SetUp() override {
    PruebaListas::SetUp();
    Entrar("<puede_ver_registros>t</puede_ver_registros><puede_ver_crono>t</puede_ver_crono>");
    v->estado.segundos_a_cumplir_hoy = 28800;
    v->trabajando = true;
    v->segundosHoy = 3600;
    v->segundosSemana = 7200;
    v->segundosMes = 10800;
    v->ActualizarContadores();
    v->registrosNotebook->SetSelection(0);
  }

  wxString Semana() const { return v->semanaTrabajadoLabel->GetLabel(); }
  wxString Mes() const { return v->mesTrabajadoLabel->GetLabel(); }
};

}  // namespace

TEST_F(ContadoresVisibles, ElSegundoDejaLasPaginasOcultasHastaQueSeVen) {
  ASSERT_EQ(Semana(), "Worked = 02:00:00");
  TicDeTemporizador(v, 1000);
  TicDeTemporizador(v, 1000);
  EXPECT_EQ(v->cronoLabel->GetLabel(), "01:00:02");
  EXPECT_EQ(v->hoyTrabajadoLabel->GetLabel(), "Remaining = 06:59:58");
  EXPECT_EQ(Semana(), "Worked = 02:00:00");
  EXPECT_EQ(Mes(), "Worked = 03:00:00");

  v->registrosNotebook->SetSelection(1);
  EXPECT_EQ(Semana(), "Worked = 02:00:02");
  EXPECT_EQ(Mes(), "Worked = 03:00:00");  // still not shown
  TicDeTemporizador(v, 1000);
  EXPECT_EQ(Semana(), "Worked = 02:00:03");
  EXPECT_EQ(v->hoyTrabajadoLabel->GetLabel(), "Remaining = 06:59:58");

  v->registrosNotebook->SetSelection(2);
  EXPECT_EQ(Mes(), "Worked = 03:00:03");
  v->registrosNotebook->SetSelection(0);
  EXPECT_EQ(v->hoyTrabajadoLabel->GetLabel(), "Remaining = 06:59:57");
}

// Replies (a listing, new schedules) still set every label at once.
TEST_F(ContadoresVisibles, FueraDelSegundoSePonenTodas) {
  TicDeTemporizador(v, 1000);
  v->ActualizarContadores();
  EXPECT_EQ(Semana(), "Worked = 02:00:01");
  EXPECT_EQ(Mes(), "Worked = 03:00:01");
}

// Hidden in the tray: the clock waits for the window to show again. (Minimising needs a window
// manager, which the virtual display has not.)
TEST_F(ContadoresVisibles, VentanaOculta) {
  v->Hide();
  TicDeTemporizador(v, 1000);
  EXPECT_EQ(v->cronoLabel->GetLabel(), "01:00:00");
  EXPECT_EQ(v->hoyTrabajadoLabel->GetLabel(), "Remaining = 07:00:00");
  v->Show();
  EXPECT_EQ(v->cronoLabel->GetLabel(), "01:00:01");
  EXPECT_EQ(v->hoyTrabajadoLabel->GetLabel(), "Remaining = 06:59:59");
}
