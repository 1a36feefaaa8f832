// The computer's network adapters that have a 6-byte hardware address, as the system lists them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct AdaptadorRed {
  std::string nombre;
  bool activo = false;  // the interface is up
  bool bucle = false;   // loopback
  std::array<uint8_t, 6> direccion{};
};

/// Every adapter with a 6-byte hardware address, in the system's order; empty when the query fails.
std::vector<AdaptadorRed> ListarAdaptadoresRed();
