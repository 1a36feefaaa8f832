// The operating system's own version query, where there is one.
#pragma once
#include <cstdint>

/// Version record laid out as the Windows one (276 bytes): size, major, minor, build, platform, service pack.
struct VersionSistema {
  uint32_t tamano = 0;
  uint32_t mayor = 0;
  uint32_t menor = 0;
  uint32_t build = 0;
  uint32_t plataforma = 0;
  char16_t service_pack[128] = {};
};
static_assert(sizeof(VersionSistema) == 276, "version record is 276 bytes");

/// Fills the record and returns true when the system answers the query; false leaves it all zero.
bool ConsultarVersionSistema(VersionSistema& v);
