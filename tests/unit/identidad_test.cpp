/*
 * Tests how the program picks and keeps a device identity. ObtenerMACAdaptador takes the first
 * active, non-loopback adapter whose address is not all zeros, and builds a generated identity
 * from injected random draws only when no adapter qualifies. ConservarMACFicticia keeps a
 * generated identity stable across runs through idisp.dat in the preferences folder, and
 * ObtenerMACAnterior records each run's identity in ult_mac.dat and returns the one from the run
 * before. The fixture deletes both files before every test, and SinAzar stands in for the random
 * source wherever a path must not draw at all.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/filefn.h>

#include <cstdio>
#include <deque>
#include <string>

#include "app/carpetas.h"
#include "app/identidad.h"
#include "comun/entorno.h"

namespace {

// Builds an adapter field by field so each test case fits on one line.
AdaptadorRed Adaptador(const char* nombre, bool activo, bool bucle, std::array<uint8_t, 6> d) {
  AdaptadorRed a;
  a.nombre = nombre;
  a.activo = activo;
  a.bucle = bucle;
  a.direccion = d;
  return a;
}

// Draws that must not be asked for: an adapter identity needs no randomness.
int SinAzar() {
  // ADD_FAILURE marks the test failed but lets the call finish; the 0 it returns is never judged.
  ADD_FAILURE() << "an identity was generated";
  return 0;
}

class Identidad : public testing::Test {
 protected:
  void SetUp() override {
    // Both files are removed so no test sees an identity saved by an earlier one; removing a
    // missing file just fails quietly.
    std::remove(idisp.utf8_str());
    std::remove(ult_mac.utf8_str());
  }
  // The 64-byte buffer start-up hands over, holding `texto`.
  std::array<char, 64> Buffer(const std::string& texto) {
    // Zero-filled, and copy writes at most 63 bytes, so the last byte always stays as the
    // terminator even for long text.
    std::array<char, 64> b{};
    texto.copy(b.data(), b.size() - 1);
    return b;
  }
  const wxString idisp = GetPreferencesPath() + "idisp.dat";
  const wxString ult_mac = GetPreferencesPath() + "ult_mac.dat";
};

TEST_F(Identidad, PrimerAdaptadorActivoNoLocalConDireccion) {
  const AdaptadorRed lo = Adaptador("lo", true, true, {0, 0, 0, 0, 0, 0});
  const AdaptadorRed lo_con_direccion = Adaptador("lo", true, true, {1, 2, 3, 4, 5, 6});
  const AdaptadorRed ifb0 = Adaptador("ifb0", false, false, {0x9e, 0x54, 0x6e, 0x27, 0x52, 0xaf});
  const AdaptadorRed ifb1 = Adaptador("ifb1", false, false, {0x0a, 0xfa, 0x0e, 0xb0, 0x11, 0xac});
  const AdaptadorRed eth0 = Adaptador("eth0", true, false, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e});
  const AdaptadorRed sin_direccion = Adaptador("tun0", true, false, {0, 0, 0, 0, 0, 0});
  const AdaptadorRed wlan0 = Adaptador("wlan0", true, false, {0xAB, 0xCD, 0xEF, 0x01, 0x02, 0x03});
  struct Caso {
    std::vector<AdaptadorRed> lista;
    const char* esperado;
  };
  // Case one skips lo as loopback and the inactive ifb entries; case two skips a loopback that has
  // an address and a tun0 whose address is all zeros, so wlan0 wins over the later eth0; case
  // three shows list order decides. The output is lowercase hex.
  const Caso casos[] = {
      {{lo, ifb0, ifb1, eth0}, "00:1a:2b:3c:4d:5e"},  // the order this kind of machine lists
      {{lo_con_direccion, sin_direccion, wlan0, eth0}, "ab:cd:ef:01:02:03"},
      {{eth0, wlan0}, "00:1a:2b:3c:4d:5e"},
  };
  for (const Caso& c : casos) EXPECT_EQ(ObtenerMACAdaptador(c.lista, SinAzar), c.esperado);
}

// Traced: the draws 1234, 5, 99 and 100 are used last first, each as two decimal digits (100 gives
// 00, 1234 gives 34), between a 99 prefix and a 99 suffix, which gives 99:00:99:05:34:99.
TEST_F(Identidad, SinAdaptadorUtilSeGeneraConLasTiradasEnOrdenInverso) {
  const std::vector<AdaptadorRed> solo_inutiles = {Adaptador("lo", true, true, {0, 0, 0, 0, 0, 1}),
                                                   Adaptador("ifb0", false, false, {1, 2, 3, 4, 5, 6})};
  for (const auto& lista : {std::vector<AdaptadorRed>{}, solo_inutiles}) {
    std::deque<int> tiradas = {1234, 5, 99, 100};
    const std::string mac = ObtenerMACAdaptador(lista, [&] {
      const int t = tiradas.front();
      tiradas.pop_front();
      return t;
    });
    EXPECT_EQ(mac, "99:00:99:05:34:99");
    EXPECT_TRUE(EsMACFicticia(mac.c_str()));
  }
}

TEST_F(Identidad, ConsultaDelSistemaDaLasDireccionesQueElNucleoPublica) {
  const std::vector<AdaptadorRed> lista = ListarAdaptadoresRed();
  ASSERT_FALSE(lista.empty());
  for (const AdaptadorRed& a : lista) {
    // The kernel's address file ends in a newline, which is cut before comparing.
    std::string sysfs = LeerFichero("/sys/class/net/" + a.nombre + "/address");
    sysfs = sysfs.substr(0, sysfs.find('\n'));
    if (a.nombre == "lo") {
      EXPECT_TRUE(a.bucle);
    }
    // An all-zero address would make ObtenerMACAdaptador skip the adapter and draw, which SinAzar
    // forbids.
    if (sysfs == "00:00:00:00:00:00") continue;
    // The copy is forced active and non-loopback so that only the address reading is under test.
    AdaptadorRed util = a;
    util.activo = true;
    util.bucle = false;
    EXPECT_EQ(ObtenerMACAdaptador({util}, SinAzar), sysfs) << a.nombre;
  }
  // With no arguments the real system is consulted, and the result always has the 17-character
  // colon form.
  EXPECT_EQ(ObtenerMACAdaptador().size(), 17u);
}

// A real adapter address is kept as it is, returns 17, and neither creates nor reads idisp.dat; a
// null buffer returns 0.
TEST_F(Identidad, DireccionDeAdaptadorNoTocaIdisp) {
  auto mac = Buffer("00:1a:2b:3c:4d:5e");
  EXPECT_EQ(ConservarMACFicticia(mac.data()), 17);
  EXPECT_FALSE(wxFileExists(idisp));
  EscribirFichero(idisp, "99:11:22:33:44:99");
  EXPECT_EQ(ConservarMACFicticia(mac.data()), 17);
  EXPECT_STREQ(mac.data(), "00:1a:2b:3c:4d:5e");
  EXPECT_EQ(ConservarMACFicticia(nullptr), 0);
}

// A generated identity returns 0 and is saved without a line end and with mode 0600; a later run
// with a fresh generated identity gets the saved one back, and an empty buffer is filled from the
// file without any draw.
TEST_F(Identidad, IdentidadGeneradaSeGuardaYSeRepiteEnLaSiguienteEjecucion) {
  auto primera = Buffer("99:01:02:03:04:99");
  EXPECT_EQ(ConservarMACFicticia(primera.data()), 0);
  EXPECT_STREQ(primera.data(), "99:01:02:03:04:99");
  EXPECT_EQ(LeerFichero(idisp), "99:01:02:03:04:99");  // no line end
  EXPECT_EQ(Permisos(idisp), 0600u);

  auto siguiente = Buffer("99:55:66:77:88:99");
  EXPECT_EQ(ConservarMACFicticia(siguiente.data()), 0);
  EXPECT_STREQ(siguiente.data(), "99:01:02:03:04:99");
  EXPECT_EQ(LeerFichero(idisp), "99:01:02:03:04:99");

  // No identity at all is kept stable the same way.
  auto vacia = Buffer("");
  EXPECT_EQ(ConservarMACFicticia(vacia.data(), SinAzar), 0);
  EXPECT_STREQ(vacia.data(), "99:01:02:03:04:99");
}

// Only an identity of the generated form is taken from idisp.dat; anything else would go out with
// every request, so a new identity replaces it, in the buffer and in the file.
TEST_F(Identidad, IdispSoloValeConLaFormaGenerada) {
  struct Caso {
    std::string contenido;
    const char* tomada;  // nullptr: rejected
  };
  const Caso casos[] = {
      {"99:12:34:56:78:99\r\n", "99:12:34:56:78:99"},
      {"99:12:34:56:78:99\nsegunda linea", "99:12:34:56:78:99"},
      {"\xef\xbb\xbf" "99:00:09:90:00:99", "99:00:09:90:00:99"},  // UTF-8 with a byte-order mark
      {std::string("\xff\xfe" "9\0" "9\0:\0" "1\0" "2\0:\0" "3\0" "4\0:\0" "5\0" "6\0:\0" "7\0" "8\0:\0" "9\0" "9\0", 36),
       "99:12:34:56:78:99"},  // UTF-16 LE
      {"", nullptr},                      // no line at all
      {"\n99:12:34:56:78:99", nullptr},  // an empty first line
      {"equipo-de-ana", nullptr},
      {"00:1a:2b:3c:4d:5e", nullptr},
      {"99:1:99", nullptr},
      {"99:12:34:56:78:99x", nullptr},
      {" 99:12:34:56:78:99", nullptr},
      {"99:1a:34:56:78:99", nullptr},
      {"99:12:34:56:78:98", nullptr},
      {"99-12-34-56-78-99", nullptr},
      {std::string(70, 'x'), nullptr},
      {"caf\xc3\xa9", nullptr},
  };
  for (const Caso& c : casos) {
    EscribirFichero(idisp, c.contenido);
    // The file is made group-readable first so a rejection can be seen rewriting it with mode
    // 0600.
    chmod(idisp.utf8_str(), 0644);
    auto mac = Buffer("99:10:20:30:40:99");
    EXPECT_EQ(ConservarMACFicticia(mac.data(), SinAzar), 0);
    if (c.tomada) {
      EXPECT_STREQ(mac.data(), c.tomada) << c.contenido;
      // An accepted file is left untouched, line ends and extra lines included.
      EXPECT_EQ(LeerFichero(idisp), c.contenido);
    } else {
      EXPECT_STREQ(mac.data(), "99:10:20:30:40:99") << c.contenido;
      EXPECT_EQ(LeerFichero(idisp), "99:10:20:30:40:99") << c.contenido;
      EXPECT_EQ(Permisos(idisp), 0600u) << c.contenido;
    }
  }
}

TEST_F(Identidad, SinIdentidadNiIdispValidoSeGeneraUnaNueva) {
  for (const char* contenido : {"", "equipo-de-ana"}) {
    EscribirFichero(idisp, contenido);
    auto mac = Buffer("");
    std::deque<int> tiradas = {1, 2, 3, 4};
    EXPECT_EQ(ConservarMACFicticia(mac.data(), [&] {
                const int t = tiradas.front();
                tiradas.pop_front();
                return t;
              }),
              0);
    // Draws 1 to 4, used in reverse, give 99:04:03:02:01:99 whether the file is empty or holds a
    // name.
    EXPECT_STREQ(mac.data(), "99:04:03:02:01:99") << contenido;
    EXPECT_EQ(LeerFichero(idisp), "99:04:03:02:01:99") << contenido;
  }
  // A buffer holding some other text is no identity to keep either.
  std::remove(idisp.utf8_str());
  auto otra = Buffer("99:1:99");
  // A constant draw of 7 fills every inner pair with 07; the buffer's 99:1:99 is replaced even
  // though EsMACFicticia accepts that text.
  EXPECT_EQ(ConservarMACFicticia(otra.data(), [] { return 7; }), 0);
  EXPECT_STREQ(otra.data(), "99:07:07:07:07:99");
  EXPECT_EQ(LeerFichero(idisp), "99:07:07:07:07:99");
}

TEST_F(Identidad, IdentidadAnteriorEsLaDeLaEjecucionPrevia) {
  // With no ult_mac.dat there is no previous identity; the current one is saved with mode 0600.
  EXPECT_EQ(ObtenerMACAnterior("00:1a:2b:3c:4d:5e"), "");
  EXPECT_EQ(LeerFichero(ult_mac), "00:1a:2b:3c:4d:5e");
  EXPECT_EQ(Permisos(ult_mac), 0600u);
  chmod(ult_mac.utf8_str(), 0644);  // left readable by an older version
  // Each call returns what the previous call saved and then stores its own value, restoring mode
  // 0600 on a file left group-readable.
  EXPECT_EQ(ObtenerMACAnterior("99:01:02:03:04:99"), "00:1a:2b:3c:4d:5e");
  EXPECT_EQ(ObtenerMACAnterior("99:01:02:03:04:99"), "99:01:02:03:04:99");
  EXPECT_EQ(LeerFichero(ult_mac), "99:01:02:03:04:99");
  EXPECT_EQ(Permisos(ult_mac), 0600u);

  EscribirFichero(ult_mac, "");  // no line: no previous identity
  EXPECT_EQ(ObtenerMACAnterior("00:1a:2b:3c:4d:5e"), "");
}

TEST(IdentidadFicticia, FormaGenerada) {
  struct Caso {
    const char* texto;
    bool generada;
  };
  // Per these cases, the check accepts text that starts with 99: and has a later :99, with
  // anything between or after it, so 99:abc:99x passes while 99:99 does not.
  const Caso casos[] = {
      {"99:12:34:56:78:99", true}, {"99:1:99", true},   {"99:99", false},
      {"99:abc:99x", true},        {"99:00:00", false}, {"x99:12:34:56:78:99", false},
      {"00:1a:2b:3c:4d:5e", false}, {"", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(EsMACFicticia(c.texto), c.generada) << c.texto;
  EXPECT_FALSE(EsMACFicticia(nullptr));
}

}  // namespace
