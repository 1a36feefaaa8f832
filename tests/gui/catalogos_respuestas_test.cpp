// The texts of the replies, the projects and the month signing in the three catalogs.
#include <gtest/gtest.h>

#include "app/reloj.h"
#include "comun/idioma_prueba.h"
#include "lectura_prueba.h"

namespace {

using CatalogosRespuestas = PruebaLectura;

}  // namespace

TEST_F(CatalogosRespuestas, TextosEnLosTresIdiomas) {
  struct Caso {
    wxLanguage lenguaje;
    const char* anotacion;
    const char* anotacion_titulo;
    const char* firma_titulo;
    const char* seleccionar;
    const char* sin_proyecto;
  };
  const Caso casos[] = {
      {wxLANGUAGE_SPANISH, "Anotación añadida al registro mensual", "Anotación añadida", "Firmar el registro de febrero",
       "Seleccione proyecto...", "Sin proyecto"},
      {wxLANGUAGE_ENGLISH_US, "Annotation added to the monthly report", "Annotation added", "Sign report of February",
       "Select project...", "Without project"},
      {wxLANGUAGE_FRENCH, "Annotation ajoutée au rapport mensuel", "Annotation ajoutée", "Signer le rapport de février",
       "Sélectionnez un projet...", "Sans projet"},
  };
  // The clock is held at noon on 15 March 2026, so the month offered for signing is February in
  // every language; it is released after the loop so that later tests read the real time again.
  FijarRelojParaPruebas([] { return MediodiaLocal(2026, 3, 15); });
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.anotacion);
    // The window is closed before the locale changes and opened again after its catalog loads, so
    // every text below is built under the language of this case.
    Cerrar();
    IdiomaPrueba locale(c.lenguaje);
    ASSERT_TRUE(locale.CargarCatalogo());
    Abrir();
    // The signing right and projects are switched on so that the month signing prompt and the
    // project choice exist to be checked.
    Entrar("<puede_firma>t</puede_firma><usar_proyectos>t</usar_proyectos>");
    wxTEST_DIALOG(Recibir(CT_ANOTACION, "<error>0</error>"),
                  CajaEsperada(U8(c.anotacion), U8(c.anotacion_titulo), wxID_OK));
    // Cancelling the prompt checks only its title and sends nothing.
    wxTEST_DIALOG(v->FirmarMesAnterior(), TextoEsperado(U8(c.firma_titulo), "", wxID_CANCEL));
    // An empty projects reply still fills the choice with its translated placeholder as the first
    // item.
    Recibir(CT_PROYECTOS, "<error>0</error>");
    EXPECT_EQ(v->proyectoChoice->GetString(0), U8(c.seleccionar));
    EXPECT_EQ(wxGetTranslation("Without project"), U8(c.sin_proyecto));
  }
  FijarRelojParaPruebas(nullptr);
}
