// Replies that come back after the signed-in employee changed: whatever the previous employee
// still had in flight belongs to nobody on screen now.
#include <gtest/gtest.h>

#include "dialogs/tresumen_horas.h"
#include "service/ficheros_servicio.h"
#include "lectura_prueba.h"

namespace {

// Everything a late reply of the previous employee could put on the new one.
const std::string kCuentaDeAna =
    "<real_id>ana.real</real_id><rol>admin</rol><estado_cuenta>deuda</estado_cuenta>"
    "<puede_ver_registros>f</puede_ver_registros><usar_anotaciones>t</usar_anotaciones>"
    "<correcciones_pendientes>4</correcciones_pendientes><timestamp_actual>1</timestamp_actual>";

class LecturaOtroEmpleado : public PruebaLectura {
 protected:
  // Ana is signed in on row 0, then Luis is chosen on row 1: Ana's logout and Luis's login go out.
  void SetUp() override {
    PruebaLectura::SetUp();
    Entrar("<puede_ver_registros>t</puede_ver_registros>", 0, "ana", "secreto");
    Teclear(1, "luis", "clave");
    v->LoginEmpleado(1);
    ASSERT_EQ(v->estado.usuario, "luis");
    EscribirFichero(RutaFicheroCookies("luis"), "cookies de luis");
  }

  // Nothing of Ana reached the screen or the state now shown for Luis.
  void NadaDeAna() {
    EXPECT_EQ(v->estado.usuario, "luis");
    EXPECT_EQ(v->filas_login[1].usuario_text->GetValue(), "luis");
    EXPECT_EQ(v->filas_login[0].usuario_text->GetValue(), "ana");
    EXPECT_FALSE(v->estado.cuenta.es_admin);
    EXPECT_NE(v->estado.cuenta.estado_cuenta, "deuda");
    EXPECT_TRUE(v->estado.cuenta.puedeVerRegistros);
    EXPECT_EQ(v->estado.correcciones, 0);
    EXPECT_EQ(v->estado.seg_corregidos, seg_corregidos);
    EXPECT_FALSE(v->estado.hace_falta_relogin);
    EXPECT_TRUE(wxFileExists(RutaFicheroCookies("luis")));
    // Nor her schedules, days or hours balance, in the state or in a dialog.
    EXPECT_TRUE(v->horarios.empty());
    EXPECT_TRUE(v->dias_vacaciones.empty());
    EXPECT_TRUE(v->filas_resumen_horas.empty());
    EXPECT_EQ(TResumenHoras::Existente(), nullptr);
  }

  int32_t seg_corregidos = 0;
};

}  // namespace

TEST_F(LecturaOtroEmpleado, UnaRespuestaTardiaDelEmpleadoAnteriorSeDescarta) {
  seg_corregidos = v->estado.seg_corregidos;
  struct Caso {
    int evento;
    std::string elementos;
  };
  const Caso casos[] = {
      {CT_ULTIMA, "<error>0</error>" + kCuentaDeAna},
      {CT_LISTAR, "<error>0</error>" + kCuentaDeAna},
      {CT_HORARIOS,
       "<error>0</error><entrada><inicio>09:00:00</inicio><final>17:00:00</final><idia>2</idia></entrada>" +
           kCuentaDeAna},
      {CT_VACACIONES, "<error>0</error><entrada><dia>2026-03-10</dia><itipo>0</itipo></entrada>" + kCuentaDeAna},
      {CT_RESUMEN_HORAS, "<error>0</error><trabajadas>7200</trabajadas>" + kCuentaDeAna},
      {CT_RELOGIN, "<error>0</error>" + kCuentaDeAna},
      {CT_TVTOKEN, "<error>0</error><token>t0k3n</token><url>https://x.example/</url>" + kCuentaDeAna},
      // Nor its service errors: no box, no renewal, Luis's cookies kept.
      {CT_LISTAR, kCuentaDeAna + "<msgerr>Sesión caducada</msgerr>"},
      {CT_ANOTACION, "<msgerr>No se pudo</msgerr>"},
  };
  // Before Luis's login is answered, and after it.
  for (bool luis_dentro : {false, true}) {
    if (luis_dentro) Recibir(CT_LOGIN, "<error>0</error><puede_ver_registros>t</puede_ver_registros>", "luis");
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::to_string(c.evento) + (luis_dentro ? " after" : " before"));
      v->TryLock(c.evento);
      const size_t antes = lanzador->peticiones.size();
      const wxString f = Recibir(c.evento, c.elementos, "ana");
      EXPECT_FALSE(wxFileExists(f));
      EXPECT_FALSE(v->eventos_en_curso.count(c.evento));
      EXPECT_EQ(lanzador->peticiones.size(), antes);
      NadaDeAna();
    }
    EXPECT_EQ(v->fila_logueada, luis_dentro ? 1 : 0);
  }
}

TEST_F(LecturaOtroEmpleado, UnFalloTardioDelEmpleadoAnteriorNoSeRepiteNiSeAvisa) {
  const wxString servidor = v->servidor;
  for (int evento : {CT_LISTAR, CT_EMPEZAR, CT_ANOTACION, CT_PDF_REGISTRO_ANTERIOR}) {
    SCOPED_TRACE(evento);
    v->TryLock(evento);
    const size_t antes = lanzador->peticiones.size();
    const wxString f = Fichero("", "ana");
    Completar(evento, f, false);
    EXPECT_FALSE(wxFileExists(f));
    EXPECT_FALSE(v->eventos_en_curso.count(evento));
    EXPECT_EQ(lanzador->peticiones.size(), antes);
    EXPECT_EQ(v->servidor, servidor);
  }
  // A report of Ana's is not offered for saving.
  const wxString pdf = Fichero("%PDF-1.4 de ana", "ana");
  Completar(CT_PDF_REGISTRO_ANTERIOR, pdf);
  EXPECT_FALSE(wxFileExists(pdf));
}

// Ana's logout is hers by design: it signs her row out, and tells nothing about Luis.
TEST_F(LecturaOtroEmpleado, ElLogoutDelEmpleadoAnteriorSoloCierraSuFila) {
  seg_corregidos = v->estado.seg_corregidos;
  ASSERT_EQ(v->fila_logout, 0);
  ASSERT_TRUE(v->filas_login[0].logueado);
  Recibir(CT_LOGOUT, "<error>1</error>" + kCuentaDeAna, "ana");  // refused: she stays in
  EXPECT_TRUE(v->filas_login[0].logueado);
  NadaDeAna();
  const wxString f = Recibir(CT_LOGOUT, "<error>0</error>" + kCuentaDeAna, "ana");
  EXPECT_FALSE(wxFileExists(f));
  EXPECT_FALSE(v->filas_login[0].logueado);
  NadaDeAna();
}

// Luis's own replies keep working, late ones included.
TEST_F(LecturaOtroEmpleado, LasRespuestasDelEmpleadoActualSiguenValiendo) {
  Recibir(CT_LOGIN, "<error>0</error><real_id>luis.real</real_id><puede_ver_registros>t</puede_ver_registros>",
          "luis");
  EXPECT_EQ(v->estado.usuario, "luis.real");
  EXPECT_EQ(v->fila_logueada, 1);
  Recibir(CT_ULTIMA, "<error>0</error><correcciones_pendientes>2</correcciones_pendientes>", "luis.real");
  EXPECT_EQ(v->estado.correcciones, 2);
  Recibir(CT_LISTAR, "<error>0</error><rol>admin</rol>", "luis.real");
  EXPECT_TRUE(v->estado.cuenta.es_admin);
}

// No new login, but the signed-in employee's row changed while a reply was on its way: the row
// was deleted, emptied, or its user text edited. The reply is then nobody's on screen.
class LecturaFilaCambiada : public PruebaLectura {};

TEST_F(LecturaFilaCambiada, LaRespuestaTardiaNoSeLeeEnLaVentana) {
  struct Caso {
    const char* nombre;
    void (*cambiar)(VentanaPrueba* v);
  };
  const Caso casos[] = {
      {"borrada", [](VentanaPrueba* v) { v->EliminarFilaLogin(1); }},
      {"vaciada", [](VentanaPrueba* v) { v->filas_login[1].usuario_text->SetValue(""); }},
      {"editada", [](VentanaPrueba* v) { v->filas_login[1].usuario_text->SetValue("bea"); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Cerrar();
    Abrir();
    HacerActual("luis");
    Entrar("<puede_ver_registros>t</puede_ver_registros>", 1, "ana", "secreto");
    ASSERT_EQ(v->estado.usuario, "ana");
    ASSERT_EQ(v->fila_actual, 1);
    c.cambiar(v);
    v->TryLock(CT_ULTIMA);
    const wxString f = Recibir(CT_ULTIMA,
                               "<error>0</error><correcciones_pendientes>4</correcciones_pendientes>"
                               "<rol>admin</rol><estado_cuenta>deuda</estado_cuenta>",
                               "ana");
    EXPECT_FALSE(wxFileExists(f));
    EXPECT_FALSE(v->eventos_en_curso.count(CT_ULTIMA));
    EXPECT_EQ(v->estado.correcciones, 0);
    EXPECT_FALSE(v->estado.cuenta.es_admin);
    EXPECT_NE(v->estado.cuenta.estado_cuenta, "deuda");
  }
}
