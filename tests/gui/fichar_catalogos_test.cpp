// The texts of clocking in and out and of the reminders in the three catalogs.
#include <gtest/gtest.h>

#include "comun/idioma_prueba.h"
#include "fichar_prueba.h"

namespace {

using FicharCatalogos = PruebaFichar;

}  // namespace

// For each language the window is closed, the catalog loaded and the window opened again, so its
// texts are looked up under that locale; each case then puts the window in one state, triggers one
// message and compares it with the expected text passed through U8.
TEST_F(FicharCatalogos, TextosEnLosTresIdiomas) {
  struct Caso {
    wxLanguage lenguaje;
    const char* aviso;
    const char* suspendido;
    const char* error;
    const char* no_laborable;
    const char* continuar;
    const char* recordatorio;
  };
  const Caso casos[] = {
      {wxLANGUAGE_SPANISH, "Aviso", "No puede fichar porque está suspendido", "Error",
       "Hoy es un día de asuntos propios: no puede fichar", "CONTINUAR TRABAJANDO",
       "Hoy es festivo, no debería estar trabajando."},
      {wxLANGUAGE_ENGLISH_US, "Warning", "You cannot clock in or out because your account is suspended", "Error",
       "Today is a personal day: you cannot sign", "CONTINUE WORK", "Today is a holiday, you should not be working."},
      {wxLANGUAGE_FRENCH, "Avertissement", "Vous ne pouvez pas pointer car votre compte est suspendu", "Erreur",
       "Aujourd'hui est un jour de congé personnel: vous ne pouvez pas pointer", "REPRENDRE LE TRAVAIL",
       "Aujourd'hui est un jour férié, vous ne devriez pas travailler."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.continuar);
    Cerrar();
    IdiomaPrueba locale(c.lenguaje);
    ASSERT_TRUE(locale.CargarCatalogo());
    Abrir();
    Entrar();

    // With the account suspended the press only shows the warning box; the flag is cleared again
    // so that the later steps can run.
    v->estado.cuenta.suspendido = true;
    wxTEST_DIALOG(PulsarEmpezar(), CajaEsperada(U8(c.suspendido), U8(c.aviso), wxID_OK));
    v->estado.cuenta.suspendido = false;

    // The free day set here makes EmpezarTrabajo refuse with the error box instead of sending a
    // clock-in.
    v->dias_vacaciones = {DiaLibre("2026-03-10", 3)};
    wxTEST_DIALOG(v->EmpezarTrabajo(), CajaEsperada(U8(c.no_laborable), U8(c.error), wxID_OK));

    // The window is marked as working so that the reply is handled as her clock-out, which
    // relabels the button with the continue text.
    v->trabajando = true;
    Recibir(CT_TERMINAR, Fichaje(false));
    EXPECT_EQ(v->empezar->GetLabel(), U8(c.continuar));

    v->trabajando = true;
    v->dias_vacaciones = {DiaLibre("2026-03-10", 0)};
    // One tick of 300000, in the same unit as the Tic(1000) seconds used elsewhere, while working
    // on the free day set here, has to leave the reminder as the latest notification.
    Tic(300000);
    ASSERT_FALSE(notificador->notificaciones.empty());
    EXPECT_EQ(notificador->notificaciones.back().texto, U8(c.recordatorio));
  }
}
