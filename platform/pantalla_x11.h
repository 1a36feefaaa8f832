// The X server's view of the screen, on a connection of our own (the toolkit's stays
// untouched): the screen saver extension's notify events, and the DPMS state read every 2 s.
#pragma once
#include <cstdint>
#include <functional>
#include <glib.h>

#include "platform/combinador_pantalla.h"

typedef struct _XDisplay Display;

/// A DPMS reading: the screen is off when DPMS is enabled and its level is not "on".
bool DpmsApagada(bool dpms_activado, uint16_t nivel);

class FuentePantallaX {
 public:
  /// One reading of the monitor's power state on the source's connection: false when it could
  /// not be read, else `apagada` set.
  using Sondeo = std::function<bool(Display* pantalla, bool* apagada)>;

  /// `sondeo` (empty: the DPMS state, where the server has DPMS) is read every `periodo_ms`.
  explicit FuentePantallaX(CombinadorPantalla& combinador, Sondeo sondeo = nullptr,
                           unsigned periodo_ms = kPeriodoDpmsMs);
  ~FuentePantallaX();
  FuentePantallaX(const FuentePantallaX&) = delete;
  FuentePantallaX& operator=(const FuentePantallaX&) = delete;

  bool HaySalvapantallas() const { return vigilancia != 0; }
  bool HayDpms() const { return sondeo_activo != 0; }

  static constexpr unsigned kPeriodoDpmsMs = 2000;

 private:
  static gboolean Leer(gint fd, GIOCondition condicion, gpointer yo);
  static gboolean Sondear(gpointer yo);
  /// Handles the events already in Xlib's queue, also those a round trip has read.
  void AtenderEncolados();

  CombinadorPantalla& combinador;
  Sondeo sondeo;
  Display* pantalla = nullptr;
  int base_eventos = 0;
  guint vigilancia = 0;
  guint sondeo_activo = 0;
};
