// The X server's view of the screen, on a connection of our own (the toolkit's stays
// untouched): the screen saver extension's notify events, and the DPMS state read every 2 s.
#pragma once
#include <cstdint>
#include <glib.h>

#include "platform/combinador_pantalla.h"

typedef struct _XDisplay Display;

/// A DPMS reading: the screen is off when DPMS is enabled and its level is not "on".
bool DpmsApagada(bool dpms_activado, uint16_t nivel);

class FuentePantallaX {
 public:
  explicit FuentePantallaX(CombinadorPantalla& combinador);
  ~FuentePantallaX();
  FuentePantallaX(const FuentePantallaX&) = delete;
  FuentePantallaX& operator=(const FuentePantallaX&) = delete;

  bool HaySalvapantallas() const { return vigilancia != 0; }
  bool HayDpms() const { return sondeo != 0; }

  static constexpr unsigned kPeriodoDpmsMs = 2000;

 private:
  static gboolean Leer(gint fd, GIOCondition condicion, gpointer yo);
  static gboolean SondearDpms(gpointer yo);

  CombinadorPantalla& combinador;
  Display* pantalla = nullptr;
  int base_eventos = 0;
  guint vigilancia = 0;
  guint sondeo = 0;
};
