// Against the local test service: Ana signed in and working, Luis saved on the row before hers,
// for the tests of what waits for her clocking.
#pragma once
#include <string>

#include "ventana_servicio_prueba.h"
#include "window/fila_login.h"

// Ana, signed in at start on row 1, is working since midnight; Luis is saved on row 0. Eva has an
// account too, for a test that saves her on a row of her own.
class FichajeEnCaminoServicio : public PruebaVentanaServicio {
 protected:
  std::string Escenario() const override {
    return R"({"cuentas": [
      {"usuario": "ana", "password": "secreto", "cuenta": {"puede_ver_registros": true},
       "registros": [{"momento": "hoy 00:00:00", "activo": "t"}]},
      {"usuario": "luis", "password": "clave", "cuenta": {"puede_ver_registros": true}},
      {"usuario": "eva", "password": "otra", "cuenta": {"puede_ver_registros": true}}]})";
  }

  void AbrirConAnaDentro() {
    GuardarLogin(0, "luis", "clave");
    GuardarLogin(1, "ana", "secreto");
    GuardarUltReg(1);
    AbrirConServicio();
    ASSERT_TRUE(Dentro(1));
  }
  bool Tranquila() const {
    return v->eventos_en_curso.empty() && v->cambios_aplazados.empty() && !v->FichajeEnCamino();
  }
  /// Row `fila` signed in, and nothing on its way.
  bool Dentro(int fila) {
    return EsperarEventos([&] { return v->fila_logueada == fila && v->filas_login[fila].logueado && Tranquila(); });
  }
  /// Ana chosen again when she is not the one on screen, with no press to wait for.
  void AnaEnPantalla() {
    if (v->fila_logueada != 1) {
      ElegirEmpleado(v, 1);
      ASSERT_TRUE(Dentro(1));
    }
    v->tocado = v->segundos_desde_toque = 0;
  }
  /// Ana on screen and working, with no press to wait for.
  void AnaTrabajando() {
    ASSERT_NO_FATAL_FAILURE(AnaEnPantalla());
    if (!v->trabajando) {
      Pulsar(v->empezar);
      ASSERT_TRUE(EsperarEventos([&] { return v->trabajando && Tranquila(); }));
    }
    v->tocado = v->segundos_desde_toque = 0;
  }
  std::string Guardados(const char* usuario) const { return servicio->FichajesGuardados(usuario); }
  /// Requests of the service's kind `tipo` ("login", "logout") received so far.
  size_t Recibidas(const char* tipo) const {
    size_t n = 0;
    for (const PeticionRegistrada& p : servicio->Peticiones()) n += p.ruta == std::string("/cgi-bin/tarvik/") + tipo;
    return n;
  }
};

