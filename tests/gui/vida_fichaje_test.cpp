// A clocking stays its employee's until its outcome is final: while a box of hers is open (the
// repeat's day-off question, the service's refusal, the network error, an answer that stored
// nothing), ticks and other replies come and go, and another employee chosen meanwhile still
// waits. Then only the choice that stands is carried out, against the rows as they are by then.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "comun_ventanas/traducir.h"
#include "fichaje_en_camino_prueba.h"

namespace {

const char* const kPreguntaFestivo = "Hoy es festivo, ¿está seguro de que quiere fichar?";
const char* const kNoRegistrado = "The signing was not recorded.";

class VidaFichaje : public FichajeEnCamino {
 protected:
  /// What goes on while a box of hers is open: the ticks of a few seconds and another of her
  /// replies, each of which would carry out a change that no longer waits.
  void Entretanto() {
    for (int i = 0; i < 3; ++i) Tic(1000);
    Recibir(CT_ULTIMA, "<error>0</error>");
    ComprobarQueEspera();
  }
  /// Nobody else is on screen or signed in yet, and her logout has not gone out.
  void ComprobarQueEspera() {
    EXPECT_EQ(v->estado.usuario, "ana");
    EXPECT_EQ(v->fila_actual, 1);
    for (int e : lanzador->Eventos()) EXPECT_TRUE(e != CT_LOGOUT && e != CT_LOGIN) << e;
  }
  /// The kinds launched, the clockings left out.
  std::vector<int> CambiosLanzados() const {
    std::vector<int> r;
    for (int e : lanzador->Eventos())
      if (e == CT_LOGOUT || e == CT_LOGIN) r.push_back(e);
    return r;
  }
  void Trabajando(bool trabajando) {
    if (v->trabajando == trabajando) return;
    ASSERT_TRUE(v->TerminarTrabajo(false));
    Recibir(CT_TERMINAR, Fichaje(false));
    lanzador->peticiones.clear();
  }
};

}  // namespace

TEST_F(VidaFichaje, UnaCajaDeSuFichajeRetieneElCambioHastaCerrarse) {
  struct Caso {
    const char* nombre;
    bool entrada;
    std::function<void()> llegar;  // her reply, with the box it brings held open a while
  };
  auto caja = [this](const char* texto, const char* titulo, int respuesta = wxID_OK) {
    return CajaEsperada(U8(texto), U8(titulo), respuesta).Mientras([this] { Entretanto(); });
  };
  const Caso casos[] = {
      {"la repetición pregunta otra vez por el día libre", true,
       [&] {
         wxTEST_DIALOG(Completar(CT_EMPEZAR, Fichero(""), false), caja(kPreguntaFestivo, "Atención", wxID_YES));
         // The repeat is hers, and so is what it brings.
         ASSERT_EQ(Ultima(), std::make_pair(int(CT_EMPEZAR), wxString("ana")));
         EXPECT_TRUE(lanzador->peticiones.back().parametros.secundario);
         ComprobarQueEspera();
         Recibir(CT_EMPEZAR, Fichaje(true));
         EXPECT_TRUE(v->trabajando || v->estado.usuario != "ana");
       }},
      {"el servicio la rechaza con su motivo", false,
       [&] {
         wxTEST_DIALOG(Recibir(CT_TERMINAR, "<error>1</error><msgerr>Fuera de plazo</msgerr>"),
                       caja("Fuera de plazo\n\nThe signing was not recorded.", "ERROR in Tarvik"));
       }},
      {"no llega a ninguna de las dos direcciones", false,
       [&] {
         Completar(CT_TERMINAR, Fichero(""), false);
         wxTEST_DIALOG(Completar(CT_TERMINAR, Fichero(""), false),
                       caja("Network Error: server cannot be accessed\n\nThe signing was not recorded.",
                            "ERROR in Tarvik"));
       }},
      {"una página de error", false,
       [&] {
         wxTEST_DIALOG(Completar(CT_TERMINAR, Fichero("<html><body><h1>500 Internal Server Error</h1></body></html>")),
                       caja(kNoRegistrado, "ERROR in Tarvik"));
       }},
      {"algo que no es una respuesta", true,
       [&] {
         wxTEST_DIALOG(Completar(CT_EMPEZAR, Fichero("Esto no es XML: <<respuesta sin cerrar &")),
                       caja(kNoRegistrado, "ERROR in Tarvik"));
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    AnaTrabajando();
    ASSERT_NO_FATAL_FAILURE(Trabajando(!c.entrada));
    v->estado.cuenta.puede_fichar_en_no_laborables = true;
    v->dias_vacaciones = {DiaLibre("2026-03-10", 0)};
    if (c.entrada) {
      wxTEST_DIALOG(PulsarEmpezar(), CajaEsperada(U8(kPreguntaFestivo), U8("Atención"), wxID_YES));
    } else {
      PulsarEmpezar();
    }
    ElegirEmpleado(v, 0);
    EXPECT_TRUE(v->cambioEsperaLabel->IsShown());
    c.llegar();
    // Once her outcome is final: her logout, then Luis's login, and the line is gone.
    EXPECT_EQ(CambiosLanzados(), (std::vector<int>{CT_LOGOUT, CT_LOGIN}));
    EXPECT_EQ(lanzador->peticiones.back().parametros.usuario, "luis");
    EXPECT_FALSE(v->cambioEsperaLabel->IsShown());
  }
}

// Luis pressed a few seconds ago; Ana's clocking is then refused while Luis waits to be chosen:
// the refusal frees her next press, never his.
TEST_F(VidaFichaje, ElRechazoDeSuFichajeNoLibraLaPulsacionDeOtro) {
  ElegirEmpleado(v, 0);
  Recibir(CT_LOGIN, "<error>0</error>", "luis");
  Recibir(CT_LOGOUT, "<error>0</error>", "ana");
  PulsarEmpezar();
  Recibir(CT_EMPEZAR, Fichaje(true), "luis");
  ASSERT_EQ(v->tocado, 1);
  Tic(1000);
  ElegirEmpleado(v, 1);
  Recibir(CT_LOGIN, "<error>0</error>");
  Recibir(CT_LOGOUT, "<error>0</error>", "luis");
  Entrado();
  v->tocado = v->segundos_desde_toque = 0;

  PulsarEmpezar();
  ElegirEmpleado(v, 0);
  wxTEST_DIALOG(Recibir(CT_TERMINAR, "<error>1</error><msgerr>Fuera de plazo</msgerr>"),
                CajaEsperada(U8("Fuera de plazo\n\nThe signing was not recorded."), U8("ERROR in Tarvik"), wxID_OK)
                    .Mientras([this] { Tic(1000); }));
  Recibir(CT_LOGIN, "<error>0</error>", "luis");
  ASSERT_EQ(v->estado.usuario, "luis");
  v->trabajando = true;  // his last entry, as its reply would set it
  lanzador->peticiones.clear();
  wxTEST_DIALOG(PulsarEmpezar(), CajaEsperada(U8("Debe esperar al menos un minuto para cambiar el estado."),
                                              U8("Warning"), wxID_OK));
  EXPECT_TRUE(lanzador->peticiones.empty());
}

// A row chosen and a row deleted while her clock-out is on its way: deleted first, whichever was
// asked first, so a choice of the deleted row is nobody's and she stays on screen.
TEST_F(VidaFichaje, UnaFilaElegidaYEliminadaNoEsDeNadie) {
  for (bool elegida_primero : {true, false}) {
    SCOPED_TRACE(elegida_primero ? "elegida y eliminada" : "eliminada y elegida");
    AnaTrabajando();
    Teclear(2, "eva", "otra");
    v->fila_actual = 1;
    PulsarEmpezar();
    lanzador->peticiones.clear();
    const wxButton* entrar_eva = v->filas_login[2].login_button;
    auto eliminar = [this] { Pulsar(v->filas_login[2].eliminar_button); };  // never saved: not asked
    if (!elegida_primero) eliminar();
    Pulsar(const_cast<wxButton*>(entrar_eva));
    if (elegida_primero) eliminar();
    EXPECT_TRUE(lanzador->peticiones.empty());

    Recibir(CT_TERMINAR, Fichaje(false));
    EXPECT_EQ(v->filas_login.size(), 2u);
    EXPECT_TRUE(lanzador->peticiones.empty());
    EXPECT_EQ(v->estado.usuario, "ana");
    EXPECT_EQ(v->fila_actual, 1);
    EXPECT_EQ(v->empleadoChoice->GetSelection(), 1);
    EXPECT_EQ(v->GetTitle(), "Tarvik - ana");
    v->tocado = v->segundos_desde_toque = 0;
    PulsarEmpezar();
    EXPECT_EQ(Ultima(), std::make_pair(int(CT_EMPEZAR), wxString("ana")));
  }
}

// Without any clocking: Eva's login still unanswered when her row is deleted. Nobody stays on
// screen under her name, and her late reply signs nobody in.
TEST_F(VidaFichaje, LaFilaQueEntraEliminadaAntesDeSuRespuesta) {
  Teclear(2, "eva", "otra");
  v->fila_actual = 1;
  Pulsar(v->filas_login[2].login_button);
  ASSERT_EQ(v->estado.usuario, "eva");
  Pulsar(v->filas_login[2].eliminar_button);
  EXPECT_EQ(v->filas_login.size(), 2u);
  EXPECT_TRUE(v->estado.usuario.empty());
  EXPECT_EQ(v->fila_logueada, -1);
  EXPECT_EQ(v->GetTitle(), "Tarvik");
  EXPECT_TRUE(v->loginPanel->IsShown());
  EXPECT_FALSE(v->trabajoPanel->IsShown());
  Recibir(CT_LOGIN, "<error>0</error>", "eva");
  EXPECT_TRUE(v->loginPanel->IsShown());
  EXPECT_EQ(v->fila_logueada, -1);
}

// However often the choice changes while her clocking is on its way, one logout and one login at
// most: only the choice that stands when it is answered.
TEST_F(VidaFichaje, SoloCuentaLaUltimaEleccion) {
  struct Caso {
    const char* nombre;
    std::vector<int> filas;
    std::vector<int> despues;
    const char* entra;
  };
  const Caso casos[] = {
      {"A, B, A", {0, 1}, {CT_LOGIN}, "ana"},
      {"A, B, A, B", {0, 1, 0}, {CT_LOGOUT, CT_LOGIN}, "luis"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    AnaTrabajando();
    PulsarEmpezar();
    lanzador->peticiones.clear();
    for (int fila : c.filas) ElegirEmpleado(v, fila);
    EXPECT_TRUE(lanzador->peticiones.empty());
    Recibir(CT_TERMINAR, Fichaje(false));
    EXPECT_EQ(lanzador->Eventos(), c.despues);
    EXPECT_EQ(Ultima(), std::make_pair(int(CT_LOGIN), wxString(c.entra)));
    EXPECT_TRUE(v->filas_login[1].logueado);  // her row is signed out only by her logout's answer
  }
}

// The computer suspends while her clock-out is on its way and Luis is chosen: the forced
// clock-out's answer leaves the first one on its way, and Luis waits for both.
TEST_F(VidaFichaje, DosSalidasEnCamino) {
  Preferencia("autosuspender.dat");
  PulsarEmpezar();
  ElegirEmpleado(v, 0);
  wxTimerEvent suspender(*v->temporizador_suspender);
  v->OnSuspender(suspender);
  EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_TERMINAR, CT_TERMINAR}));
  EXPECT_FALSE(lanzador->peticiones.back().hilo);
  lanzador->peticiones.clear();

  Recibir(CT_TERMINAR, Fichaje(false));  // the forced one
  EXPECT_TRUE(lanzador->peticiones.empty());
  EXPECT_EQ(v->estado.usuario, "ana");
  Recibir(CT_TERMINAR, "<error>0</error><entrada><id>9</id><momento>2026-03-10 12:00:01</momento>"
                       "<activo>f</activo></entrada>");
  EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_LOGOUT, CT_LOGIN}));
  EXPECT_EQ(v->estado.usuario, "luis");
}

// With "Remember employee(s)" off, a quit right after START waits for the clock-in: her logout
// never overtakes it, and a clock-in that fails is still repeated and told.
TEST_F(VidaFichaje, SalirDuranteUnaEntradaLaEspera) {
  Preferencia("no_recordar_empleado.dat");
  for (bool guardada : {true, false}) {
    SCOPED_TRACE(guardada ? "guardada" : "sin red");
    AnaTrabajando();
    ASSERT_NO_FATAL_FAILURE(Trabajando(false));
    fin_bucle->veces = 0;
    PulsarEmpezar();
    v->Salir(false);
    EXPECT_EQ(fin_bucle->veces, 0);
    EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_EMPEZAR});
    if (guardada) {
      // At work now: the quit asks as it does of anyone at work.
      wxTEST_DIALOG(Recibir(CT_EMPEZAR, Fichaje(true)),
                    CajaEsperada(U8("No ha pulsado para terminar su jornada laboral. ¿Está seguro de querer salir?"),
                                 U8("Atención"), wxID_YES));
    } else {
      Completar(CT_EMPEZAR, Fichero(""), false);
      EXPECT_EQ(fin_bucle->veces, 0);
      EXPECT_EQ(Ultima(), std::make_pair(int(CT_EMPEZAR), wxString("ana")));
      wxTEST_DIALOG(Completar(CT_EMPEZAR, Fichero(""), false), ErrorDeRedFichaje());
    }
    EXPECT_EQ(fin_bucle->veces, 1);
    EXPECT_EQ(lanzador->Eventos().back(), CT_LOGOUT);
  }
}
