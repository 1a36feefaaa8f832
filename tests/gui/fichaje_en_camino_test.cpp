// A clocking on its way belongs to the employee who pressed: choosing another employee, signing
// her out, deleting her row or forgetting the data waits until its reply has been handled, and
// the minimum time between presses counts for each employee apart.
#include <gtest/gtest.h>

#include <functional>

#include "comun_ventanas/traducir.h"
#include "fichaje_en_camino_prueba.h"

TEST_F(FichajeEnCamino, CambiarDeEmpleadoEsperaALaRespuestaDelFichaje) {
  struct Cambio {
    const char* nombre;
    std::function<void()> hacer;
    std::vector<int> despues;  // what goes out once the clocking has been handled
  };
  const Cambio cambios[] = {
      {"luis elegido", [this] { ElegirEmpleado(v, 0); }, {CT_LOGOUT, CT_LOGIN}},
      {"su fila entra otra vez", [this] { Pulsar(v->filas_login[1].login_button); }, {CT_LOGIN}},
      {"la fila de luis entra", [this] { Pulsar(v->filas_login[0].login_button); }, {CT_LOGOUT, CT_LOGIN}},
      {"su fila eliminada",
       [this] {
         wxTEST_DIALOG(Pulsar(v->filas_login[1].eliminar_button),
                       CajaEsperada(Traducir("¿Está seguro de eliminar este usuario?"), Traducir("Atención"), wxID_YES));
       },
       {CT_LOGOUT}},
      {"datos olvidados",
       [this] {
         wxCommandEvent menu(wxEVT_MENU);
         wxTEST_DIALOG(v->OnOlvidarDatos(menu),
                       CajaEsperada(Traducir("Se olvidarán los datos de usuario y contraseña. ¿Está seguro?"),
                                    Traducir("Atención"), wxID_YES));
       },
       {CT_LOGOUT}},
  };
  struct Respuesta {
    const char* nombre;
    std::function<void(int evento, bool entrada)> llegar;
    bool guardado;
  };
  const Respuesta respuestas[] = {
      {"guardado", [this](int evento, bool entrada) { Recibir(evento, Fichaje(entrada)); }, true},
      {"sin red en las dos direcciones",
       [this](int evento, bool) {
         Completar(evento, Fichero(""), false);
         // Tried again on the secondary, for her, while the change still waits.
         ASSERT_EQ(Ultima(), std::make_pair(evento, wxString("ana")));
         EXPECT_EQ(v->estado.usuario, "ana");
         wxTEST_DIALOG(Completar(evento, Fichero(""), false), ErrorDeRedFichaje());
       },
       false},
  };
  for (const Respuesta& r : respuestas) {
    for (bool entrada : {false, true}) {
      for (const Cambio& c : cambios) {
        SCOPED_TRACE(std::string(c.nombre) + ", " + r.nombre + (entrada ? ", entrada" : ", salida"));
        AnaTrabajando();
        if (entrada) {
          ASSERT_TRUE(v->TerminarTrabajo(false));
          Recibir(CT_TERMINAR, Fichaje(false));
          ASSERT_FALSE(v->trabajando);
          lanzador->peticiones.clear();
        }
        const int evento = entrada ? CT_EMPEZAR : CT_TERMINAR;
        notificador->notificaciones.clear();
        PulsarEmpezar();
        ASSERT_EQ(Ultima(), std::make_pair(evento, wxString("ana")));
        lanzador->peticiones.clear();

        c.hacer();
        // Nothing goes out yet, and she is still the one on screen.
        EXPECT_TRUE(lanzador->peticiones.empty());
        EXPECT_EQ(v->estado.usuario, "ana");
        EXPECT_EQ(v->fila_actual, 1);
        EXPECT_EQ(v->trabajando, !entrada);
        EXPECT_GT(v->hoyLista->NumeroFilas(), 0u);

        r.llegar(evento, entrada);
        EXPECT_EQ(notificador->Textos(), r.guardado ? std::vector<wxString>{entrada ? "TRABAJANDO" : "NO TRABAJANDO"}
                                                    : std::vector<wxString>{});
        // Then the change is carried out, once.
        std::vector<int> lanzados = lanzador->Eventos();
        if (!r.guardado) lanzados.erase(lanzados.begin());  // the repeat on the secondary
        EXPECT_EQ(lanzados, c.despues);
        EXPECT_TRUE(v->cambios_aplazados.empty());
      }
    }
  }
}

// Her row's deletion waits too, and the row chosen after it is still the one signed in then,
// though the deletion moved it up.
TEST_F(FichajeEnCamino, LaFilaElegidaSeSigueAunqueOtraSeElimine) {
  Teclear(2, "eva", "otra");
  v->fila_actual = 1;
  PulsarEmpezar();
  lanzador->peticiones.clear();
  wxTEST_DIALOG(Pulsar(v->filas_login[1].eliminar_button),
                CajaEsperada(Traducir("¿Está seguro de eliminar este usuario?"), Traducir("Atención"), wxID_YES));
  Pulsar(v->filas_login[2].login_button);
  EXPECT_EQ(v->filas_login.size(), 3u);
  EXPECT_TRUE(lanzador->peticiones.empty());

  Recibir(CT_TERMINAR, Fichaje(false));
  ASSERT_EQ(v->filas_login.size(), 2u);
  EXPECT_EQ(v->filas_login[1].usuario_text->GetValue(), "eva");
  EXPECT_EQ(v->fila_actual, 1);
  EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_LOGOUT, CT_LOGIN}));
  EXPECT_EQ(Ultima(), std::make_pair(int(CT_LOGIN), wxString("eva")));
}

// Luis presses a second after Ana: his press goes out. Ana, back on screen, waits the rest of
// her own minute, which went on counting while he was there; so did his.
TEST_F(FichajeEnCamino, ElMinimoEntrePulsacionesEsDeQuienPulso) {
  const CajaEsperada espera(Traducir("Debe esperar al menos un minuto para cambiar el estado."), "Warning", wxID_OK);
  auto elegir = [this](int fila, const wxString& entra, const wxString& sale) {
    ElegirEmpleado(v, fila);
    Recibir(CT_LOGIN, "<error>0</error>", entra);
    Recibir(CT_LOGOUT, "<error>0</error>", sale);
    lanzador->peticiones.clear();
  };
  PulsarEmpezar();
  Recibir(CT_TERMINAR, Fichaje(false));
  elegir(0, "luis", "ana");
  Tic(1000);
  PulsarEmpezar();  // no box
  ASSERT_EQ(Ultima(), std::make_pair(int(CT_EMPEZAR), wxString("luis")));
  Recibir(CT_EMPEZAR, Fichaje(true), "luis");

  for (int i = 0; i < 30; ++i) Tic(1000);
  elegir(1, "ana", "luis");
  wxTEST_DIALOG(PulsarEmpezar(), espera);
  EXPECT_TRUE(lanzador->peticiones.empty());
  for (int i = 0; i < 30; ++i) Tic(1000);
  PulsarEmpezar();
  ASSERT_EQ(Ultima(), std::make_pair(int(CT_EMPEZAR), wxString("ana")));
  Recibir(CT_EMPEZAR, Fichaje(true));
  lanzador->peticiones.clear();
  wxTEST_DIALOG(PulsarEmpezar(), espera);  // her own press again
  EXPECT_TRUE(lanzador->peticiones.empty());

  // Luis pressed a minute ago.
  elegir(0, "luis", "ana");
  v->trabajando = true;  // his last entry, as its reply would set it
  PulsarEmpezar();
  EXPECT_EQ(Ultima(), std::make_pair(int(CT_TERMINAR), wxString("luis")));
}
