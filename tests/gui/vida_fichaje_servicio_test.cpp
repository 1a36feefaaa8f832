// Against the local test service: Ana's clocking stays hers until its outcome is final, while its
// boxes stay open for seconds with the ticks and other replies going on, while its repeat asks
// again, while another employee is chosen, a row deleted, the computer suspended or the program
// quit. Each clocking is stored for Ana or a box says it was not; nothing is stored for anyone
// else.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>
#include <wx/utils.h>

#include "fichaje_en_camino_servicio_prueba.h"

namespace {

const char* const kNoRegistrado = "The signing was not recorded.";

class VidaFichajeServicio : public FichajeEnCaminoServicio {
 protected:
  /// Somebody reading a box for a few seconds: the loop runs, the second's ticks come and replies
  /// are read. Nobody else is put on screen meanwhile, and her logout does not go out.
  void Leyendo() {
    const size_t logouts = Recibidas("logout");
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < fin) {
      wxTheApp->ProcessPendingEvents();
      TicDeTemporizador(v, 1000);
      wxTheApp->Yield(true);
      wxMilliSleep(100);
    }
    EXPECT_EQ(v->estado.usuario, "ana");
    EXPECT_EQ(Recibidas("logout"), logouts);
  }
  CajaEsperada CajaLeida(const char* texto, const char* titulo, int respuesta = wxID_OK) {
    return CajaEsperada(U8(texto), U8(titulo), respuesta).Mientras([this] { Leyendo(); });
  }
  /// The requests of the service's kind `tipo` so far (only those of that method, when given).
  std::vector<PeticionRegistrada> DeTipo(const char* tipo, const char* metodo = nullptr) const {
    std::vector<PeticionRegistrada> r;
    for (const PeticionRegistrada& p : servicio->Peticiones())
      if (p.ruta == std::string("/cgi-bin/tarvik/") + tipo && (!metodo || p.metodo == metodo)) r.push_back(p);
    return r;
  }
  /// When the last clocking reached the service.
  long long UltimoFichaje() const { return DeTipo("registro", "POST").back().momento_ms; }
};

// Ana is not working and today is a holiday on which she may clock in.
class DiaLibreServicio : public VidaFichajeServicio {
 protected:
  std::string Escenario() const override {
    return R"({"cuentas": [
      {"usuario": "ana", "password": "secreto",
       "cuenta": {"puede_ver_registros": true, "puede_fichar_en_no_laborables": true},
       "vacaciones": [{"dia": "hoy", "siguientes": "0", "itipo": 0}]},
      {"usuario": "luis", "password": "clave", "cuenta": {"puede_ver_registros": true}}]})";
  }
};

}  // namespace

// Her clock-in fails on the primary and Luis is chosen; the repeat asks again about the holiday,
// and she takes her time to say yes: the repeat is still hers.
TEST_F(DiaLibreServicio, LaRepeticionPreguntaOtraVezYSigueSiendoSuya) {
  ASSERT_NO_FATAL_FAILURE(AbrirConAnaDentro());
  ASSERT_TRUE(EsperarEventos([&] { return !v->dias_vacaciones.empty(); }));
  ASSERT_FALSE(v->trabajando);
  servicio->Fallar("registro", "cerrar", ServicioPrueba::Puerto::primario);
  const char* const pregunta = "Hoy es festivo, ¿está seguro de que quiere fichar?";
  wxTEST_DIALOG(Pulsar(v->empezar); ElegirEmpleado(v, 0); ASSERT_TRUE(Dentro(0)),
                CajaEsperada(U8(pregunta), U8("Atención"), wxID_YES), CajaLeida(pregunta, "Atención", wxID_YES));
  EXPECT_EQ(servicio->Fichajes(), "tt");  // the primary, then the secondary
  EXPECT_EQ(Guardados("ana"), "t");
  EXPECT_EQ(Guardados("luis"), "");
  EXPECT_EQ(v->estado.usuario, "luis");
}

// What the service answers to her clock-out while Luis waits to be chosen: a refusal with its
// reason, an error page, a body that is no reply. Each brings a box, read for a while, and only
// then is Luis signed in; nothing was stored for anybody.
TEST_F(VidaFichajeServicio, LoQueNoSeGuardaLoDiceUnaCajaAntesDelCambio) {
  struct Caso {
    const char* modo;
    const char* caja;
  };
  const Caso casos[] = {{"rechazar", "Fichaje fuera de plazo\n\nThe signing was not recorded."},
                        {"500", kNoRegistrado},
                        {"basura", kNoRegistrado}};
  ASSERT_NO_FATAL_FAILURE(AbrirConAnaDentro());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    ASSERT_NO_FATAL_FAILURE(AnaTrabajando());
    servicio->Fallar("registro", c.modo);
    wxTEST_DIALOG(Pulsar(v->empezar); ElegirEmpleado(v, 0); ASSERT_TRUE(Dentro(0)),
                  CajaLeida(c.caja, "ERROR in Tarvik"));
    servicio->Fallar("registro", "");
    EXPECT_EQ(Guardados("ana"), "t");
    EXPECT_EQ(Guardados("luis"), "");
  }
}

// Eva's row chosen and deleted, in either order, while the service holds Ana's clock-out: the
// deletion leaves nobody to choose, Ana stays on screen, and her next clocking is hers.
TEST_F(VidaFichajeServicio, UnaFilaElegidaYEliminadaMientrasSeGuardaSuSalida) {
  for (bool elegida_primero : {true, false}) {
    SCOPED_TRACE(elegida_primero ? "elegida y eliminada" : "eliminada y elegida");
    if (v) Cerrar();
    GuardarLogin(2, "eva", "otra");
    ASSERT_NO_FATAL_FAILURE(AbrirConAnaDentro());
    ASSERT_EQ(v->filas_login.size(), 3u);
    const std::string antes = Guardados("ana");
    const size_t logins = DeTipo("login").size();
    servicio->Fallar("registro", "lento", ServicioPrueba::Puerto::ambos, 3);
    Pulsar(v->empezar);
    auto eliminar = [this] {
      wxTEST_DIALOG(Pulsar(v->filas_login[2].eliminar_button),
                    CajaEsperada(U8("¿Está seguro de eliminar este usuario?"), U8("Atención"), wxID_YES));
    };
    if (!elegida_primero) eliminar();
    Pulsar(v->filas_login[2].login_button);
    if (elegida_primero) eliminar();
    ASSERT_TRUE(EsperarEventos([&] { return Tranquila(); }));
    servicio->Fallar("registro", "");
    EXPECT_EQ(Guardados("ana"), antes + "f");
    EXPECT_EQ(v->filas_login.size(), 2u);
    EXPECT_EQ(v->estado.usuario, "ana");
    EXPECT_EQ(v->fila_actual, 1);
    EXPECT_EQ(v->GetTitle(), "Tarvik - ana");
    EXPECT_EQ(DeTipo("login").size(), logins) << "nobody else was signed in";
    v->tocado = v->segundos_desde_toque = 0;
    Pulsar(v->empezar);
    ASSERT_TRUE(EsperarEventos([&] { return v->trabajando && Tranquila(); }));
    EXPECT_EQ(Guardados("ana"), antes + "ft");
    EXPECT_EQ(Guardados("eva"), "");
  }
}

// However often the choice changes while the service holds her clock-out: one logout and one
// login at most, and her clock-out is stored before any of them arrives.
TEST_F(VidaFichajeServicio, SoloLaUltimaEleccionTrasSuSalida) {
  struct Caso {
    const char* nombre;
    std::vector<int> filas;
    int queda;
    size_t logouts;
  };
  const Caso casos[] = {{"A, B, A", {0, 1}, 1, 0}, {"A, B, A, B", {0, 1, 0}, 0, 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (v) Cerrar();
    ASSERT_NO_FATAL_FAILURE(AbrirConAnaDentro());
    const size_t logins = DeTipo("login").size(), logouts = DeTipo("logout").size();
    const std::string suyos = Guardados("ana") + (v->trabajando ? "f" : "t");
    servicio->Fallar("registro", "lento", ServicioPrueba::Puerto::ambos, 3);
    Pulsar(v->empezar);
    for (int fila : c.filas) ElegirEmpleado(v, fila);
    EXPECT_TRUE(v->cambioEsperaLabel->IsShown());
    ASSERT_TRUE(Dentro(c.queda));
    servicio->Fallar("registro", "");
    EXPECT_FALSE(v->cambioEsperaLabel->IsShown());
    EXPECT_EQ(Guardados("ana"), suyos);
    EXPECT_EQ(Guardados("luis"), "");
    const std::vector<PeticionRegistrada> salidas = DeTipo("logout"), entradas = DeTipo("login");
    EXPECT_EQ(salidas.size() - logouts, c.logouts);
    ASSERT_EQ(entradas.size() - logins, 1u);
    // Answered some 3 s after it arrived, and only then did anything else go out.
    EXPECT_GE(entradas.back().momento_ms - UltimoFichaje(), 2900);
    EXPECT_EQ(v->filas_login[1].logueado, c.queda == 1);
  }
}

// The computer suspends while the service holds her clock-out and Luis waits to be chosen: the
// suspend's own clock-out is hers too, and Luis waits for both.
TEST_F(VidaFichajeServicio, DosSalidasEnCaminoYLuisEsperaALasDos) {
  Preferencia("autosuspender.dat");
  ASSERT_NO_FATAL_FAILURE(AbrirConAnaDentro());
  servicio->Fallar("registro", "lento", ServicioPrueba::Puerto::ambos, 3);
  Pulsar(v->empezar);
  ElegirEmpleado(v, 0);
  ASSERT_TRUE(EsperarEventos([&] { return servicio->Fichajes() == "f"; }));
  servicio->Fallar("registro", "");
  wxTimerEvent suspender(*v->temporizador_suspender);
  v->OnSuspender(suspender);
  ASSERT_TRUE(Dentro(0));
  EXPECT_EQ(Guardados("ana"), "tff");
  EXPECT_EQ(Guardados("luis"), "");
  const std::vector<PeticionRegistrada> fichajes = DeTipo("registro", "POST");
  ASSERT_EQ(fichajes.size(), 2u);
  EXPECT_GE(DeTipo("logout").back().momento_ms - fichajes[0].momento_ms, 2900)
      << "her logout went out before her first clock-out was answered";
}

// "Remember employee(s)" off: a quit right after START waits for the clock-in, stored first; then
// the quit asks as it asks anybody at work, and her logout follows.
TEST_F(VidaFichajeServicio, SalirNadaMasFicharLaEntradaLaEspera) {
  Preferencia("no_recordar_empleado.dat");
  ASSERT_NO_FATAL_FAILURE(AbrirConAnaDentro());
  Pulsar(v->empezar);  // her clock-out first
  ASSERT_TRUE(EsperarEventos([&] { return !v->trabajando && Tranquila(); }));
  v->tocado = v->segundos_desde_toque = 0;
  servicio->Fallar("registro", "lento", ServicioPrueba::Puerto::ambos, 3);
  Pulsar(v->empezar);
  v->Salir(false);
  EXPECT_EQ(fin_bucle->veces, 0);
  wxTEST_DIALOG(ASSERT_TRUE(EsperarEventos([&] { return fin_bucle->veces == 1; })),
                CajaEsperada(U8("No ha pulsado para terminar su jornada laboral. ¿Está seguro de querer salir?"),
                             U8("Atención"), wxID_YES));
  EXPECT_EQ(Guardados("ana"), "tft");
  ASSERT_FALSE(DeTipo("logout").empty());
  EXPECT_GE(DeTipo("logout").back().momento_ms - UltimoFichaje(), 2900);
}

// The session ends while the service holds her clock-in: the quit reads its answer first, within
// a short while, so that what the quit sends comes after it; a box that answer brings is closed at
// once, since nobody is there to answer it.
TEST_F(VidaFichajeServicio, ElFinDeLaSesionLeeAntesSuEntrada) {
  struct Caso {
    const char* nombre;
    const char* preferencia;
    const char* modo;
    const char* guardados;  // after her clock-out before the test
    const char* tras;       // the kind that must reach the service after her clock-in was answered
    int respuesta_ms;       // how long after its arrival the service answers it
  };
  const Caso casos[] = {
      {"guardada, y fichada la salida al salir", "autoterminar.dat", "lento", "tftf", "registro", 500},
      {"guardada, y sin recordar a nadie", "no_recordar_empleado.dat", "lento", "tft", "logout", 500},
      {"rechazada con su motivo", "no_recordar_empleado.dat", "rechazar", "tf", "logout", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (v) Cerrar();
    servicio = std::make_unique<ServicioPrueba>(Escenario());
    servicio->EscribirAjustes(GetPreferencesPath() + "ajustes.ini");
    Ajustes::Cargar(Ajustes::FicherosEstandar());
    for (const char* p : {"autoterminar.dat", "no_recordar_empleado.dat"}) QuitarPreferencia(p);
    Preferencia(c.preferencia);
    ASSERT_NO_FATAL_FAILURE(AbrirConAnaDentro());
    Pulsar(v->empezar);  // her clock-out first
    ASSERT_TRUE(EsperarEventos([&] { return !v->trabajando && Tranquila(); }));
    v->tocado = v->segundos_desde_toque = 0;
    servicio->Fallar("registro", c.modo, ServicioPrueba::Puerto::ambos, c.respuesta_ms / 1000.0);
    Pulsar(v->empezar);
    // There, and its answer not read yet: the window's events do not run meanwhile.
    const auto limite = std::chrono::steady_clock::now() + Holgura(std::chrono::minutes(2));
    while (servicio->Fichajes() != "ft" && std::chrono::steady_clock::now() < limite) wxMilliSleep(10);
    ASSERT_EQ(servicio->Fichajes(), "ft");
    v->Salir(true);  // no box may wait for a click: any box fails the test
    v->SalirDelBucle();
    EXPECT_EQ(fin_bucle->veces, 1);
    EXPECT_EQ(Guardados("ana"), c.guardados);
    const long long entrada = DeTipo("registro", "POST")[1].momento_ms;
    const std::vector<PeticionRegistrada> tras = DeTipo(c.tras, c.tras == std::string("registro") ? "POST" : nullptr);
    ASSERT_FALSE(tras.empty());
    EXPECT_GE(tras.back().momento_ms - entrada, c.respuesta_ms * 9 / 10) << "sent before her clock-in was answered";
    servicio->Fallar("registro", "");
  }
}
