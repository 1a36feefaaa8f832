/*
 * Tests a wrapper that loads a shared library only on its first function lookup. A missing library
 * gives null functions and logs one error, a missing symbol is logged, and threads asking at once
 * all get the same pointer. The fixture fixes the time zone and the clock so the log file's dated
 * name is known in advance. Log lines are written from another thread, so assertions poll the file
 * through Registrado.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <wx/filefn.h>

#include "app/log.h"
#include "app/reloj.h"
#include "comun/entorno.h"
#include "comun/espera.h"
#include "platform/biblioteca_diferida.h"
#include "sonames.h"

namespace {

constexpr time_t kMomento = 1709251199;  // 2024-02-29 23:59:59 UTC

// The library's lines land in a local log file of the test's own.
class BibliotecaDiferidaPrueba : public testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC0", 1);
    tzset();
    // The fixed moment decides the date suffix of the log file that Log() reads.
    FijarRelojParaPruebas([] { return kMomento; });
    ReiniciarLogParaPruebas();
    // Deleting the previous run's log lets the counts below start from zero.
    wxRemoveFile(base + "_log.2024-02-29");
    manda_printf_poner_fichero(base.utf8_str());
  }
  void TearDown() override {
    ReiniciarLogParaPruebas();
    FijarRelojParaPruebas({});
  }
  std::string Log() const { return LeerFichero(base + "_log.2024-02-29"); }
  // The loader writes its lines from a thread of its own.
  bool Registrado(const std::string& linea) const {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(HolguraMs(5000));
    // Polls every 5 ms until the line appears or the deadline passes.
    while (Log().find(linea) == std::string::npos) {
      if (std::chrono::steady_clock::now() > limite) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  wxString base = CarpetaUsuarioPrueba() + "diferida";
};

TEST_F(BibliotecaDiferidaPrueba, UnaBibliotecaQueNoEstaNoDaFuncionesYLoDiceUnaVez) {
  BibliotecaDiferida b("libtarvik-no-existe.so.9", "libnoexiste");
  EXPECT_FALSE(b.Cargada());
  EXPECT_EQ(b.Funcion("curl_easy_init"), nullptr);
  EXPECT_EQ(b.Funcion("curl_easy_init"), nullptr);
  EXPECT_FALSE(b.Cargada());
  ASSERT_TRUE(Registrado("ERROR: no se pudo cargar libnoexiste (libtarvik-no-existe.so.9): ")) << Log();
  // The pause gives a late second error line time to reach the file before it is counted.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(VecesEn(Log(), "no se pudo cargar"), 1u) << Log();
}

TEST_F(BibliotecaDiferidaPrueba, SeCargaEnSuPrimerUsoYDaSusFunciones) {
  BibliotecaDiferida b(TARVIK_SONAME_CRYPTO, "libcrypto");
  EXPECT_FALSE(b.Cargada()) << "nothing is loaded before the first use";
  // The typed null argument only gives the pointer type that De returns.
  auto* nuevo = BibliotecaDiferida::De(b, "EVP_CIPHER_CTX_new", static_cast<void* (*)()>(nullptr));
  ASSERT_NE(nuevo, nullptr);
  EXPECT_TRUE(b.Cargada());
  EXPECT_EQ(b.Funcion("tarvik_funcion_que_no_existe"), nullptr);
  EXPECT_TRUE(Registrado("ERROR: libcrypto no tiene tarvik_funcion_que_no_existe")) << Log();
}

// Threads that all ask at once load the library once and get the same function.
TEST_F(BibliotecaDiferidaPrueba, VariosHilosALaVez) {
  BibliotecaDiferida b(TARVIK_SONAME_LIBXML2, "libxml2");
  void* vistas[8] = {};
  std::thread hilos[8];
  // Each thread writes only its own slot, and the join makes all the slots visible before they are
  // checked.
  for (int i = 0; i < 8; ++i) hilos[i] = std::thread([&b, &vistas, i] { vistas[i] = b.Funcion("xmlFreeDoc"); });
  for (std::thread& h : hilos) h.join();
  ASSERT_NE(vistas[0], nullptr);
  for (void* v : vistas) EXPECT_EQ(v, vistas[0]);
  EXPECT_TRUE(b.Cargada());
}

}  // namespace
