// The last-entry reply and the closing steps after every reply: the start/stop button, the
// project choice, the records notebook or its warning, the View menu and the bell.
#include <gtest/gtest.h>

#include "listas_prueba.h"

namespace {

using UltimaEntrada = PruebaListas;
using CierreRespuesta = PruebaListas;

}  // namespace

TEST_F(UltimaEntrada, TrabajandoYSinTrabajar) {
  Entrar("<puede_ver_crono>t</puede_ver_crono><usar_proyectos>t</usar_proyectos>");
  v->proyectoChoice->Append("Obra 1");
  // An open entry with 3600 seconds on project Obra 1, plus one leave-by-hours slot from 10:00 to
  // 11:00.
  Recibir(CT_ULTIMA, "<error>0</error>" +
                         Fichaje(5, "2026-03-10 08:00:00", true, "<segundos>3600</segundos><proyecto>Obra 1</proyecto>") +
                         "<permiso_por_horas><franja><inicio>10:00</inicio><final>11:00</final></franja></permiso_por_horas>");
  EXPECT_TRUE(v->trabajando);
  EXPECT_EQ(v->empezar->GetLabel(), "STOP WORK");
  EXPECT_EQ(v->empezar->GetBackgroundColour(), wxColour(240, 72, 62));
  EXPECT_EQ(v->bienvenidaLabel->GetLabel(), "Worked time");
  // While working, the project is shown as a fixed label in place of the choice.
  EXPECT_TRUE(v->proyectoLabel->IsShown());
  EXPECT_EQ(v->proyectoLabel->GetLabel(), "Obra 1");
  EXPECT_FALSE(v->proyectoChoice->IsShown());
  ASSERT_EQ(v->franjas.size(), 1u);
  // The slot start is kept as seconds from midnight: 10 × 3600 = 36000.
  EXPECT_EQ(v->franjas[0].segundos_inicio, 36000);
  EXPECT_EQ(notificador->Textos(), std::vector<wxString>{"TRABAJANDO"});
  EXPECT_EQ(notificador->notificaciones.back().segundos, 5);

  // A closed entry ends work: the button turns green, the chronometer goes back to zero and the
  // slots are cleared.
  Recibir(CT_ULTIMA, "<error>0</error>" + Fichaje(6, "2026-03-10 09:00:00", false));
  EXPECT_FALSE(v->trabajando);
  EXPECT_EQ(v->empezar->GetLabel(), "START WORK");
  EXPECT_EQ(v->empezar->GetBackgroundColour(), wxColour(53, 170, 71));
  EXPECT_EQ(v->bienvenidaLabel->GetLabel(), "Click to start work");
  EXPECT_EQ(v->cronoLabel->GetLabel(), "00:00:00");
  EXPECT_TRUE(v->proyectoChoice->IsShown());
  // The choice comes back reset to its first item, not to the project that was being worked on.
  EXPECT_EQ(v->proyectoChoice->GetSelection(), 0);
  EXPECT_FALSE(v->proyectoLabel->IsShown());
  EXPECT_TRUE(v->franjas.empty());
  EXPECT_EQ(notificador->Textos(), (std::vector<wxString>{"TRABAJANDO", "NO TRABAJANDO"}));
}

// Without the chronometer the day's seconds come from the open entry.
TEST_F(UltimaEntrada, SinCronoLosSegundosVienenDeLaEntrada) {
  // Chronometer off: the welcome line stays empty and the day's seconds are taken from the open
  // entry itself.
  Entrar("<puede_ver_crono>f</puede_ver_crono>");
  Recibir(CT_ULTIMA, "<error>0</error>" + Fichaje(5, "2026-03-10 08:00:00", true, "<segundos>4321</segundos>"));
  EXPECT_EQ(v->segundosHoy, 4321);
  EXPECT_EQ(v->bienvenidaLabel->GetLabel(), "");
  Recibir(CT_ULTIMA, "<error>0</error>");  // no entry at all: not working
  EXPECT_FALSE(v->trabajando);
  // With the chronometer off, the chronometer label stays empty even when not working.
  EXPECT_EQ(v->cronoLabel->GetLabel(), "");
  EXPECT_EQ(v->estado.segundos_entrada_abierta, 0);
}

TEST_F(UltimaEntrada, ArranqueAutomaticoPermitidoOProhibido) {
  Entrar("<permitir_autoempezar_desktop>f</permitir_autoempezar_desktop>");
  // A start asked for at launch waits for the last-entry reply to learn whether the administrator
  // allows it.
  v->autoempezar_pendiente = true;
  const CajaEsperada prohibido(U8("ERROR: Su administrador ha prohibido la opción de empezar trabajo automáticamente al "
                                  "arrancar la aplicación"),
                               U8("Prohibido empezar automáticamente"), wxID_OK);
  // While forbidden, every reply shows the box again and keeps the start pending.
  wxTEST_DIALOG(Recibir(CT_ULTIMA, "<error>0</error>"), prohibido);
  EXPECT_TRUE(v->autoempezar_pendiente);  // asked again with the next reply
  wxTEST_DIALOG(Recibir(CT_ULTIMA, "<error>0</error>"), prohibido);

  // Once allowed, the same reply starts work and clears the pending flag.
  Recibir(CT_ULTIMA, "<error>0</error><permitir_autoempezar_desktop>t</permitir_autoempezar_desktop>");
  EXPECT_FALSE(v->autoempezar_pendiente);
  EXPECT_TRUE(Registrado("TTarvik::EmpezarTrabajo()"));

  // Found working, the pending start is dropped.
  v->autoempezar_pendiente = true;
  Recibir(CT_ULTIMA, "<error>0</error>" + Fichaje(5, "2026-03-10 08:00:00", true));
  EXPECT_FALSE(v->autoempezar_pendiente);
}

TEST_F(UltimaEntrada, UnaRespuestaConErrorNoCambiaNada) {
  Entrar();
  // The error flag stops the reply before its entry is read, so the open entry does not mark the
  // user as working.
  Recibir(CT_ULTIMA, "<error>1</error>" + Fichaje(5, "2026-03-10 08:00:00", true));
  EXPECT_FALSE(v->trabajando);
  EXPECT_EQ(v->empezar->GetLabel(), "START WORK");
}

// On 1 March 2026 the month tested for signing is January.
TEST_F(CierreRespuesta, LaCampana) {
  // Clock at 10:00 on 1 March 2026. February is already signed and the hire date is in December,
  // so January is still unsigned and the bell shows.
  FijarReloj(MomentoLocal(2026, 3, 1, 10));
  Entrar("<puede_firma>t</puede_firma><alta>2025-12-10</alta>"
         "<firma><mes>2026-02</mes><fecha>2026-03-01 09:00</fecha></firma>");
  EXPECT_TRUE(v->campanaButton->IsShown());
  // The bell is placed as the last item of the welcome sizer.
  EXPECT_EQ(v->bienvenidaSizer->GetItem(v->campanaButton), v->bienvenidaSizer->GetItem(v->bienvenidaSizer->GetItemCount() - 1));
  const size_t con_campana = v->bienvenidaSizer->GetItemCount();
  Recibir(CT_LISTAR_HOY, "<error>0</error>");  // shown already: nothing moves
  EXPECT_EQ(v->bienvenidaSizer->GetItemCount(), con_campana);

  // A hire date in February leaves January outside the account, and with nothing else pending the
  // bell is hidden.
  Recibir(CT_ULTIMA, "<error>0</error><alta>2026-02-01</alta>");
  EXPECT_FALSE(v->campanaButton->IsShown());
  // Hiding it also takes it out of the sizer, one item fewer than with it shown.
  EXPECT_EQ(v->bienvenidaSizer->GetItemCount(), con_campana - 1);
  // Pending corrections alone bring the bell back.
  Recibir(CT_ULTIMA, "<error>0</error><correcciones_pendientes>2</correcciones_pendientes>");
  EXPECT_TRUE(v->campanaButton->IsShown());
  Recibir(CT_ULTIMA, "<error>0</error>");  // the counter starts at 0 with each last-entry reply
  EXPECT_FALSE(v->campanaButton->IsShown());
  // An administrator notice in a records reply also shows the bell.
  Recibir(CT_LISTAR, "<error>0</error><notif_adm>t</notif_adm>");
  EXPECT_TRUE(v->campanaButton->IsShown());
  Recibir(CT_LISTAR, "<error>1</error><notif_adm>f</notif_adm>");  // a refused reply leaves the bell
  EXPECT_TRUE(v->campanaButton->IsShown());
}

TEST_F(CierreRespuesta, ElAdministradorQueNoFichaYLosProyectos) {
  // An administrator who may not clock in gets a disabled start/stop button until a schedules
  // reply allows it.
  Entrar("<es_el_admin>t</es_el_admin><admin_puede_fichar>f</admin_puede_fichar>");
  EXPECT_FALSE(v->empezar->IsEnabled());
  Recibir(CT_HORARIOS, "<error>0</error><admin_puede_fichar>t</admin_puede_fichar>");
  EXPECT_TRUE(v->empezar->IsEnabled());

  // The choice is forced visible first, so the hiding below comes from the refused reply itself.
  v->proyectoChoice->Show();
  Recibir(CT_VACACIONES, "<error>1</error>");  // no projects in this account: hidden even after an error
  EXPECT_FALSE(v->proyectoChoice->IsShown());
}

TEST_F(CierreRespuesta, EstadoDeCuentaCambiaElCuadernoPorElAviso) {
  Entrar("<puede_ver_registros>t</puede_ver_registros>");
  // With records viewable, the notebook starts inside the work sizer.
  const int antes = v->trabajoSizer->GetItem(v->registrosNotebook) ? 1 : 0;
  EXPECT_EQ(antes, 1);
  // A non-ok account state swaps the notebook out of the sizer and puts the warning in its place.
  Recibir(CT_LISTAR, "<error>0</error><estado_cuenta>deuda</estado_cuenta>");
  EXPECT_FALSE(v->registrosNotebook->IsShown());
  EXPECT_EQ(v->trabajoSizer->GetItem(v->registrosNotebook), nullptr);
  ASSERT_NE(v->trabajoSizer->GetItem(v->registrosError), nullptr);
  EXPECT_TRUE(v->registrosError->IsShown());
  Recibir(CT_LISTAR, "<error>0</error><estado_cuenta>deuda</estado_cuenta>");  // unchanged: nothing moves
  EXPECT_TRUE(v->registrosError->IsShown());
  // Back to ok, the warning leaves the sizer and the notebook returns.
  Recibir(CT_LISTAR, "<error>0</error><estado_cuenta>ok</estado_cuenta>");
  EXPECT_TRUE(v->registrosNotebook->IsShown());
  EXPECT_EQ(v->trabajoSizer->GetItem(v->registrosError), nullptr);
  // Back right below the start/stop button.
  size_t boton = 0, cuaderno = 0;
  // Finds the sizer positions of the button and the notebook to check their order.
  for (size_t i = 0; i < v->trabajoSizer->GetItemCount(); ++i) {
    if (v->trabajoSizer->GetItem(i)->GetWindow() == v->empezar) boton = i;
    if (v->trabajoSizer->GetItem(i)->GetWindow() == v->registrosNotebook) cuaderno = i;
  }
  EXPECT_EQ(cuaderno, boton + 1);
}

TEST_F(CierreRespuesta, OpcionesDelMenuVer) {
  Entrar("<puede_ver_calendario>f</puede_ver_calendario><puede_ver_horarios>t</puede_ver_horarios>"
         "<puede_ver_registros>f</puede_ver_registros>");
  EXPECT_FALSE(v->calendarioMenuItem->IsEnabled());
  EXPECT_TRUE(v->horariosMenuItem->IsEnabled());
  EXPECT_FALSE(v->resumenHorasMenuItem->IsEnabled());
  // This reply carries the permission but has the error flag set.
  Recibir(CT_ULTIMA, "<error>1</error><puede_ver_calendario>t</puede_ver_calendario>");
  EXPECT_FALSE(v->calendarioMenuItem->IsEnabled());  // only a successful reply changes the menu
  Recibir(CT_ULTIMA, "<error>0</error>");
  EXPECT_TRUE(v->calendarioMenuItem->IsEnabled());
}
