/*
 * Sends SIGTERM, SIGHUP and SIGINT, through the toolkit's signal handling, to the dispatcher's
 * FinSesion together with the signal's name.
 */
#include "platform/senales_fin.h"

#include <csignal>
#include <wx/app.h>

#include "app/log.h"
#include "platform/despachador_energia.h"

namespace {

DespachadorEnergia* destino = nullptr;

const int kSenales[] = {SIGTERM, SIGHUP, SIGINT};

void AlRecibir(int senal) {
  if (!destino) return;
  const char* nombre = senal == SIGTERM ? "SIGTERM" : senal == SIGHUP ? "SIGHUP" : "SIGINT";
  destino->FinSesion(nombre);
}

}  // namespace

void InstalarSenalesFin(DespachadorEnergia* despachador) {
  destino = despachador;
  // Without an application object nothing is installed, though the target is still stored.
  if (!wxTheApp) return;
  for (int s : kSenales)
    if (!wxTheApp->SetSignalHandler(s, despachador ? &AlRecibir : SIG_DFL))
      manda_printf("[Senales] no se pudo instalar el manejador de la senal %d\n", s);
}
