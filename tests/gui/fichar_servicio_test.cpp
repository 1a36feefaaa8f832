// Clocking in and out against the local test service with the real workers: the button, the
// suspend and resume of the computer, and a quit whose clock-out cannot reach the service.
#include <gtest/gtest.h>

#include <chrono>
#include <curl/curl.h>

#include "comun/salida_forzada.h"
#include "ventana_servicio_prueba.h"

namespace {

const char kEscenario[] = R"({
  "cuentas": [{
    "usuario": "ana", "password": "secreto", "real_id": "ana",
    "cuenta": {"puede_ver_registros": "t", "puede_ver_crono": "t", "estado_cuenta": "ok", "canal": 999}
  }]
})";

class FicharServicio : public PruebaVentanaServicio {
 protected:
  std::string Escenario() const override { return kEscenario; }

  /// Signs "ana" in through the login row and waits for the whole battery of replies.
  void Entrar() {
    ASSERT_TRUE(EntrarComoAna([] { return true; }));
  }

  std::string Fichajes() const { return servicio->Fichajes(); }

  void Tic(int periodo) { TicDeTemporizador(v, periodo); }

  bool Trabajando(bool si) {
    return EsperarEventos([&] { return v->trabajando == si && v->eventos_en_curso.empty(); });
  }
};

}  // namespace

TEST_F(FicharServicio, PulsarEmpezarYTerminar) {
  Entrar();
  const size_t filas_hoy = v->hoyLista->NumeroFilas();
  Pulsar(v->empezar);
  ASSERT_TRUE(Trabajando(true));
  EXPECT_EQ(Fichajes(), "t");
  EXPECT_EQ(v->empezar->GetLabel(), "STOP WORK");
  EXPECT_GT(v->hoyLista->NumeroFilas(), filas_hoy);  // the clocking under today's date

  // The clock runs with the seconds.
  const wxString crono = v->cronoLabel->GetLabel();
  for (int i = 0; i < 61; ++i) Tic(1000);
  EXPECT_NE(v->cronoLabel->GetLabel(), crono);
  EXPECT_EQ(v->segundosHoy, 61);

  const size_t filas_con_entrada = v->hoyLista->NumeroFilas();
  Pulsar(v->empezar);
  ASSERT_TRUE(Trabajando(false));
  EXPECT_EQ(Fichajes(), "tf");
  EXPECT_EQ(v->empezar->GetLabel(), "CONTINUE WORK");
  EXPECT_GT(v->hoyLista->NumeroFilas(), filas_con_entrada);
  EXPECT_EQ(notificador->Textos(), (std::vector<wxString>{"TRABAJANDO", "NO TRABAJANDO"}));
}

TEST_F(FicharServicio, SuspenderYReanudar) {
  Preferencia("autosuspender.dat");
  Preferencia("autoreanudar.dat");
  Entrar();
  ASSERT_TRUE(v->EmpezarTrabajo());
  ASSERT_TRUE(Trabajando(true));

  EXPECT_EQ(v->MSWWindowProc(WM_POWERBROADCAST, PBT_APMSUSPEND, 0), 1);
  ASSERT_TRUE(v->temporizador_suspender->IsRunning());
  v->temporizador_suspender->Stop();
  wxTimerEvent suspender(*v->temporizador_suspender);
  const auto antes = std::chrono::steady_clock::now();
  v->OnSuspender(suspender);
  const SalidaForzada salida = LeerSalidaForzada(Log(), true);
  if (!salida.SinTiempo()) {
    EXPECT_EQ(Fichajes(), "tf") << Log();  // done before the handler returned
  } else {
    // The primary did not answer within its share of the suspend's seconds (a loaded machine).
    const auto duracion = std::chrono::steady_clock::now() - antes;
    ComprobarSinTiempo(salida, std::chrono::duration_cast<std::chrono::milliseconds>(duracion).count(), Log());
    // Unanswered on the secondary too, the clock-out is not done: the window says so in a box
    // once it reads the failure, and she still works.
    if (salida.al_secundario && salida.secundario != CURLE_OK) return;
  }
  ASSERT_TRUE(Trabajando(false));
  const std::string salidas = Fichajes();  // the primary's, unless still on its way when its time was up

  EXPECT_EQ(v->MSWWindowProc(WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0), 1);
  ASSERT_TRUE(v->temporizador_reanudar->IsRunning());
  EXPECT_EQ(v->temporizador_reanudar->GetInterval(), 5000);
  v->temporizador_reanudar->Stop();
  wxTimerEvent reanudar(*v->temporizador_reanudar);
  v->OnReanudar(reanudar);
  ASSERT_TRUE(Trabajando(true));
  EXPECT_EQ(Fichajes(), salidas + "t");
}

// Neither address takes the clock-out of the quit: the error is shown, the window stays usable
// and the employee, still working, may quit again.
TEST_F(FicharServicio, LaSalidaCuyoFichajeNoLlegaNoCierraNiSeQueda) {
  Preferencia("autoterminar.dat");
  Entrar();
  ASSERT_TRUE(v->EmpezarTrabajo());
  ASSERT_TRUE(Trabajando(true));

  servicio->Fallar("registro", "cerrar");
  v->Salir(false);
  EXPECT_TRUE(v->saliendo);
  wxTEST_DIALOG(ASSERT_TRUE(EsperarEventos([&] { return !v->saliendo; })),
                CajaEsperada("Network Error: server cannot be accessed\n\nThe signing was not recorded.",
                             "ERROR in Tarvik", wxID_OK));
  EXPECT_TRUE(v->trabajando);
  EXPECT_EQ(fin_bucle->veces, 0);
  EXPECT_EQ(v->servidor, wxString::FromUTF8(servicio->UrlSecundaria().c_str()));

  servicio->Fallar("registro", "");
  v->Salir(false);
  ASSERT_TRUE(EsperarEventos([&] { return fin_bucle->veces == 1; }));
  EXPECT_FALSE(v->trabajando);
  EXPECT_EQ(Fichajes(), "tfff");
}

// A clocking the service did not store lifts the minimum wait of its press: the box says that it
// was not recorded, the button is as it was, and the next press goes out at once.
TEST_F(FicharServicio, UnFichajeNoRegistradoNoHaceEsperarAlSiguiente) {
  Entrar();
  const CajaEsperada sin_red("Network Error: server cannot be accessed\n\nThe signing was not recorded.",
                             "ERROR in Tarvik", wxID_OK);
  servicio->Fallar("registro", "cerrar");  // on both addresses
  wxTEST_DIALOG(Pulsar(v->empezar);
                ASSERT_TRUE(EsperarEventos([&] { return v->tocado == 0 && v->eventos_en_curso.empty(); })), sin_red);
  EXPECT_FALSE(v->trabajando);
  EXPECT_EQ(v->empezar->GetLabel(), "START WORK");
  EXPECT_TRUE(v->empezar->IsEnabled());
  EXPECT_EQ(Fichajes(), "tt");  // the primary, then the secondary

  servicio->Fallar("registro", "");
  Pulsar(v->empezar);  // no "Debe esperar..." box
  ASSERT_TRUE(Trabajando(true));
  EXPECT_EQ(Fichajes(), "ttt");

  // The service's own refusal: its reason, and the same free press again.
  v->tocado = v->segundos_desde_toque = 0;  // the minute since the clock-in has passed
  servicio->CaducarSesiones();
  const CajaEsperada caducada(U8("Sesión caducada\n\nThe signing was not recorded."), "ERROR in Tarvik", wxID_OK);
  for (const char* esperados : {"tttf", "tttff"}) {
    SCOPED_TRACE(esperados);
    wxTEST_DIALOG(Pulsar(v->empezar); ASSERT_TRUE(EsperarEventos([&] {
                    return Fichajes() == esperados && v->tocado == 0 && v->eventos_en_curso.empty();
                  })),
                  caducada);
    EXPECT_TRUE(v->trabajando);
    EXPECT_EQ(v->empezar->GetLabel(), "STOP WORK");
    EXPECT_TRUE(v->empezar->IsEnabled());
  }
}
