#include "app/logins_guardados.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>
#include <wx/filefn.h>
#include <wx/utils.h>

#include "app/ajustes.h"
#include "app/carpetas.h"
#include "app/ficheros_estado.h"

namespace {

constexpr int kClaro = CifradorAESLogin::kLongitudClaro;
constexpr int kRegistro = CifradorAESLogin::kLongitudRegistro;
constexpr size_t kMaxTexto = kClaro - 1;  // after the record's letter

bool SlotValido(int slot) { return slot >= 0 && slot < LoginsGuardados::kSlots; }

// The letter, then the text in UTF-8, zeros up to 256 bytes. A longer text is cut before the
// character that would pass 255 bytes, so the stored bytes still decode.
void ConstruirClaro(char letra, const wxString& texto, unsigned char* claro) {
  std::memset(claro, 0, kClaro);
  claro[0] = static_cast<unsigned char>(letra);
  const wxScopedCharBuffer utf8 = texto.utf8_str();
  size_t n = std::strlen(utf8.data());
  if (n > kMaxTexto) {
    n = kMaxTexto;
    while (n > 0 && (static_cast<unsigned char>(utf8.data()[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(claro + 1, utf8.data(), n);
}

// A 255-byte text has no terminating zero, and a damaged record may hold none.
wxString LeerTexto(const unsigned char* claro) {
  const char* texto = reinterpret_cast<const char*>(claro + 1);
  return SoloCaracteresValidos(wxString::FromUTF8(texto, strnlen(texto, kMaxTexto)));
}

size_t LeerTodo(int fd, unsigned char* destino, size_t n) {
  size_t hecho = 0;
  while (hecho < n) {
    const ssize_t r = read(fd, destino + hecho, n - hecho);
    if (r <= 0) break;
    hecho += static_cast<size_t>(r);
  }
  return hecho;
}

}  // namespace

CifradorAESLogin& LoginsGuardados::Cifrador() {
  if (cifrador_listo) return cifrador;
  cifrador_listo = true;
  const std::vector<unsigned char> clave = Ajustes::Get().Bytes("claves/login");
  const unsigned char* k = clave.size() == CifradorAESLogin::kLongitudClave ? clave.data() : nullptr;
  CifradorAESLogin::init(cifrador.descifrado, k, ContextoAES::kDescifrar);
  CifradorAESLogin::init(cifrador.cifrado, k, ContextoAES::kCifrar);
  return cifrador;
}

LoginsGuardados::LoginsGuardados() {
  for (int slot = 0; slot < kSlots; ++slot) {
    const int fd = open(RutaFichero(slot).utf8_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    guardado[slot] = true;
    unsigned char registros[2 * kRegistro] = {};
    LeerTodo(fd, registros, sizeof registros);
    close(fd);
    // A short or damaged file gives whatever its decrypted bytes hold.
    unsigned char claro[kRegistro] = {};
    Cifrador().DecryptPadded(registros, claro);
    usuario[slot] = LeerTexto(claro);
    std::memset(claro, 0, sizeof claro);
    Cifrador().DecryptPadded(registros + kRegistro, claro);
    password[slot] = LeerTexto(claro);
  }
}

wxString LoginsGuardados::ObtenerUsuario(int slot) const {
  return SlotValido(slot) ? usuario[slot] : wxString();
}

wxString LoginsGuardados::ObtenerPassword(int slot) const {
  return SlotValido(slot) ? password[slot] : wxString();
}

bool LoginsGuardados::Guardado(int slot) const { return SlotValido(slot) && guardado[slot]; }

void LoginsGuardados::Guardar(int slot, const wxString& nuevo_usuario, const wxString& nuevo_password) {
  if (!SlotValido(slot)) return;
  usuario[slot] = nuevo_usuario;
  password[slot] = nuevo_password;

  unsigned char claro[kClaro];
  unsigned char registros[2 * kRegistro];
  ConstruirClaro('T', nuevo_usuario, claro);
  const int r1 = Cifrador().EncryptPadded(claro, registros);
  ConstruirClaro('P', nuevo_password, claro);
  const int r2 = Cifrador().EncryptPadded(claro, registros + kRegistro);
  std::memset(claro, 0, sizeof claro);
  // Without a working cipher the file on disk is worth more than a file of zeros.
  if (r1 != kRegistro || r2 != kRegistro) return;

  // Written aside and renamed, owner-only: a write cut short keeps the login saved before.
  if (ReemplazarFichero(RutaFichero(slot), registros, sizeof registros)) guardado[slot] = true;
}

void LoginsGuardados::Borrar(int slot) {
  if (!SlotValido(slot)) return;
  usuario[slot].clear();
  password[slot].clear();
  guardado[slot] = false;
  BorrarSiExiste(RutaFichero(slot));
}

wxString LoginsGuardados::RutaFichero(int slot) {
  wxString nombre = "tarvik_";
  if (slot > 0) nombre << wxString::Format("%i_", slot);
  return GetPreferencesPath() + nombre + wxGetUserId() + ".pwd";
}
