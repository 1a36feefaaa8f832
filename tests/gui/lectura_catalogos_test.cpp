// The reader's and the sign-in's texts in the three catalogs, as the user sees them.
#include <gtest/gtest.h>

#include "app/reloj.h"
#include "comun/idioma_prueba.h"
#include "lectura_prueba.h"

namespace {

using LecturaCatalogos = PruebaLectura;

}  // namespace

TEST_F(LecturaCatalogos, TextosEnLosTresIdiomas) {
  struct Caso {
    wxLanguage lenguaje;
    const char* red;
    const char* titulo_error;
    const char* pdf;
    const char* guardar;
    const char* administrador;
    const char* panel;
  };
  const Caso casos[] = {
      {wxLANGUAGE_SPANISH, "Error de red: no se puede acceder al servidor", "ERROR en Tarvik",
       "registro_diciembre_2020.pdf", "Guardar informe PDF", "Administrador", "Panel del administrador"},
      {wxLANGUAGE_ENGLISH_US, "Network Error: server cannot be accessed", "ERROR in Tarvik",
       "report_december_2020.pdf", "Save PDF Report", "Administrator", "Admin panel"},
      {wxLANGUAGE_FRENCH, "Erreur réseau : impossible d'accéder au serveur", "ERREUR dans Tarvik",
       "rapport_décembre_2020.pdf", "Enregistrer le rapport PDF", "Administrateur", "Panneau d'administration"},
  };
  // The clock is fixed at noon on 15 January 2021, so the month before is December 2020, which is
  // the month the expected PDF file names carry.
  const time_t t = MediodiaLocal(2021, 1, 15);
  FijarRelojParaPruebas([t] { return t; });
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.administrador);
    // The window is closed before each locale, and the catalog must load, so that every text below
    // is built anew in that case's language.
    Cerrar();
    IdiomaPrueba locale(c.lenguaje);
    ASSERT_TRUE(locale.CargarCatalogo());
    Abrir();
    HacerActual();

    // An annotation reply whose file is empty brings the network error box, with its text and
    // title in the case's language.
    wxTEST_DIALOG(Completar(CT_ANOTACION, Fichero(""), false), CajaEsperada(U8(c.red), U8(c.titulo_error), wxID_OK));
    // A previous-month PDF reply that starts with a PDF header opens the save dialog with the
    // translated default name and title.
    wxTEST_DIALOG(Completar(CT_PDF_REGISTRO_ANTERIOR, Fichero("%PDF-1.4\n")), GuardarComo(U8(c.pdf), "", U8(c.guardar)));

    Entrar("<rol>admin</rol>");
    // The title is the same in all three languages; only the menu texts below are translated.
    EXPECT_EQ(v->GetTitle(), "Tarvik - ana");
    ASSERT_NE(v->administradorMenu, nullptr);
    // The admin role adds the Administrator menu as the second one in the bar.
    EXPECT_EQ(v->menuBar->GetMenuLabelText(1), U8(c.administrador));
    EXPECT_EQ(v->panelAdminMenuItem->GetItemLabelText(), U8(c.panel));
  }
  FijarRelojParaPruebas(nullptr);
}
