// Where the power and session sources meet: the machine going to sleep and waking, the end of
// the session, and the delay locks that give the window time for its forced clock-out. The
// sources only say what they saw; the window's procedure and the application's end of session
// are the only listeners. GUI thread only.
#pragma once
#include "platform/mensajes_ventana.h"

/// The application's end of session: quit as the user would, forced, and end.
class IFinSesion {
 public:
  virtual ~IFinSesion() = default;
  virtual void FinSesion() = 0;
};

/// The delay locks of the system (logind's "delay" inhibitors).
class IBloqueos {
 public:
  enum Tipo { sueno = 0, apagado = 1 };
  virtual ~IBloqueos() = default;
  /// Asks for the lock; it may be granted later (or never, where the service is gone).
  virtual void Tomar(Tipo tipo) = 0;
  /// Gives back the lock, also one still being asked for.
  virtual void Soltar(Tipo tipo) = 0;
};

/// What the window tells about itself, whenever it may have changed.
struct EstadoJornada {
  bool trabajando = false;
  bool fichar_al_suspender = false;  ///< automatic clock-out on suspend
  bool sesion_iniciada = false;      ///< an employee is signed in
  bool operator==(const EstadoJornada& o) const {
    return trabajando == o.trabajando && fichar_al_suspender == o.fichar_al_suspender &&
           sesion_iniciada == o.sesion_iniciada;
  }
};

class DespachadorEnergia {
 public:
  DespachadorEnergia(IProcedimientoVentana* ventana, IFinSesion* sesion);

  /// The lock holder, once a source offers one (null: none). The current state is applied.
  void PonerBloqueos(IBloqueos* bloqueos);

  // From the sources.
  void Suspender();
  void Reanudar();
  /// The session or the machine is ending; `origen` names who said so in the log.
  void FinSesion(const char* origen);

  // From the window.
  void Jornada(const EstadoJornada& estado);
  /// The window has done what it does on suspend (its forced clock-out answered or failed).
  void SuspensionAtendida();
  /// Nothing more will come from the window for the suspend in course (its time is up).
  void PlazoSuspensionVencido();

  bool Suspendiendo() const { return suspendiendo; }
  bool FinSesionHecho() const { return fin_sesion_hecho; }

 private:
  void AplicarBloqueos();
  void Bloqueo(IBloqueos::Tipo tipo, bool querer);
  void AcabarSuspension();

  IProcedimientoVentana* ventana;
  IFinSesion* sesion;
  IBloqueos* bloqueos = nullptr;
  EstadoJornada estado;
  bool tomado[2] = {false, false};
  bool suspendiendo = false;
  bool fin_sesion_hecho = false;
};
