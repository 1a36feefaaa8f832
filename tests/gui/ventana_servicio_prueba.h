// A real main window against the local test service: the settings point at the service, the
// window's events run until a condition holds or a time limit passes.
#pragma once
#include <chrono>
#include <curl/curl.h>
#include <memory>
#include <string>

#include "app/ajustes.h"
#include "comun/espera.h"
#include "comun/servicio_prueba.h"
#include "tarvik_prueba.h"

class PruebaVentanaServicio : public PruebaVentana {
 protected:
  /// The service's scenario (JSON); empty for its built-in one.
  virtual std::string Escenario() const { return ""; }

  void SetUp() override {
    PruebaVentana::SetUp();
    curl_global_init(CURL_GLOBAL_ALL);
    servicio = std::make_unique<ServicioPrueba>(Escenario());
    servicio->EscribirAjustes(GetPreferencesPath() + "ajustes.ini");
    Ajustes::Cargar(Ajustes::FicherosEstandar());
  }
  void TearDown() override {
    PruebaVentana::TearDown();
    servicio.reset();
    // Not there when the service did not start.
    if (wxFileExists(GetPreferencesPath() + "ajustes.ini")) wxRemoveFile(GetPreferencesPath() + "ajustes.ini");
    Ajustes::Cargar(Ajustes::FicherosEstandar());
    curl_global_cleanup();
  }

  /// Builds the window with the real workers.
  void AbrirConServicio() {
    ServiciosVentana s;
    auto a = std::make_unique<AbridorGrabador>();
    abridor = a.get();
    s.abridor_url = std::move(a);
    auto f = std::make_unique<FinBucleGrabador>();
    auto n = std::make_unique<NotificadorGrabador>();
    fin_bucle = f.get();
    notificador = n.get();
    s.fin_bucle = std::move(f);
    s.notificador = std::move(n);
    v = new VentanaPrueba("aa:bb:cc:dd:ee:ff", std::move(s));
    v->CompletarVentana();
    v->temporizador_segundo->Stop();
    v->temporizador_notificaciones->Stop();
  }

  /// Builds the window and signs "ana" in through its login row; false when the sign-in's
  /// battery of replies, and then `listo`, are not in within the time-out.
  template <class F>
  bool EntrarComoAna(F listo) {
    AbrirConServicio();
    v->usuarioText->SetValue("ana");
    v->passwordText->SetValue("secreto");
    Pulsar(v->loginButton);
    return EsperarEventos([&] { return v->trabajoPanel->IsShown() && v->eventos_en_curso.empty() && listo(); });
  }

  // Runs the window's events until `hecho` holds; false when it does not within the time-out.
  // The limit only decides when to give up: on 8 cores at a load of 60, under AddressSanitizer,
  // one failed download of an update and its box took over a minute.
  template <class F>
  bool EsperarEventos(F hecho) {
    const auto limite = std::chrono::steady_clock::now() + Holgura(std::chrono::minutes(2));
    while (std::chrono::steady_clock::now() < limite) {
      wxTheApp->ProcessPendingEvents();
      if (hecho()) return true;
      wxTheApp->Yield(true);
    }
    return false;
  }

  std::unique_ptr<ServicioPrueba> servicio;
};
