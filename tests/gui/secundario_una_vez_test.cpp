// A request that fails over is repeated on the secondary address once, also when the secondary
// is the same address as the primary: the login, the clock-in and clock-out, the month listing
// and the suspend's clock-out each end in their error after one repeat.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "lectura_prueba.h"
#include "ventana_servicio_prueba.h"

namespace {

const char kEscenario[] = R"({"cuentas": [{"usuario": "ana", "password": "secreto",
  "cuenta": {"puede_ver_registros": "t", "puede_ver_crono": "t"}}]})";
// The same, working since midnight.
const char kTrabajando[] = R"({"cuentas": [{"usuario": "ana", "password": "secreto",
  "cuenta": {"puede_ver_registros": "t", "puede_ver_crono": "t"},
  "registros": [{"momento": "hoy 00:00:00", "activo": "t"}]}]})";

class SecundarioUnaVez : public PruebaVentanaServicio {
 protected:
  std::string Escenario() const override { return kEscenario; }

  /// Both addresses are `direccion`.
  void MismaDireccion(const std::string& direccion) {
    std::ofstream((GetPreferencesPath() + "ajustes.ini").utf8_str().data(), std::ios::trunc)
        << "[servicio]\nprimario=" << direccion << "\nsecundario=" << direccion << "\nca=" << servicio->FicheroCA()
        << "\n";
    Ajustes::Cargar(Ajustes::FicherosEstandar());
  }

  /// Requests that reached the service and `cuenta` counts.
  size_t Recibidas(const std::function<bool(const PeticionRegistrada&)>& cuenta) const {
    size_t n = 0;
    for (const PeticionRegistrada& p : servicio->Peticiones()) n += cuenta(p);
    return n;
  }
  static bool Login(const PeticionRegistrada& p) { return p.ruta == "/cgi-bin/tarvik/login"; }
  static bool Fichaje(const PeticionRegistrada& p) { return p.ruta == "/cgi-bin/tarvik/registro" && p.metodo == "POST"; }
  static bool ListadoDelMes(const PeticionRegistrada& p) {
    return p.ruta == "/cgi-bin/tarvik/registro" && p.metodo == "GET" && p.consulta.find("finicio=") != std::string::npos &&
           p.consulta.find("ffinal=") == std::string::npos;
  }

  /// Lines of the window's log that hold `texto`.
  size_t VecesEnLog(const std::string& texto) const {
    const std::string log = Log();
    size_t n = 0;
    for (size_t i = log.find(texto); i != std::string::npos; i = log.find(texto, i + 1)) ++n;
    return n;
  }

  /// Runs the window until `intentos` are two and `acabado` holds with nothing on its way, or
  /// are more than two; true when exactly two were made.
  bool DosYNadaMas(const std::function<size_t()>& intentos, const std::function<bool()>& acabado) {
    EXPECT_TRUE(EsperarEventos([&] {
      const size_t n = intentos();
      return n > 2 || (n == 2 && v->eventos_en_curso.empty() && acabado());
    })) << intentos() << " attempts; the program's log:\n" << Log();
    return intentos() == 2;
  }
};

}  // namespace

// Each kind on a run of its own: after the first failover the run stays on the secondary, and
// nothing is repeated any more.
TEST_F(SecundarioUnaVez, CadaPeticionSeRepiteUnaVezYTerminaEnSuError) {
  using Cuenta = std::function<bool(const PeticionRegistrada&)>;
  struct Caso {
    const char* nombre;
    const char* tipo;  // of the service's requests that fail
    Cuenta cuenta;
    std::function<void()> lanzar;
    bool caja, fichaje;
    bool trabajando = false;  // signed in working
  };
  const Caso casos[] = {
      {"login", "login", Login, [this] { Pulsar(v->loginButton); }, true, false},
      {"entrada", "registro", Fichaje, [this] { Pulsar(v->empezar); }, true, true},
      {"salida", "registro", Fichaje, [this] { Pulsar(v->empezar); }, true, true, true},
      {"listado del mes", "registro", ListadoDelMes, [this] { v->LanzarHilos(); }, false, false},
      // Counted as the window sends them: a loaded machine may use up the suspend's seconds
      // before a request reaches the service.
      {"salida de la suspension",
       "registro",
       nullptr,
       [this] {
         ASSERT_EQ(v->MSWWindowProc(WM_POWERBROADCAST, PBT_APMSUSPEND, 0), 1);
         ASSERT_TRUE(v->temporizador_suspender->IsRunning());
         v->temporizador_suspender->Stop();
         wxTimerEvent suspender(*v->temporizador_suspender);
         v->OnSuspender(suspender);  // on the secondary inside the suspend, or after it
       },
       true, true, true},
  };
  Preferencia("autosuspender.dat");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Cerrar();
    // Nobody signs in by herself as the window opens. The last case's employee would, besides the
    // press below, and the listings of either login could still be on their way to the primary
    // when the requests start failing there: each of them then has a repeat of its own.
    EscribirFichero(GetPreferencesPath() + "ult_reg.dat", "-1\n");
    servicio = std::make_unique<ServicioPrueba>(c.trabajando ? kTrabajando : kEscenario);
    MismaDireccion(servicio->Url());
    const bool login = std::string(c.tipo) == "login";
    if (login) {
      AbrirConServicio();
      v->usuarioText->SetValue("ana");
      v->passwordText->SetValue("secreto");
    } else {
      // Her last entry and the listings of the months before are in too: they come after the
      // first paint, and none may land while the requests below fail.
      ASSERT_TRUE(EntrarComoAna([&] {
        return v->trabajando == c.trabajando && v->listado_mes_anterior && v->listado_mes_anterior_anterior;
      }));
    }
    servicio->Fallar(c.tipo, "cerrar");
    const std::string salida = "lanzarHiloServicioWebTarvik: terminar trabajo";
    const size_t antes = c.cuenta ? Recibidas(c.cuenta) : VecesEnLog(salida);
    auto intentos = [&] { return (c.cuenta ? Recibidas(c.cuenta) : VecesEnLog(salida)) - antes; };
    bool vista = false;
    if (c.caja) {
      wxTEST_DIALOG(c.lanzar(); EXPECT_TRUE(DosYNadaMas(intentos, [&] { return vista; })),
                    c.fichaje ? ErrorDeRedFichaje(&vista) : ErrorDeRed(&vista));
    } else {
      c.lanzar();
      EXPECT_TRUE(DosYNadaMas(intentos, [&] { return v->listasEstadoLabel->IsShown(); }));
    }
    if (login) {
      EXPECT_FALSE(v->trabajoPanel->IsShown());
    }
  }
}

// Nothing listens there: the repeat is told by the window's own log.
TEST_F(SecundarioUnaVez, ElLoginAUnPuertoCerradoSeRepiteUnaVezYAvisa) {
  MismaDireccion("https://127.0.0.1:9/");
  AbrirConServicio();
  v->usuarioText->SetValue("ana");
  v->passwordText->SetValue("secreto");
  auto repeticiones = [&] { return VecesEnLog("repetimos el login en el servidor secundario"); };
  bool vista = false;
  wxTEST_DIALOG(Pulsar(v->loginButton); EXPECT_TRUE(EsperarEventos([&] {
                  return repeticiones() > 1 || (vista && v->eventos_en_curso.empty());
                })),
                ErrorDeRed(&vista));
  EXPECT_EQ(repeticiones(), 1u);
}
