/*
 * Receives the diagnostics log on a loopback UDP port. The constructor binds a port the kernel
 * picks, Ajustes writes that port into a settings fragment, and Lineas collects the datagrams and
 * decrypts each one with AES-192-CBC, using the key stored in the settings.
 */
#include "comun/receptor_log.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/ajustes.h"
#include "app/log.h"

bool DescifrarDatagrama(const std::string& d, std::string* claro) {
  const std::vector<unsigned char> clave = Ajustes::Get().Bytes("diagnostico/clave");
  const unsigned char iv[16] = {};
  EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
  EVP_DecryptInit_ex(c, EVP_aes_192_cbc(), nullptr, clave.data(), iv);
  // The extra 16 bytes leave room for a full block that EVP_DecryptFinal_ex may write after the
  // update.
  claro->assign(d.size() + 16, '\0');
  int n = 0, m = 0;
  auto* salida = reinterpret_cast<unsigned char*>(&(*claro)[0]);
  EVP_DecryptUpdate(c, salida, &n, reinterpret_cast<const unsigned char*>(d.data()), static_cast<int>(d.size()));
  const bool ok = EVP_DecryptFinal_ex(c, salida + n, &m) == 1;
  EVP_CIPHER_CTX_free(c);
  // On a padding or key failure, the partly decrypted bytes are dropped and the string is left
  // empty.
  claro->resize(ok ? static_cast<size_t>(n + m) : 0);
  return ok;
}

ReceptorLog::ReceptorLog() {
  socket_ = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in dir{};
  dir.sin_family = AF_INET;
  dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the kernel for any free port. If bind fails, `puerto_` stays 0.
  if (bind(socket_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0) return;
  socklen_t largo = sizeof dir;
  getsockname(socket_, reinterpret_cast<sockaddr*>(&dir), &largo);
  puerto_ = ntohs(dir.sin_port);
}

ReceptorLog::~ReceptorLog() {
  if (socket_ >= 0) close(socket_);
}

std::string ReceptorLog::Ajustes() const {
  return "[diagnostico]\nhost=127.0.0.1\npuerto=" + std::to_string(puerto_) + "\n";
}

std::vector<std::string> ReceptorLog::Lineas(int espera_ms) {
  EsperarConexionLogParaPruebas();
  std::vector<std::string> lineas;
  pollfd p{socket_, POLLIN, 0};
  // Each poll waits the full `espera_ms` again, so collection ends only after a gap with no
  // datagram, not after a fixed total time.
  while (poll(&p, 1, espera_ms) == 1) {
    // recv cuts a datagram longer than 9000 bytes short, and the cut datagram then fails to
    // decrypt.
    std::string d(9000, '\0');
    const ssize_t n = recv(socket_, &d[0], d.size(), 0);
    if (n <= 0) break;
    d.resize(static_cast<size_t>(n));
    std::string claro;
    lineas.push_back(DescifrarDatagrama(d, &claro) ? claro : "<no descifra>");
  }
  return lineas;
}
