/*
 * Checks the AES ciphers of the log (CifradorAES, 24-byte key) and of the login (CifradorAESLogin,
 * 16-byte key, with separate encrypt and decrypt contexts). The checks use the C.1 and C.2 vectors
 * and compare against OpenSSL's CBC with a zero IV. The log cipher pads any positive length up to
 * whole 16-byte blocks. The login cipher turns a 256-byte record into 272 bytes and back. Each
 * context must go through init before use. Several tests then set modo, direccion or ocupado by
 * hand to reach each return code.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <string>
#include <vector>

#include "app/cifrador_aes.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes DeHex(const std::string& h) {
  Bytes r;
  // Takes two hex digits per byte, so an odd trailing digit is dropped: "0a1" gives {0x0a}.
  for (size_t i = 0; i + 1 < h.size(); i += 2) r.push_back(static_cast<unsigned char>(std::stoi(h.substr(i, 2), nullptr, 16)));
  return r;
}

Bytes Secuencia(size_t n, unsigned char desde = 0) {
  Bytes r(n);
  // Steps by 7 and wraps modulo 256 through the cast: n=3, desde=3 gives 3, 10, 17.
  for (size_t i = 0; i < n; ++i) r[i] = static_cast<unsigned char>(desde + i * 7);
  return r;
}

// OpenSSL's own CBC as the reference: zero IV, with or without its PKCS#7 padding.
Bytes Referencia(const EVP_CIPHER* algoritmo, const Bytes& clave, const Bytes& entrada, bool cifrar,
                 bool relleno) {
  // A zero IV matches the cipher under test, which starts every message from it.
  const unsigned char iv[16] = {};
  EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
  EVP_CipherInit_ex(c, algoritmo, nullptr, clave.data(), iv, cifrar ? 1 : 0);
  // Without padding the input must be whole blocks or EVP_CipherFinal_ex fails; the 272-byte
  // records meet that.
  EVP_CIPHER_CTX_set_padding(c, relleno ? 1 : 0);
  // Padding adds at most one 16-byte block, so 32 spare bytes is room enough; the resize below
  // keeps only the n+m bytes written.
  Bytes salida(entrada.size() + 32);
  int n = 0, m = 0;
  EVP_CipherUpdate(c, salida.data(), &n, entrada.data(), static_cast<int>(entrada.size()));
  EVP_CipherFinal_ex(c, salida.data() + n, &m);
  EVP_CIPHER_CTX_free(c);
  salida.resize(static_cast<size_t>(n + m));
  return salida;
}

// 24 bytes, an AES-192 key; the next one has 16 bytes, an AES-128 key.
const Bytes kClaveLog = DeHex("2535596ec77379fdccdfc1649f06e6085d20323ae651cd83");
const Bytes kClaveLogin = DeHex("c2913f7a604d8e1b172f5ac4b86ed093");

}  // namespace

TEST(CifradorAES, VectoresFips197PasanPorLaFuncionDeBloque) {
  const Bytes claro = DeHex("00112233445566778899aabbccddeeff");
  unsigned char salida[16], vuelta[16];

  // C.1, AES-128: both directions of the login cipher.
  CifradorAESLogin login;
  const Bytes clave128 = DeHex("000102030405060708090a0b0c0d0e0f");
  // The last argument picks the direction: 0 prepares encryption and 1 decryption. Other values
  // fail, as 2 does further down.
  ASSERT_EQ(CifradorAESLogin::init(login.cifrado, clave128.data(), 0), 0);
  ASSERT_EQ(CifradorAESLogin::init(login.descifrado, clave128.data(), 1), 0);
  CifradorAESLogin::Cipher(login.cifrado, claro.data(), salida);
  EXPECT_EQ(Bytes(salida, salida + 16), DeHex("69c4e0d86a7b0430d8cdb78070b4c55a"));
  CifradorAESLogin::InvCipher(login.descifrado, salida, vuelta);
  EXPECT_EQ(Bytes(vuelta, vuelta + 16), claro);

  // C.2, AES-192: the log cipher.
  CifradorAES log;
  const Bytes clave192 = DeHex("000102030405060708090a0b0c0d0e0f1011121314151617");
  ASSERT_EQ(log.init(clave192.data()), 0);
  // A 192-bit key gives 12 rounds. The 128-bit login key gives 10.
  EXPECT_EQ(log.contexto.rondas, 12);
  log.Cipher(claro.data(), salida);
  EXPECT_EQ(Bytes(salida, salida + 16), DeHex("dda97ca4864cdfe06eaf70a0ec0d7191"));
}

TEST(CifradorAES, LongitudesYRellenoComoElCBCDeReferencia) {
  CifradorAES log;
  ASSERT_EQ(log.init(kClaveLog.data()), 0);
  struct Caso {
    size_t longitud;
    int esperado;
  };
  // The expected size is (longitud / 16 + 1) * 16, so a whole block still gains a full pad block:
  // 16 gives 32, and 8447 gives 528 blocks, 8448 bytes.
  for (const Caso& c : {Caso{1, 16}, Caso{15, 16}, Caso{16, 32}, Caso{17, 32}, Caso{8447, 8448}}) {
    const Bytes entrada = Secuencia(c.longitud);
    // The largest padded result is longitud + 16 bytes, which fits here.
    Bytes salida(c.longitud + 16);
    ASSERT_EQ(log.EncryptPadded(entrada.data(), static_cast<int>(c.longitud), salida.data()), c.esperado)
        << c.longitud;
    salida.resize(static_cast<size_t>(c.esperado));
    EXPECT_EQ(salida, Referencia(EVP_aes_192_cbc(), kClaveLog, entrada, true, true)) << c.longitud;
    // Every message starts from the zero IV: the same line gives the same datagram.
    Bytes otra(c.longitud + 16);
    log.EncryptPadded(entrada.data(), static_cast<int>(c.longitud), otra.data());
    otra.resize(static_cast<size_t>(c.esperado));
    EXPECT_EQ(otra, salida);
  }
}

TEST(CifradorAES, LogRechazaLoQueNoPuedeCifrar) {
  const Bytes entrada = Secuencia(20);
  Bytes salida(48, 0xAA);
  const Bytes intacta = salida;

  CifradorAES sin_preparar;
  EXPECT_EQ(sin_preparar.EncryptPadded(entrada.data(), 20, salida.data()), -1);

  CifradorAES log;
  ASSERT_EQ(log.init(kClaveLog.data()), 0);
  // Zero or negative lengths and a null input give 0 and write nothing.
  EXPECT_EQ(log.EncryptPadded(entrada.data(), 0, salida.data()), 0);
  EXPECT_EQ(log.EncryptPadded(entrada.data(), -3, salida.data()), 0);
  EXPECT_EQ(log.EncryptPadded(nullptr, 20, salida.data()), 0);
  // 2 is neither CBC nor ECB, so it is rejected with -1.
  log.contexto.modo = 2;
  EXPECT_EQ(log.EncryptPadded(entrada.data(), 20, salida.data()), -1);
  log.contexto.modo = ContextoAES::kModoCBC;
  log.contexto.direccion = ContextoAES::kDescifrar;
  // A context set to decrypt, or one marked busy, gives -5. In every rejection above the output
  // bytes stay as they were.
  EXPECT_EQ(log.EncryptPadded(entrada.data(), 20, salida.data()), -5);
  log.contexto.direccion = ContextoAES::kCifrar;
  log.contexto.ocupado = true;
  EXPECT_EQ(log.EncryptPadded(entrada.data(), 20, salida.data()), -5);
  EXPECT_EQ(salida, intacta);
  EXPECT_EQ(CifradorAES().init(nullptr), -4);

  // ECB stays a valid mode: blocks are then not chained.
  log.contexto.ocupado = false;
  log.contexto.modo = ContextoAES::kModoECB;
  // 20 bytes pad to 32 here too, each block enciphered on its own.
  ASSERT_EQ(log.EncryptPadded(entrada.data(), 20, salida.data()), 32);
  salida.resize(32);
  EXPECT_EQ(salida, Referencia(EVP_aes_192_ecb(), kClaveLog, entrada, true, true));
}

TEST(CifradorAESLogin, RegistroDe256BytesIdaYVuelta) {
  CifradorAESLogin c;
  ASSERT_EQ(CifradorAESLogin::init(c.cifrado, kClaveLogin.data(), 0), 0);
  ASSERT_EQ(CifradorAESLogin::init(c.descifrado, kClaveLogin.data(), 1), 0);
  EXPECT_EQ(c.descifrado.rondas, 10);
  const Bytes claro = Secuencia(256, 3);
  unsigned char registro[272], vuelta[272];
  // 256 bytes grow to 272: a full block of padding is appended.
  ASSERT_EQ(c.EncryptPadded(claro.data(), registro), 272);
  EXPECT_EQ(Bytes(registro, registro + 272), Referencia(EVP_aes_128_cbc(), kClaveLogin, claro, true, true));
  ASSERT_EQ(c.DecryptPadded(registro, vuelta), 256);
  EXPECT_EQ(Bytes(vuelta, vuelta + 256), claro);
}

TEST(CifradorAESLogin, RellenoMalFormadoDa7) {
  CifradorAESLogin c;
  ASSERT_EQ(CifradorAESLogin::init(c.descifrado, kClaveLogin.data(), 1), 0);
  struct Caso {
    const char* que;
    std::vector<std::pair<size_t, unsigned char>> cola;  // bytes written over a full pad block
    int esperado;
  };
  // A valid pad is n bytes all equal to n, with n from 1 to 16, and the result is 272 - n. A 0, a
  // value over 16, or any pad byte unlike the last gives -7.
  const Caso casos[] = {
      {"bloque de relleno completo", {}, 256},
      {"un byte de relleno", {{271, 1}}, 271},
      {"ultimo byte 0", {{271, 0}}, -7},
      {"ultimo byte 17", {{271, 17}}, -7},
      {"ultimo byte 255", {{271, 255}}, -7},
      {"un byte de relleno cambiado", {{260, 15}}, -7},
      {"primer byte del relleno cambiado", {{256, 0}}, -7},
      {"relleno 2 con un 3 delante", {{271, 2}, {270, 3}}, -7},
  };
  for (const Caso& caso : casos) {
    Bytes claro = Secuencia(272);
    // Writes a full block of sixteen 16s; each case's cola then overwrites some of them.
    for (size_t i = 256; i < 272; ++i) claro[i] = 16;
    for (auto [pos, valor] : caso.cola) claro[pos] = valor;
    // Enciphered without OpenSSL's padding, so DecryptPadded sees exactly the crafted pad bytes.
    const Bytes registro = Referencia(EVP_aes_128_cbc(), kClaveLogin, claro, true, false);
    ASSERT_EQ(registro.size(), 272u);
    unsigned char salida[272];
    EXPECT_EQ(c.DecryptPadded(registro.data(), salida), caso.esperado) << caso.que;
    // The decrypted bytes are delivered whatever the padding says.
    EXPECT_EQ(Bytes(salida, salida + 256), Bytes(claro.begin(), claro.begin() + 256)) << caso.que;
  }
}

TEST(CifradorAESLogin, CodigosDePreparacionYDeContexto) {
  const Bytes claro = Secuencia(256);
  unsigned char registro[272] = {}, salida[272];

  CifradorAESLogin c;
  // Direction 2 gives -2 and leaves cifrado marked busy, so the encryption that follows is refused
  // with -5.
  EXPECT_EQ(CifradorAESLogin::init(c.cifrado, kClaveLogin.data(), 2), -2);
  EXPECT_TRUE(c.cifrado.ocupado);
  EXPECT_EQ(c.EncryptPadded(claro.data(), registro), -5);
  // A null key gives -4, and decryption with that context is then refused with -5.
  EXPECT_EQ(CifradorAESLogin::init(c.descifrado, nullptr, 1), -4);
  EXPECT_EQ(c.DecryptPadded(registro, salida), -5);

  // Each direction only does its own job.
  ASSERT_EQ(CifradorAESLogin::init(c.cifrado, kClaveLogin.data(), 1), 0);
  // A context prepared for the other direction is refused: encryption gives -5, decryption -6. A
  // context never prepared gives -6 to decrypt and -1 to encrypt.
  EXPECT_EQ(c.EncryptPadded(claro.data(), registro), -5);
  ASSERT_EQ(CifradorAESLogin::init(c.descifrado, kClaveLogin.data(), 0), 0);
  EXPECT_EQ(c.DecryptPadded(registro, salida), -6);
  CifradorAESLogin sin_preparar;
  EXPECT_EQ(sin_preparar.DecryptPadded(registro, salida), -6);
  EXPECT_EQ(sin_preparar.EncryptPadded(claro.data(), registro), -1);

  ASSERT_EQ(CifradorAESLogin::init(c.cifrado, kClaveLogin.data(), 0), 0);
  ASSERT_EQ(CifradorAESLogin::init(c.descifrado, kClaveLogin.data(), 1), 0);
  // A null input gives 0 in both directions.
  EXPECT_EQ(c.EncryptPadded(nullptr, registro), 0);
  EXPECT_EQ(c.DecryptPadded(nullptr, salida), 0);
  // An unknown mode gives -1 in both directions.
  c.cifrado.modo = 5;
  c.descifrado.modo = 5;
  EXPECT_EQ(c.EncryptPadded(claro.data(), registro), -1);
  EXPECT_EQ(c.DecryptPadded(registro, salida), -1);
  c.descifrado.modo = ContextoAES::kModoCBC;
  // A busy CBC context gives -5.
  c.descifrado.ocupado = true;
  EXPECT_EQ(c.DecryptPadded(registro, salida), -5);
}
