// The screen as the window's procedure sees it, merged from every source that watches it. The
// monitor's power state (DPMS, GNOME's display configuration) and the X server's own screen saver
// say off; a desktop screen saver's ActiveChanged(true) means the session is locked, which counts
// as off only where no source of the monitor's power state is there. Off while any counted source
// says off, on again once all say on. Only changes are delivered. GUI thread.
#pragma once
#include <map>

#include "platform/mensajes_ventana.h"

class CombinadorPantalla {
 public:
  enum Fuente { salvapantallas_x = 0, dpms_x, salvapantallas_freedesktop, salvapantallas_gnome, potencia_mutter };

  explicit CombinadorPantalla(IProcedimientoVentana* ventana);

  /// A source's view of the screen (for a power-state source, also that it is there).
  void Estado(Fuente fuente, bool apagada);
  /// A source has gone: it no longer keeps the screen off.
  void Quitar(Fuente fuente);

  bool Apagada() const { return apagada; }
  /// A source of the monitor's power state is there: the lock no longer counts as off.
  bool HayPotencia() const;

 private:
  static bool EsBloqueo(Fuente f) { return f == salvapantallas_freedesktop || f == salvapantallas_gnome; }
  static bool EsPotencia(Fuente f) { return f == dpms_x || f == potencia_mutter; }
  void Revisar();
  void Enviar(uint32_t valor);

  IProcedimientoVentana* ventana;
  std::map<Fuente, bool> fuentes;
  bool apagada = false;
};
