// Quitting while at work: the clock-out of the quit, its failures, the forced quit of the
// application's exit and the end of the desktop session.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/aplicacion.h"
#include "fichar_prueba.h"

namespace {

class FicharSalir : public PruebaFichar {
 protected:
  /// A window whose employee works, with the auto-stop preference as given.
  void Trabajando(bool auto_terminar) {
    Cerrar();
    if (auto_terminar) Preferencia("autoterminar.dat");
    else QuitarPreferencia("autoterminar.dat");
    Abrir();
    Entrar();
    Entrado();
  }
  const char* const kSalirTrabajando = "No ha pulsado para terminar su jornada laboral. ¿Está seguro de querer salir?";
};

/// The application object with the window start-up would have given it.
class AplicacionPrueba : public TAplicacion {
 public:
  explicit AplicacionPrueba(TTarvik* v) { ventana = v; }
  ~AplicacionPrueba() override { ventana = nullptr; }
};

/// The end of the session as the platform layer reports it, on an application object of its own;
/// the toolkit keeps its own one.
void FinSesion(TTarvik* v) {
  wxAppConsole* real = wxAppConsole::GetInstance();
  {
    AplicacionPrueba app(v);
    wxAppConsole::SetInstance(real);
    app.FinSesion();
  }
  wxAppConsole::SetInstance(real);
}

}  // namespace

TEST_F(FicharSalir, ConAutoTerminarSaleAlLlegarLaSalidaSinAvisoNiOlvido) {
  Trabajando(true);
  Preferencia("no_recordar_empleado.dat");
  v->Salir(false);
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_TERMINAR});
  EXPECT_TRUE(lanzador->peticiones[0].hilo);
  EXPECT_TRUE(v->saliendo);
  EXPECT_EQ(fin_bucle->veces, 0);
  Recibir(CT_TERMINAR, Fichaje(false));
  EXPECT_EQ(fin_bucle->veces, 1);
  EXPECT_FALSE(v->trabajando);
  EXPECT_TRUE(notificador->notificaciones.empty());
  // The application's exit quits once more, forced: nothing is left to send.
  v->Salir(true);
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_TERMINAR});
}

// A quit confirmed without the auto-stop preference ends without a clock-out, also when the
// application's exit quits again, forced.
TEST_F(FicharSalir, LaSalidaForzadaDelFinalRespetaLaPreferencia) {
  Trabajando(false);
  wxTEST_DIALOG(v->Salir(false), CajaEsperada(U8(kSalirTrabajando), U8("Atención"), wxID_YES));
  EXPECT_EQ(fin_bucle->veces, 1);
  v->Salir(true);
  EXPECT_TRUE(lanzador->peticiones.empty());
}

// The clock-out of a quit that does not happen leaves the window usable: the employee still
// works and may quit again.
TEST_F(FicharSalir, UnaSalidaCuyoFichajeFallaNoSeQuedaEsperando) {
  struct Caso { const char* nombre; std::string respuesta; bool exito; const char* caja; };
  const Caso casos[] = {
      {"transferencia fallida en las dos direcciones", "", false,
       "Network Error: server cannot be accessed\n\nThe signing was not recorded."},
      {"error del servicio", "<error>1</error><msgerr>Fuera de plazo</msgerr>", true,
       "Fuera de plazo\n\nThe signing was not recorded."},
      // No box said so while reading, and the quit that waited for it does not happen.
      {"error sin motivo", "<error>1</error>", true, "The signing was not recorded."},
      {"sin registro", "<error>0</error>", true, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Trabajando(true);
    v->Salir(false);
    ASSERT_TRUE(v->saliendo);
    if (!c.exito) {
      Completar(CT_TERMINAR, Fichero(""), false);  // the primary address: repeated on the secondary
      ASSERT_EQ(lanzador->Eventos(), (std::vector<int>{CT_TERMINAR, CT_TERMINAR}));
      EXPECT_TRUE(v->saliendo);
    }
    const wxString f = Fichero(c.exito ? Xml(c.respuesta) : "");
    if (c.caja) {
      wxTEST_DIALOG(Completar(CT_TERMINAR, f, c.exito), CajaEsperada(U8(c.caja), "ERROR in Tarvik", wxID_OK));
    } else {
      Completar(CT_TERMINAR, f, c.exito);
    }
    EXPECT_FALSE(v->saliendo);
    EXPECT_TRUE(v->trabajando);
    EXPECT_EQ(fin_bucle->veces, 0);
    EXPECT_TRUE(v->empezar->IsEnabled());

    lanzador->peticiones.clear();
    v->Salir(false);
    EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_TERMINAR});
    EXPECT_TRUE(v->saliendo);
  }
}

// Without a thread for its clock-out the quit goes on as without the preference.
TEST_F(FicharSalir, SinHiloParaLaSalidaSePregunta) {
  Trabajando(true);
  lanzador->fallar_hilos = true;
  wxTEST_DIALOG(v->Salir(false), CajaEsperada(U8(kSalirTrabajando), U8("Atención"), wxID_NO));
  EXPECT_FALSE(v->saliendo);
  EXPECT_EQ(fin_bucle->veces, 0);
}

TEST_F(FicharSalir, FinDeSesion) {
  struct Caso { const char* nombre; bool trabajando, auto_terminar; bool fichaje; };
  const Caso casos[] = {
      {"trabajando con auto-terminar", true, true, true},
      {"trabajando sin auto-terminar", true, false, false},
      {"sin trabajar", false, true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Trabajando(c.auto_terminar);
    v->trabajando = c.trabajando;
    FinSesion(v);
    EXPECT_EQ(fin_bucle->veces, 1);
    EXPECT_TRUE(Registrado("[TAplicacion] OnEndSession2"));
    if (c.fichaje) {
      ASSERT_EQ(lanzador->Eventos(), std::vector<int>{CT_TERMINAR});
      EXPECT_FALSE(lanzador->peticiones[0].hilo);
    } else {
      EXPECT_TRUE(lanzador->peticiones.empty() || lanzador->Eventos() == std::vector<int>{CT_LOGOUT});
    }
    // The exit of the application quits once more, forced: no second clock-out.
    v->Salir(true);
    const std::vector<int> eventos = lanzador->Eventos();
    EXPECT_EQ(std::count(eventos.begin(), eventos.end(), CT_TERMINAR), c.fichaje ? 1 : 0);
  }
}

// The session ends while a quit waits for the clock-out it sent on a thread: that one may never
// arrive, so the forced one goes out too, once.
TEST_F(FicharSalir, FinDeSesionMientrasLaSalidaEspera) {
  Trabajando(true);
  v->Salir(false);
  FinSesion(v);
  v->Salir(true);
  ASSERT_EQ(lanzador->Eventos(), (std::vector<int>{CT_TERMINAR, CT_TERMINAR}));
  EXPECT_TRUE(lanzador->peticiones[0].hilo);
  EXPECT_FALSE(lanzador->peticiones[1].hilo);
  EXPECT_EQ(fin_bucle->veces, 1);
}
