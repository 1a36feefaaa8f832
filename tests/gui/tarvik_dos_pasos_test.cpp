// The main window is built in two steps: the login panel before it first shows, the work panel
// right after. Nothing may reach the work panel before it exists.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "platform/mensajes_ventana.h"
#include "service/codigo_evento.h"
#include "window/fila_login.h"
#include "tarvik_prueba.h"

namespace {

using VentanaEnDosPasos = PruebaVentana;

TEST_F(VentanaEnDosPasos, ElPanelDeTrabajoSeCreaTrasMostrarseYUnaSolaVez) {
  GuardarLogin(0, "ana", "pa");
  GuardarLogin(1, "bea", "pb");
  GuardarUltReg(1);
  Abrir("aa:bb:cc:dd:ee:ff", false);
  EXPECT_TRUE(v->IsShown());
  EXPECT_EQ(v->trabajoPanel, nullptr);
  ASSERT_EQ(v->principalSizer->GetItemCount(), 1u);
  EXPECT_EQ(v->principalSizer->GetItem(size_t{0})->GetWindow(), v->loginPanel);
  ASSERT_EQ(v->filas_login.size(), 2u);
  EXPECT_EQ(v->filas_login[1].usuario_text->GetValue(), "bea");

  Pendientes();
  ASSERT_NE(v->trabajoPanel, nullptr);
  EXPECT_FALSE(v->trabajoPanel->IsShown());
  EXPECT_EQ(v->principalSizer->GetItem(v->trabajoPanel), nullptr);
  EXPECT_FALSE(v->campanaButton->IsShown());
  EXPECT_TRUE(v->hoyStatsButton->GetBitmapLabel().IsOk());
  ASSERT_EQ(v->empleadoChoice->GetCount(), 2u);
  EXPECT_EQ(v->empleadoChoice->GetString(1), "bea");
  EXPECT_TRUE(v->empleadoChoice->IsShown());
  // The automatic login left for the same moment went out after the panel was there.
  ASSERT_EQ(lanzador->peticiones.size(), 1u);
  EXPECT_EQ(lanzador->peticiones[0].evento, CT_LOGIN);

  wxPanel* const panel = v->trabajoPanel;
  v->CompletarVentana();
  EXPECT_EQ(v->trabajoPanel, panel);
  EXPECT_EQ(v->empleadoChoice->GetCount(), 2u);
}

// A tick, a power message, a menu command or a quit that comes before that moment builds the
// panel first.
TEST_F(VentanaEnDosPasos, LoQueLlegaAntesCompletaLaVentanaPrimero) {
  const std::function<void(VentanaPrueba*)> llegadas[] = {
      [](VentanaPrueba* w) { TicDeTemporizador(w, 1000); },
      [](VentanaPrueba* w) {
        wxCommandEvent e(wxEVT_MENU, wxID_REFRESH);
        w->usuarioMenu->ProcessEvent(e);
      },
      [](VentanaPrueba* w) { w->MSWWindowProc(WM_POWERBROADCAST, PBT_APMSUSPEND, 0); },
      [](VentanaPrueba* w) { w->Salir(true); },
  };
  for (size_t i = 0; i < std::size(llegadas); ++i) {
    SCOPED_TRACE(i);
    Abrir("aa:bb:cc:dd:ee:ff", false);
    llegadas[i](v);
    EXPECT_NE(v->trabajoPanel, nullptr);
    Cerrar();
  }
}

// Start-up may drop the window before that moment (another instance answered meanwhile).
TEST_F(VentanaEnDosPasos, SeDestruyeSinHaberCompletadoLaVentana) {
  Abrir("aa:bb:cc:dd:ee:ff", false);
  Cerrar();      // its work panel's controls were never there to unwire
  Pendientes();  // and what it left for later went with it
}

}  // namespace
