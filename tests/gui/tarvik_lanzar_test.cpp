// Request launching: the in-flight set and its log lines, what the launcher hands the worker,
// the refresh batteries, and completions that reach the window or outlive it.
#include <gtest/gtest.h>

#include <algorithm>

#include "service/codigo_evento.h"
#include "tarvik_prueba.h"

namespace {

// Fixture that opens the window before each test and gives the login row the user "ana" while the
// service state holds "ana.real", so each test can tell which of the two names a request carries.
class TarvikLanzar : public PruebaVentana {
 protected:
  void SetUp() override {
    PruebaVentana::SetUp();
    Abrir();
    v->filas_login[0].usuario_text->SetValue("ana");
    v->estado.usuario = "ana.real";
  }

  // Looks at every request recorded since the last clear of lanzador->peticiones, not just the
  // latest launch.
  bool Lanzado(int evento) const {
    const std::vector<int> e = lanzador->Eventos();
    return std::find(e.begin(), e.end(), evento) != e.end();
  }
  // Returns the first recorded request of that kind. A missing kind throws, so the test fails
  // instead of reading a wrong entry. The reference stays valid only until peticiones changes.
  const PeticionLanzada& De(int evento) const {
    for (const PeticionLanzada& p : lanzador->peticiones)
      if (p.evento == evento) return p;
    throw std::runtime_error("no request of kind " + std::to_string(evento));
  }
  // What the replies would do: every kind comes back.
  void Responder() {
    // Copies the in-flight set first because Unlock erases from it, and erasing from the set while
    // looping over it would invalidate the loop. Clearing the recorded requests afterwards makes
    // the next Eventos() list only new launches.
    for (int e : std::vector<int>(v->eventos_en_curso.begin(), v->eventos_en_curso.end())) v->Unlock(e);
    lanzador->peticiones.clear();
  }
};

}  // namespace

// Each kind logs a lock line on its first TryLock and a refusal line on the second. Kinds without
// a name are logged by number and use the shorter {{+L+}} closing marker.
TEST_F(TarvikLanzar, TryLockUnlockYSusLineas) {
  struct Caso { int evento; const char* nombre; };
  const Caso casos[] = {
      {CT_LOGIN, "CT_LOGIN"},
      {CT_LISTAR_ANTERIOR, "CT_LISTAR_ANTERIOR"},
      {CT_LISTAR_ANTERIOR_ANTERIOR, "CT_LISTAR_ANTERIOR"},  // same name, its own entry
      {CT_HORARIOS_DAME_SEGS_A_CUMPLIR, "CT_HORARIOS_DAME_SEGS_A_CUMPLIR"},
      {CT_ENVIAR_DISPOSITIVO, "CT_ENVIAR_DISPOSITIVO"},
      {CT_SOLICITUD_CORRECCION, nullptr},
      {CT_FIRMAR1_ACTUAL, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.evento);
    // A kind without a name is printed as its number; CT_SOLICITUD_CORRECCION shows up as 31250,
    // as the unlock check below expects.
    const std::string nombre = c.nombre ? c.nombre : std::to_string(c.evento);
    EXPECT_TRUE(v->TryLock(c.evento));
    EXPECT_TRUE(Registrado("{{+++L+++}} LOCK evento " + nombre + (c.nombre ? " {{+++L+++}}" : " {{+L+}}")));
    EXPECT_FALSE(v->TryLock(c.evento));
    EXPECT_TRUE(Registrado("{{xxxLxxx}} evento " + nombre + " en curso, no lo ejecutamos {{xxxLxxx}}"));
  }
  // Every case leaves its kind locked, so the set holds all seven entries. The two kinds that
  // share a log name are counted apart.
  EXPECT_EQ(v->eventos_en_curso.size(), std::size(casos));

  // Unlocking CT_LISTAR_ANTERIOR leaves CT_LISTAR_ANTERIOR_ANTERIOR locked even though both print
  // the same name, and the released kind can be taken again.
  v->Unlock(CT_LISTAR_ANTERIOR);
  EXPECT_TRUE(Registrado("{{---L---}} UNLOCK evento CT_LISTAR_ANTERIOR {{---L---}}"));
  EXPECT_TRUE(v->eventos_en_curso.count(CT_LISTAR_ANTERIOR_ANTERIOR));
  EXPECT_TRUE(v->TryLock(CT_LISTAR_ANTERIOR));

  v->Unlock(CT_SOLICITUD_CORRECCION);
  EXPECT_TRUE(Registrado("{{---L---}} UNLOCK evento 31250 {{---L---}}"));
  const size_t antes = v->eventos_en_curso.size();
  v->Unlock(CT_VACACIONES);  // not in flight: only the line
  EXPECT_TRUE(Registrado("{{---L---}} UNLOCK evento CT_VACACIONES {{---L---}}"));
  EXPECT_EQ(v->eventos_en_curso.size(), antes);

  // UnlockAll empties the set with a single log line, after which any kind can be locked again.
  v->UnlockAll();
  EXPECT_TRUE(Registrado("{{---L---}} UNLOCK ALL eventos {{---L---}}"));
  EXPECT_TRUE(v->eventos_en_curso.empty());
  EXPECT_TRUE(v->TryLock(CT_LOGIN));
}

// The launcher copies each text argument into the worker parameters unchanged. It takes
// seg_corregidos and inicio_semana from the window state, not from its arguments, and leaves proxy
// and geo empty and precision at 0.
TEST_F(TarvikLanzar, ElLanzadorPasaLosTextosYElEstadoDeLaVentana) {
  v->estado.seg_corregidos = -42;
  v->estado.cuenta.inicio_semana = "2024-05-06";
  // Argument order as the assertions pair them: usuario, pass, activo, dispositivo, ultimaEntrada,
  // tipo, dia, anotacion, nuevo_momento, proyecto, reg_id, then a flag. With the flag true, the
  // request is recorded with hilo set.
  v->lanzarHiloServicioWebTarvik("u", "secreto", "t", "dis", "ult", "tipo", "2024-05", "nota", "12:00", "proy", 77,
                                 true);
  ASSERT_EQ(lanzador->peticiones.size(), 1u);
  const PeticionLanzada& l = lanzador->peticiones[0];
  const ParametrosServicioWeb& p = l.parametros;
  // Completions come back through this same handler, as the completion tests below post to it.
  EXPECT_EQ(p.manejador, v->ManejadorHilos());
  EXPECT_EQ(p.servidor, v->servidor);
  EXPECT_EQ(p.proxy, "");
  EXPECT_EQ(p.usuario, "u");
  EXPECT_EQ(p.pass, "secreto");
  EXPECT_EQ(p.activo, "t");
  EXPECT_EQ(p.dispositivo, "dis");
  EXPECT_EQ(p.geo, "");
  EXPECT_EQ(p.ultimaEntrada, "ult");
  EXPECT_EQ(p.tipo, "tipo");
  EXPECT_EQ(p.dia, "2024-05");
  EXPECT_EQ(p.seg_corregidos, -42);
  EXPECT_EQ(p.inicio_semana, "2024-05-06");
  EXPECT_EQ(p.anotacion, "nota");
  EXPECT_EQ(p.reg_id, 77);
  EXPECT_EQ(p.nuevo_momento, "12:00");
  EXPECT_EQ(p.proyecto, "proy");
  EXPECT_EQ(p.precision, 0.0);
  EXPECT_TRUE(l.hilo);
  EXPECT_FALSE(l.dame_segundos_a_cumplir);
  EXPECT_TRUE(Registrado("inicio_semana = 2024-05-06"));
  // The launcher leaves the in-flight set to its callers.
  EXPECT_TRUE(v->eventos_en_curso.empty());
}

// The password is written to the log as xxxxxxx. So is the dispositivo slot of a
// firmar2_mes_actual request, which here carries the code 654321.
TEST_F(TarvikLanzar, NiLaContrasenaNiElCodigoSmsLleganAlLog) {
  v->lanzarHiloServicioWebTarvik("u", "secreto", "", "", "", "", "", "", "", "", 0, true);
  v->lanzarHiloServicioWebTarvik("u", "", "", "654321", "", "firmar2_mes_actual", "2024-05", "", "", "", 0, true);
  const std::string log = Log();
  EXPECT_EQ(log.find("secreto"), std::string::npos);
  EXPECT_EQ(log.find("654321"), std::string::npos);
  EXPECT_NE(log.find("pass='xxxxxxx'"), std::string::npos);
  // The neighbouring ultimaEntrada='' ties the match to the firmar2 launch line.
  EXPECT_NE(log.find("dispositivo='xxxxxxx', ultimaEntrada=''"), std::string::npos);
  // The worker still gets the code.
  EXPECT_EQ(lanzador->peticiones.at(1).parametros.dispositivo, "654321");
}

// The dia marker "dame_segundos_a_cumplir" is never sent as a day; it is sent as "" for both
// tipos. Only with tipo "horarios" does it set the dame_segundos_a_cumplir flag. A real day such
// as "2024-05" passes through unchanged.
TEST_F(TarvikLanzar, LaMarcaDeLosSegundosACumplir) {
  struct Caso { const char* tipo; const char* dia; const char* dia_enviado; bool dame; };
  const Caso casos[] = {
      {"horarios", "dame_segundos_a_cumplir", "", true},
      {"vacaciones", "dame_segundos_a_cumplir", "", false},
      {"horarios", "2024-05", "2024-05", false},
      {"horarios", "", "", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + "/" + c.dia);
    // Cleared per case so that index 0 is this case's request.
    lanzador->peticiones.clear();
    v->lanzarHiloServicioWebTarvik("u", "", "", "", "", c.tipo, c.dia, "", "", "", 0, true);
    ASSERT_EQ(lanzador->peticiones.size(), 1u);
    EXPECT_EQ(lanzador->peticiones[0].parametros.dia, c.dia_enviado);
    EXPECT_EQ(lanzador->peticiones[0].dame_segundos_a_cumplir, c.dame);
  }
}

// Without a thread no completion comes, so nothing else would ever release the kind.
TEST_F(TarvikLanzar, UnHiloQueNoArrancaSueltaSuTipo) {
  // The fake launcher now refuses to start threads.
  lanzador->fallar_hilos = true;
  ASSERT_TRUE(v->TryLock(CT_VACACIONES));
  v->lanzarHiloServicioWebTarvik("ana", "", "", "m", "", "vacaciones", "", "", "", "", 0, true);
  EXPECT_TRUE(Registrado("ERROR: Can't create the thread!"));
  // The failed start released the kind the caller had locked, so the next TryLock succeeds.
  EXPECT_FALSE(v->eventos_en_curso.count(CT_VACACIONES));
  lanzador->fallar_hilos = false;
  EXPECT_TRUE(v->TryLock(CT_VACACIONES));
}

// A launch that took nothing (a repeat on the secondary address, a login, a logout) leaves the
// kind to the request of that kind still in flight, whose completion releases it.
TEST_F(TarvikLanzar, UnHiloQueNoArrancaNoSueltaElTipoDeOtraPeticion) {
  struct Caso {
    int evento;
    const char* pass;
    const char* tipo;
  };
  // The launch arguments decide the kind: no tipo and no pass gives CT_LISTAR, a pass gives
  // CT_LOGIN, and tipo "salir" gives CT_LOGOUT, as the check at 167 confirms.
  const Caso casos[] = {{CT_LISTAR, "", ""}, {CT_LOGIN, "secreto", ""}, {CT_LOGOUT, "", "salir"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.evento);
    lanzador->fallar_hilos = false;
    ASSERT_TRUE(v->TryLock(c.evento));
    v->lanzarHiloServicioWebTarvik("ana.real", c.pass, "", "", "", c.tipo, "", "", "", "", 0, true);
    ASSERT_EQ(lanzador->peticiones.back().evento, c.evento);
    lanzador->fallar_hilos = true;
    // Second launch without a fresh TryLock while the first is still in flight. Its failure must
    // leave the first request's lock alone.
    v->lanzarHiloServicioWebTarvik("ana.real", c.pass, "", "", "", c.tipo, "", "", "", "", 0, true);
    EXPECT_TRUE(v->eventos_en_curso.count(c.evento));
    // Its completion releases it; a later launch that takes it and fails releases it too.
    v->Unlock(c.evento);
    // Once released, a launch that locks the kind itself and then fails to start does release it.
    ASSERT_TRUE(v->TryLock(c.evento));
    v->lanzarHiloServicioWebTarvik("ana.real", c.pass, "", "", "", c.tipo, "", "", "", "", 0, true);
    EXPECT_FALSE(v->eventos_en_curso.count(c.evento));
  }
}

// CT_LISTAR goes only with puedeVerRegistros and a status of "ok" or empty. Otherwise
// CT_LISTAR_HOY goes if puedeVerCrono is set. CT_ULTIMA goes in every case here. For example,
// registros true, crono true, "impagada" yields CT_LISTAR_HOY then CT_ULTIMA.
TEST_F(TarvikLanzar, RefrescoDeRegistrosSegunLaCuenta) {
  struct Caso {
    bool registros, crono;
    const char* estado;
    std::vector<int> eventos;
  };
  const Caso casos[] = {
      {true, true, "ok", {CT_LISTAR, CT_ULTIMA}},
      {true, false, "", {CT_LISTAR, CT_ULTIMA}},
      {false, true, "ok", {CT_LISTAR_HOY, CT_ULTIMA}},
      {false, false, "ok", {CT_ULTIMA}},
      {true, true, "impagada", {CT_LISTAR_HOY, CT_ULTIMA}},
      {true, false, "impagada", {CT_ULTIMA}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.registros) + std::to_string(c.crono) + c.estado);
    // Releases every kind so the previous case's locks don't suppress this case's requests.
    Responder();
    v->estado.cuenta.puedeVerRegistros = c.registros;
    v->estado.cuenta.puedeVerCrono = c.crono;
    v->estado.cuenta.estado_cuenta = c.estado;
    v->LanzarHilos();
    EXPECT_EQ(lanzador->Eventos(), c.eventos);
  }
  // The month listing goes out under the service's id, the last entry under the row's name.
  Responder();
  v->estado.cuenta.puedeVerRegistros = true;
  v->estado.cuenta.estado_cuenta = "ok";
  v->LanzarHilos();
  EXPECT_EQ(De(CT_LISTAR).parametros.usuario, "ana.real");
  EXPECT_EQ(De(CT_LISTAR).parametros.dispositivo, "");
  // CT_ULTIMA carries the row's user, the device address and the literal "ultimaEntrada";
  // CT_LISTAR carries neither a row name nor a device.
  EXPECT_EQ(De(CT_ULTIMA).parametros.usuario, "ana");
  EXPECT_EQ(De(CT_ULTIMA).parametros.dispositivo, "aa:bb:cc:dd:ee:ff");
  EXPECT_EQ(De(CT_ULTIMA).parametros.ultimaEntrada, "ultimaEntrada");
  Responder();
  v->estado.cuenta.puedeVerRegistros = false;
  v->estado.cuenta.puedeVerCrono = true;
  v->LanzarHilos();
  // The today listing sends "soloHoy" in the ultimaEntrada slot.
  EXPECT_EQ(De(CT_LISTAR_HOY).parametros.ultimaEntrada, "soloHoy");
  EXPECT_EQ(De(CT_LISTAR_HOY).parametros.dispositivo, "aa:bb:cc:dd:ee:ff");

  // Kinds still in flight are skipped; with no user name only the listing goes.
  lanzador->peticiones.clear();
  // The kinds from the previous run were not released, so this run sends nothing.
  v->LanzarHilos();
  EXPECT_TRUE(lanzador->peticiones.empty());
  Responder();
  v->filas_login[0].usuario_text->Clear();
  v->LanzarHilos();
  // With the row's user empty, CT_LISTAR_HOY still goes but CT_ULTIMA does not, and the reason is
  // logged.
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_LISTAR_HOY});
  EXPECT_NE(Log().find(" -- salimos porque no hay usuario ("), std::string::npos);
}

// The seconds request replaces CT_HORARIOS on counted runs 1, 7 and 13, six runs apart. The extra
// empty-user call on run 4 sends nothing and does not advance the counter, otherwise the series
// would shift.
TEST_F(TarvikLanzar, LosSegundosACumplirSePidenEnLasVueltas1_7_13) {
  std::vector<int> con_segundos;
  for (int vuelta = 1; vuelta <= 14; ++vuelta) {
    if (vuelta == 4) {
      // A run with no user name sends nothing and does not count.
      v->filas_login[0].usuario_text->Clear();
      v->LanzarHilosHorariosCalendarioProyectos();
      EXPECT_TRUE(lanzador->peticiones.empty());
      v->filas_login[0].usuario_text->SetValue("ana");
    }
    v->LanzarHilosHorariosCalendarioProyectos();
    if (Lanzado(CT_HORARIOS_DAME_SEGS_A_CUMPLIR)) {
      con_segundos.push_back(vuelta);
      EXPECT_FALSE(Lanzado(CT_HORARIOS));
      const PeticionLanzada& p = De(CT_HORARIOS_DAME_SEGS_A_CUMPLIR);
      EXPECT_EQ(p.parametros.tipo, "horarios");
      EXPECT_EQ(p.parametros.dia, "");
      EXPECT_TRUE(p.dame_segundos_a_cumplir);
    } else {
      EXPECT_TRUE(Lanzado(CT_HORARIOS));
    }
    EXPECT_TRUE(Lanzado(CT_VACACIONES));
    // usar_proyectos is left unset, so no projects request goes.
    EXPECT_FALSE(Lanzado(CT_PROYECTOS));
    Responder();
  }
  EXPECT_EQ(con_segundos, (std::vector<int>{1, 7, 13}));
  // Fourteen counted runs; the empty-user call was not counted.
  EXPECT_EQ(v->contador_horarios, 14);

  // Responder released the last run's kinds, so every kind goes again, each with the row's user
  // and the device address on a thread.
  v->LanzarHilosHorariosCalendarioProyectos();
  for (const PeticionLanzada& p : lanzador->peticiones) {
    EXPECT_EQ(p.parametros.usuario, "ana");
    EXPECT_EQ(p.parametros.dispositivo, "aa:bb:cc:dd:ee:ff");
    EXPECT_TRUE(p.hilo);
  }
}

TEST_F(TarvikLanzar, ProyectosYVueltaDelContador) {
  v->estado.cuenta.usar_proyectos = true;
  // From 9999 the run resets the counter to 0; the next run then asks for the seconds.
  v->contador_horarios = 9999;
  v->LanzarHilosHorariosCalendarioProyectos();
  EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_HORARIOS, CT_VACACIONES, CT_PROYECTOS}));
  EXPECT_EQ(De(CT_PROYECTOS).parametros.tipo, "proyectos");
  EXPECT_EQ(v->contador_horarios, 0);
  // Kinds in flight are not sent again, and the run still counts.
  lanzador->peticiones.clear();
  // CT_HORARIOS_DAME_SEGS_A_CUMPLIR is a kind of its own, so it is not blocked by CT_HORARIOS
  // still being locked. The run that skips the locked kinds still advances the counter.
  v->LanzarHilosHorariosCalendarioProyectos();
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_HORARIOS_DAME_SEGS_A_CUMPLIR});
  EXPECT_EQ(v->contador_horarios, 1);
}

// With a fresh counter, OnActualizar sends the records battery, then schedules and holidays (with
// the seconds request), then the two previous-month listings. Those listings go under the row's
// user, unlike CT_LISTAR.
TEST_F(TarvikLanzar, ActualizarLanzaLasTresBateriasYLosMesesAnteriores) {
  v->estado.cuenta.puedeVerRegistros = true;
  wxCommandEvent e(wxEVT_MENU, wxID_REFRESH);
  v->OnActualizar(e);
  EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_LISTAR, CT_ULTIMA, CT_HORARIOS_DAME_SEGS_A_CUMPLIR,
                                                   CT_VACACIONES, CT_LISTAR_ANTERIOR, CT_LISTAR_ANTERIOR_ANTERIOR}));
  EXPECT_EQ(De(CT_LISTAR_ANTERIOR).parametros.tipo, "mes_anterior");
  EXPECT_EQ(De(CT_LISTAR_ANTERIOR_ANTERIOR).parametros.tipo, "mes_anterior_anterior");
  EXPECT_EQ(De(CT_LISTAR_ANTERIOR_ANTERIOR).parametros.usuario, "ana");
  EXPECT_NE(Log().find(" -- TTarvik::Refrescar('tarvik_lanzar',"), std::string::npos);

  // The menu item reaches the same handler.
  Responder();
  v->estado.cuenta.estado_cuenta = "impagada";
  // With an unpaid account, neither the month listing nor the previous months go. The counter
  // already advanced, so plain CT_HORARIOS is sent.
  v->usuarioMenu->ProcessEvent(e);
  EXPECT_EQ(lanzador->Eventos(), (std::vector<int>{CT_ULTIMA, CT_HORARIOS, CT_VACACIONES}));
}

// A completion releases only the in-flight kind whose number it carries. It deletes the reply file
// whether or not that kind matched and whether or not the file exists. An unknown kind such as
// 12345 only logs its unlock line.
TEST_F(TarvikLanzar, LaCompletacionSueltaElTipoYBorraLaRespuesta) {
  struct Caso { int evento; bool con_fichero; };
  const Caso casos[] = {{CT_VACACIONES, true}, {CT_VACACIONES, false}, {12345, true}, {12345, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.evento) + (c.con_fichero ? " con fichero" : " sin fichero"));
    // After an unmatched case CT_VACACIONES is still locked, so this call may fail; the result is
    // ignored on purpose.
    v->TryLock(CT_VACACIONES);
    const wxString fichero = GetPreferencesPath() + "respuesta_ana_1_2.tmp";
    if (c.con_fichero) EscribirFichero(fichero, "<tarvik/>");
    // As a worker posts it, from any thread.
    wxCommandEvent fin(wxEVT_COMMAND_ENTER, ID_THREAD_SERVICIO);
    fin.SetInt(c.evento);
    fin.SetString(fichero);
    fin.SetExtraLong(1);
    // QueueEvent takes ownership of a heap event, hence the clone. Nothing is delivered until
    // Pendientes processes the queue.
    v->ManejadorHilos()->QueueEvent(fin.Clone());
    Pendientes();
    EXPECT_EQ(v->eventos_en_curso.count(CT_VACACIONES), c.evento == CT_VACACIONES ? 0u : 1u);
    EXPECT_FALSE(wxFileExists(fichero));
  }
  EXPECT_TRUE(Registrado("{{---L---}} UNLOCK evento 12345 {{---L---}}"));
}

// After the main loop no event is delivered any more: what was queued for the window when it goes
// away is dropped there and then, its reply file with it.
TEST_F(TarvikLanzar, LoQueEsperabaAlCerrarLaVentanaSeDescartaEnSeguida) {
  // The completion is queued but never processed before Cerrar, and its file must still be
  // removed.
  const wxString fichero = GetPreferencesPath() + "respuesta_ana_5_6.tmp";
  EscribirFichero(fichero, "<tarvik/>");
  wxCommandEvent fin(wxEVT_COMMAND_ENTER, ID_THREAD_SERVICIO);
  fin.SetInt(CT_ULTIMA);
  fin.SetString(fichero);
  fin.SetExtraLong(1);
  v->ManejadorHilos()->QueueEvent(fin.Clone());
  Cerrar();
  EXPECT_FALSE(wxFileExists(fichero));
}

TEST_F(TarvikLanzar, LoQueLlegaTrasCerrarLaVentanaSeDescarta) {
  // Keeps the handler a worker would hold. After Cerrar it still accepts events, logs that there
  // is no window, and deletes the reply file.
  wxEvtHandler* relevo = v->ManejadorHilos();
  Cerrar();
  const wxString fichero = GetPreferencesPath() + "respuesta_ana_3_4.tmp";
  EscribirFichero(fichero, "<tarvik/>");
  wxCommandEvent fin(wxEVT_COMMAND_ENTER, ID_THREAD_SERVICIO);
  fin.SetInt(CT_LOGOUT);
  fin.SetString(fichero);
  relevo->QueueEvent(fin.Clone());
  Pendientes();
  EXPECT_FALSE(wxFileExists(fichero));
  EXPECT_NE(Log().find("sin ventana, lo descartamos"), std::string::npos);
}
