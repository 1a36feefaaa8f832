// AES (FIPS-197) in CBC mode with PKCS#7 padding and a zero IV, for the log datagrams and the saved
// logins. The block function is OpenSSL's; the chaining, the padding and the result codes are ours,
// because the log host and the saved-login files depend on exactly these bytes.
#pragma once
#include <cstddef>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

/// One cipher context. Every message starts from the zero IV; nothing chains between messages.
struct ContextoAES {
  static constexpr int kModoECB = 0;
  static constexpr int kModoCBC = 1;
  static constexpr int kModoSinPreparar = -1;  // any other mode is refused with -1
  static constexpr int kCifrar = 0;
  static constexpr int kDescifrar = 1;

  bool ocupado = false;  // set while the context is being set up; every operation refuses it
  int modo = kModoSinPreparar;
  int direccion = kCifrar;
  unsigned char iv[16] = {};
  int rondas = 0;                          // Nr: 10 for AES-128, 12 for AES-192
  EVP_CIPHER_CTX* claves_ronda = nullptr;  // the expanded key (inverse-cipher keys when decrypting)

  ContextoAES() = default;
  ~ContextoAES();
  ContextoAES(const ContextoAES&) = delete;
  ContextoAES& operator=(const ContextoAES&) = delete;
};

/// The cipher of the log datagrams: AES-192-CBC, encryption only.
class CifradorAES {
 public:
  static constexpr int kLongitudClave = 24;

  /// Sets up the context: CBC, encryption, zero IV, 12 rounds, the 24-byte key. 0; -4 without a key.
  int init(const unsigned char* clave);
  /// Encrypts `longitud` bytes into 16*(longitud/16+1) bytes of `salida` and returns that length;
  /// -5 busy or decryption context, 0 no input or longitud < 1, -1 a mode other than ECB and CBC.
  int EncryptPadded(const unsigned char* entrada, int longitud, unsigned char* salida);
  /// Expands the key into the context's round keys; false when that is not possible.
  bool KeyExpansion(const unsigned char* clave);
  /// Encrypts one 16-byte block with the context's round keys.
  void Cipher(const unsigned char* entrada, unsigned char* salida);

  ContextoAES contexto;
};

/// The cipher of the saved-login records: AES-128-CBC, one context per direction, same key.
class CifradorAESLogin {
 public:
  static constexpr int kLongitudClave = 16;
  static constexpr int kLongitudClaro = 256;     // plaintext of a record
  static constexpr int kLongitudRegistro = 272;  // its ciphertext: 16 blocks and the pad block

  /// Sets up `c`: CBC, direction 0 or 1 (else -2, and `c` stays busy), zero IV, 10 rounds, the
  /// 16-byte key (none: -4); 0 when done.
  static int init(ContextoAES& c, const unsigned char* clave, int direccion);
  /// Encrypts 256 bytes into 272 with the encryption context: 272; -5 busy or decryption context,
  /// 0 no input, -1 another mode.
  int EncryptPadded(const unsigned char* entrada, unsigned char* salida);
  /// Decrypts 272 bytes with the decryption context: the plaintext length (256 for every record
  /// written here); -5 busy, -6 not a decryption context, 0 no input, -1 another mode, -7 bad
  /// padding (`salida` then still holds the decrypted bytes).
  int DecryptPadded(const unsigned char* entrada, unsigned char* salida);
  /// Encryption round keys of `clave` into `c`.
  static bool KeyExpansion(ContextoAES& c, const unsigned char* clave);
  /// Round keys of the equivalent inverse cipher of `clave` into `c`.
  static bool EqInvKeyExpansion(ContextoAES& c, const unsigned char* clave);
  /// One block, encrypted with an encryption context.
  static void Cipher(ContextoAES& c, const unsigned char* entrada, unsigned char* salida);
  /// One block, decrypted with a decryption context.
  static void InvCipher(ContextoAES& c, const unsigned char* entrada, unsigned char* salida);

  ContextoAES cifrado;
  ContextoAES descifrado;
};
