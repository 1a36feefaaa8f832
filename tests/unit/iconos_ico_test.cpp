#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "comun/entorno.h"
#include "comun_ventanas/iconos_ico.h"

namespace {

// A directory of `lados` entries (0 stands for 256), of the given type (1 icon, 2 cursor).
std::string Directorio(std::vector<int> lados, int tipo = 1) {
  std::string b = {0, 0, static_cast<char>(tipo), 0, static_cast<char>(lados.size()), 0};
  for (int l : lados) {
    std::string entrada(16, '\0');
    entrada[0] = entrada[1] = static_cast<char>(l);
    b += entrada;
  }
  return b;
}

TEST(LadosIco, LeeElDirectorioSinDecodificar) {
  struct Caso {
    const char* que;
    std::string bytes;
    std::vector<int> lados;
  };
  const std::string cinco = Directorio({16, 24, 32, 48, 0});
  const Caso casos[] = {
      {"the program's own sizes", cinco, {16, 24, 32, 48, 256}},
      {"one entry", Directorio({32}), {32}},
      {"no entries", Directorio({}), {}},
      {"a cursor file", Directorio({16, 32}, 2), {}},
      {"cut inside the directory", cinco.substr(0, cinco.size() - 1), {}},
      {"too short for a header", std::string("\0\0\1", 3), {}},
      {"empty", "", {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(LadosIco(c.bytes), c.lados) << c.que;
}

// The icon the build draws lists the sizes the window shows before and after its first paint.
TEST(LadosIco, ElIconoDelPrograma) {
  for (const char* f : {"/icons/tarvik.ico", "/icons/tarvik_on.ico"}) {
    const std::vector<int> lados = LadosIco(LeerFichero(wxString(TARVIK_BIN) + f));
    ASSERT_FALSE(lados.empty()) << f;
    EXPECT_EQ(lados.front(), 16) << f;
    EXPECT_EQ(lados.back(), 256) << f;
  }
}

}  // namespace
