// The power messages: suspend and resume of the computer, monitor off and on, and the messages
// that only leave a log line.
#include <gtest/gtest.h>

#include <cstring>

#include "fichar_prueba.h"

namespace {

using FicharEnergia = PruebaFichar;

// Builds a power-setting change: the setting's id, the declared data length and the four bytes of
// valor copied into Data. The defaults give a well-formed monitor setting; passing another length
// or id builds the cases that must be ignored.
AjusteEnergiaCambiado Monitor(uint32_t valor, uint32_t longitud = 4, GuidAjuste ajuste = GUID_MONITOR_POWER_ON) {
  AjusteEnergiaCambiado a{};
  a.PowerSetting = ajuste;
  a.DataLength = longitud;
  std::memcpy(a.Data, &valor, sizeof valor);
  return a;
}

// The struct's address travels as the message's lParam, so the struct has to outlive the
// MSWWindowProc call that reads it.
ParamMensajeL Puntero(const AjusteEnergiaCambiado& a) { return reinterpret_cast<ParamMensajeL>(&a); }

}  // namespace

TEST_F(FicharEnergia, RespuestasDeLosMensajes) {
  struct Caso { unsigned mensaje; ParamMensajeW w; ResultadoMensaje resultado; const char* linea; };
  const Caso casos[] = {
      {WM_POWER, PWR_SUSPENDREQUEST, 0, "WM_POWER PWR_SUSPENDREQUEST"},
      {WM_POWER, PWR_SUSPENDRESUME, 0, "WM_POWER PWR_SUSPENDRESUME"},
      {WM_POWER, PWR_CRITICALRESUME, 0, "WM_POWER PWR_CRITICALRESUME"},
      {WM_POWER, 9, 0, "WM_POWER ??"},
      {WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, 1, "WM_POWERBROADCAST PBT_APMPOWERSTATUSCHANGE"},
      {WM_POWERBROADCAST, 99, 1, "WM_POWERBROADCAST ??"},
      {WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, 1, "WM_POWERBROADCAST PBT_POWERSETTINGCHANGE"},
      {15, 0, 0, nullptr},
  };
  // With this flag on, the procedure also writes a trace line with its arguments, which is looked
  // for in the log after the loop.
  v->depurar_MSWWindowProc = true;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.w);
    EXPECT_EQ(v->MSWWindowProc(c.mensaje, c.w, 0), c.resultado);
    if (c.linea) {
      EXPECT_TRUE(Registrado(c.linea));
    }
  }
  EXPECT_NE(Log().find("MSWWindowProc(nMsg=536, wParam=10, lParam=0) en la linea"), std::string::npos);
  // None of these messages may send a clocking.
  EXPECT_TRUE(lanzador->peticiones.empty());
}

// The timer is armed only when she is working and the autosuspender preference exists; each case
// reopens the window so that the preference is read again.
TEST_F(FicharEnergia, SuspenderTrabajandoFichaLaSalidaForzada) {
  struct Caso { bool trabajando, preferencia; bool dispara; };
  for (const Caso c : {Caso{true, true, true}, Caso{true, false, false}, Caso{false, true, false}}) {
    SCOPED_TRACE(std::to_string(c.trabajando) + std::to_string(c.preferencia));
    Cerrar();
    if (c.preferencia) Preferencia("autosuspender.dat");
    else QuitarPreferencia("autosuspender.dat");
    Abrir();
    Entrar();
    lanzador->peticiones.clear();
    v->trabajando = c.trabajando;
    EXPECT_EQ(v->MSWWindowProc(WM_POWERBROADCAST, PBT_APMSUSPEND, 0), 1);
    EXPECT_EQ(v->temporizador_suspender->IsRunning(), c.dispara);
    // The clock-out waits for the message to be answered: nothing is sent until its timer fires.
    EXPECT_TRUE(lanzador->peticiones.empty());
    if (!c.dispara) continue;
    // A one-shot timer with interval 0 lets the message be answered first. The test stops it and
    // calls OnSuspender directly, so that it does not depend on the event loop.
    EXPECT_TRUE(v->temporizador_suspender->IsOneShot());
    EXPECT_EQ(v->temporizador_suspender->GetInterval(), 0);
    v->temporizador_suspender->Stop();
    wxTimerEvent tic(*v->temporizador_suspender);
    v->OnSuspender(tic);
    ASSERT_EQ(lanzador->Eventos(), std::vector<int>{CT_TERMINAR});
    // The clock-out is marked as not run on a thread.
    EXPECT_FALSE(lanzador->peticiones[0].hilo);
  }
}

// Both kinds of resume arm the same one-shot 5000 timer; it is stopped each time so that only the
// handler call below has any effect.
TEST_F(FicharEnergia, ReanudarFichaLaEntradaCincoSegundosDespues) {
  for (ParamMensajeW w : {PBT_APMRESUMESUSPEND, PBT_APMRESUMEAUTOMATIC}) {
    SCOPED_TRACE(w);
    EXPECT_EQ(v->MSWWindowProc(WM_POWERBROADCAST, w, 0), 1);
    EXPECT_TRUE(v->temporizador_reanudar->IsRunning());
    EXPECT_TRUE(v->temporizador_reanudar->IsOneShot());
    EXPECT_EQ(v->temporizador_reanudar->GetInterval(), 5000);
    v->temporizador_reanudar->Stop();
  }
  wxTimerEvent tic(*v->temporizador_reanudar);
  v->OnReanudar(tic);  // without the preference
  EXPECT_TRUE(lanzador->peticiones.empty());

  Cerrar();
  Preferencia("autoreanudar.dat");
  Abrir();
  Entrar();
  lanzador->peticiones.clear();
  // With the preference set, a resume while already working sends nothing; once she is not
  // working, it sends the clock-in and leaves the log line.
  v->trabajando = true;
  wxTimerEvent tic2(*v->temporizador_reanudar);
  v->OnReanudar(tic2);
  EXPECT_TRUE(lanzador->peticiones.empty());
  v->trabajando = false;
  v->OnReanudar(tic2);
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_EMPEZAR});
  EXPECT_TRUE(Registrado("quiere autoreanudar"));
}

TEST_F(FicharEnergia, PantallaApagadaYEncendida) {
  Cerrar();
  Preferencia("autosuspenderpantalla.dat");
  Preferencia("autoreanudarpantalla.dat");
  Abrir();
  Entrar();
  lanzador->peticiones.clear();

  // On at start, with no off before it: ignored.
  const AjusteEnergiaCambiado encendida = Monitor(1), apagada = Monitor(0);
  // A monitor-on that follows no monitor-off is only logged.
  EXPECT_EQ(v->MSWWindowProc(WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, Puntero(encendida)), 1);
  EXPECT_TRUE(lanzador->peticiones.empty());
  EXPECT_TRUE(Registrado("WM_POWERBROADCAST PBT_POWERSETTINGCHANGE: pantalla ENCENDIDA (ignorado, no hubo APAGADA previa)"));

  // Other settings, short data, dimmed: nothing changes.
  const AjusteEnergiaCambiado otro = Monitor(0, 4, GuidAjuste{1, 2, 3, {4}}), corto = Monitor(0, 3), atenuada = Monitor(2);
  // Another setting id, a data length of 3, or the value logged as dimmed must all leave
  // pantalla_apagada false.
  for (const AjusteEnergiaCambiado* a : {&otro, &corto, &atenuada})
    EXPECT_EQ(v->MSWWindowProc(WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, Puntero(*a)), 1);
  EXPECT_FALSE(v->pantalla_apagada);
  EXPECT_TRUE(Registrado("WM_POWERBROADCAST PBT_POWERSETTINGCHANGE: pantalla ATENUADA (dimmed)"));

  // Off while working: the forced clock-out at once.
  v->trabajando = true;
  // Unlike suspend, the screen-off clock-out is sent at once, with no timer.
  v->MSWWindowProc(WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, Puntero(apagada));
  EXPECT_TRUE(v->pantalla_apagada);
  ASSERT_EQ(lanzador->Eventos(), std::vector<int>{CT_TERMINAR});
  EXPECT_FALSE(lanzador->peticiones[0].hilo);
  Recibir(CT_TERMINAR, Fichaje(false));
  ASSERT_FALSE(v->trabajando);

  // On again: the clock-in; a second on without an off in between is ignored.
  v->MSWWindowProc(WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, Puntero(encendida));
  EXPECT_FALSE(v->pantalla_apagada);
  EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_TERMINAR, CT_EMPEZAR}));
  // The clock-in is still marked as in progress and is cleared here, so that only the missing off
  // can keep the second on from sending; the request count staying at 2 shows it was ignored.
  v->eventos_en_curso.clear();
  v->MSWWindowProc(WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, Puntero(encendida));
  EXPECT_EQ(lanzador->peticiones.size(), 2u);
}

// Without the screen preferences, an off while working followed by an on sends nothing; only the
// log lines are written.
TEST_F(FicharEnergia, SinPreferenciasDePantallaSoloSeAnota) {
  const AjusteEnergiaCambiado encendida = Monitor(1), apagada = Monitor(0);
  v->trabajando = true;
  v->MSWWindowProc(WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, Puntero(apagada));
  v->trabajando = false;
  v->MSWWindowProc(WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, Puntero(encendida));
  EXPECT_TRUE(lanzador->peticiones.empty());
  EXPECT_FALSE(v->pantalla_apagada);
  EXPECT_TRUE(Registrado("WM_POWERBROADCAST PBT_POWERSETTINGCHANGE: pantalla APAGADA"));
}
