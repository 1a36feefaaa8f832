// The structured elements of a reply: records, schedule slots, days, signatures and per-date figures.
#include <climits>
#include <gtest/gtest.h>

#include "respuesta_prueba.h"
#include "service/valores_respuesta.h"

namespace {
// Turns a wxString into std::string through its UTF-8 bytes, so signature phrases holding
// non-ASCII text such as "móvil" compare byte for byte with the UTF-8 literals in the cases.
std::string U(const wxString& s) { return std::string(s.utf8_str()); }
}  // namespace

// One active entry read as the reply to CT_ULTIMA fills both the returned RespuestaServicio and
// the Lectura's lasting estado. The moment loses its fractional part ".123456", and the unknown
// <otro> child does not stop the entry being read. Because the only record is an active entry, the
// reply says working with its project. estado keeps the open seconds, last id and moment, and a
// copy stored under id 7.
TEST(Registros, EntradaDeUltimaEntradaDaElFichajeYElEstadoDeTrabajo) {
  Lectura l;
  const RespuestaServicio r = l.Leer(
      "<error>0</error><entrada><id>7</id><momento>2026-03-15 08:00:00.123456</momento><activo>t</activo>"
      "<geo>40.4, -3.7</geo><segundos>1200</segundos><proyecto>Alfa</proyecto><dispositivo>pc-1</dispositivo>"
      "<texto>hola</texto><otro>x</otro></entrada>",
      CT_ULTIMA);
  ASSERT_EQ(r.entradas.size(), 1u);
  const Registro& e = r.entradas[0];
  EXPECT_EQ(e.id, 7);
  EXPECT_EQ(e.momento, "2026-03-15 08:00:00");
  EXPECT_TRUE(e.activo);
  EXPECT_EQ(e.geo, "40.4, -3.7");
  EXPECT_EQ(e.segundos, 1200);
  EXPECT_EQ(e.proyecto, "Alfa");
  EXPECT_EQ(e.dispositivo, "pc-1");
  EXPECT_EQ(e.texto, "hola");
  EXPECT_TRUE(r.anotaciones.empty());
  EXPECT_TRUE(r.horarios.empty());
  EXPECT_TRUE(r.dias_vacaciones.empty());
  EXPECT_TRUE(r.trabajando);
  EXPECT_EQ(r.ult_proyecto, "Alfa");
  // The open entry's 1200 seconds reach estado here; the next test shows this happens only for
  // CT_ULTIMA.
  EXPECT_EQ(l.estado.segundos_entrada_abierta, 1200);
  EXPECT_EQ(l.estado.last_id, 7);
  EXPECT_EQ(l.estado.last_momento, "2026-03-15 08:00:00");
  // registros is keyed by id. count(7) is checked first because operator[] on a std::map would
  // otherwise insert a default record and hide a missing one.
  ASSERT_EQ(l.estado.registros.count(7), 1u);
  EXPECT_EQ(l.estado.registros[7].proyecto, "Alfa");
}

// Reads the same active entry under three event codes. Only CT_ULTIMA sets trabajando and the open
// seconds, CT_EMPEZAR still records the project, and CT_LISTAR sets neither. Under all three the
// entry itself is returned.
TEST(Registros, EstadoDeTrabajoYProyectoSoloParaSusTipos) {
  const std::string xml =
      "<entrada><id>1</id><momento>2026-03-15 08:00:00</momento><activo>t</activo><proyecto>P</proyecto>"
      "<segundos>60</segundos></entrada>";
  struct Caso {
    int evento;
    bool trabajando;
    const char* ult_proyecto;
    int segundos_abierta;
  };
  // For example, the CT_EMPEZAR row {false, "P", 0} means ult_proyecto comes from the entry while
  // trabajando and segundos_entrada_abierta keep their defaults.
  const Caso casos[] = {
      {CT_ULTIMA, true, "P", 60}, {CT_EMPEZAR, false, "P", 0}, {CT_LISTAR, false, "", 0}};
  for (const Caso& c : casos) {
    Lectura l;
    const RespuestaServicio r = l.Leer(xml, c.evento);
    // The event code goes into each failure message so the failing row can be told apart.
    EXPECT_EQ(r.trabajando, c.trabajando) << c.evento;
    EXPECT_EQ(r.ult_proyecto, c.ult_proyecto) << c.evento;
    EXPECT_EQ(l.estado.segundos_entrada_abierta, c.segundos_abierta) << c.evento;
    EXPECT_EQ(r.entradas.size(), 1u) << c.evento;
  }
  // The last entry decides; an exit after an entry means not working.
  Lectura l;
  // An exit with id 2 after the active id 1 makes the last record inactive, so trabajando is false
  // even under CT_ULTIMA.
  EXPECT_FALSE(l.Leer(xml + "<entrada><id>2</id><momento>2026-03-15 12:00:00</momento><activo>f</activo></entrada>",
                      CT_ULTIMA)
                   .trabajando);
}

// Reads two replies into the same Lectura, so estado carries over between calls. In the first
// reply id 3, older than id 5, is read after it and moves neither last_id nor last_momento back.
// The annotation id 9, though later in time, is not taken as the last clocking, so only the two
// clockings enter registros.
TEST(Registros, AnotacionesAparteYElUltimoFichajeSoloAvanza) {
  Lectura l;
  l.Leer(
      "<entrada><id>5</id><momento>2026-03-16 09:00:00</momento><activo>t</activo></entrada>"
      "<entrada><id>3</id><momento>2026-03-14 09:00:00</momento><activo>t</activo></entrada>"
      "<entrada><id>9</id><momento>2026-03-20 09:00:00</momento><tipo>anotacion</tipo><texto>nota</texto>"
      "</entrada>");
  EXPECT_EQ(l.estado.last_id, 5);
  EXPECT_EQ(l.estado.last_momento, "2026-03-16 09:00:00");
  EXPECT_EQ(l.estado.registros.size(), 2u);

  // Id 5 comes again, now as an exit with project B, and replaces the stored copy instead of
  // adding a third record. The annotation goes to r.anotaciones with its id and text.
  const RespuestaServicio r = l.Leer(
      "<entrada><id>5</id><momento>2026-03-16 09:00:00</momento><activo>f</activo><proyecto>B</proyecto></entrada>"
      "<entrada><id>9</id><momento>2026-03-20 09:00:00</momento><tipo>anotacion</tipo><texto>nota</texto>"
      "</entrada>");
  ASSERT_EQ(r.anotaciones.size(), 1u);
  EXPECT_EQ(r.anotaciones[0].texto, "nota");
  EXPECT_EQ(r.anotaciones[0].id, 9);
  EXPECT_EQ(l.estado.registros.count(9), 0u);  // annotations are not clockings
  EXPECT_EQ(l.estado.registros.size(), 2u);
  EXPECT_FALSE(l.estado.registros[5].activo);  // the same id is replaced
  EXPECT_EQ(l.estado.registros[5].proyecto, "B");
  // last_id stays 5: the annotation's higher id and later moment do not count.
  EXPECT_EQ(l.estado.last_id, 5);
}

// Each bad moment is fed twice with the same id, once as an annotation and once as a clocking, and
// neither may survive. The list covers wrong shapes (missing seconds, slashes, 'T', letters). It
// also covers well-shaped but impossible values: 30 February, 29 February of 2026 and of 2100, 31
// April, month 13 or 0, day 0, hour 24, and minute or second 60.
TEST(Registros, FichajesSinFechaYHoraCompletasSeDescartan) {
  const char* momentos[] = {"2026-03-15",          "2026-03-15 08:00",    "2026/03/15 08:00:00",
                            "2026-03-15T08:00:00", "hoy a las ocho y c",  "2026-03-15 08:0a:00",
                            // the right shape, but no such day or time
                            "2026-02-30 10:00:00", "2026-02-29 10:00:00", "2100-02-29 10:00:00",
                            "2026-04-31 10:00:00", "2026-13-01 10:00:00", "2026-00-10 10:00:00",
                            "2026-03-00 10:00:00", "2026-03-15 24:00:00", "2026-03-15 08:60:00",
                            "2026-03-15 08:00:60"};
  for (const char* m : momentos) {
    Lectura l;
    const RespuestaServicio r = l.Leer(std::string("<entrada><id>4</id><momento>") + m +
                                           "</momento><tipo>anotacion</tipo></entrada><entrada><id>4</id><momento>" +
                                           m + "</momento></entrada>",
                                       CT_EMPEZAR);
    EXPECT_TRUE(r.entradas.empty()) << m;
    EXPECT_TRUE(r.anotaciones.empty()) << m;
    EXPECT_TRUE(l.estado.registros.empty()) << m;
    // last_momento stays empty, so a rejected record does not touch estado.
    EXPECT_EQ(l.estado.last_momento, "") << m;
  }
}

// The last day of each month, leap days and the last second of a day are real moments.
TEST(Registros, FechasLimiteSonMomentosReales) {
  // Boundary moments that must be accepted: 29 February of 2028 (divisible by 4) and of 2000
  // (divisible by 400), the last second of April and of the year, and the first second of a year.
  // Each is returned exactly as sent.
  const char* momentos[] = {"2028-02-29 10:00:00", "2000-02-29 00:00:00", "2026-04-30 23:59:59",
                            "2026-12-31 23:59:59", "2026-01-01 00:00:00"};
  for (const char* m : momentos) {
    Lectura l;
    const RespuestaServicio r = l.Leer(std::string("<entrada><id>4</id><momento>") + m + "</momento></entrada>");
    ASSERT_EQ(r.entradas.size(), 1u) << m;
    EXPECT_EQ(r.entradas[0].momento, m);
  }
}

// Seconds from the service may be of any size: what is read fits a counter, which can still count
// on from it without overflowing.
TEST(Registros, SegundosDeCualquierTamanoSeRecortanAlContador) {
  // texto goes into every seconds field of one reply; segundos is what each field must read back
  // as.
  struct Caso {
    const char* texto;
    int segundos;
  };
  // Values beyond int range in either sign, and INT_MAX itself, all come back as plus or minus
  // kMaxSegundosContador. An ordinary 28800 passes unchanged.
  const Caso casos[] = {{"99999999999", kMaxSegundosContador},
                        {"-99999999999", -kMaxSegundosContador},
                        {"2147483647", kMaxSegundosContador},
                        {"28800", 28800}};
  for (const Caso& c : casos) {
    Lectura l;
    const std::string t = c.texto;
    // The same text fills the open entry, the today, month and break targets, a break by date, and
    // established and compensated hours by date, so one value tests every reader of seconds at
    // once.
    const RespuestaServicio r = l.Leer(
        "<entrada><id>1</id><momento>2026-03-15 08:00:00</momento><activo>t</activo><segundos>" + t +
            "</segundos></entrada><segundos_a_cumplir><hoy>" + t + "</hoy><mes>" + t + "</mes><descanso_hoy>" + t +
            "</descanso_hoy></segundos_a_cumplir><descanso><fecha>2026-03-15</fecha><segundos>" + t +
            "</segundos></descanso><horas_establecidas><fecha>2026-03-15</fecha><segundos>" + t +
            "</segundos><segundos_compensados>" + t + "</segundos_compensados></horas_establecidas>",
        CT_ULTIMA);
    ASSERT_EQ(r.entradas.size(), 1u);
    EXPECT_EQ(r.entradas[0].segundos, c.segundos) << c.texto;
    EXPECT_EQ(l.estado.segundos_entrada_abierta, c.segundos) << c.texto;
    EXPECT_EQ(l.estado.segundos_a_cumplir_hoy, c.segundos) << c.texto;
    EXPECT_EQ(l.estado.segundos_a_cumplir_mes, c.segundos) << c.texto;
    EXPECT_EQ(l.estado.descanso_hoy, c.segundos) << c.texto;
    // Per-date maps are checked only for positive values; CifrasPorFecha shows that a zero figure
    // leaves the map empty.
    if (c.segundos > 0) {
      EXPECT_EQ(l.estado.descansos_por_fecha["2026-03-15"], c.segundos) << c.texto;
      EXPECT_EQ(l.estado.horas_establecidas_por_fecha["2026-03-15"], c.segundos) << c.texto;
      EXPECT_EQ(l.estado.horas_compensadas_por_fecha["2026-03-15"], c.segundos) << c.texto;
    }
  }
}

// Under CT_HORARIOS an <entrada> is sorted by what it holds. One with inicio and final becomes a
// schedule slot in seconds of the day, e.g. 08:30:15 gives 8*3600+30*60+15 = 30615. One with a
// valid dia becomes a non-working day, and a dia with a stray prefix is dropped. The entry with
// both times at 00:00:00 and a dia counts as a day, not a slot.
TEST(Registros, EntradaDeHorarioYDeDiaNoLaborable) {
  Lectura l;
  const RespuestaServicio r = l.Leer(
      "<entrada><inicio>08:30:15</inicio><final>17:00:00</final><descanso>1800</descanso><idia>2</idia></entrada>"
      "<entrada><dia>2026-08-15</dia><siguientes>1</siguientes><itipo>1</itipo></entrada>"
      "<entrada><dia>x2026-08-16</dia><siguientes>t</siguientes></entrada>"
      "<entrada><inicio>00:00:00</inicio><final>00:00:00</final><dia>2026-12-25</dia><siguientes>t</siguientes>"
      "</entrada>",
      CT_HORARIOS);
  ASSERT_EQ(r.horarios.size(), 1u);
  EXPECT_EQ(r.horarios[0].inicio, 30615);
  EXPECT_EQ(r.horarios[0].final, 61200);
  EXPECT_EQ(r.horarios[0].descanso, 1800);
  EXPECT_EQ(r.horarios[0].dia, 2);
  ASSERT_EQ(r.dias_vacaciones.size(), 2u);
  EXPECT_EQ(r.dias_vacaciones[0].dia, "2026-08-15");
  EXPECT_TRUE(r.dias_vacaciones[0].siguientes);
  EXPECT_EQ(r.dias_vacaciones[0].tipo, 1);
  EXPECT_EQ(r.dias_vacaciones[1].dia, "2026-12-25");
  EXPECT_FALSE(r.dias_vacaciones[1].siguientes);  // only "1" repeats
  // None of these entries reach r.entradas, so schedule-shaped entries are not taken as clockings.
  EXPECT_TRUE(r.entradas.empty());
}

// <turno> and <temporal> both become Horario slots in order of arrival, but only turno keeps name,
// colour and rep_id. The all-zero turno is dropped, while the temporal with short "8:3" and "1"
// still counts, giving three slots. <solicitud> and <solicitud_temporal> add none.
TEST(Registros, TemporalYTurno) {
  Lectura l;
  const RespuestaServicio r = l.Leer(
      "<turno><inicio>22:00:00</inicio><final>06:00:00</final><fecha>2026-03-20</fecha><nombre>Noche</nombre>"
      "<color>#112233</color><rep_id>2</rep_id><idia>5</idia><descanso>600</descanso></turno>"
      "<temporal><inicio>09:00:00</inicio><final>14:00:00</final><fecha>2026-03-21</fecha><nombre>No</nombre>"
      "<color>#000</color><rep_id>3</rep_id></temporal>"
      "<turno><inicio>00:00:00</inicio><final>00:00:00</final><nombre>Vacio</nombre></turno>"
      "<temporal><inicio>8:3</inicio><final>1</final></temporal>"
      "<solicitud><inicio>08:00:00</inicio><final>15:00:00</final><itipo>1</itipo></solicitud>"
      "<solicitud_temporal><inicio>08:00:00</inicio><final>15:00:00</final></solicitud_temporal>",
      CT_HORARIOS);
  ASSERT_EQ(r.horarios.size(), 3u);
  const Horario& t = r.horarios[0];
  // 22:00:00 is 79200 and 06:00:00 is 21600. final stays below inicio, so a slot over midnight is
  // stored as read, with no day added.
  EXPECT_EQ(t.inicio, 79200);
  EXPECT_EQ(t.final, 21600);
  EXPECT_EQ(t.fecha, "2026-03-20");
  EXPECT_EQ(t.nombre_turno, "Noche");
  EXPECT_EQ(t.color_turno, "#112233");
  EXPECT_EQ(t.rep_id, 2);
  EXPECT_EQ(t.dia, 5);
  EXPECT_EQ(t.descanso, 600);
  const Horario& p = r.horarios[1];
  EXPECT_EQ(p.inicio, 32400);
  EXPECT_EQ(p.fecha, "2026-03-21");
  EXPECT_EQ(p.nombre_turno, "");  // names and colours belong to shifts
  EXPECT_EQ(p.color_turno, "");
  EXPECT_EQ(p.rep_id, 0);
  EXPECT_EQ(r.horarios[2].inicio, 8 * 3600);  // "8:3": the two characters "8:" and "3"
  // "1" alone reads as one hour, 3600, just as SegundosDelDia("7") gives 25200 below.
  EXPECT_EQ(r.horarios[2].final, 3600);
}

// Every <franja> inside every <permiso_por_horas> becomes one slot, keeping the text and its
// seconds from SegundosHoraMinuto. 08:30 gives 8*3600+30*60 = 30600, a bare "8" gives 28800 and
// "x" gives 0. The <otro/> sibling adds no slot, so both permits together yield three.
TEST(Registros, PermisosPorHoras) {
  Lectura l;
  const RespuestaServicio r = l.Leer(
      "<permiso_por_horas><franja><inicio>08:30</inicio><final>10:00</final><motivo>Médico</motivo></franja>"
      "<otro/><franja><inicio>8</inicio><final>x</final></franja></permiso_por_horas>"
      "<permiso_por_horas><franja><final>23:59</final><final>12:15</final></franja></permiso_por_horas>",
      CT_ULTIMA);
  ASSERT_EQ(r.franjas.size(), 3u);
  EXPECT_EQ(r.franjas[0].inicio, "08:30");
  EXPECT_EQ(r.franjas[0].segundos_inicio, 30600);
  EXPECT_EQ(r.franjas[0].final, "10:00");
  EXPECT_EQ(r.franjas[0].segundos_final, 36000);
  EXPECT_EQ(r.franjas[0].motivo, "Médico");
  EXPECT_EQ(r.franjas[1].segundos_inicio, 28800);
  EXPECT_EQ(r.franjas[1].segundos_final, 0);
  EXPECT_EQ(r.franjas[2].final, "12:15");  // a child met twice: the later one
  // 12:15 is 12*3600+15*60 = 44100, so the seconds also follow the later value.
  EXPECT_EQ(r.franjas[2].segundos_final, 44100);
}

// Under CT_VACACIONES the names from all <proyecto> elements join one list in order, and the
// <segundos_a_cumplir> children fill the matching estado targets. Of the two <dia_custom>, the one
// with cstm_tipo 0 is dropped.
TEST(Registros, ProyectosSegundosACumplirYDiasCustom) {
  Lectura l;
  const RespuestaServicio r = l.Leer(
      "<proyecto><nombre>Alfa</nombre><nombre>Beta</nombre></proyecto><proyecto><nombre>Gamma</nombre></proyecto>"
      "<segundos_a_cumplir><hoy>28800</hoy><semana>144000</semana><mes>576000</mes><mes_anterior>1</mes_anterior>"
      "<mes_anterior_anterior>2</mes_anterior_anterior><descanso_hoy>1800</descanso_hoy><otro>9</otro>"
      "</segundos_a_cumplir>"
      "<dia_custom><cstm_tipo>101</cstm_tipo><cstm_nombre>Formación</cstm_nombre><cstm_nombre_upper>FORMACIÓN"
      "</cstm_nombre_upper><cstm_nombre_lower>formación</cstm_nombre_lower><cstm_color>#ff0000</cstm_color>"
      "</dia_custom><dia_custom><cstm_tipo>0</cstm_tipo><cstm_nombre>Nada</cstm_nombre></dia_custom>",
      CT_VACACIONES);
  EXPECT_EQ(r.proyectos, (std::vector<std::string>{"Alfa", "Beta", "Gamma"}));
  EXPECT_EQ(l.estado.segundos_a_cumplir_hoy, 28800);
  EXPECT_EQ(l.estado.segundos_a_cumplir_semana, 144000);
  EXPECT_EQ(l.estado.segundos_a_cumplir_mes, 576000);
  EXPECT_EQ(l.estado.segundos_a_cumplir_mes_anterior, 1);
  EXPECT_EQ(l.estado.segundos_a_cumplir_mes_anterior_anterior, 2);
  EXPECT_EQ(l.estado.descanso_hoy, 1800);
  ASSERT_EQ(r.dias_custom.size(), 1u);
  EXPECT_EQ(r.dias_custom[0].tipo, 101);
  EXPECT_EQ(r.dias_custom[0].nombre, "Formación");
  EXPECT_EQ(r.dias_custom[0].nombre_upper, "FORMACIÓN");
  EXPECT_EQ(r.dias_custom[0].nombre_lower, "formación");
  EXPECT_EQ(r.dias_custom[0].color, "#ff0000");
  // Keeping a custom day also calls AnadirDiaCustom with its name and colour, recorded in
  // l.efectos.llamadas. The dropped one makes no call.
  EXPECT_EQ(l.efectos.llamadas, std::vector<std::string>{"AnadirDiaCustom(Formación,#ff0000)"});
}

// Under CT_COLEGAS a colleague is kept only when activo reads non-zero; the second has 0 and the
// third's "t" reads 0. trabajando "2" and suspendido "t" both come out true while contacto_ok "0"
// is false, so these flags are read differently from activo. Phones keep their order, a missing
// tipo is left empty, and shared groups become a list of names.
TEST(Registros, ColegasActivosConTelefonosYGrupos) {
  Lectura l;
  const RespuestaServicio r = l.Leer(
      "<colega><activo>1</activo><trabajando>2</trabajando><suspendido>t</suspendido><contacto_ok>0</contacto_ok>"
      "<contacto_id>44</contacto_id><email>e@x.example</email><nombre>Eva</nombre><momento>2026-03-15 08:00:00"
      "</momento><geo>1,2</geo><nombre_geo>Sede</nombre_geo><dispositivo>d1</dispositivo><nombre_dispositivo>PC"
      "</nombre_dispositivo><proyecto>Alfa</proyecto><huso>Europe/Madrid</huso><tipo_festivo>3</tipo_festivo>"
      "<telefonos><telefono><numero>600</numero><tipo>movil</tipo></telefono><telefono><numero>910</numero>"
      "</telefono></telefonos><grupos_compartidos><grupo_compartido>G1</grupo_compartido><grupo_compartido>G2"
      "</grupo_compartido></grupos_compartidos></colega>"
      "<colega><activo>0</activo><nombre>Baja</nombre></colega><colega><activo>t</activo><nombre>T</nombre></colega>",
      CT_COLEGAS);
  ASSERT_EQ(r.colegas.size(), 1u);  // activo is a number: "t" reads 0
  const Colega& c = r.colegas[0];
  EXPECT_TRUE(c.activo);
  EXPECT_TRUE(c.trabajando);
  EXPECT_TRUE(c.suspendido);
  EXPECT_FALSE(c.contacto_ok);
  EXPECT_EQ(c.contacto_id, 44);
  EXPECT_EQ(c.email, "e@x.example");
  EXPECT_EQ(c.nombre, "Eva");
  EXPECT_EQ(c.momento, "2026-03-15 08:00:00");
  EXPECT_EQ(c.geo, "1,2");
  EXPECT_EQ(c.nombre_geo, "Sede");
  EXPECT_EQ(c.dispositivo, "d1");
  EXPECT_EQ(c.nombre_dispositivo, "PC");
  EXPECT_EQ(c.proyecto, "Alfa");
  EXPECT_EQ(c.huso, "Europe/Madrid");
  // tipo_festivo is kept as the text "3", not as a number.
  EXPECT_EQ(c.tipo_festivo, "3");
  ASSERT_EQ(c.telefonos.size(), 2u);
  EXPECT_EQ(c.telefonos[0].numero, "600");
  EXPECT_EQ(c.telefonos[0].tipo, "movil");
  EXPECT_EQ(c.telefonos[1].numero, "910");
  EXPECT_EQ(c.telefonos[1].tipo, "");
  EXPECT_EQ(c.grupos_compartidos, (std::vector<std::string>{"G1", "G2"}));
}

// A <firma> or <firma_empresa> with both fecha and mes becomes a phrase, in any child order. The
// date is rewritten as dd/mm/yyyy and the time cut to hh:mm; a missing time shows 00:00 and a
// missing day and month show 00. A mobile number is appended only to the employee's phrase. Each
// phrase is stored in the reply and in estado under its month. In the last case each element lacks
// fecha or mes, so nothing results.
TEST(Registros, FrasesDeFirma) {
  struct Caso {
    const char* elementos;
    const char* mes;
    const char* firma;
    const char* firma_empresa;
  };
  const Caso casos[] = {
      {"<firma><fecha>2026-03-05 09:07</fecha><mes>2026-02</mes><movil>600111222</movil></firma>", "2026-02",
       "Signed on 05/03/2026 at 09:07 desde el móvil 600111222", ""},
      {"<firma><mes>2026-02</mes><fecha>2026-03-05 19:30:12</fecha></firma>", "2026-02",
       "Signed on 05/03/2026 at 19:30", ""},
      {"<firma_empresa><fecha>2026-03-06 10:00</fecha><mes>2026-02</mes><movil>600</movil></firma_empresa>",
       "2026-02", "", "Signed by the company on 06/03/2026 at 10:00"},
      {"<firma><fecha>2026-03-05</fecha><mes>2026-02</mes></firma>", "2026-02", "Signed on 05/03/2026 at 00:00",
       ""},
      {"<firma><fecha>2026</fecha><mes>2026-02</mes></firma>", "2026-02", "Signed on 00/00/2026 at 00:00", ""},
      {"<firma><fecha>2026-03-05 09:07</fecha></firma><firma_empresa><mes>2026-02</mes></firma_empresa>", "", "",
       ""},
  };
  for (const Caso& c : casos) {
    Lectura l;
    const RespuestaServicio r = l.Leer(c.elementos, CT_LISTAR_ANTERIOR);
    EXPECT_EQ(U(r.firma), c.firma) << c.elementos;
    EXPECT_EQ(U(r.firma_empresa), c.firma_empresa) << c.elementos;
    // *c.firma tests for a non-empty expected phrase, so estado is checked only where a signature
    // is expected.
    if (*c.firma) {
      EXPECT_EQ(U(l.estado.firmas_por_mes[c.mes]), c.firma) << c.elementos;
    }
    if (*c.firma_empresa) {
      EXPECT_EQ(U(l.estado.firmas_empresa_por_mes[c.mes]), c.firma_empresa) << c.elementos;
    }
    // The map sizes show that no key is added at all when the phrase is empty.
    EXPECT_EQ(l.estado.firmas_por_mes.size(), *c.firma ? 1u : 0u) << c.elementos;
    EXPECT_EQ(l.estado.firmas_empresa_por_mes.size(), *c.firma_empresa ? 1u : 0u) << c.elementos;
  }
}

// Each case reads one element under CT_LISTAR and compares a whole map chosen by pointer to
// member, so one table covers several maps. An empty or missing fecha, or zero seconds, stores
// nothing. horas_establecidas fills the compensated map only when segundos_compensados is
// non-zero.
TEST(Registros, CifrasPorFecha) {
  struct Caso {
    const char* elementos;
    std::map<std::string, int> EstadoCuenta::*mapa;
    std::map<std::string, int> esperado;
  };
  // For horas_extra_pagadas, completo "t" stores -1, and the children are read in order, so the
  // later of completo and segundos wins. completo after segundos gives -1; segundos after completo
  // gives 3600; completo "f" leaves the seconds.
  const Caso casos[] = {
      {"<descanso><fecha>2026-03-02</fecha><segundos>900</segundos></descanso>", &EstadoCuenta::descansos_por_fecha,
       {{"2026-03-02", 900}}},
      {"<descanso><fecha>2026-03-02</fecha><segundos>0</segundos></descanso>", &EstadoCuenta::descansos_por_fecha, {}},
      {"<descanso><fecha></fecha><segundos>900</segundos></descanso>", &EstadoCuenta::descansos_por_fecha, {}},
      {"<horas_establecidas><fecha>2026-03-02</fecha><segundos>28800</segundos><segundos_compensados>0"
       "</segundos_compensados></horas_establecidas>",
       &EstadoCuenta::horas_establecidas_por_fecha, {{"2026-03-02", 28800}}},
      {"<horas_establecidas><fecha>2026-03-02</fecha><segundos>28800</segundos><segundos_compensados>0"
       "</segundos_compensados></horas_establecidas>",
       &EstadoCuenta::horas_compensadas_por_fecha, {}},
      {"<horas_establecidas><fecha>2026-03-03</fecha><segundos_compensados>3600</segundos_compensados>"
       "</horas_establecidas>",
       &EstadoCuenta::horas_compensadas_por_fecha, {{"2026-03-03", 3600}}},
      {"<horas_establecidas><segundos>28800</segundos></horas_establecidas>",
       &EstadoCuenta::horas_establecidas_por_fecha, {}},
      {"<horas_extra_pagadas><fecha>2026-03-04</fecha><segundos>3600</segundos></horas_extra_pagadas>",
       &EstadoCuenta::horas_extra_pagadas_por_fecha, {{"2026-03-04", 3600}}},
      {"<horas_extra_pagadas><fecha>2026-03-04</fecha><completo>t</completo></horas_extra_pagadas>",
       &EstadoCuenta::horas_extra_pagadas_por_fecha, {{"2026-03-04", -1}}},
      {"<horas_extra_pagadas><fecha>2026-03-04</fecha><segundos>3600</segundos><completo>t</completo>"
       "</horas_extra_pagadas>",
       &EstadoCuenta::horas_extra_pagadas_por_fecha, {{"2026-03-04", -1}}},
      {"<horas_extra_pagadas><fecha>2026-03-04</fecha><completo>t</completo><segundos>3600</segundos>"
       "</horas_extra_pagadas>",
       &EstadoCuenta::horas_extra_pagadas_por_fecha, {{"2026-03-04", 3600}}},
      {"<horas_extra_pagadas><fecha>2026-03-04</fecha><segundos>0</segundos></horas_extra_pagadas>",
       &EstadoCuenta::horas_extra_pagadas_por_fecha, {}},
      {"<horas_extra_pagadas><fecha>2026-03-04</fecha><segundos>3600</segundos><completo>f</completo>"
       "</horas_extra_pagadas>",
       &EstadoCuenta::horas_extra_pagadas_por_fecha, {{"2026-03-04", 3600}}},
      {"<horas_extra_pagadas><completo>t</completo></horas_extra_pagadas>",
       &EstadoCuenta::horas_extra_pagadas_por_fecha, {}},
  };
  for (const Caso& c : casos) {
    Lectura l;
    l.Leer(c.elementos, CT_LISTAR);
    // l.estado.*c.mapa selects, in this fresh Lectura, the map the case names.
    EXPECT_EQ(l.estado.*c.mapa, c.esperado) << c.elementos;
  }
  // Later replies overwrite by date and keep the other dates.
  Lectura l;
  l.Leer("<descanso><fecha>2026-03-02</fecha><segundos>900</segundos></descanso>"
         "<descanso><fecha>2026-03-03</fecha><segundos>60</segundos></descanso>");
  l.Leer("<descanso><fecha>2026-03-02</fecha><segundos>300</segundos></descanso>");
  EXPECT_EQ(l.estado.descansos_por_fecha, (std::map<std::string, int>{{"2026-03-02", 300}, {"2026-03-03", 60}}));
}

// CortarUtf8 limits a string to max bytes without ending inside a UTF-8 character. "ab" plus é (2
// bytes) at max 3 keeps just "ab", and a 4-byte emoji at max 3 gives an empty string. A string
// that fits, or an exact fit, is unchanged.
TEST(ValoresRespuesta, CorteUtf8NuncaPorMedioDeUnCaracter) {
  struct Caso {
    std::string valor;
    size_t max;
    std::string esperado;
  };
  const Caso casos[] = {
      {"abc", 3, "abc"},
      {"abcd", 3, "abc"},
      {"ab\xc3\xa9", 3, "ab"},                      // é (2 bytes) would be cut
      {"ab\xc3\xa9", 4, "ab\xc3\xa9"},
      {"a\xe2\x82\xac", 3, "a"},                    // € (3 bytes)
      {"a\xe2\x82\xac" "b", 4, "a\xe2\x82\xac"},
      {"\xf0\x9f\x98\x80", 3, ""},                  // an emoji (4 bytes)
      {"\xf0\x9f\x98\x80x", 4, "\xf0\x9f\x98\x80"},
      {"", 0, ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(CortarUtf8(c.valor, c.max), c.esperado) << c.valor << " " << c.max;
}

// SegundosDelDia reads hh:mm:ss, with missing parts counted as zero. "23:59" gives 23*3600+59*60 =
// 86340 and "7" gives 25200; empty or non-digit text gives 0.
TEST(ValoresRespuesta, HorasASegundos) {
  const std::pair<const char*, int> dia[] = {{"08:30:15", 30615}, {"22:00:00", 79200}, {"23:59", 86340},
                                             {"7", 25200},        {"", 0},           {"ab:cd:ef", 0}};
  for (const auto& [hora, segundos] : dia) EXPECT_EQ(SegundosDelDia(hora), segundos) << hora;
  // Minutes are read from the fourth character on, so a one-digit hour loses them.
  const std::pair<const char*, int> franja[] = {{"08:30", 30600}, {"8:30", 28800}, {"10", 36000},
                                                {"99999999:00", INT_MAX}, {"", 0}};
  // "10" alone is ten hours, and "99999999:00", whose hours exceed int, saturates at INT_MAX
  // instead of wrapping.
  for (const auto& [hora, segundos] : franja) EXPECT_EQ(SegundosHoraMinuto(hora), segundos) << hora;
}
