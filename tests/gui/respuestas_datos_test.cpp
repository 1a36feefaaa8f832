// The replies that bring schedules and calendar, confirm what was sent, or carry the hours
// balance and the colleagues.
#include <gtest/gtest.h>

#include <climits>

#include "app/reloj.h"
#include "comun_ventanas/traducir.h"
#include "lectura_prueba.h"

namespace {

using RespuestasDatos = PruebaLectura;

}  // namespace

TEST_F(RespuestasDatos, HorariosYCalendarioSustituyenLoQueHabia) {
  for (int evento : {CT_HORARIOS, CT_HORARIOS_DAME_SEGS_A_CUMPLIR}) {
    SCOPED_TRACE(evento);
    Recibir(evento, "<error>0</error><turno><inicio>22:00:00</inicio><final>06:00:00</final><nombre>Noche</nombre>"
                    "</turno><entrada><inicio>08:30:15</inicio><final>14:00:00</final><idia>1</idia></entrada>"
                    "<entrada><inicio>00:00:00</inicio><final>00:00:00</final></entrada>");
    ASSERT_EQ(v->horarios.size(), 2u);
    EXPECT_EQ(v->horarios[0].nombre_turno, "Noche");
    EXPECT_EQ(v->horarios[1].inicio, 30615);
    // A failed reply keeps them; an empty one leaves the account without a schedule.
    wxTEST_DIALOG(Recibir(evento, "<error>1</error><msgerr>No</msgerr>"), CajaEsperada("No", "ERROR in Tarvik", wxID_OK));
    EXPECT_EQ(v->horarios.size(), 2u);
    Recibir(evento, "<error>0</error>");
    EXPECT_TRUE(v->horarios.empty());
  }

  Recibir(CT_VACACIONES, "<error>0</error><entrada><dia>2026-08-15</dia><siguientes>1</siguientes><itipo>1</itipo>"
                         "</entrada><entrada><dia>x2026-08-16</dia></entrada>"
                         "<dia_custom><cstm_tipo>0</cstm_tipo><cstm_nombre>Nada</cstm_nombre></dia_custom>"
                         "<dia_custom><cstm_tipo>10</cstm_tipo><cstm_nombre>Tele</cstm_nombre></dia_custom>");
  ASSERT_EQ(v->dias_vacaciones.size(), 1u);
  EXPECT_TRUE(v->dias_vacaciones[0].siguientes);
  ASSERT_EQ(v->dias_custom.size(), 1u);
  EXPECT_EQ(v->dias_custom[0].nombre, "Tele");
  Recibir(CT_VACACIONES, "<error>0</error>");
  EXPECT_TRUE(v->dias_vacaciones.empty() && v->dias_custom.empty());
}

TEST_F(RespuestasDatos, CajasDeConfirmacion) {
  struct Caso {
    int evento;
    const char* elementos;
    wxString texto, titulo;
  };
  const Caso casos[] = {
      {CT_SOLICITUD_CORRECCION, "", Traducir("Solicitud de corrección enviada a su administrador"),
       Traducir("Solicitud de corrección enviada")},
      {CT_SOLICITUD_CORRECCION, "<momento_aprobacion>2026-03-10 09:00:00</momento_aprobacion>",
       Traducir("Su solicitud de corrección ha sido aprobada"), Traducir("Su solicitud de corrección ha sido aprobada")},
      {CT_ENVIAR_DISPOSITIVO, "", "ID sent to your admin(s)", "Sent ID"},
      {CT_COLEGAS, "<colega><activo>1</activo><nombre>Luis</nombre></colega>", "Soon", "TODO"},
      {CT_ANOTACION, "", Traducir("Anotación añadida al registro mensual"), Traducir("Anotación añadida")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto.utf8_string());
    wxTEST_DIALOG(Recibir(c.evento, std::string("<error>0</error>") + c.elementos), CajaEsperada(c.texto, c.titulo, wxID_OK));
    // A refused request confirms nothing: only the service's reason is shown.
    wxTEST_DIALOG(Recibir(c.evento, "<error>1</error><msgerr>Rechazada</msgerr>"),
                  CajaEsperada("Rechazada", "ERROR in Tarvik", wxID_OK));
  }
}

TEST_F(RespuestasDatos, FilasDelResumenDeHoras) {
  using Filas = std::vector<std::pair<wxString, int>>;
  struct Caso {
    const char* elementos;
    Filas filas;
  };
  const Caso casos[] = {
      {"<trabajadas>3600</trabajadas><establecidas>28800</establecidas>", {{"Worked hours", 3600}}},
      {"<establecidas>28800</establecidas><ordinarias>25200</ordinarias>",
       {{"Set hours", 28800}, {"Ordinary hours", 25200}, {"Remaining hours", 3600}}},
      // Extra hours compensated: nothing remains.
      {"<establecidas>28800</establecidas><ordinarias>25200</ordinarias><extra>1800</extra>",
       {{"Set hours", 28800}, {"Ordinary hours", 25200}, {"Extra hours", 1800}}},
      {"<establecidas>28800</establecidas><extra_pagadas>900</extra_pagadas><compensadas>60</compensadas>"
       "<no_laborables_retribuidas>8000</no_laborables_retribuidas>",
       {{"Set hours", 28800}, {"Paid extra hours", 900}, {"Compensated hours", 60}, {"Remaining hours", 20800},
        {"Paid non-working hours", 8000}}},
      {"<establecidas>abc</establecidas>", {}},
      {"", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.elementos);
    Recibir(CT_RESUMEN_HORAS, std::string("<error>0</error>") + c.elementos);
    EXPECT_EQ(v->filas_resumen_horas, c.filas);
  }
  // Accounts that call them complementary hours, and that do not compensate them.
  v->estado.cuenta.horas_complementarias = true;
  v->estado.cuenta.compensar_horas_extra = false;
  Recibir(CT_RESUMEN_HORAS, "<error>0</error><establecidas>28800</establecidas><ordinarias>25200</ordinarias>"
                            "<extra>1800</extra>");
  EXPECT_EQ(v->filas_resumen_horas,
            (Filas{{"Set hours", 28800}, {"Ordinary hours", 25200}, {"Additional hours", 1800}, {"Remaining hours", 3600}}));
}

// An error reply, even one without the service's reason, carries no data of the account: the
// colleagues' box does not open and the last balance rows stay.
TEST_F(RespuestasDatos, UnaRespuestaConErrorNoSeAplica) {
  const std::string colega = "<colega><activo>1</activo><nombre>Luis</nombre></colega>";
  Recibir(CT_RESUMEN_HORAS, "<error>0</error><establecidas>28800</establecidas><ordinarias>25200</ordinarias>");
  const auto filas = v->filas_resumen_horas;
  ASSERT_EQ(filas.size(), 3u);
  for (const char* error : {"<error>1</error>", "<error>2</error>", ""}) {
    SCOPED_TRACE(error);
    Recibir(CT_RESUMEN_HORAS, std::string(error) + "<trabajadas>60</trabajadas>");
    EXPECT_EQ(v->filas_resumen_horas, filas);
    Recibir(CT_COLEGAS, error + colega);  // no box
  }
}

TEST_F(RespuestasDatos, RespuestasRarasSeLeenSinRomperNada) {
  v->estado.cuenta.usar_proyectos = true;
  v->estado.cuenta.anadir_nuevos_proyectos = false;
  // Repeated names stay as the service sends them; a very long one is one more item.
  const std::string largo(5000, 'x');
  Recibir(CT_PROYECTOS, "<error>0</error><proyecto><nombre>Alpha</nombre></proyecto><proyecto><nombre>Alpha</nombre>"
                        "</proyecto><proyecto><nombre>" + largo + "</nombre></proyecto><proyecto></proyecto>");
  EXPECT_EQ(v->proyectoChoice->GetCount(), 5u);  // "Select project...", 3 names, "Sign with no project"
  // A new project named as an old one goes after it and is the one chosen.
  Recibir(CT_NUEVO_PROYECTO, "<error>0</error><proyecto><nombre>Alpha</nombre></proyecto>");
  EXPECT_EQ(v->proyectoChoice->GetSelection(), 3);
  EXPECT_EQ(v->proyectoChoice->GetString(3), "Alpha");

  // Figures at the ends of the range give rows, not an overflow.
  Recibir(CT_RESUMEN_HORAS, "<error>0</error><establecidas>2147483647</establecidas><ordinarias>-2147483647</ordinarias>"
                            "<no_laborables_retribuidas>-5</no_laborables_retribuidas>");
  ASSERT_FALSE(v->filas_resumen_horas.empty());
  EXPECT_EQ(v->filas_resumen_horas.back().first, "Remaining hours");
  EXPECT_EQ(v->filas_resumen_horas.back().second, INT_MAX);

  // Signing replies for a signing never started in this run, and a schedule of nonsense times.
  const wxString mes = NombreMesMinusculas(MesDesplazado(AhoraSegundos(), 1).mes);
  wxTEST_DIALOG(Recibir(CT_FIRMAR2_ANTERIOR, "<error>0</error>"),
                CajaEsperada("Registro de " + mes + " firmado", "Report signed", wxID_OK));
  wxTEST_DIALOG(Recibir(CT_FIRMAR2_ANTERIOR, "<error>1</error><msgerr>No</msgerr>"),
                CajaEsperada("No", "ERROR in Tarvik", wxID_OK));  // and no code prompt
  Recibir(CT_HORARIOS, "<error>0</error><turno><inicio>9</inicio><final>zz:zz</final></turno>"
                       "<entrada><inicio>" + largo + "</inicio></entrada>");
}
