// The screen as the window's procedure sees it, merged from every source that watches it: off
// while any source says off, on again once all say on. Only changes are delivered. GUI thread.
#pragma once
#include <map>

#include "platform/mensajes_ventana.h"

class CombinadorPantalla {
 public:
  enum Fuente { salvapantallas_x = 0, dpms_x, salvapantallas_freedesktop, salvapantallas_gnome };

  explicit CombinadorPantalla(IProcedimientoVentana* ventana);

  /// A source's view of the screen.
  void Estado(Fuente fuente, bool apagada);
  /// A source has gone: it no longer keeps the screen off.
  void Quitar(Fuente fuente);

  bool Apagada() const { return apagada; }

 private:
  void Revisar();
  void Enviar(uint32_t valor);

  IProcedimientoVentana* ventana;
  std::map<Fuente, bool> fuentes;
  bool apagada = false;
};
