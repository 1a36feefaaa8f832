/*
 * Builds the CBC chaining and PKCS#7 padding of cifrador_aes.h on top of OpenSSL's ECB block
 * function. Preparar sets up a context by marking it busy, choosing CBC, zeroing the IV and
 * expanding the key for the chosen direction. It clears the busy flag only when every step
 * succeeds. The two padded routines then walk the message block by block: each XORs with the
 * previous ciphertext block and calls Bloque, which runs exactly one block through the expanded
 * key. The public methods of both cipher classes are thin wrappers that pick the round count (12
 * or 10) and the context.
 */
#include "app/cifrador_aes.h"

#include <cstring>
#include <openssl/evp.h>

namespace {

constexpr int kBloque = 16;

// The round count chooses the key size: 10, 12 and 14 rounds for 16-, 24- and 32-byte keys; any
// other count has no algorithm, and the key expansion fails.
const EVP_CIPHER* AlgoritmoDeBloque(int rondas) {
  switch (rondas) {
    case 10: return EVP_aes_128_ecb();
    case 12: return EVP_aes_192_ecb();
    case 14: return EVP_aes_256_ecb();
  }
  return nullptr;
}

// OpenSSL keeps the key schedule. ECB without padding turns each update of one block into exactly
// one application of the block function; the chaining is done here.
bool ExpandirClave(ContextoAES& c, const unsigned char* clave, bool inversa) {
  const EVP_CIPHER* algoritmo = AlgoritmoDeBloque(c.rondas);
  if (!clave || !algoritmo) return false;
  // A context that already has an OpenSSL context reuses it; the init call below replaces its key.
  if (!c.claves_ronda) c.claves_ronda = EVP_CIPHER_CTX_new();
  if (!c.claves_ronda) return false;
  const int ok = inversa ? EVP_DecryptInit_ex(c.claves_ronda, algoritmo, nullptr, clave, nullptr)
                         : EVP_EncryptInit_ex(c.claves_ronda, algoritmo, nullptr, clave, nullptr);
  return ok == 1 && EVP_CIPHER_CTX_set_padding(c.claves_ronda, 0) == 1;
}

// One block in the context's direction. Without usable round keys the output is zeros, never
// the plaintext.
void Bloque(ContextoAES& c, const unsigned char* entrada, unsigned char* salida) {
  int n = 0;
  if (!c.claves_ronda || EVP_CipherUpdate(c.claves_ronda, salida, &n, entrada, kBloque) != 1 ||
      n != kBloque)
    std::memset(salida, 0, kBloque);
}

int Preparar(ContextoAES& c, const unsigned char* clave, int rondas, int direccion) {
  // Stays busy on any failure, so a context left half set up is refused by both padded routines
  // with -5.
  c.ocupado = true;
  c.modo = ContextoAES::kModoCBC;
  if (direccion != ContextoAES::kCifrar && direccion != ContextoAES::kDescifrar) return -2;
  c.direccion = direccion;
  // Every message starts from the zero IV, since nothing else writes it.
  std::memset(c.iv, 0, sizeof c.iv);
  c.rondas = rondas;
  if (!ExpandirClave(c, clave, direccion == ContextoAES::kDescifrar)) return -4;
  c.ocupado = false;
  return 0;
}

bool ModoValido(const ContextoAES& c) {
  return c.modo == ContextoAES::kModoECB || c.modo == ContextoAES::kModoCBC;
}

void Mezclar(unsigned char* bloque, const unsigned char* con) {
  for (int k = 0; k < kBloque; ++k) bloque[k] ^= con[k];
}

// PKCS#7: the last 0 to 15 bytes are completed with p = 16 - resto bytes of value p, so a whole
// number of blocks gets a full block of sixteen 16s.
int CifrarConRelleno(ContextoAES& c, const unsigned char* entrada, size_t n, unsigned char* salida) {
  if (c.ocupado || c.direccion != ContextoAES::kCifrar) return -5;
  if (!entrada || !salida || n < 1) return 0;
  if (!ModoValido(c)) return -1;
  // For n = 20: one whole block, resto 4, and a last block of those 4 bytes plus twelve bytes of
  // 12, 32 bytes out. For n = 256: sixteen whole blocks and a seventeenth block of sixteen 16s,
  // 272 out.
  const size_t enteros = n / kBloque;
  const size_t resto = n % kBloque;
  const unsigned char* anterior = c.iv;
  unsigned char bloque[kBloque];
  for (size_t i = 0; i <= enteros; ++i) {
    if (i < enteros) {
      std::memcpy(bloque, entrada + i * kBloque, kBloque);
    } else {
      std::memcpy(bloque, entrada + i * kBloque, resto);
      std::memset(bloque + resto, static_cast<int>(kBloque - resto), kBloque - resto);
    }
    // Each plaintext block is XORed with the previous ciphertext block, the IV for the first.
    if (c.modo == ContextoAES::kModoCBC) Mezclar(bloque, anterior);
    Bloque(c, bloque, salida + i * kBloque);
    // Points into the output, so the next block chains on the ciphertext just written.
    anterior = salida + i * kBloque;
  }
  return static_cast<int>((enteros + 1) * kBloque);
}

int DescifrarConRelleno(ContextoAES& c, const unsigned char* entrada, size_t n, unsigned char* salida) {
  if (c.ocupado) return -5;
  if (c.direccion != ContextoAES::kDescifrar) return -6;
  if (!entrada || !salida) return 0;
  if (!ModoValido(c)) return -1;
  unsigned char anterior[kBloque], cifrado[kBloque];
  std::memcpy(anterior, c.iv, kBloque);
  for (size_t i = 0; i < n / kBloque; ++i) {
    // The ciphertext block is copied before anything is written to salida, so decrypting in place
    // still chains on the original ciphertext.
    std::memcpy(cifrado, entrada + i * kBloque, kBloque);
    Bloque(c, cifrado, salida + i * kBloque);
    if (c.modo == ContextoAES::kModoCBC) Mezclar(salida + i * kBloque, anterior);
    std::memcpy(anterior, cifrado, kBloque);
  }
  // The last byte gives the pad length; values 1 to 16 are accepted, and all p final bytes must
  // equal p, so 272 bytes ending in sixteen 16s return 256.
  const unsigned char p = salida[n - 1];
  if (p < 1 || p > kBloque) return -7;
  for (size_t k = 1; k <= p; ++k)
    if (salida[n - k] != p) return -7;
  return static_cast<int>(n - p);
}

}  // namespace

ContextoAES::~ContextoAES() { EVP_CIPHER_CTX_free(claves_ronda); }

int CifradorAES::init(const unsigned char* clave) {
  // 12 rounds, so the key is read as 24 bytes.
  return Preparar(contexto, clave, 12, ContextoAES::kCifrar);
}

int CifradorAES::EncryptPadded(const unsigned char* entrada, int longitud, unsigned char* salida) {
  // A length below 1 becomes 0, which CifrarConRelleno answers with 0.
  return CifrarConRelleno(contexto, entrada, longitud < 1 ? 0 : static_cast<size_t>(longitud), salida);
}

bool CifradorAES::KeyExpansion(const unsigned char* clave) { return ExpandirClave(contexto, clave, false); }

void CifradorAES::Cipher(const unsigned char* entrada, unsigned char* salida) {
  Bloque(contexto, entrada, salida);
}

int CifradorAESLogin::init(ContextoAES& c, const unsigned char* clave, int direccion) {
  // 10 rounds, so the key is read as 16 bytes.
  return Preparar(c, clave, 10, direccion);
}

int CifradorAESLogin::EncryptPadded(const unsigned char* entrada, unsigned char* salida) {
  return CifrarConRelleno(cifrado, entrada, kLongitudClaro, salida);
}

int CifradorAESLogin::DecryptPadded(const unsigned char* entrada, unsigned char* salida) {
  return DescifrarConRelleno(descifrado, entrada, kLongitudRegistro, salida);
}

bool CifradorAESLogin::KeyExpansion(ContextoAES& c, const unsigned char* clave) {
  return ExpandirClave(c, clave, false);
}

bool CifradorAESLogin::EqInvKeyExpansion(ContextoAES& c, const unsigned char* clave) {
  return ExpandirClave(c, clave, true);
}

void CifradorAESLogin::Cipher(ContextoAES& c, const unsigned char* entrada, unsigned char* salida) {
  Bloque(c, entrada, salida);
}

void CifradorAESLogin::InvCipher(ContextoAES& c, const unsigned char* entrada, unsigned char* salida) {
  Bloque(c, entrada, salida);
}
