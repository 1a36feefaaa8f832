// The counters while working: the 1-second tick sets only the labels that can be seen, and the
// others get their current text as soon as they show (another page, the window shown again); a
// counter whose text grows makes room for itself on its line.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/wrapsizer.h>

#include "listas_prueba.h"
#include "tarvik_prueba.h"
#include "window/etiqueta_contador.h"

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

// A counter's text that grows past the room beside the buttons of its line: the line is laid out
// again and the buttons move below it, instead of the text running under them.
TEST(EtiquetaContador, AlCrecerRecolocaLaLinea) {
  const wxString corto = "Worked = 00:00:00", largo = "Worked = 168:00:00  -  Remaining = 12:00:00  -  Extra";
  wxFrame marco(nullptr, wxID_ANY, "contador");
  wxPanel* panel = new wxPanel(&marco);
  wxWrapSizer* linea = new wxWrapSizer(wxHORIZONTAL, 0);
  TEtiquetaContador* contador = new TEtiquetaContador(panel, corto);
  linea->Add(contador, 0, wxALL, 5);
  linea->Add(0, 0, 1, wxEXPAND);
  wxButton* boton = new wxButton(panel, wxID_ANY, "PDF");
  linea->Add(boton, 0, wxALL, 1);
  panel->SetSizer(linea);
  // Room for the long text alone on its line, whatever the font, but not for the button beside it.
  panel->SetSize(contador->GetTextExtent(largo).x + 20, 100);
  panel->Layout();
  ASSERT_EQ(boton->GetPosition().y, 1) << "the short text shares its line with the button";

  contador->SetLabel(largo);
  const wxRect texto = contador->GetRect();
  EXPECT_GE(texto.width, contador->GetTextExtent(largo).x);
  EXPECT_FALSE(texto.Intersects(boton->GetRect()));
  EXPECT_GE(boton->GetPosition().y, texto.GetBottom());
}
