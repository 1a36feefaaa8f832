// Window tests of the record lists: a fixed clock and zone, reply elements of records, and what a
// list shows.
#pragma once
#include <string>
#include <vector>

#include "app/reloj.h"
#include "comun/hora_local.h"
#include "lectura_prueba.h"
#include "filas_prueba.h"

class PruebaListas : public PruebaLectura {
 protected:
  void SetUp() override {
    ZonaMadrid();
    FijarReloj(MomentoLocal(2026, 3, 10, 12));
    PruebaLectura::SetUp();
  }
  void TearDown() override {
    PruebaLectura::TearDown();
    FijarRelojParaPruebas(nullptr);
  }
  static void FijarReloj(time_t t) {
    FijarRelojParaPruebas([t] { return t; });
  }

  /// An "entrada" element of a clocking (activo "t" or "f") with any further children.
  static std::string Fichaje(int id, const char* momento, bool activo, const std::string& mas = "") {
    return "<entrada><id>" + std::to_string(id) + "</id><momento>" + momento + "</momento><activo>" +
           (activo ? "t" : "f") + "</activo>" + mas + "</entrada>";
  }
  static std::string Anotacion(int id, const char* momento, const char* texto, const char* dispositivo = "pc") {
    return "<entrada><id>" + std::to_string(id) + "</id><momento>" + momento + "</momento><tipo>anotacion</tipo><texto>" +
           texto + "</texto><dispositivo>" + dispositivo + "</dispositivo></entrada>";
  }

};
