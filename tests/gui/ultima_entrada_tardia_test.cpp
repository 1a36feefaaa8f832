// A last-entry reply asked for before a clocking but read after the clocking's reply: the service
// answered it with the working state from before the clocking.
#include <gtest/gtest.h>

#include "fichar_prueba.h"

namespace {

using UltimaEntradaTardia = PruebaFichar;

/// A last-entry reply: the last entry open or closed, one hourly permission, one pending correction.
std::string Ultima(bool trabajando) {
  return std::string("<error>0</error><entrada><id>5</id><momento>2026-03-10 08:00:00</momento><activo>") +
         (trabajando ? "t" : "f") +
         "</activo><segundos>4321</segundos></entrada>"
         "<permiso_por_horas><franja><inicio>10:00</inicio><final>11:00</final></franja></permiso_por_horas>"
         "<correcciones_pendientes>1</correcciones_pendientes>";
}

}  // namespace

TEST_F(UltimaEntradaTardia, NoDeshaceElFichajeLeidoAntesPeroAplicaLoDemas) {
  struct Caso {
    bool entrada;  // the clocking made while the last-entry request travels
    const char* boton;
    wxColour fondo;
  };
  const Caso casos[] = {
      {true, "STOP WORK", wxColour(240, 72, 62)},
      {false, "CONTINUE WORK", wxColour(53, 170, 71)},
  };
  v->estado.cuenta.permitir_autoempezar_desktop = true;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.entrada ? "entrada" : "salida");
    const bool antes = !c.entrada;
    v->LanzarHilos();
    Recibir(CT_ULTIMA, Ultima(antes));
    ASSERT_EQ(v->trabajando, antes);
    v->franjas.clear();
    v->OcultarCampana();

    v->LanzarHilos();
    ASSERT_TRUE(v->eventos_en_curso.count(CT_ULTIMA));
    ASSERT_TRUE(c.entrada ? v->EmpezarTrabajo() : v->TerminarTrabajo(false));
    Recibir(c.entrada ? CT_EMPEZAR : CT_TERMINAR, Fichaje(c.entrada));
    ASSERT_EQ(v->trabajando, c.entrada);
    notificador->notificaciones.clear();
    lanzador->peticiones.clear();
    // A start-up auto-start still waiting must neither clock in again nor be dropped by the old answer.
    v->autoempezar_pendiente = true;

    Recibir(CT_ULTIMA, Ultima(antes));
    EXPECT_EQ(v->trabajando, c.entrada);
    EXPECT_EQ(v->empezar->GetLabel(), c.boton);
    EXPECT_EQ(v->empezar->GetBackgroundColour(), c.fondo);
    EXPECT_TRUE(v->empezar->IsEnabled());
    EXPECT_TRUE(notificador->notificaciones.empty());
    EXPECT_TRUE(lanzador->peticiones.empty());
    EXPECT_TRUE(v->autoempezar_pendiente);
    EXPECT_EQ(v->estado.segundos_entrada_abierta, 0);
    // What does not depend on the working state is taken.
    EXPECT_EQ(v->franjas.size(), 1u);
    EXPECT_TRUE(v->campanaButton->IsShown());

    // The next request goes out after the clocking: its answer is the service's word again, even
    // when another device clocked meanwhile.
    v->autoempezar_pendiente = false;
    v->LanzarHilos();
    Recibir(CT_ULTIMA, Ultima(antes));
    EXPECT_EQ(v->trabajando, antes);
    EXPECT_EQ(notificador->Textos(), std::vector<wxString>{antes ? "TRABAJANDO" : "NO TRABAJANDO"});
  }
}
