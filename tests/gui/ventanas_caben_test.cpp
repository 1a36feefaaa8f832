// The annotation, correction and preferences dialogs, the About box and the month pages in each
// language: every control has the room its text needs, none is cut, Tab reads them in order.
#include <gtest/gtest.h>
#include <wx/notebook.h>

#include "app/preferencias.h"
#include "comun/cabe_ventana.h"
#include "comun/idioma_prueba.h"
#include "dialogos_respuestas_prueba.h"
#include "dialogs/tabout.h"
#include "dialogs/tanotacion.h"
#include "dialogs/tsolicitud_correccion.h"

namespace {

class VentanasCaben : public PruebaLectura {
 protected:
  void TearDown() override {
    TPreferencias::DestruirInstancia();
    PruebaLectura::TearDown();
  }
  /// The window again under the language just chosen (its texts are read when it is built).
  void Reabrir() {
    TPreferencias::DestruirInstancia();
    Cerrar();
    Abrir();
    HacerActual();
  }
  /// Shown as the user sees it, its sizes given by the toolkit.
  static void Mostrar(wxWindow* w) {
    w->Show();
    w->Update();
    wxYield();
  }
};

struct Idioma {
  wxLanguage lenguaje;
  const char* nombre;
};
const Idioma kIdiomas[] = {{wxLANGUAGE_SPANISH, "es"}, {wxLANGUAGE_ENGLISH_US, "en"}, {wxLANGUAGE_FRENCH, "fr"}};

}  // namespace

TEST_F(VentanasCaben, CadaDialogoCabeEnLosTresIdiomas) {
  for (const Idioma& idioma : kIdiomas) {
    SCOPED_TRACE(idioma.nombre);
    Cerrar();
    IdiomaPrueba locale(idioma.lenguaje);
    ASSERT_TRUE(locale.CargarCatalogo());
    Reabrir();

    {
      TAnotacion d(v, v);
      Mostrar(&d);
      ComprobarQueCabe(&d, "annotation");
      ComprobarOrdenDeLectura(&d, "annotation");
    }

    // The correction of an entry with the project line shown, then of an exit without it.
    TSolicitudCorreccion* c = TSolicitudCorreccion::GetInstancia(v, v);
    for (const bool con_proyecto : {true, false}) {
      SCOPED_TRACE(con_proyecto ? "with project" : "without project");
      c->SetMomento("2026-03-10", "09:00:00");
      c->SetTipoFichaje(con_proyecto);
      c->proyectoCombo->Clear();
      c->AddProyecto(U8("Desarrollo de la aplicación de escritorio"));
      c->SetProyecto(con_proyecto ? U8("Desarrollo de la aplicación de escritorio") : wxString());
      c->MostrarProyecto(con_proyecto);
      Mostrar(c);
      ComprobarQueCabe(c, "correction");
      ComprobarOrdenDeLectura(c, "correction");
      // "New hour:" sits right above its time field.
      EXPECT_EQ(c->horaPicker->GetPosition().y, c->horaLabel->GetRect().GetBottom() + 1 + 2 * 5);
      c->Hide();
    }

    TPreferencias* p = TPreferencias::GetInstancia(v);
    Mostrar(p);
    ComprobarQueCabe(p, "preferences");
    p->Hide();

    {
      TAbout about(v);
      Mostrar(&about);
      ComprobarQueCabe(&about, "about");
    }

    // The month page's head: worked time, statistics, PDF and Sign, each with its whole label.
    Entrar();
    v->mesStatsButton->Show();
    v->mesPdfButton->Show();
    v->mesFirmarButton->Show();
    v->registrosNotebook->Show();
    v->registrosNotebook->ChangeSelection(2);
    v->Layout();
    v->trabajoPanel->Layout();
    v->mesPanel->Layout();
    // The toolkit gives a page its room when the page is drawn for the first time.
    for (int i = 0; i < 200 && v->mesPanel->GetSize() != v->hoyPanel->GetSize(); ++i) {
      wxYield();
      wxMilliSleep(5);
    }
    ComprobarQueCabe(v->mesPanel, "month page");
    EXPECT_EQ(v->mesStatsButton->GetSize().y, v->mesPdfButton->GetSize().y);
    EXPECT_EQ(v->mesFirmarButton->GetSize().y, v->mesPdfButton->GetSize().y);
  }
}
