// logind on the system bus: the machine about to sleep, waking, or shutting down, and the
// "delay" locks that make it wait (at most its InhibitDelayMaxSec) while a lock is held.
#pragma once
#include <gio/gio.h>

#include "platform/despachador_energia.h"

class FuenteLogind : public IBloqueos {
 public:
  /// `bus` (the system bus, may be null: then nothing is watched) is taken over.
  FuenteLogind(GDBusConnection* bus, DespachadorEnergia& despachador);
  ~FuenteLogind() override;
  FuenteLogind(const FuenteLogind&) = delete;
  FuenteLogind& operator=(const FuenteLogind&) = delete;

  void Tomar(Tipo tipo) override;
  void Soltar(Tipo tipo) override;

  /// Milliseconds after a suspend begins at which its lock is given back in any case.
  static constexpr unsigned kPlazoSuspensionMs = 4500;

 private:
  struct Bloqueo {
    bool querido = false;
    bool pidiendo = false;
    int fd = -1;
  };
  static void Aparecido(GDBusConnection*, const gchar*, const gchar*, gpointer yo);
  static void Desaparecido(GDBusConnection*, const gchar*, gpointer yo);
  static void Senal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* senal,
                    GVariant* parametros, gpointer yo);
  static void Inhibido(GObject* origen, GAsyncResult* resultado, gpointer yo);
  static gboolean PlazoVencido(gpointer yo);
  void Pedir(Tipo tipo);
  void Cerrar(Tipo tipo);

  GDBusConnection* bus;
  DespachadorEnergia& despachador;
  GCancellable* cancelar;
  guint vigilancia = 0;
  guint suscripcion = 0;
  guint plazo = 0;
  bool presente = false;
  bool visto = false;
  Bloqueo bloqueos[2];
};
