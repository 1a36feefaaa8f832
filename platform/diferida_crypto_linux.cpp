// libcrypto at its first use: the functions the block cipher calls, each going on to the
// library's own. Without the library no key schedule can be made, and the cipher gives zeros
// instead of text, as it does for a missing key.
#include <openssl/evp.h>

#include "platform/biblioteca_diferida.h"
#include "sonames.h"

namespace {

BibliotecaDiferida& Crypto() {
  static BibliotecaDiferida b(TARVIK_SONAME_CRYPTO, "libcrypto");
  return b;
}

#define REAL(f) FUNCION_DIFERIDA(Crypto(), f)

}  // namespace

const EVP_CIPHER* EVP_aes_128_ecb() {
  auto* f = REAL(EVP_aes_128_ecb);
  return f ? f() : nullptr;
}

const EVP_CIPHER* EVP_aes_192_ecb() {
  auto* f = REAL(EVP_aes_192_ecb);
  return f ? f() : nullptr;
}

const EVP_CIPHER* EVP_aes_256_ecb() {
  auto* f = REAL(EVP_aes_256_ecb);
  return f ? f() : nullptr;
}

EVP_CIPHER_CTX* EVP_CIPHER_CTX_new() {
  auto* f = REAL(EVP_CIPHER_CTX_new);
  return f ? f() : nullptr;
}

void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* c) {
  // Freeing nothing needs no library: a cipher never set up is destroyed without loading it.
  if (!c) return;
  if (auto* f = REAL(EVP_CIPHER_CTX_free)) f(c);
}

int EVP_CIPHER_CTX_set_padding(EVP_CIPHER_CTX* c, int relleno) {
  auto* f = REAL(EVP_CIPHER_CTX_set_padding);
  return f ? f(c, relleno) : 0;
}

int EVP_EncryptInit_ex(EVP_CIPHER_CTX* c, const EVP_CIPHER* tipo, ENGINE* motor, const unsigned char* clave,
                       const unsigned char* iv) {
  auto* f = REAL(EVP_EncryptInit_ex);
  return f ? f(c, tipo, motor, clave, iv) : 0;
}

int EVP_DecryptInit_ex(EVP_CIPHER_CTX* c, const EVP_CIPHER* tipo, ENGINE* motor, const unsigned char* clave,
                       const unsigned char* iv) {
  auto* f = REAL(EVP_DecryptInit_ex);
  return f ? f(c, tipo, motor, clave, iv) : 0;
}

int EVP_CipherUpdate(EVP_CIPHER_CTX* c, unsigned char* salida, int* n, const unsigned char* entrada, int largo) {
  auto* f = REAL(EVP_CipherUpdate);
  return f ? f(c, salida, n, entrada, largo) : 0;
}
