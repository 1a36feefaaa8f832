// The small state files read back whatever encoding they were saved in, also with characters
// that cannot exist.
#include <gtest/gtest.h>
#include <string>

#include "app/carpetas.h"
#include "app/ficheros_estado.h"
#include "app/preferencias.h"
#include "comun/entorno.h"
#include "window/fila_login.h"

namespace {

// Past the last Unicode code point: no literal can hold it.
constexpr char32_t kInexistente = 0xF5FFC8;

// UTF-32LE with its byte-order mark.
std::string Utf32(const std::u32string& texto) {
  std::string r = std::string("\xFF\xFE\0\0", 4);
  for (char32_t c : texto)
    for (int i = 0; i < 4; ++i) r += static_cast<char>((static_cast<uint32_t>(c) >> (8 * i)) & 0xFF);
  return r;
}

}  // namespace

TEST(FicherosEstado, CaracteresInexistentesSeLeenComoSustitutos) {
  const wxString ruta = GetPreferencesPath() + "ult_reg.dat";
  EscribirFichero(ruta, Utf32(U"12" + std::u32string(1, kInexistente) + U"\n"));
  wxString linea;
  ASSERT_TRUE(LeerPrimeraLinea(ruta, linea));
  EXPECT_EQ(std::string(linea.utf8_str()), "12\xEF\xBF\xBD");
  EXPECT_EQ(CargarUltReg(), 12);

  const wxString proxy = GetPreferencesPath() + "proxy.dat";
  EscribirFichero(proxy, Utf32(U"SOCKS v5\nproxy" + std::u32string(1, kInexistente) + U"\n1080" +
                               std::u32string(1, kInexistente) + U"\n"));
  ProxyGuardado guardado;
  ASSERT_TRUE(LeerProxyGuardado(proxy, guardado));
  EXPECT_EQ(guardado.protocolo, "SOCKS v5");
  EXPECT_EQ(std::string(guardado.direccion.utf8_str()), "proxy\xEF\xBF\xBD");
  EXPECT_EQ(guardado.puerto, 1080);
}
