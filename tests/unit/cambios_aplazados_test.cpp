// What the rows' changes asked for while a clocking is on its way come to once it is answered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/cambios_aplazados.h"

namespace {

// Each step asks for one change; the letter it writes when carried out names it.
struct Paso {
  char tipo;  // 'e' delete a row, 'o' forget data, 'c' choose an employee, 's' quit
  char nombre;
};

std::string Resultado(const std::vector<Paso>& pasos) {
  CambiosAplazados cambios;
  std::string hecho;
  for (const Paso& p : pasos) {
    auto cambio = [&hecho, n = p.nombre] { hecho += n; };
    switch (p.tipo) {
      case 'e': cambios.Eliminar(cambio); break;
      case 'o': cambios.Olvidar(cambio); break;
      case 'c': cambios.Elegir(cambio); break;
      case 's': cambios.Salir(cambio); break;
    }
  }
  for (const auto& c : cambios.Tomar()) c();
  EXPECT_TRUE(cambios.empty());
  EXPECT_TRUE(cambios.Tomar().empty());
  return hecho;
}

}  // namespace

TEST(CambiosAplazados, SoloQuedaLoQueSigueEnPieAlFinal) {
  struct Caso {
    const char* nombre;
    std::vector<Paso> pasos;
    const char* hecho;
  };
  const Caso casos[] = {
      {"nada", {}, ""},
      {"A, B, A: the last choice only", {{'c', 'B'}, {'c', 'A'}}, "A"},
      {"A, B, A, B", {{'c', 'B'}, {'c', 'A'}, {'c', 'B'}}, "B"},
      {"a row chosen, then deleted: the deletion first", {{'c', 'E'}, {'e', 'x'}}, "xE"},
      {"a row deleted, then chosen", {{'e', 'x'}, {'c', 'E'}}, "xE"},
      {"deletions keep their order", {{'e', '1'}, {'c', 'L'}, {'e', '2'}}, "12L"},
      {"forget data drops the choice before it", {{'c', 'L'}, {'o', 'o'}}, "o"},
      {"a choice after forget data stands", {{'o', 'o'}, {'c', 'L'}}, "oL"},
      {"a quit comes last and drops the choice", {{'c', 'L'}, {'s', 's'}, {'e', 'x'}}, "xs"},
      {"a choice after the quit is carried out before it", {{'s', 's'}, {'c', 'L'}}, "Ls"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(Resultado(c.pasos), c.hecho);
  }
}

TEST(CambiosAplazados, SaberSiCambiaAlgunEmpleado) {
  CambiosAplazados cambios;
  EXPECT_TRUE(cambios.empty());
  EXPECT_FALSE(cambios.CambiaEmpleados());
  cambios.Salir([] {});
  EXPECT_FALSE(cambios.empty());
  EXPECT_FALSE(cambios.CambiaEmpleados());  // a quit alone changes no employee
  cambios.Elegir([] {});
  EXPECT_TRUE(cambios.CambiaEmpleados());
  cambios.Tomar();
  cambios.Eliminar([] {});
  EXPECT_TRUE(cambios.CambiaEmpleados());
}
