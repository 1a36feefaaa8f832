// The element loop over a service reply: success flag, account state, the service's error texts,
// and replies that are broken or hostile.
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/intl.h>

#include "app/carpetas.h"
#include "respuesta_prueba.h"
#include "service/lector_registros.h"

namespace {

using Llamadas = std::vector<std::string>;

// Pairs a reply element with the boolean field it sets, so that one loop can cover every flag.
struct Flag {
  const char* elemento;
  // A pointer to a DatosCuenta member, applied with .* to whichever account is under test.
  bool DatosCuenta::*campo;
};
const Flag kFlags[] = {
    {"puede_ver_registros", &DatosCuenta::puedeVerRegistros},
    {"puede_ver_crono", &DatosCuenta::puedeVerCrono},
    {"puede_ver_horarios", &DatosCuenta::puedeVerHorarios},
    {"puede_ver_calendario", &DatosCuenta::puedeVerCalendario},
    {"horario_estricto", &DatosCuenta::horario_estricto},
    {"auto_terminar", &DatosCuenta::auto_terminar},
    {"usar_anotaciones", &DatosCuenta::usar_anotaciones},
    {"usar_proyectos", &DatosCuenta::usar_proyectos},
    {"fichar_sin_proyecto", &DatosCuenta::fichar_sin_proyecto},
    {"anadir_nuevos_proyectos", &DatosCuenta::anadir_nuevos_proyectos},
    {"notif_h", &DatosCuenta::notificaciones_horarios},
    {"notif_t", &DatosCuenta::notificaciones_terminar},
    {"notif_adm", &DatosCuenta::notificaciones_admin},
    {"puede_fichar_en_no_laborables", &DatosCuenta::puede_fichar_en_no_laborables},
    {"enviar_email_reporte", &DatosCuenta::enviar_email_reporte},
    {"puede_descargar_pdf_reporte", &DatosCuenta::puede_descargar_pdf_reporte},
    {"subir_pdf_reporte_nube", &DatosCuenta::subir_pdf_reporte_nube},
    {"suspendido", &DatosCuenta::suspendido},
    {"mostrar_horas_extra", &DatosCuenta::mostrar_horas_extra},
    {"permitir_autoempezar_desktop", &DatosCuenta::permitir_autoempezar_desktop},
    {"puede_cloud", &DatosCuenta::puede_cloud},
    {"puede_modificar_cloud", &DatosCuenta::puede_modificar_cloud},
    {"es_el_admin", &DatosCuenta::es_el_admin},
    {"admin_puede_fichar", &DatosCuenta::admin_puede_fichar},
    {"obligar_geo", &DatosCuenta::obligar_geo},
    {"obligar_huella", &DatosCuenta::obligar_huella},
    {"puede_corregir", &DatosCuenta::puede_corregir},
    {"forzar_automatizacion", &DatosCuenta::forzar_automatizacion},
    {"forzar_automatizacion_pantalla", &DatosCuenta::forzar_automatizacion_pantalla},
    {"puede_firma", &DatosCuenta::puede_firma},
    {"puede_recargar", &DatosCuenta::puede_recargar},
    {"compensar_horas_extra", &DatosCuenta::compensar_horas_extra},
};

// The other account elements: the element, its value and the change it makes.
struct OtroCampo {
  // Holds the exact markup to feed in; rol and nombre_horas_extra set booleans rather than keeping
  // their text.
  const char* elementos;
  std::function<void(DatosCuenta&)> cambio;
};
const OtroCampo kOtrosCampos[] = {
    {"<tiempo_gracia>5</tiempo_gracia>", [](DatosCuenta& c) { c.tiempo_gracia = 5; }},
    {"<max_minutos_diarios>480</max_minutos_diarios>", [](DatosCuenta& c) { c.max_minutos_diarios = 480; }},
    {"<max_minutos_semanales>2400</max_minutos_semanales>", [](DatosCuenta& c) { c.max_minutos_semanales = 2400; }},
    {"<tiempo_minimo_fichajes>30</tiempo_minimo_fichajes>", [](DatosCuenta& c) { c.tiempo_minimo_fichajes = 30; }},
    {"<num_clouds>2</num_clouds>", [](DatosCuenta& c) { c.num_clouds = 2; }},
    {"<canal>3</canal>", [](DatosCuenta& c) { c.canal = 3; }},
    {"<bd>4</bd>", [](DatosCuenta& c) { c.bd = 4; }},
    {"<huso>Europe/Madrid</huso>", [](DatosCuenta& c) { c.huso = "Europe/Madrid"; }},
    {"<inicio_semana>2026-03-09</inicio_semana>", [](DatosCuenta& c) { c.inicio_semana = "2026-03-09"; }},
    {"<estado_cuenta>impago</estado_cuenta>", [](DatosCuenta& c) { c.estado_cuenta = "impago"; }},
    {"<movil_firma>600111222</movil_firma>", [](DatosCuenta& c) { c.movil_firma = "600111222"; }},
    {"<alta>2025-12-10</alta>", [](DatosCuenta& c) { c.alta = "2025-12-10"; }},
    {"<principal>Fábrica Ñ</principal>", [](DatosCuenta& c) { c.principal = wxString::FromUTF8("Fábrica Ñ"); }},
    {"<rol>admin</rol>", [](DatosCuenta& c) { c.es_admin = true; }},
    {"<nombre_horas_extra>complementarias</nombre_horas_extra>",
     [](DatosCuenta& c) { c.horas_complementarias = true; }},
};

// No escaping is done, so values passed in must not contain markup characters.
std::string Elemento(const std::string& nombre, const std::string& valor) {
  return "<" + nombre + ">" + valor + "</" + nombre + ">";
}

// A reply that sets every account field away from its default.
std::string RespuestaCompleta() {
  const DatosCuenta defecto;
  std::string xml = Elemento("error", "0");
  // Each flag is written as the opposite of its default, f where the default is true, so that
  // every field moves.
  for (const Flag& f : kFlags) xml += Elemento(f.elemento, defecto.*f.campo ? "f" : "t");
  for (const OtroCampo& o : kOtrosCampos) xml += o.elementos;
  return xml;
}

}  // namespace

TEST(LectorRespuesta, CadaElementoDeLaCuentaCambiaSoloSuCampo) {
  for (const Flag& f : kFlags) {
    Lectura l;
    DatosCuenta esperado = l.estado.cuenta;
    esperado.*f.campo = !(esperado.*f.campo);
    // Only the flipped flag is in the reply; comparing full Volcado dumps catches any other field
    // that changed by mistake.
    l.Leer(Elemento(f.elemento, esperado.*f.campo ? "t" : "f"));
    EXPECT_EQ(Volcado(l.estado.cuenta), Volcado(esperado)) << f.elemento;
  }
  for (const OtroCampo& o : kOtrosCampos) {
    Lectura l;
    DatosCuenta esperado = l.estado.cuenta;
    o.cambio(esperado);
    l.Leer(o.elementos);
    EXPECT_EQ(Volcado(l.estado.cuenta), Volcado(esperado)) << o.elementos;
  }
}

TEST(LectorRespuesta, SoloErrorCeroEsExitoYNoCambiaNada) {
  Lectura l;
  ASSERT_TRUE(l.Leer(RespuestaCompleta()).resultado);
  const std::string antes = Volcado(l.estado.cuenta);
  ASSERT_NE(antes, Volcado(DatosCuenta()));
  // Corrections are set and recorded calls cleared so that any change afterwards can only come
  // from the second reply.
  l.estado.correcciones = 3;
  l.efectos.llamadas.clear();

  // Read with the helper's default event, which keeps the corrections count as it was.
  const RespuestaServicio r = l.Leer("<error>0</error>");
  EXPECT_TRUE(r.resultado);
  EXPECT_FALSE(r.fin_anticipado);
  EXPECT_FALSE(r.hay_estado_cuenta);
  EXPECT_EQ(Volcado(l.estado.cuenta), antes);
  EXPECT_EQ(l.estado.correcciones, 3);
  EXPECT_EQ(l.estado.seg_corregidos, 0);
  EXPECT_TRUE(l.efectos.llamadas.empty());
}

TEST(LectorRespuesta, SinErrorCeroNoEsExitoPeroLosDatosSeAplican) {
  struct Caso {
    const char* elementos;
    bool resultado;
  };
  // Success depends only on the last error element being exactly 0, spaces counting; account data
  // before and after it is applied either way.
  const Caso casos[] = {
      {"<puede_firma>t</puede_firma><canal>5</canal>", false},  // no error element
      {"<error>1</error><puede_firma>t</puede_firma><canal>5</canal>", false},
      {"<error> 0</error><puede_firma>t</puede_firma><canal>5</canal>", false},
      {"<error>0</error><puede_firma>t</puede_firma><canal>5</canal><error>2</error>", false},  // the last wins
      {"<error>3</error><puede_firma>t</puede_firma><canal>5</canal><error>0</error>", true},
  };
  for (const Caso& c : casos) {
    Lectura l;
    EXPECT_EQ(l.Leer(c.elementos).resultado, c.resultado) << c.elementos;
    EXPECT_TRUE(l.estado.cuenta.puede_firma) << c.elementos;
    EXPECT_EQ(l.estado.cuenta.canal, 5) << c.elementos;
  }
}

TEST(LectorRespuesta, SoloTEsVerdadero) {
  const std::pair<const char*, bool> casos[] = {
      {"t", true}, {"true", false}, {"1", false}, {"T", false}, {"", false}, {" t", false}, {"tt", false}};
  for (const auto& [valor, verdadero] : casos) {
    Lectura l;
    // puedeVerHorarios defaults to true, so a false result proves that non-t values write false
    // rather than being skipped.
    l.Leer(Elemento("puede_ver_registros", valor) + Elemento("puede_ver_horarios", valor));
    EXPECT_EQ(l.estado.cuenta.puedeVerRegistros, verdadero) << valor;
    EXPECT_EQ(l.estado.cuenta.puedeVerHorarios, verdadero) << valor;  // its default is true
  }
}

TEST(LectorRespuesta, RolYNombreDeHorasExtraSeComparanExactos) {
  struct Caso {
    const char* elementos;
    bool es_admin, horas_complementarias;
  };
  const Caso casos[] = {
      {"<rol>admin</rol><nombre_horas_extra>complementarias</nombre_horas_extra>", true, true},
      {"<rol>Admin</rol><nombre_horas_extra>Complementarias</nombre_horas_extra>", false, false},
      {"<rol>administrador</rol><nombre_horas_extra>extra</nombre_horas_extra>", false, false},
      {"<rol>admin </rol><nombre_horas_extra>complementarias </nombre_horas_extra>", false, false},
  };
  for (const Caso& c : casos) {
    Lectura l;
    // Both fields start opposite to the expected result so that each case checks a real write in
    // either direction.
    l.estado.cuenta.es_admin = !c.es_admin;
    l.estado.cuenta.horas_complementarias = !c.horas_complementarias;
    l.Leer(c.elementos);
    EXPECT_EQ(l.estado.cuenta.es_admin, c.es_admin) << c.elementos;
    EXPECT_EQ(l.estado.cuenta.horas_complementarias, c.horas_complementarias) << c.elementos;
  }
}

TEST(LectorRespuesta, CorreccionesSeSumanYLaUltimaEntradaEmpiezaDeCero) {
  const std::string tres =
      "<correcciones_pendientes>1</correcciones_pendientes><hcorrecciones_pendientes>2</hcorrecciones_pendientes>"
      "<vcorrecciones_pendientes>3</vcorrecciones_pendientes>";
  Lectura l;
  l.estado.correcciones = 4;
  // Traced: CT_ULTIMA clears the earlier 4 and adds 1+2+3, giving 6; CT_LISTAR adds another 6 for
  // 12; x adds nothing; a CT_ULTIMA reply with no counts leaves 0.
  l.Leer(tres, CT_ULTIMA);
  EXPECT_EQ(l.estado.correcciones, 6);
  l.Leer(tres, CT_LISTAR);
  EXPECT_EQ(l.estado.correcciones, 12);
  l.Leer("<correcciones_pendientes>x</correcciones_pendientes>", CT_LISTAR);
  EXPECT_EQ(l.estado.correcciones, 12);
  l.Leer("<error>0</error>", CT_ULTIMA);
  EXPECT_EQ(l.estado.correcciones, 0);
}

TEST(LectorRespuesta, TimestampActualCorrigeElRelojLocal) {
  struct Caso {
    time_t ahora;
    const char* valor;
    int seg_corregidos;
    int64_t serv_time;
  };
  // seg_corregidos is the server time minus contexto.ahora, clamped to the int range; serv_time
  // keeps the full 64-bit value and saturates there; abc reads as 0, so the difference is minus
  // 1700000000.
  const Caso casos[] = {
      {1700000000, "1700000100", 100, 1700000100},
      {1700000000, "1699999900", -100, 1699999900},
      {1700000000, "4102444800", INT_MAX, 4102444800LL},  // past 2038: kept whole, difference clamped
      {1700000000, "-99999999999", INT_MIN, -99999999999LL},
      {1700000000, "abc", -1700000000, 0},
      {1700000000, "99999999999999999999", INT_MAX, INT64_MAX},
      {1700000000, "-99999999999999999999", INT_MIN, INT64_MIN},
  };
  for (const Caso& c : casos) {
    Lectura l;
    l.contexto.ahora = c.ahora;
    l.Leer(Elemento("timestamp_actual", c.valor));
    EXPECT_EQ(l.estado.seg_corregidos, c.seg_corregidos) << c.valor;
    EXPECT_EQ(l.estado.serv_time, c.serv_time) << c.valor;
  }
}

TEST(LectorRespuesta, EnterosNoNumericosDanCeroYLosEnormesSeRecortan) {
  // Leading blanks are skipped, the number stops at the first non-digit, a sign is taken, a
  // fraction is dropped, and values beyond int are clamped.
  const std::pair<const char*, int> casos[] = {{"abc", 0},       {"", 0},           {" 12x", 12},
                                                {"-5", -5},       {"+7", 7},         {"3.9", 3},
                                                {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
  for (const auto& [valor, canal] : casos) {
    Lectura l;
    l.Leer(Elemento("canal", valor));
    EXPECT_EQ(l.estado.cuenta.canal, canal) << valor;
  }
}

TEST(LectorRespuesta, TextosLargosSeCortanSinPartirUnCaracter) {
  struct Caso {
    const char* elemento;
    std::string DatosCuenta::*campo;
    size_t tamano;
  };
  const Caso casos[] = {
      {"huso", &DatosCuenta::huso, kBytesHuso},
      {"inicio_semana", &DatosCuenta::inicio_semana, kBytesInicioSemana},
      {"estado_cuenta", &DatosCuenta::estado_cuenta, kBytesEstadoCuenta},
      {"movil_firma", &DatosCuenta::movil_firma, kBytesMovilFirma},
      {"alta", &DatosCuenta::alta, kBytesAlta},
  };
  for (const Caso& c : casos) {
    Lectura l;
    // Each kBytes limit counts a terminating byte, so tamano-1 characters fit and one more is cut
    // back to that length.
    const std::string justo(c.tamano - 1, 'a');
    l.Leer(Elemento(c.elemento, justo));
    EXPECT_EQ(l.estado.cuenta.*c.campo, justo) << c.elemento;
    l.Leer(Elemento(c.elemento, justo + "b"));
    EXPECT_EQ(l.estado.cuenta.*c.campo, justo) << c.elemento;
    // "é" takes the last free byte and one more: it does not fit and goes whole.
    const std::string casi(c.tamano - 2, 'a');
    // The reading keeps the earlier value's field replaced, so the check also shows the whole
    // two-byte é being dropped rather than half of it kept.
    l.Leer(Elemento(c.elemento, casi + "é"));
    EXPECT_EQ(l.estado.cuenta.*c.campo, casi) << c.elemento;
  }
  Lectura l;
  const std::string largo(5000, 'x');
  // principal is a wide string with no byte limit.
  l.Leer(Elemento("principal", largo));  // a wide-string field keeps everything
  EXPECT_EQ(l.estado.cuenta.principal.length(), 5000u);
}

TEST(LectorRespuesta, EstadoDeCuentaSeMarcaYSeGuardaElAnterior) {
  Lectura l;
  RespuestaServicio r = l.Leer("<estado_cuenta>impago</estado_cuenta>");
  EXPECT_TRUE(r.hay_estado_cuenta);
  // estado_cuenta_anterior holds the value from before this reply, here the default ok; on a later
  // reply without the element it reports the current impago.
  EXPECT_EQ(r.estado_cuenta_anterior, "ok");
  EXPECT_EQ(l.estado.cuenta.estado_cuenta, "impago");
  r = l.Leer("<error>0</error>");
  EXPECT_FALSE(r.hay_estado_cuenta);
  EXPECT_EQ(r.estado_cuenta_anterior, "impago");
}

TEST(LectorRespuesta, EfectosEnElOrdenDelDocumentoConLosFlagsDeEseMomento) {
  Lectura l;
  l.estado.cuenta.puede_firma = true;
  l.Leer(
      "<puede_descargar_pdf_reporte>t</puede_descargar_pdf_reporte><suspendido>t</suspendido>"
      "<usar_anotaciones>f</usar_anotaciones><puede_firma>f</puede_firma><suspendido>f</suspendido>"
      "<puede_descargar_pdf_reporte>f</puede_descargar_pdf_reporte><usar_anotaciones>t</usar_anotaciones>"
      "<forzar_automatizacion>t</forzar_automatizacion><forzar_automatizacion_pantalla>x"
      "</forzar_automatizacion_pantalla><forzar_automatizacion>f</forzar_automatizacion>"
      "<forzar_automatizacion_pantalla>t</forzar_automatizacion_pantalla>");
  // Traced: the effects follow document order, and the flags they carry are those in force at that
  // element. Suspendido(1,1,1) sees pdf on and firma on, and the later Suspendido(0,1,0) sees
  // firma turned off but pdf not yet. puede_firma itself makes no call, and x for the screen flag
  // gives 0.
  const Llamadas esperadas = {"PuedeDescargarPdf(1,0)",         "Suspendido(1,1,1)",
                              "UsarAnotaciones(0)",             "Suspendido(0,1,0)",
                              "PuedeDescargarPdf(0,0)",         "UsarAnotaciones(1)",
                              "ForzarAutomatizacion(1)",        "ForzarAutomatizacionPantalla(0)",
                              "ForzarAutomatizacion(0)",        "ForzarAutomatizacionPantalla(1)"};
  EXPECT_EQ(l.efectos.llamadas, esperadas);
}

TEST(LectorRespuesta, RealIdPasaASerElUsuario) {
  Lectura l;
  l.estado.usuario = "ana";
  // real_id replaces the session user and renames the user's row through PonerUsuarioFila.
  l.Leer("<real_id>u-1234</real_id><error>0</error>");
  EXPECT_EQ(l.estado.usuario, "u-1234");
  EXPECT_EQ(l.efectos.llamadas, Llamadas{"PonerUsuarioFila(u-1234)"});
}

TEST(LectorRespuesta, DebugSoloDesbloqueaConUnaHoraOVeinticuatro) {
  const std::pair<const char*, const char*> casos[] = {{"1h", "diagnostico/codigo_b"},
                                                       {"24h", "diagnostico/codigo_a"},
                                                       {"2h", nullptr},
                                                       {"1H", nullptr},
                                                       {"24h ", nullptr},
                                                       {"", nullptr}};
  for (const auto& [valor, clave] : casos) {
    // Only the exact texts 1h and 24h map to a key; case, extra spaces and other durations give
    // null.
    const char* obtenida = ClaveDesbloqueoDebug(valor);
    EXPECT_STREQ(obtenida, clave) << valor;
    Lectura l;
    const std::string antes = Volcado(l.estado.cuenta);
    // A debug element never changes the account and makes no effect call, and the reply still
    // counts as success.
    EXPECT_TRUE(l.Leer(Elemento("debug", valor) + "<error>0</error>").resultado) << valor;
    EXPECT_EQ(Volcado(l.estado.cuenta), antes);
    EXPECT_TRUE(l.efectos.llamadas.empty());
  }
}

TEST(LectorRespuesta, ValoresDeLaRespuestaYResumenDeHorasSoloParaSuTipo) {
  const std::string xml =
      "<token>abc123</token><url>https://x.example/p</url><momento_aprobacion>2026-03-01</momento_aprobacion>"
      "<trabajadas>3600</trabajadas><establecidas>28800</establecidas><ordinarias>25200</ordinarias>"
      "<extra>1800</extra><extra_pagadas>900</extra_pagadas><compensadas>600</compensadas>"
      "<no_laborables_retribuidas>300</no_laborables_retribuidas><nocturnas>100</nocturnas>"
      "<motivo>uno</motivo><motivo>dos</motivo>";
  Lectura l;
  // token, url and motivo are read for any event, with the last motivo winning; the hour totals
  // are filled only for CT_RESUMEN_HORAS.
  RespuestaServicio r = l.Leer(xml, CT_RESUMEN_HORAS);
  EXPECT_EQ(r.token, "abc123");
  EXPECT_EQ(r.url, "https://x.example/p");
  EXPECT_TRUE(r.hay_momento_aprobacion);
  EXPECT_EQ(r.motivo, "dos");
  EXPECT_EQ(r.trabajadas, 3600);
  EXPECT_EQ(r.establecidas, 28800);
  EXPECT_EQ(r.ordinarias, 25200);
  EXPECT_EQ(r.extra, 1800);
  EXPECT_EQ(r.extra_pagadas, 900);
  EXPECT_EQ(r.compensadas, 600);
  EXPECT_EQ(r.no_laborables_retribuidas, 300);

  r = l.Leer(xml, CT_LISTAR);
  EXPECT_EQ(r.token, "abc123");
  // The same reply read as CT_LISTAR leaves all the hour totals at zero.
  EXPECT_EQ(r.trabajadas + r.establecidas + r.ordinarias + r.extra + r.extra_pagadas + r.compensadas +
                r.no_laborables_retribuidas,
            0);
  EXPECT_FALSE(l.Leer("<error>0</error>").hay_momento_aprobacion);
}

// ---- The service's error texts ----

TEST(LectorRespuesta, ErrorDelServicioSegunTextoTipoYDispositivo) {
  const std::string nueva_mac = "00:aa:bb:cc:dd:ee";
  // The question embeds the new identity from contexto.mac, and a bar separates the message from
  // the dialog title in the recorded call.
  const std::string pregunta = "PreguntarEnviarNuevoID(The application's unique ID has changed, and the new ID " +
                               nueva_mac +
                               "is not allowed by your admin(s). Would you like to send this new ID to your "
                               "admin(s) so it can be added to the list of allowed IDs?|ERROR in Tarvik)";
  struct Caso {
    const char* nombre;
    int evento;
    std::string elementos;
    // mac_cambiada makes contexto.mac differ from the identity already allowed; responder_si is
    // the answer given to the question.
    bool mac_cambiada, responder_si;
    Llamadas llamadas;
    bool relogin, fin;
  };
  // Session errors on queries are silent and ask for a new login, while on an order they are shown
  // instead; a database error is silent only on queries; the device question needs motivo before
  // msgerr and a changed identity; both second-step signature errors are shown but reading goes
  // on; an empty msgerr does nothing.
  const Caso casos[] = {
      {"sesion caducada en consulta", CT_LISTAR, "<msgerr>Sesión caducada</msgerr>", false, false, {}, true, true},
      {"sesion no iniciada en consulta", CT_ULTIMA, "<msgerr>Sesión no iniciada</msgerr>", false, false, {}, true,
       true},
      {"sesion caducada en una orden", CT_ANOTACION, "<msgerr>Sesión caducada</msgerr>", false, false,
       {"MostrarErrorServicio(Sesión caducada|ERROR in Tarvik)"}, false, true},
      {"sesion con otro final", CT_LISTAR, "<msgerr>Sesión cerrada</msgerr>", false, false,
       {"MostrarErrorServicio(Sesión cerrada|ERROR in Tarvik)"}, false, true},
      {"base de datos en consulta", CT_HORARIOS, "<msgerr>No hay conexión a la base de datos</msgerr>", false, false,
       {}, false, true},
      {"base de datos en una orden", CT_EMPEZAR, "<msgerr>No hay conexión a la base de datos</msgerr>", false, false,
       {"MostrarErrorServicio(No hay conexión a la base de datos|ERROR in Tarvik)"}, false, true},
      {"dispositivo nuevo, si", CT_EMPEZAR, "<motivo>bloqueo_dispositivo</motivo><msgerr>Bloqueado</msgerr>", true,
       true, {pregunta, "EnviarNuevaMACAdmins(" + nueva_mac + ",00:11:22:33:44:55)"}, false, true},
      {"dispositivo nuevo, no", CT_LISTAR, "<motivo>bloqueo_dispositivo</motivo><msgerr>Bloqueado</msgerr>", true,
       false, {pregunta}, false, true},
      {"dispositivo de siempre", CT_EMPEZAR, "<motivo>bloqueo_dispositivo</motivo><msgerr>Bloqueado</msgerr>",
       false, false, {"MostrarErrorServicio(Bloqueado|ERROR in Tarvik)"}, false, true},
      {"motivo despues del error", CT_EMPEZAR, "<msgerr>Bloqueado</msgerr><motivo>bloqueo_dispositivo</motivo>", true,
       false, {"MostrarErrorServicio(Bloqueado|ERROR in Tarvik)"}, false, true},
      {"segundo paso de firma sigue", CT_FIRMAR2_ACTUAL, "<msgerr>Código incorrecto</msgerr>", false, false,
       {"MostrarErrorServicio(Código incorrecto|ERROR in Tarvik)"}, false, false},
      {"firma anterior sigue", CT_FIRMAR2_ANTERIOR_ANTERIOR, "<msgerr>Sesión caducada</msgerr>", false, false,
       {"MostrarErrorServicio(Sesión caducada|ERROR in Tarvik)"}, false, false},
      {"primer paso de firma acaba", CT_FIRMAR1_ACTUAL, "<msgerr>Móvil no válido</msgerr>", false, false,
       {"MostrarErrorServicio(Móvil no válido|ERROR in Tarvik)"}, false, true},
      {"error vacio", CT_EMPEZAR, "<msgerr></msgerr>", false, false, {}, false, false},
  };
  for (const Caso& c : casos) {
    Lectura l;
    if (c.mac_cambiada) l.contexto.mac = nueva_mac;
    l.efectos.responder_si = c.responder_si;
    // The canal 7 that comes after the case elements shows whether reading went on after the
    // error.
    const RespuestaServicio r = l.Leer("<error>1</error>" + c.elementos + "<canal>7</canal>", c.evento);
    EXPECT_EQ(l.efectos.llamadas, c.llamadas) << c.nombre;
    EXPECT_EQ(l.estado.hace_falta_relogin, c.relogin) << c.nombre;
    EXPECT_EQ(r.fin_anticipado, c.fin) << c.nombre;
    // When reading ends early the trailing canal is never applied and canal stays at 999.
    EXPECT_EQ(l.estado.cuenta.canal, c.fin ? 999 : 7) << c.nombre;  // the rest of the reply, or not
  }
}

TEST(LectorRespuesta, SesionCaducadaBorraLasCookiesDelUsuarioDeLaFila) {
  const wxString tmp = GetTemporaryPath(), pref = GetPreferencesPath();
  // Writes the user's cookie file in both the temporary and the preferences folders; quedan counts
  // how many of the two remain.
  auto cookies = [&](const wxString& usuario) {
    EscribirFichero(tmp + "cookies_tarvik_" + usuario + ".pwd", "x");
    EscribirFichero(pref + "cookies_tarvik_" + usuario + ".pwd", "x");
  };
  auto quedan = [&](const wxString& usuario) {
    return int(wxFileExists(tmp + "cookies_tarvik_" + usuario + ".pwd")) +
           int(wxFileExists(pref + "cookies_tarvik_" + usuario + ".pwd"));
  };
  cookies("ana");
  cookies("luis");
  cookies("u-9");

  Lectura l;
  // On an order the expired session is only shown, so no cookie file is removed.
  l.Leer("<msgerr>Sesión caducada</msgerr>", CT_ANOTACION);  // shown, nothing deleted
  EXPECT_EQ(quedan("ana"), 2);

  // On a query both cookie files of the row's user go, while the other user's stay.
  l.Leer("<msgerr>Sesión caducada</msgerr>", CT_LISTAR);
  EXPECT_EQ(quedan("ana"), 0);
  EXPECT_EQ(quedan("luis"), 2);
  EXPECT_TRUE(l.estado.hace_falta_relogin);

  Lectura otra;  // real_id earlier in the reply renamed the row
  // real_id comes earlier in the same reply, so the files deleted are those of the new user.
  otra.Leer("<real_id>u-9</real_id><msgerr>Sesión no iniciada</msgerr>", CT_PROYECTOS);
  EXPECT_EQ(quedan("u-9"), 0);
  EXPECT_EQ(quedan("luis"), 2);

  // A user name with path parts names a file of the folder, never one outside it.
  wxMkdir(pref + "cookies_tarvik_x");
  const wxString fuera = pref + "cookies_tarvik_x/../../fuera.pwd";
  EscribirFichero(fuera, "x");
  // The slash in the user name is written as %2F, so the deleted file stays inside the folder and
  // the path outside it is never touched.
  const wxString propio = pref + "cookies_tarvik_x%2F..%2F..%2Ffuera.pwd";
  EscribirFichero(propio, "x");
  Lectura con_ruta;
  con_ruta.contexto.usuario_fila = "x/../../fuera";
  con_ruta.Leer("<msgerr>Sesión caducada</msgerr>", CT_LISTAR);
  EXPECT_TRUE(wxFileExists(fuera));
  EXPECT_FALSE(wxFileExists(propio));

  Lectura sin_usuario;
  sin_usuario.contexto.usuario_fila = "";
  // An empty row user still asks for a new login but removes no file.
  sin_usuario.Leer("<msgerr>Sesión caducada</msgerr>", CT_LISTAR);
  EXPECT_TRUE(sin_usuario.estado.hace_falta_relogin);
  EXPECT_EQ(quedan("luis"), 2);
}

// ---- Broken and hostile replies ----

TEST(LectorRespuesta, RespuestasRotasNoSonExitoYNoCambianNada) {
  const std::string cabecera = "<?xml version=\"1.0\"?>\n";
  std::string profundo = "<r><error>0</error>";
  for (int i = 0; i < 100000; ++i) profundo += "<a>";
  for (int i = 0; i < 100000; ++i) profundo += "</a>";
  profundo += "</r>";
  // Ten nested levels, each ten uses of the one before, so a9 would expand to a billion
  // characters.
  std::string bomba = cabecera + "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
  for (int i = 1; i <= 9; ++i) {
    bomba += "<!ENTITY a" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) bomba += "&a" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
    bomba += "\">";
  }
  bomba += "]><r><error>0</error><canal>&a9;</canal></r>";
  // Two levels that the parser accepts: each use is 100 times the declaration.
  std::string entidades = cabecera + "<!DOCTYPE r [<!ENTITY b \"7777777777\"><!ENTITY c \"";
  for (int i = 0; i < 10; ++i) entidades += "&b;";
  // Each use of c expands to 100 characters; such a reply is refused even though the parser could
  // expand it.
  entidades += "\">]><r><error>0</error><canal>&c;</canal><motivo>&c;&c;</motivo></r>";

  struct Caso {
    const char* nombre;
    std::string contenido;
  };
  const Caso casos[] = {
      {"no es XML", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n"},
      {"fichero vacio", ""},
      {"raiz sin hijos", cabecera + "<respuesta/>"},
      {"raiz con solo blancos", cabecera + "<respuesta>\n  \n</respuesta>"},
      {"sin cerrar", cabecera + "<respuesta><error>0</error><canal>5</canal>"},
      {"dos raices", cabecera + "<a><error>0</error></a><b><canal>5</canal></b>"},
      {"anidado 100000 niveles", profundo},
      {"texto enorme", cabecera + "<r><error>0</error><canal>5</canal><x>" + std::string(11 * 1024 * 1024, 'x') +
                           "</x></r>"},
      {"entidades en cascada", bomba},
      {"tipo de documento con entidades internas", entidades},
      {"tipo de documento sin entidades", cabecera + "<!DOCTYPE r><r><error>0</error><canal>5</canal></r>"},
      {"tipo de documento externo", cabecera + "<!DOCTYPE r SYSTEM \"r.dtd\"><r><error>0</error><canal>5</canal></r>"},
  };
  for (const Caso& c : casos) {
    Lectura l;
    // Every broken or overlarge reply fails as a whole: no success, no early end, no account
    // change and no effect call, so nothing before the fault is applied.
    const RespuestaServicio r = l.LeerBytes(c.contenido, CT_EMPEZAR);
    EXPECT_FALSE(r.resultado) << c.nombre;
    EXPECT_FALSE(r.fin_anticipado) << c.nombre;
    EXPECT_EQ(Volcado(l.estado.cuenta), Volcado(DatosCuenta())) << c.nombre;
    EXPECT_TRUE(l.efectos.llamadas.empty()) << c.nombre;
  }

  Lectura l;
  // The file is removed so that the next read finds nothing to open.
  wxRemoveFile(Lectura::Fichero());
  l.estado.correcciones = 2;
  const RespuestaServicio r = LeerRespuestaServicio(Lectura::Fichero(), l.contexto, l.estado, l.efectos);
  EXPECT_FALSE(r.resultado);  // the file vanished
  // The failed read leaves the corrections count untouched.
  EXPECT_EQ(l.estado.correcciones, 2);
}

TEST(LectorRespuesta, TextoDeElementoSoloDeSusNodosDeTextoYConLimite) {
  Lectura l;
  RespuestaServicio r = l.Leer("<motivo>ab<![CDATA[c&d]]><!-- no --><i>e</i>f&amp;</motivo>");
  // Text, CDATA and child element text are joined and entities decoded, while the comment is
  // dropped.
  EXPECT_EQ(r.motivo, "abc&def&");

  // Far above any real value, and cut before a character that would not fit whole.
  const std::string largo(kMaxBytesTextoElemento - 1, 'm');
  // largo is one byte short of the limit, so the two-byte é cannot fit and is dropped whole,
  // cutting off the rest; the url gets largo plus u, exactly the limit.
  r = l.Leer("<motivo>" + largo + "\xc3\xa9" + std::string(1024 * 1024, 'n') + "</motivo><url>" + largo +
             "uvw</url>");
  EXPECT_EQ(r.motivo.size(), largo.size());
  EXPECT_TRUE(r.motivo == largo);  // (not printed: a megabyte)
  EXPECT_EQ(r.url.size(), kMaxBytesTextoElemento);
}

TEST(LectorRespuesta, EntidadesExternasNoSeCargan) {
  const wxString externo = CarpetaUsuarioPrueba() + "externo.txt";
  EscribirFichero(externo, "5");
  Lectura l;
  l.LeerBytes("<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" +
                  std::string(externo.utf8_str()) + "\">]><r><error>0</error><canal>&e;</canal></r>",
              CT_LISTAR);
  // The external file is never read, so canal keeps its default.
  EXPECT_EQ(l.estado.cuenta.canal, DatosCuenta().canal);  // the file's "5" never arrives
}

TEST(LectorRespuesta, ElementosDesconocidosAtributosYOtrosNodosSeIgnoran) {
  Lectura l;
  // The root name, attributes, comments and processing instructions are ignored; CANAL does not
  // match canal; the later canal, from CDATA, overrides 3.
  const RespuestaServicio r = l.LeerBytes(
      "<?xml version=\"1.0\"?>\n<otra_raiz version=\"9\">\n"
      "  <!-- comentario -->\n  <desconocido>1</desconocido><CANAL>4</CANAL>\n"
      "  <error codigo=\"5\">0</error>\n  <canal valor=\"8\">3</canal><?pi algo?>\n"
      "  <nocturnas>100</nocturnas><fecha>2026-01-01</fecha><franja><inicio>08:00</inicio></franja>\n"
      "  <canal><![CDATA[6]]></canal>\n</otra_raiz>",
      CT_LISTAR);
  EXPECT_TRUE(r.resultado);
  EXPECT_EQ(l.estado.cuenta.canal, 6);
  EXPECT_TRUE(r.franjas.empty());  // franja counts only inside permiso_por_horas
  DatosCuenta esperado;
  esperado.canal = 6;
  EXPECT_EQ(Volcado(l.estado.cuenta), Volcado(esperado));
}

TEST(LectorRespuesta, TextosEnElIdiomaDelCatalogo) {
  wxLocale idioma;
  // The test is skipped where the Spanish locale is missing, instead of failing.
  if (!wxLocale::IsAvailable(wxLANGUAGE_SPANISH) || !idioma.Init(wxLANGUAGE_SPANISH, wxLOCALE_DONT_LOAD_DEFAULT))
    GTEST_SKIP() << "no Spanish locale on this machine";
  // The catalog is looked up in the build folder so that translations built with the program are
  // the ones used.
  idioma.AddCatalogLookupPathPrefix(TARVIK_BIN "/locale");
  ASSERT_TRUE(idioma.AddCatalog("tarvik"));

  Lectura l;
  l.contexto.mac = "00:aa:bb:cc:dd:ee";
  const RespuestaServicio r = l.Leer(
      "<firma><fecha>2026-03-05 09:07</fecha><mes>2026-02</mes><movil>600111222</movil></firma>"
      "<firma_empresa><fecha>2026-03-06 10:00</fecha><mes>2026-02</mes></firma_empresa>"
      "<motivo>bloqueo_dispositivo</motivo><msgerr>Bloqueado</msgerr>",
      CT_LISTAR);
  // The signature texts are translated and their dates rewritten as day, month and year.
  EXPECT_EQ(std::string(r.firma.utf8_str()), "Firmado el 05/03/2026 a las 09:07 desde el móvil 600111222");
  EXPECT_EQ(std::string(r.firma_empresa.utf8_str()), "Firmado por la empresa el 06/03/2026 a las 10:00");
  ASSERT_EQ(l.efectos.llamadas.size(), 1u);
  EXPECT_EQ(l.efectos.llamadas[0],
            "PreguntarEnviarNuevoID(El identificador único de la aplicación ha cambiado, y el nuevo identificador "
            "00:aa:bb:cc:dd:ee no está permitido por su(s) administrador(es). ¿Desea enviar este nuevo identificador "
            "a su(s) administrador(es) para que lo añadan a la lista de identificadores permitidos?|ERROR en Tarvik)");
}
