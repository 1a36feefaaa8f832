/*
 * Checks the saved-login store: slot file paths, the exact encrypted layout, truncation of long
 * texts, file mode, deletion, out-of-range slots, damaged files and a write cut short by a size
 * limit. The layout is verified apart from the program's own cipher by decrypting with OpenSSL,
 * using the settings' "claves/login" key and an all-zero IV. Each record must decrypt to a tag
 * letter, the UTF-8 text zero-filled to 256 bytes, and a full 16-byte block of 0x10 padding.
 * Values are always read back through a fresh instance, so they come from the file.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include "app/ajustes.h"
#include "app/logins_guardados.h"
#include "comun/entorno.h"

namespace {

// The records decrypted by OpenSSL itself, padding included, so the file format is checked apart
// from the program's cipher.
std::string DescifrarRegistro(const std::string& registro) {
  const std::vector<unsigned char> clave = Ajustes::Get().Bytes("claves/login");
  const unsigned char iv[16] = {};
  EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
  EVP_DecryptInit_ex(c, EVP_aes_128_cbc(), nullptr, clave.data(), iv);
  // Padding is left in place so the trailing 0x10 block stays in the result and can be compared.
  EVP_CIPHER_CTX_set_padding(c, 0);
  std::string claro(registro.size(), '\0');
  int n = 0;
  EVP_DecryptUpdate(c, reinterpret_cast<unsigned char*>(&claro[0]), &n,
                    reinterpret_cast<const unsigned char*>(registro.data()), static_cast<int>(registro.size()));
  EVP_CIPHER_CTX_free(c);
  // No final call is made. With padding off, the update step already yields every whole block of
  // the 272-byte record.
  claro.resize(static_cast<size_t>(n));
  return claro;
}

// Builds the 272-byte plaintext of one record: 1 tag byte plus text and zeros to 256, then 16
// padding bytes. Two such records make the 544-byte file.
std::string ClaroEsperado(char letra, const std::string& utf8) {
  std::string r(1, letra);
  r += utf8;
  r.resize(256, '\0');
  return r + std::string(16, '\x10');
}

// Every slot starts without a file, also when the tests share one process.
class LoginsGuardadosPrueba : public testing::Test {
 protected:
  void SetUp() override {
    wxArrayString ficheros;
    wxDir::GetAllFiles(CarpetaUsuarioPrueba(), &ficheros, "*.pwd");
    // Only *.pwd files are removed; anything else in the test folder stays.
    for (const wxString& f : ficheros) wxRemoveFile(f);
  }
};

}  // namespace

// Slot 0 has no number in its name. Other slots put theirs between "tarvik_" and the system user
// id.
TEST_F(LoginsGuardadosPrueba, NombresDeLosFicheros) {
  const wxString w = wxGetUserId();
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(LoginsGuardados::RutaFichero(0), CarpetaUsuarioPrueba() + "tarvik_" + w + ".pwd");
  EXPECT_EQ(LoginsGuardados::RutaFichero(7), CarpetaUsuarioPrueba() + "tarvik_7_" + w + ".pwd");
  EXPECT_EQ(LoginsGuardados::RutaFichero(99), CarpetaUsuarioPrueba() + "tarvik_99_" + w + ".pwd");
}

TEST_F(LoginsGuardadosPrueba, SlotIdaYVueltaConFormatoExacto) {
  const wxString usuario = wxString::FromUTF8("josé.núñez");
  const wxString password = wxString::FromUTF8("contraseña ñ€");
  umask(0);  // the file's mode must not depend on the caller's umask
  {
    LoginsGuardados l;
    l.Guardar(3, usuario, password);
    EXPECT_TRUE(l.Guardado(3));
  }
  const wxString ruta = LoginsGuardados::RutaFichero(3);
  const std::string contenido = LeerFichero(ruta);
  // Two 272-byte records: the user ('T') first, then the password ('P').
  ASSERT_EQ(contenido.size(), 544u);
  EXPECT_EQ(Permisos(ruta), 0600u);
  EXPECT_EQ(DescifrarRegistro(contenido.substr(0, 272)), ClaroEsperado('T', "josé.núñez"));
  EXPECT_EQ(DescifrarRegistro(contenido.substr(272)), ClaroEsperado('P', "contraseña ñ€"));

  LoginsGuardados otra;
  EXPECT_EQ(otra.ObtenerUsuario(3), usuario);
  EXPECT_EQ(otra.ObtenerPassword(3), password);
  EXPECT_TRUE(otra.Guardado(3));
  // An unsaved slot reports not saved and an empty user.
  EXPECT_FALSE(otra.Guardado(2));
  EXPECT_EQ(otra.ObtenerUsuario(2), "");
}

// An empty password still writes its record, so the slot counts as saved.
TEST_F(LoginsGuardadosPrueba, PasswordVacioEsPSeguidoDeCeros) {
  LoginsGuardados().Guardar(0, "ana", "");
  const std::string contenido = LeerFichero(LoginsGuardados::RutaFichero(0));
  ASSERT_EQ(contenido.size(), 544u);
  EXPECT_EQ(DescifrarRegistro(contenido.substr(272)), ClaroEsperado('P', ""));
  LoginsGuardados l;
  EXPECT_EQ(l.ObtenerUsuario(0), "ana");
  EXPECT_EQ(l.ObtenerPassword(0), "");
  EXPECT_TRUE(l.Guardado(0));
}

TEST_F(LoginsGuardadosPrueba, TextosLargosSeCortanA255BytesSinPartirCaracteres) {
  struct Caso {
    std::string texto, guardado;
  };
  std::string enes;
  for (int i = 0; i < 150; ++i) enes += "ñ";  // 300 bytes; byte 255 is the middle of an "ñ"
  // A 255-byte cut must not end inside a UTF-8 character. The 255th byte of 150 "ñ" is the first
  // half of the 128th, so only 254 bytes remain. With "x" in front the cut falls on a boundary and
  // all 255 stay.
  const Caso casos[] = {
      {std::string(300, 'a'), std::string(255, 'a')},
      {std::string(255, 'b'), std::string(255, 'b')},  // fills the record: no terminating zero
      {enes, enes.substr(0, 254)},
      {"x" + enes, ("x" + enes).substr(0, 255)},
  };
  for (size_t i = 0; i < std::size(casos); ++i) {
    const int slot = static_cast<int>(i);
    LoginsGuardados().Guardar(slot, wxString::FromUTF8(casos[i].texto), wxString::FromUTF8(casos[i].texto));
    LoginsGuardados l;
    EXPECT_EQ(std::string(l.ObtenerUsuario(slot).utf8_str()), casos[i].guardado) << i;
    EXPECT_EQ(std::string(l.ObtenerPassword(slot).utf8_str()), casos[i].guardado) << i;
  }
}

TEST_F(LoginsGuardadosPrueba, ReescribirDejaElFicheroSoloParaElUsuario) {
  const wxString ruta = LoginsGuardados::RutaFichero(5);
  // A 900-byte leftover with mode 0644 must end up as a 544-byte file with mode 0600.
  EscribirFichero(ruta, std::string(900, 'z'));
  chmod(ruta.utf8_str(), 0644);
  LoginsGuardados().Guardar(5, "pepe", "secreto");
  EXPECT_EQ(Permisos(ruta), 0600u);
  EXPECT_EQ(LeerFichero(ruta).size(), 544u);
  EXPECT_EQ(LoginsGuardados().ObtenerPassword(5), "secreto");
}

// A write cut short (a full disk, a kill halfway) must not cost the login already saved.
TEST_F(LoginsGuardadosPrueba, EscrituraCortadaConservaElLoginAnterior) {
  const wxString ruta = LoginsGuardados::RutaFichero(3);
  LoginsGuardados().Guardar(3, "ana", "primera");
  ASSERT_EQ(LeerFichero(ruta).size(), 544u);

  // Files may grow to 100 bytes only: the next write stops in the middle of the records.
  rlimit antes{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
  // With SIGXFSZ ignored, going past the limit makes the write fail instead of ending the test
  // process.
  const auto senal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit corto = antes;
  corto.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &corto), 0);
  LoginsGuardados().Guardar(3, "ana", "segunda");
  // Limit and signal are restored before any check, so later writes are not cut.
  setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, senal);

  EXPECT_EQ(LeerFichero(ruta).size(), 544u);
  EXPECT_EQ(Permisos(ruta), 0600u);
  LoginsGuardados l;
  EXPECT_EQ(l.ObtenerUsuario(3), "ana");
  EXPECT_EQ(l.ObtenerPassword(3), "primera");
  EXPECT_FALSE(wxFileExists(ruta + ".tmp"));  // nothing half-written is left beside it
}

// Borrar removes the file and empties the slot within the same instance that had read it.
TEST_F(LoginsGuardadosPrueba, BorrarVaciaElSlotYQuitaSuFichero) {
  LoginsGuardados().Guardar(1, "luis", "clave");
  LoginsGuardados l;
  ASSERT_TRUE(wxFileExists(LoginsGuardados::RutaFichero(1)));
  l.Borrar(1);
  EXPECT_FALSE(wxFileExists(LoginsGuardados::RutaFichero(1)));
  EXPECT_EQ(l.ObtenerUsuario(1), "");
  EXPECT_EQ(l.ObtenerPassword(1), "");
  EXPECT_FALSE(l.Guardado(1));
  l.Borrar(1);  // no file: nothing to report
  EXPECT_FALSE(LoginsGuardados().Guardado(1));
}

TEST_F(LoginsGuardadosPrueba, SlotsFueraDeRangoSeIgnoran) {
  // A file under slot 100's name shows that Borrar on an out-of-range slot does not touch it.
  const wxString ruta100 = CarpetaUsuarioPrueba() + "tarvik_100_" + wxGetUserId() + ".pwd";
  EscribirFichero(ruta100, "no es nuestro");
  LoginsGuardados l;
  // Slots 100, 250 and -1 are outside the accepted range: Guardar writes nothing and every read
  // gives empty.
  for (int slot : {100, 250, -1}) {
    l.Guardar(slot, "u", "p");
    EXPECT_EQ(l.ObtenerUsuario(slot), "") << slot;
    EXPECT_EQ(l.ObtenerPassword(slot), "") << slot;
    EXPECT_FALSE(l.Guardado(slot)) << slot;
    l.Borrar(slot);
  }
  EXPECT_EQ(LeerFichero(ruta100), "no es nuestro");
  wxArrayString ficheros;
  wxDir::GetAllFiles(CarpetaUsuarioPrueba(), &ficheros, "*.pwd");
  EXPECT_EQ(ficheros.size(), 1u);
}

TEST_F(LoginsGuardadosPrueba, FicherosDanadosSeLeenSinRomperNada) {
  EscribirFichero(LoginsGuardados::RutaFichero(0), "corto");
  std::string basura;
  // i*37+11 wrapped to char gives varied byte values over the whole 544 bytes.
  for (int i = 0; i < 544; ++i) basura += static_cast<char>(i * 37 + 11);
  EscribirFichero(LoginsGuardados::RutaFichero(1), basura);
  LoginsGuardados l;
  for (int slot : {0, 1}) {
    // A file of any size counts as saved, and what decodes from it is bounded to 255 bytes per
    // field.
    EXPECT_TRUE(l.Guardado(slot)) << slot;
    EXPECT_LE(l.ObtenerUsuario(slot).utf8_str().length(), 255u) << slot;
    EXPECT_LE(l.ObtenerPassword(slot).utf8_str().length(), 255u) << slot;
  }
  EXPECT_FALSE(l.Guardado(2));
}
