/*
 * Walks the getifaddrs list and keeps the link-layer entry of each interface whose hardware
 * address is six bytes long, copying its name, its up and loopback flags and its address.
 */
#include "platform/adaptadores_red.h"

#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <sys/socket.h>

std::vector<AdaptadorRed> ListarAdaptadoresRed() {
  std::vector<AdaptadorRed> lista;
  ifaddrs* primera = nullptr;
  if (getifaddrs(&primera) != 0) return lista;
  // Each interface appears once with AF_PACKET; its other entries carry protocol addresses.
  for (ifaddrs* i = primera; i; i = i->ifa_next) {
    // Entries without an address or of another family are skipped.
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_PACKET) continue;
    const sockaddr_ll* ll = reinterpret_cast<const sockaddr_ll*>(i->ifa_addr);
    if (ll->sll_halen != 6) continue;
    AdaptadorRed a;
    a.nombre = i->ifa_name ? i->ifa_name : "";
    a.activo = (i->ifa_flags & IFF_UP) != 0;
    a.bucle = (i->ifa_flags & IFF_LOOPBACK) != 0;
    std::memcpy(a.direccion.data(), ll->sll_addr, 6);
    lista.push_back(a);
  }
  // The list is freed only after every field has been copied, so nothing in the result points into
  // it.
  freeifaddrs(primera);
  return lista;
}
