// Projects: the choice filled by the project list, a new project put in its place, and what
// picking an item does to the start button and to the new-project request.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "lectura_prueba.h"

namespace {

class Proyectos : public PruebaLectura {
 protected:
  void SetUp() override {
    PruebaLectura::SetUp();
    Entrar("<usar_proyectos>t</usar_proyectos><fichar_sin_proyecto>t</fichar_sin_proyecto>"
           "<anadir_nuevos_proyectos>t</anadir_nuevos_proyectos>");
    lanzador->peticiones.clear();
  }

  std::vector<std::string> Opciones() const {
    std::vector<std::string> o;
    for (unsigned i = 0; i < v->proyectoChoice->GetCount(); ++i) o.push_back(v->proyectoChoice->GetString(i).utf8_string());
    return o;
  }
  void Elegir(const wxString& texto) {
    ASSERT_NE(v->proyectoChoice->FindString(texto, true), wxNOT_FOUND) << texto;
    v->proyectoChoice->SetStringSelection(texto);
    wxCommandEvent e(wxEVT_CHOICE);
    v->OnProyectoSeleccionado(e);
  }
  void ListaAlfaGamma() { Recibir(CT_PROYECTOS, "<error>0</error><proyecto><nombre>Alpha</nombre></proyecto>"
                                                "<proyecto><nombre>Gamma</nombre></proyecto>"); }
};

const char* const kSeleccionar = "Select project...";
const char* const kSinProyecto = "Sign with no project";
const char* const kNuevo = "Create new project...";

}  // namespace

// Under the C locale (LANG=C, or a language whose locale was never generated) the C library
// upper-cases ASCII only; the name goes out upper-cased all the same, and a listed name in another
// case is still the same project.
TEST_F(Proyectos, LasMayusculasNoDependenDelLocaleDeC) {
  Recibir(CT_PROYECTOS, "<error>0</error><proyecto><nombre>Ñandú</nombre></proyecto>");
  const std::string anterior = setlocale(LC_CTYPE, nullptr);
  setlocale(LC_CTYPE, "C");
  wxTEST_DIALOG(Elegir(kNuevo), TextoEsperado("Create new project", U8("web ñandú")));
  v->proyectoChoice->SetSelection(0);
  wxTEST_DIALOG(Elegir(kNuevo), TextoEsperado("Create new project", U8("ñandú")),
                CajaEsperada("A project with this name already exists", "Error", wxID_OK));
  setlocale(LC_CTYPE, anterior.c_str());
  ASSERT_EQ(lanzador->peticiones.size(), 1u);
  EXPECT_EQ(lanzador->peticiones[0].parametros.proyecto, U8("WEB ÑANDÚ"));
}

TEST_F(Proyectos, LaListaLlenaLaEleccionEnSuOrden) {
  ListaAlfaGamma();
  EXPECT_EQ(Opciones(), (std::vector<std::string>{kSeleccionar, "Alpha", "Gamma", kSinProyecto, kNuevo}));
  EXPECT_EQ(v->proyectoChoice->GetSelection(), 0);
  EXPECT_TRUE(v->proyectoChoice->IsShown());
  EXPECT_TRUE(v->hoyStatsButton->IsShown() && v->mesAnteriorAnteriorStatsButton->IsShown());

  // The optional items follow the account; while working the choice is refilled but stays hidden.
  v->empezar->SetLabel("STOP WORK");
  v->proyectoChoice->Hide();
  Recibir(CT_PROYECTOS, "<error>0</error><fichar_sin_proyecto>f</fichar_sin_proyecto>"
                        "<anadir_nuevos_proyectos>f</anadir_nuevos_proyectos><proyecto><nombre>Beta</nombre></proyecto>");
  EXPECT_EQ(Opciones(), (std::vector<std::string>{kSeleccionar, "Beta"}));
  EXPECT_FALSE(v->proyectoChoice->IsShown());

  // Without projects the choice is left alone and the stats buttons go.
  Recibir(CT_PROYECTOS, "<error>0</error><usar_proyectos>f</usar_proyectos><proyecto><nombre>Otro</nombre></proyecto>");
  EXPECT_EQ(Opciones(), (std::vector<std::string>{kSeleccionar, "Beta"}));
  EXPECT_FALSE(v->hoyStatsButton->IsShown());
}

TEST_F(Proyectos, ElNuevoProyectoOcupaSuSitioYQuedaElegido) {
  ListaAlfaGamma();
  v->empezar->Disable();
  Recibir(CT_NUEVO_PROYECTO, "<error>0</error><proyecto><nombre>Beta</nombre></proyecto>");
  EXPECT_EQ(Opciones(), (std::vector<std::string>{kSeleccionar, "Alpha", "Beta", "Gamma", kSinProyecto, kNuevo}));
  EXPECT_EQ(v->proyectoChoice->GetStringSelection(), "Beta");
  EXPECT_TRUE(v->empezar->IsEnabled());
  // Case-sensitive order; a reply without a name changes nothing.
  Recibir(CT_NUEVO_PROYECTO, "<error>0</error><proyecto><nombre>alpha</nombre></proyecto>");
  EXPECT_EQ(v->proyectoChoice->GetStringSelection(), "alpha");
  EXPECT_EQ(v->proyectoChoice->GetSelection(), 4);
  Recibir(CT_NUEVO_PROYECTO, "<error>0</error>");
  EXPECT_EQ(v->lista_proyectos.size(), 4u);
}

TEST_F(Proyectos, ElegirHabilitaOInhabilitaEmpezar) {
  ListaAlfaGamma();
  struct Caso {
    const char* item;
    bool sin_proyecto_permitido;
    bool habilitado;
  };
  const Caso casos[] = {
      {"Alpha", true, true},       {kSeleccionar, true, false}, {kSinProyecto, true, true},
      {"Gamma", false, true},      {kSinProyecto, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.item);
    v->estado.cuenta.fichar_sin_proyecto = c.sin_proyecto_permitido;
    v->empezar->Enable(!c.habilitado);
    Elegir(c.item);
    EXPECT_EQ(v->empezar->IsEnabled(), c.habilitado);
  }
  EXPECT_TRUE(lanzador->peticiones.empty());
}

TEST_F(Proyectos, CrearUnProyectoNuevo) {
  ListaAlfaGamma();
  struct Caso {
    const char* escrito;
    int respuesta;
    const char* enviado;  // null: nothing sent
    int seleccion;        // afterwards
  };
  const Caso casos[] = {
      {"web ñandú", wxID_OK, "WEB ÑANDÚ", 4},
      {nullptr, wxID_OK, "NEW PROJECT", 4},  // the initial text accepted as it is
      {"x", wxID_CANCEL, nullptr, 0},
      {"", wxID_OK, nullptr, 4},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.escrito ? c.escrito : "(initial)");
    lanzador->peticiones.clear();
    v->eventos_en_curso.clear();
    wxTEST_DIALOG(Elegir(kNuevo),
                  TextoEsperado("Create new project", c.escrito ? U8(c.escrito) : wxString("NEW PROJECT"), c.respuesta,
                                "NEW PROJECT"));
    EXPECT_FALSE(v->empezar->IsEnabled());
    EXPECT_EQ(v->proyectoChoice->GetSelection(), c.seleccion);
    if (!c.enviado) {
      EXPECT_TRUE(lanzador->peticiones.empty());
      continue;
    }
    ASSERT_EQ(lanzador->peticiones.size(), 1u);
    const PeticionLanzada& p = lanzador->peticiones[0];
    EXPECT_EQ(p.evento, CT_NUEVO_PROYECTO);
    EXPECT_EQ(p.parametros.proyecto, U8(c.enviado));
    EXPECT_EQ(p.parametros.usuario, "ana");
  }

  // A name the account has already is refused; one already on its way is not sent twice.
  lanzador->peticiones.clear();
  v->eventos_en_curso.clear();
  wxTEST_DIALOG(Elegir(kNuevo), TextoEsperado("Create new project", "gamma"),
                CajaEsperada("A project with this name already exists", "Error", wxID_OK));
  EXPECT_EQ(v->proyectoChoice->GetSelection(), 0);
  ASSERT_TRUE(v->TryLock(CT_NUEVO_PROYECTO));
  wxTEST_DIALOG(Elegir(kNuevo), TextoEsperado("Create new project", "Delta"));
  EXPECT_TRUE(lanzador->peticiones.empty());
  EXPECT_FALSE(v->empezar->IsEnabled());
}
