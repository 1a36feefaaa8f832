// A log host on 127.0.0.1 for tests: a UDP socket that the settings point the diagnostics log
// at, and each datagram decrypted with the settings' key.
#pragma once
#include <string>
#include <vector>
#include <wx/string.h>

/// Decrypts one datagram with the settings' key; false (and `claro` empty) when it does not decrypt.
bool DescifrarDatagrama(const std::string& d, std::string* claro);

class ReceptorLog {
 public:
  /// Binds a free UDP port of 127.0.0.1.
  ReceptorLog();
  ~ReceptorLog();
  ReceptorLog(const ReceptorLog&) = delete;
  ReceptorLog& operator=(const ReceptorLog&) = delete;

  int Puerto() const { return puerto_; }
  /// The "[diagnostico]" lines of a settings file pointing at this socket.
  std::string Ajustes() const;
  /// Every line received within `espera_ms` of the last one, decrypted; a datagram that does not
  /// decrypt becomes "<no descifra>".
  std::vector<std::string> Lineas(int espera_ms = 1000);

 private:
  int socket_ = -1;
  int puerto_ = 0;
};
