/*
 * Turns the workday state, and the system's suspend, resume and session-end events, into locks
 * held through IBloqueos and into messages to the window procedure. tomado mirrors what the holder
 * has been told, so the holder is only called on changes. suspendiendo and fin_sesion_hecho put
 * the events in order: once the session has ended, no lock is taken again and no suspend or resume
 * reaches the window.
 */
#include "platform/despachador_energia.h"

#include "app/log.h"

DespachadorEnergia::DespachadorEnergia(IProcedimientoVentana* ventana_, IFinSesion* sesion_)
    : ventana(ventana_), sesion(sesion_) {}

void DespachadorEnergia::PonerBloqueos(IBloqueos* b) {
  bloqueos = b;
  // A new holder holds nothing yet.
  tomado[IBloqueos::sueno] = tomado[IBloqueos::apagado] = false;
  AplicarBloqueos();
}

void DespachadorEnergia::Bloqueo(IBloqueos::Tipo tipo, bool querer) {
  // With no holder yet, or when the lock is already in the wanted state, nothing happens.
  if (!bloqueos || tomado[tipo] == querer) return;
  tomado[tipo] = querer;
  manda_printf("[Energia] %s el bloqueo de %s\n", querer ? "tomamos" : "soltamos",
               tipo == IBloqueos::sueno ? "suspension" : "apagado");
  if (querer)
    bloqueos->Tomar(tipo);
  else
    bloqueos->Soltar(tipo);
}

void DespachadorEnergia::AplicarBloqueos() {
  // While a suspend is in course its lock is only given back once the window has done its part.
  if (!suspendiendo)
    Bloqueo(IBloqueos::sueno, !fin_sesion_hecho && estado.trabajando && estado.fichar_al_suspender);
  Bloqueo(IBloqueos::apagado, !fin_sesion_hecho && estado.sesion_iniciada);
}

void DespachadorEnergia::Jornada(const EstadoJornada& nuevo) {
  if (nuevo == estado) return;
  estado = nuevo;
  AplicarBloqueos();
}

void DespachadorEnergia::Suspender() {
  if (fin_sesion_hecho) return;
  if (suspendiendo) {
    manda_printf("[Energia] suspension repetida, ignorada\n");
    return;
  }
  suspendiendo = true;
  // The sleep lock stays held after this until SuspensionAtendida or PlazoSuspensionVencido
  // releases it.
  ventana->MSWWindowProc(WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
}

void DespachadorEnergia::AcabarSuspension() { Bloqueo(IBloqueos::sueno, false); }

void DespachadorEnergia::SuspensionAtendida() {
  if (suspendiendo) AcabarSuspension();
}

void DespachadorEnergia::PlazoSuspensionVencido() {
  if (!suspendiendo || !tomado[IBloqueos::sueno]) return;
  manda_printf("[Energia] la suspension no espera mas\n");
  AcabarSuspension();
}

void DespachadorEnergia::Reanudar() {
  if (fin_sesion_hecho) return;
  if (suspendiendo) {
    AcabarSuspension();
    // The flag clears after the release, so AplicarBloqueos below may take the sleep lock again if
    // work is still going on.
    suspendiendo = false;
  }
  ventana->MSWWindowProc(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  AplicarBloqueos();
}

void DespachadorEnergia::FinSesion(const char* origen) {
  if (fin_sesion_hecho) {
    manda_printf("[Energia] fin de sesion repetido (%s), ignorado\n", origen);
    return;
  }
  // Set first, so a repeat from another origin is ignored and AplicarBloqueos no longer takes
  // either lock.
  fin_sesion_hecho = true;
  manda_printf("[Energia] fin de sesion (%s)\n", origen);
  sesion->FinSesion();
  // The quit's requests have gone out on this thread: the system may go on.
  Bloqueo(IBloqueos::sueno, false);
  Bloqueo(IBloqueos::apagado, false);
}
