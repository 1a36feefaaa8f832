// What each kind of request puts on the wire, built without a network.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "comun/entorno.h"
#include "platform/equipo.h"
#include "service/codigo_evento.h"
#include "service/peticion.h"

namespace {

using Campos = std::vector<std::pair<std::string, std::string>>;

const char* const kServidor = "https://srv.example/";
const char* const kMac = "aa:bb:cc:dd:ee:ff";
const char* const kFinGet = "&source=Windows&version=1.7.0";

EntornoPeticion Entorno(time_t ahora = MomentoLocal(2016, 7, 15)) {
  EntornoPeticion e;
  e.ahora = ahora;
  e.nombre_equipo = "PC-ANA";
  e.texto_sistema = "Linux 6.1 x86_64";
  e.zona_horaria = "CET";
  return e;
}

ParametrosServicioWeb Base() {
  ParametrosServicioWeb p;
  p.servidor = kServidor;
  p.usuario = "ana";
  return p;
}

// The fields a device identity adds to a form.
Campos Dispositivo() {
  return {{"dispositivo", kMac}, {"devfrom", "Linux%206.1%20x86_64%20||%20PC-ANA"}};
}

Campos Unir(std::initializer_list<Campos> partes) {
  Campos r;
  for (const Campos& c : partes) r.insert(r.end(), c.begin(), c.end());
  return r;
}

const Campos kCabecera = {{"version", "1.7.0"}, {"usuario", "ana"}};
const Campos kFin = {{"source", "Windows"}, {"tz", "CET"}};

std::string RegistroEsperado(const Campos& campos) {
  std::string r;
  for (const auto& [k, v] : campos) {
    if (!r.empty()) r += "&";
    r += k + "=" + (k == "password" || k == "codigo" ? std::string("xxxxxxx") : v);
  }
  return r;
}

struct Caso {
  const char* nombre;
  std::function<void(ParametrosServicioWeb&)> preparar;
  bool dame_segundos;
  int evento;
  MetodoPeticion metodo;
  std::string url;  // after the server
  Campos campos;    // POST only
  std::string cuerpo;
};

PeticionServicio Construir(const ParametrosServicioWeb& p, const EntornoPeticion& e = Entorno(),
                           bool dame_segundos = false) {
  return ConstruirPeticion(p, dame_segundos, e);
}

std::string Valor(const PeticionServicio& r, const std::string& campo) {
  for (const auto& [k, v] : r.campos)
    if (k == campo) return v;
  return "<ninguno>";
}

TEST(Peticiones, CadaTipoConSuMetodoRutaYCampos) {
  using M = MetodoPeticion;
  const std::string registro = "cgi-bin/tarvik/registro?usuario=ana";
  const std::string cola_listado = "&descansos=1&horas_establecidas=1&horas_extra_pagadas=1&anotaciones=1";
  auto firma = [](const char* tipo, const char* dispositivo) {
    return [=](ParametrosServicioWeb& p) {
      p.tipo = tipo;
      p.dia = "2016-05";
      p.dispositivo = dispositivo;
    };
  };
  auto tipo = [](const char* t) {
    return [=](ParametrosServicioWeb& p) {
      p.tipo = t;
      p.dispositivo = kMac;
    };
  };
  const Campos firma1 = Unir({kCabecera, {{"mes", "5"}, {"anyo", "2016"}, {"movil_firma", "600%20111%20222"}}, kFin});
  const Campos firma2 = Unir({kCabecera, {{"mes", "5"}, {"anyo", "2016"}, {"codigo", "4321"}}, kFin});

  const Caso casos[] = {
      {"login", [](auto& p) { p.pass = "secreto"; p.dispositivo = kMac; }, false, CT_LOGIN, M::post,
       "cgi-bin/tarvik/login", Unir({kCabecera, {{"password", "secreto"}}, Dispositivo(), kFin}), ""},
      {"relogin", [](auto& p) { p.pass = "secreto"; p.activo = "relogin"; p.dispositivo = kMac; }, false, CT_RELOGIN,
       M::post, "cgi-bin/tarvik/login", Unir({kCabecera, {{"password", "secreto"}}, Dispositivo(), kFin}), ""},
      {"empezar",
       [](auto& p) { p.activo = "t"; p.dispositivo = kMac; p.geo = "40.4, -3.7"; p.proyecto = "Obra"; p.precision = 12.5; },
       false, CT_EMPEZAR, M::post, "cgi-bin/tarvik/registro",
       Unir({kCabecera, {{"activo", "t"}}, Dispositivo(),
             {{"source", "Windows"}, {"geo", "40.4,%20-3.7"}, {"proyecto", "Obra"}, {"precision", "12.500000"},
              {"tz", "CET"}}}),
       ""},
      {"terminar", [](auto& p) { p.activo = "f"; p.dispositivo = kMac; p.geo = "1, 2"; p.proyecto = "Obra"; }, false,
       CT_TERMINAR, M::post, "cgi-bin/tarvik/registro",
       Unir({kCabecera, {{"activo", "f"}}, Dispositivo(),
             {{"source", "Windows"}, {"geo", "1,%202"}, {"proyecto", "Obra"}, {"tz", "CET"}}}),
       ""},
      {"anotacion", [](auto& p) { p.anotacion = wxString::FromUTF8("Médico & cía"); p.dispositivo = kMac; p.geo = "1, 2"; }, false,
       CT_ANOTACION, M::post, "cgi-bin/tarvik/anotaciones",
       Unir({kCabecera, {{"texto", "Médico & cía"}}, Dispositivo(), {{"source", "Windows"}, {"geo", "1,%202"}, {"tz", "CET"}}}),
       ""},
      {"correccion",
       [](auto& p) {
         p.anotacion = "olvido";
         p.reg_id = 77;
         p.nuevo_momento = "2016-07-14 09:00:00";
         p.proyecto = "Obra";
         p.dispositivo = kMac;
       },
       false, CT_SOLICITUD_CORRECCION, M::post, "cgi-bin/tarvik/correcciones",
       Unir({kCabecera,
             {{"accion", "proponer"}, {"texto", "olvido"}, {"nuevo_momento", "2016-07-14 09:00:00"},
              {"nuevo_proyecto", "Obra"}, {"reg_id", "77"}},
             Dispositivo(), kFin}),
       ""},
      {"correccion_sin_cambio_de_proyecto",
       [](auto& p) {
         p.anotacion = "olvido";
         p.reg_id = 77;
         p.nuevo_momento = "2016-07-14 09:00:00";
         p.proyecto = "*** no cambiar proyecto ***";
       },
       false, CT_SOLICITUD_CORRECCION, M::post, "cgi-bin/tarvik/correcciones",
       Unir({kCabecera,
             {{"accion", "proponer"}, {"texto", "olvido"}, {"nuevo_momento", "2016-07-14 09:00:00"}, {"reg_id", "77"}},
             kFin}),
       ""},
      {"proponer_eliminar_anotacion",
       [](auto& p) {
         p.anotacion = "PROPONER_ELIMINAR_ANOTACION";
         p.reg_id = 12;
         p.proyecto = "duplicada";
         p.dispositivo = kMac;
       },
       false, CT_PROPONER_ELIMINAR_ANOTACION, M::post, "cgi-bin/tarvik/aborrados",
       Unir({kCabecera,
             {{"accion", "proponer"}, {"texto", "duplicada"}, {"usuario", "ana"}, {"anotacion_id", "12"}},
             Dispositivo(), kFin}),
       ""},
      {"nuevo_proyecto", [](auto& p) { p.tipo = "nuevo_proyecto"; p.proyecto = "Obra nueva"; p.dispositivo = kMac; },
       false, CT_NUEVO_PROYECTO, M::post, "cgi-bin/tarvik/proyectos",
       Unir({kCabecera, {{"proyecto", "Obra nueva"}}, Dispositivo(), kFin}), ""},
      {"firmar1_actual", firma("firmar1_mes_actual", "600 111 222"), false, CT_FIRMAR1_ACTUAL, M::post,
       "cgi-bin/tarvik/firma", firma1, ""},
      {"firmar1_anterior", firma("firmar1_mes_anterior", "600 111 222"), false, CT_FIRMAR1_ANTERIOR, M::post,
       "cgi-bin/tarvik/firma", firma1, ""},
      {"firmar1_anterior_anterior", firma("firmar1_mes_anterior_anterior", "600 111 222"), false,
       CT_FIRMAR1_ANTERIOR_ANTERIOR, M::post, "cgi-bin/tarvik/firma", firma1, ""},
      {"firmar2_actual", firma("firmar2_mes_actual", "4321"), false, CT_FIRMAR2_ACTUAL, M::post,
       "cgi-bin/tarvik/firma", firma2, ""},
      {"firmar2_anterior", firma("firmar2_mes_anterior", "4321"), false, CT_FIRMAR2_ANTERIOR, M::post,
       "cgi-bin/tarvik/firma", firma2, ""},
      {"firmar2_anterior_anterior", firma("firmar2_mes_anterior_anterior", "4321"), false,
       CT_FIRMAR2_ANTERIOR_ANTERIOR, M::post, "cgi-bin/tarvik/firma", firma2, ""},
      {"borrar_anotacion", [](auto& p) { p.anotacion = "ELIMINAR_ANOTACION"; p.reg_id = 12; p.dispositivo = kMac; },
       false, CT_BORRAR_ANOTACION, M::borrar, "cgi-bin/tarvik/anotaciones", {},
       "usuario=ana&id=12&source=Windows&version=1.7.0"},
      {"logout", tipo("salir"), false, CT_LOGOUT, M::get, "cgi-bin/tarvik/logout?usuario=ana", {}, ""},
      {"ultima", [](auto& p) { p.ultimaEntrada = "ultimaEntrada"; p.dispositivo = kMac; }, false, CT_ULTIMA, M::get,
       registro + "&solo_ultima_entrada=1&correcciones_pendientes=1", {}, ""},
      {"listar", [](auto& p) { p.inicio_semana = "2016-07-11"; }, false, CT_LISTAR, M::get,
       registro + "&finicio=2016-07-01" + cola_listado, {}, ""},
      {"listar_hoy", [](auto& p) { p.ultimaEntrada = "soloHoy"; p.dispositivo = kMac; }, false, CT_LISTAR_HOY, M::get,
       registro + "&solo_hoy=1", {}, ""},
      {"listar_anterior", tipo("mes_anterior"), false, CT_LISTAR_ANTERIOR, M::get,
       registro + "&finicio=2016-06-01&ffinal=2016-07-01%2000:00:00" + cola_listado, {}, ""},
      {"listar_anterior_anterior", tipo("mes_anterior_anterior"), false, CT_LISTAR_ANTERIOR_ANTERIOR, M::get,
       registro + "&finicio=2016-05-01&ffinal=2016-06-01%2000:00:00" + cola_listado, {}, ""},
      {"vacaciones", tipo("vacaciones"), false, CT_VACACIONES, M::get, "cgi-bin/tarvik/vacaciones?usuario=ana", {}, ""},
      {"horarios", tipo("horarios"), false, CT_HORARIOS, M::get, "cgi-bin/tarvik/horarios?usuario=ana", {}, ""},
      {"proyectos", tipo("proyectos"), false, CT_PROYECTOS, M::get, "cgi-bin/tarvik/proyectos?usuario=ana", {}, ""},
      {"tvtoken", tipo("tvtoken"), false, CT_TVTOKEN, M::get, "cgi-bin/tarvik/tvtoken?usuario=ana", {}, ""},
      {"horarios_segundos", tipo("horarios"), true, CT_HORARIOS_DAME_SEGS_A_CUMPLIR, M::get,
       "cgi-bin/tarvik/horarios?usuario=ana&dame_segundos_a_cumplir=1", {}, ""},
      {"tvtoken_recargar", tipo("tvtoken_recargar"), false, CT_TVTOKEN_RECARGAR, M::get,
       "cgi-bin/tarvik/tvtoken?usuario=ana&destino=recargar", {}, ""},
      {"pdf_actual", tipo("pdf_registro_mes_actual"), false, CT_PDF_REGISTRO_ACTUAL, M::get,
       "cgi-bin/tarvik/pdf_registro?periodo=mes_actual&usuario=ana", {}, ""},
      {"pdf_anterior", tipo("pdf_registro_mes_anterior"), false, CT_PDF_REGISTRO_ANTERIOR, M::get,
       "cgi-bin/tarvik/pdf_registro?periodo=mes_anterior&usuario=ana", {}, ""},
      {"pdf_anterior_anterior", tipo("pdf_registro_mes_anterior_anterior"), false, CT_PDF_REGISTRO_ANTERIOR_ANTERIOR,
       M::get, "cgi-bin/tarvik/pdf_registro?periodo=mes_anterior_anterior&usuario=ana", {}, ""},
      {"colegas", tipo("colegas"), false, CT_COLEGAS, M::get, "cgi-bin/tarvik/colegas?usuario=ana", {}, ""},
      {"resumen_horas", [](auto& p) { p.tipo = "resumen_horas"; p.dia = "2016-07-01"; p.nuevo_momento = "2016-07-15"; },
       false, CT_RESUMEN_HORAS, M::get,
       "cgi-bin/tarvik/horas?usuario=ana&finicio=2016-07-01&ffinal=2016-07-15&source=Windows&dia=2016-07-01", {}, ""},
      {"enviar_dispositivo",
       [](auto& p) { p.tipo = "enviar_dispositivo"; p.dispositivo = kMac; p.ultimaEntrada = "11:22:33:44:55:66"; },
       false, CT_ENVIAR_DISPOSITIVO, M::get,
       "cgi-bin/tarvik/enviar_dispositivo?usuario=ana&dispositivo=aa:bb:cc:dd:ee:ff"
       "&dispositivo_antiguo=11:22:33:44:55:66&nombre_dispositivo=PC-ANA",
       {}, ""},
      {"tipo_desconocido", tipo("otra_cosa"), false, CT_LOGIN, M::get, "cgi-bin/tarvik/otra_cosa?usuario=ana", {}, ""},
  };

  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ParametrosServicioWeb p = Base();
    c.preparar(p);
    const PeticionServicio r = Construir(p, Entorno(), c.dame_segundos);
    EXPECT_EQ(r.evento, c.evento);
    EXPECT_EQ(r.metodo, c.metodo);
    const std::string fin = c.metodo == M::get ? kFinGet : "";
    EXPECT_EQ(r.url, kServidor + c.url + fin);
    EXPECT_EQ(r.campos, c.campos);
    EXPECT_EQ(r.cuerpo_borrar, c.cuerpo);
    if (c.metodo == M::post) {
      EXPECT_EQ(r.registro_consulta, RegistroEsperado(c.campos));
    }
  }
}

TEST(Peticiones, UnSelectorNoCambiaElTipoQueOtroHaElegido) {
  using M = MetodoPeticion;
  const std::string listado = "&descansos=1&horas_establecidas=1&horas_extra_pagadas=1&anotaciones=1";
  struct CasoMezcla {
    const char* nombre;
    std::function<void(ParametrosServicioWeb&)> preparar;
    bool dame_segundos;
    int evento;
    MetodoPeticion metodo;
    std::string url;  // after the server, without the GET ending
  };
  const CasoMezcla casos[] = {
      {"firma con fichaje y listado de hoy",
       [](auto& p) { p.tipo = "firmar1_mes_actual"; p.dia = "2016-05"; p.activo = "t"; p.ultimaEntrada = "soloHoy"; },
       false, CT_FIRMAR1_ACTUAL, M::post, "cgi-bin/tarvik/firma"},
      {"firma con segundos a cumplir", [](auto& p) { p.tipo = "firmar2_mes_anterior"; p.dia = "2016-05"; }, true,
       CT_FIRMAR2_ANTERIOR, M::post, "cgi-bin/tarvik/firma"},
      {"logout con listado de hoy", [](auto& p) { p.tipo = "salir"; p.ultimaEntrada = "soloHoy"; }, false, CT_LOGOUT,
       M::get, "cgi-bin/tarvik/logout?usuario=ana"},
      {"horarios con ultima entrada", [](auto& p) { p.tipo = "horarios"; p.ultimaEntrada = "ultimaEntrada"; }, false,
       CT_HORARIOS, M::get, "cgi-bin/tarvik/horarios?usuario=ana"},
      {"listado con dia", [](auto& p) { p.dia = "2016-07"; }, false, CT_LISTAR, M::get,
       "cgi-bin/tarvik/registro?usuario=ana&finicio=2016-07-01" + listado},
      {"listado con segundos a cumplir", [](auto&) {}, true, CT_LISTAR, M::get,
       "cgi-bin/tarvik/registro?usuario=ana&finicio=2016-07-01" + listado},
      {"mes anterior con fichaje", [](auto& p) { p.tipo = "mes_anterior"; p.activo = "t"; }, false,
       CT_LISTAR_ANTERIOR, M::get,
       "cgi-bin/tarvik/registro?usuario=ana&finicio=2016-06-01&ffinal=2016-07-01%2000:00:00" + listado},
      {"login con tipo y dia", [](auto& p) { p.pass = "x"; p.tipo = "horarios"; p.dia = "2016-07"; }, false, CT_LOGIN,
       M::post, "cgi-bin/tarvik/login"},
      {"login con fichaje", [](auto& p) { p.pass = "x"; p.activo = "t"; }, false, CT_LOGIN, M::post,
       "cgi-bin/tarvik/login"},
      {"anotacion con fichaje", [](auto& p) { p.anotacion = "nota"; p.activo = "f"; }, false, CT_ANOTACION, M::post,
       "cgi-bin/tarvik/anotaciones"},
      {"listado con un proyecto", [](auto& p) { p.proyecto = "Obra"; }, false, CT_LISTAR, M::get,
       "cgi-bin/tarvik/registro?usuario=ana&finicio=2016-07-01" + listado},
      // The previous identity comes from a file: whatever it says, it is only a value.
      {"identidad anterior soloHoy",
       [](auto& p) { p.tipo = "enviar_dispositivo"; p.dispositivo = kMac; p.ultimaEntrada = "soloHoy"; }, false,
       CT_ENVIAR_DISPOSITIVO, M::get,
       "cgi-bin/tarvik/enviar_dispositivo?usuario=ana&dispositivo=aa:bb:cc:dd:ee:ff&dispositivo_antiguo=soloHoy"
       "&nombre_dispositivo=PC-ANA"},
      {"tipo desconocido con separadores", [](auto& p) { p.tipo = "a?b#c&d=e f/g"; }, false, CT_LOGIN, M::get,
       "cgi-bin/tarvik/a%3Fb%23c%26d%3De%20f%2Fg?usuario=ana"},
      {"tipo de solo puntos", [](auto& p) { p.tipo = ".."; }, false, CT_LOGIN, M::get,
       "cgi-bin/tarvik/%2E%2E?usuario=ana"},
  };
  for (const CasoMezcla& c : casos) {
    SCOPED_TRACE(c.nombre);
    ParametrosServicioWeb p = Base();
    p.inicio_semana = "2016-07-11";  // this month's listing starts on the 1st
    c.preparar(p);
    const PeticionServicio r = Construir(p, Entorno(), c.dame_segundos);
    EXPECT_EQ(r.evento, c.evento);
    EXPECT_EQ(r.metodo, c.metodo);
    EXPECT_EQ(r.url, kServidor + c.url + (c.metodo == M::get ? kFinGet : ""));
    if (c.metodo == M::post) {
      EXPECT_FALSE(r.campos.empty());
    }
  }
}

TEST(Peticiones, LoginYFirmaNuncaMuestranSecretosEnElRegistro) {
  ParametrosServicioWeb p = Base();
  p.pass = "secreto";
  PeticionServicio r = Construir(p);
  EXPECT_EQ(Valor(r, "password"), "secreto");
  EXPECT_EQ(r.registro_consulta.find("secreto"), std::string::npos);
  EXPECT_NE(r.registro_consulta.find("password=xxxxxxx"), std::string::npos);

  p = Base();
  p.tipo = "firmar2_mes_anterior";
  p.dia = "2016-05";
  p.dispositivo = "987654";
  r = Construir(p);
  EXPECT_EQ(Valor(r, "codigo"), "987654");
  EXPECT_EQ(r.registro_consulta.find("987654"), std::string::npos);
  EXPECT_EQ(r.url.find("dia="), std::string::npos);
  EXPECT_EQ(Valor(r, "dispositivo"), "<ninguno>");
  EXPECT_EQ(DispositivoParaRegistro(p), "xxxxxxx");
  p.tipo = "firmar1_mes_anterior";
  EXPECT_EQ(DispositivoParaRegistro(p), "987654");
  p.dispositivo = "600 111 222";  // as received: the blanks are encoded only for the request
  EXPECT_EQ(DispositivoParaRegistro(p), "600 111 222");
}

TEST(Peticiones, MesDeFirmaSoloDeUnTextoAnyoMes) {
  struct { const char* dia; const char* mes; const char* anyo; } casos[] = {
      {"2016-05", "5", "2016"}, {"2016-12-01", "12", "2016"}, {"2016", "0", "2016"}, {"", "0", "0"}, {"2016-0", "0", "2016"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dia);
    ParametrosServicioWeb p = Base();
    p.tipo = "firmar1_mes_actual";
    p.dia = c.dia;
    const PeticionServicio r = Construir(p);
    EXPECT_EQ(Valor(r, "mes"), c.mes);
    EXPECT_EQ(Valor(r, "anyo"), c.anyo);
  }
}

TEST(Peticiones, MesesAnterioresCruzanElAnyo) {
  struct {
    time_t ahora;
    const char* tipo;
    int evento;
    const char* periodo;
  } casos[] = {
      {MomentoLocal(2017, 1, 15), "mes_anterior", CT_LISTAR_ANTERIOR, "&finicio=2016-12-01&ffinal=2017-01-01%2000:00:00"},
      {MomentoLocal(2017, 2, 15), "mes_anterior_anterior", CT_LISTAR_ANTERIOR_ANTERIOR,
       "&finicio=2016-12-01&ffinal=2017-01-01%2000:00:00"},
      {MomentoLocal(2017, 1, 15), "mes_anterior_anterior", CT_LISTAR_ANTERIOR_ANTERIOR,
       "&finicio=2016-11-01&ffinal=2016-12-01%2000:00:00"},
      {MomentoLocal(2017, 3, 1, 0, 0), "mes_anterior", CT_LISTAR_ANTERIOR, "&finicio=2017-02-01&ffinal=2017-03-01%2000:00:00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.periodo);
    ParametrosServicioWeb p = Base();
    p.tipo = c.tipo;
    const PeticionServicio r = Construir(p, Entorno(c.ahora));
    EXPECT_EQ(r.evento, c.evento);
    EXPECT_EQ(r.url, std::string(kServidor) + "cgi-bin/tarvik/registro?usuario=ana" + c.periodo +
                         "&descansos=1&horas_establecidas=1&horas_extra_pagadas=1&anotaciones=1" + kFinGet);
  }
}

TEST(Peticiones, ListadoDelMesEmpiezaEnElInicioDeSemanaSiEsAnterior) {
  struct {
    time_t ahora;
    int seg_corregidos;
    const char* inicio_semana;
    const char* finicio;
  } casos[] = {
      {MomentoLocal(2016, 7, 15), 0, "2016-06-27", "2016-06-27"},
      {MomentoLocal(2016, 7, 1), 0, "2016-07-04", "2016-07-01"},
      {MomentoLocal(2016, 7, 15), 0, "", ""},  // empty sorts first
      // The service's clock is already in August.
      {MomentoLocal(2016, 7, 31, 23, 59), 120, "2016-08-01", "2016-08-01"},
      {MomentoLocal(2016, 7, 31, 23, 59), 120, "2016-07-25", "2016-07-25"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.inicio_semana);
    ParametrosServicioWeb p = Base();
    p.inicio_semana = c.inicio_semana;
    p.seg_corregidos = c.seg_corregidos;
    const PeticionServicio r = Construir(p, Entorno(c.ahora));
    EXPECT_EQ(r.evento, CT_LISTAR);
    EXPECT_EQ(r.url, std::string(kServidor) + "cgi-bin/tarvik/registro?usuario=ana&finicio=" + c.finicio +
                         "&descansos=1&horas_establecidas=1&horas_extra_pagadas=1&anotaciones=1" + kFinGet);
  }
}

TEST(Peticiones, SelectoresDeAnotacionSinRegistroSonAnotacionesNormales) {
  for (const char* texto : {"ELIMINAR_ANOTACION", "PROPONER_ELIMINAR_ANOTACION"}) {
    ParametrosServicioWeb p = Base();
    p.anotacion = texto;
    const PeticionServicio r = Construir(p);
    EXPECT_EQ(r.evento, CT_ANOTACION);
    EXPECT_EQ(r.metodo, MetodoPeticion::post);
    EXPECT_EQ(Valor(r, "texto"), texto);
  }
}

TEST(Peticiones, GeoSoloConPosicionYSoloEnFichajesYAnotaciones) {
  struct {
    std::function<void(ParametrosServicioWeb&)> preparar;
    const char* geo;
    const char* esperado;
  } casos[] = {
      {[](auto& p) { p.activo = "t"; }, "0, 0", "<ninguno>"},
      {[](auto& p) { p.activo = "f"; }, "0, 0", "<ninguno>"},
      {[](auto& p) { p.anotacion = "x"; }, "0, 0", "<ninguno>"},
      {[](auto& p) { p.activo = "t"; }, "0,0", "0,0"},
      {[](auto& p) { p.activo = "t"; }, "", "<ninguno>"},
      {[](auto& p) { p.anotacion = "x"; }, "41.38, 2.17", "41.38,%202.17"},
      {[](auto& p) { p.pass = "x"; }, "41.38, 2.17", "<ninguno>"},
      {[](auto& p) { p.tipo = "nuevo_proyecto"; p.proyecto = "x"; }, "41.38, 2.17", "<ninguno>"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.geo);
    ParametrosServicioWeb p = Base();
    c.preparar(p);
    p.geo = c.geo;
    const PeticionServicio r = Construir(p);
    EXPECT_EQ(r.metodo, MetodoPeticion::post);
    EXPECT_EQ(Valor(r, "geo"), c.esperado);
  }
}

TEST(Peticiones, MarcasDeProyectoNoSeEnvianAlFichar) {
  ParametrosServicioWeb p = Base();
  p.activo = "t";
  // Without translations the markers are the untranslated texts.
  for (const char* marca : {"Sign with no project", "Create new project..."}) {
    p.proyecto = marca;
    EXPECT_EQ(Valor(Construir(p), "proyecto"), "<ninguno>") << marca;
  }
  // With a language in use, the translated texts are the markers.
  p.texto_sin_proyecto = "Fichar sin proyecto";
  p.texto_nuevo_proyecto = "Crear nuevo proyecto...";
  p.proyecto = "Fichar sin proyecto";
  EXPECT_EQ(Valor(Construir(p), "proyecto"), "<ninguno>");
  p.proyecto = "Sign with no project";
  EXPECT_EQ(Valor(Construir(p), "proyecto"), "Sign with no project");
}

TEST(Peticiones, NombreDeUsuarioRaroVaCodificadoEnUrlYCuerpo) {
  const wxString raro = wxString::FromUTF8("ana&usuario=root#x/é ñ%");
  const std::string codificado = "ana%26usuario%3Droot%23x%2F%C3%A9%20%C3%B1%25";
  ParametrosServicioWeb p = Base();
  p.usuario = raro;
  p.tipo = "horarios";
  p.dia = "2016&x=1";
  PeticionServicio r = Construir(p);
  EXPECT_EQ(r.url, std::string(kServidor) + "cgi-bin/tarvik/horarios?usuario=" + codificado + "&dia=2016%26x%3D1" + kFinGet);

  // Every kind that carries the name in its address, the logout among them.
  struct Caso {
    const char* tipo;
    std::string inicio;  // the address after the server, up to the name
  };
  const Caso casos[] = {
      {"salir", "cgi-bin/tarvik/logout?usuario="},
      {"colegas", "cgi-bin/tarvik/colegas?usuario="},
      {"tvtoken_recargar", "cgi-bin/tarvik/tvtoken?usuario="},
      {"pdf_registro_mes_actual", "cgi-bin/tarvik/pdf_registro?periodo=mes_actual&usuario="},
      {"mes_anterior", "cgi-bin/tarvik/registro?usuario="},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    p = Base();
    p.usuario = raro;
    p.tipo = c.tipo;
    const std::string url = Construir(p).url;
    const std::string esperado = std::string(kServidor) + c.inicio + codificado;
    EXPECT_EQ(url.substr(0, esperado.size()), esperado);
    EXPECT_TRUE(url.size() == esperado.size() || url[esperado.size()] == '&') << url;
  }

  p = Base();
  p.usuario = raro;
  p.anotacion = "ELIMINAR_ANOTACION";
  p.reg_id = 5;
  r = Construir(p);
  EXPECT_EQ(r.cuerpo_borrar, "usuario=" + codificado + "&id=5&source=Windows&version=1.7.0");

  // The form carries the name as it is.
  p = Base();
  p.usuario = raro;
  p.pass = "x";
  EXPECT_EQ(Valor(Construir(p), "usuario"), std::string(raro.utf8_str()));

  p = Base();
  p.tipo = "enviar_dispositivo";
  p.dispositivo = "aa bb&";
  p.ultimaEntrada = "99:01#";
  EntornoPeticion e = Entorno();
  e.nombre_equipo = "mi pc";
  EXPECT_EQ(Construir(p, e).url, std::string(kServidor) +
                                     "cgi-bin/tarvik/enviar_dispositivo?usuario=ana&dispositivo=aa%20bb%26"
                                     "&dispositivo_antiguo=99:01%23&nombre_dispositivo=mi%20pc" + kFinGet);

  // Ordinary names go out untouched.
  EXPECT_EQ(CodificarParaUrl("ana.garcia-2_b~c@empresa"), "ana.garcia-2_b~c@empresa");
}

TEST(Peticiones, CuerpoDeBorradoLargoNoSeCorta) {
  ParametrosServicioWeb p = Base();
  p.usuario = wxString('u', 5000);
  p.anotacion = "ELIMINAR_ANOTACION";
  p.reg_id = 123456;
  const PeticionServicio r = Construir(p);
  EXPECT_EQ(r.cuerpo_borrar, "usuario=" + std::string(5000, 'u') + "&id=123456&source=Windows&version=1.7.0");
}

TEST(Peticiones, DispositivoSinNombreDeEquipoYZonaHorariaCortada) {
  ParametrosServicioWeb p = Base();
  p.pass = "x";
  p.dispositivo = "aa bb";
  EntornoPeticion e = Entorno();
  e.nombre_equipo = "";
  // 30 ASCII bytes and a two-byte character: the cut keeps the character out, not half of it.
  e.zona_horaria = wxString(wxString('z', 30) + wxString::FromUTF8("é"));
  PeticionServicio r = Construir(p, e);
  EXPECT_EQ(Valor(r, "dispositivo"), "aa%20bb");
  EXPECT_EQ(Valor(r, "devfrom"), "Linux%206.1%20x86_64");
  EXPECT_EQ(Valor(r, "tz"), std::string(30, 'z'));

  e.zona_horaria = "";
  r = Construir(p, e);
  EXPECT_EQ(Valor(r, "tz"), "<ninguno>");
}

TEST(Peticiones, InicioDeSemanaSeCortaA31Caracteres) {
  ParametrosServicioWeb p = Base();
  p.inicio_semana = "0" + std::string(40, '9');  // sorts before any date
  const PeticionServicio r = Construir(p);
  EXPECT_NE(r.url.find("&finicio=0" + std::string(30, '9') + "&"), std::string::npos);
}

TEST(Peticiones, ZonaHorariaEsLaQueRigeAhora) {
  // A zone rule that needs no time-zone database: "ABC", three hours behind.
  setenv("TZ", "ABC+3", 1);
  tzset();
  EXPECT_EQ(ZonaHoraria(), "ABC");
  EXPECT_EQ(EntornoDelSistema().zona_horaria, "ABC");
}

TEST(Peticiones, ProxyEnElRegistroSinCredenciales) {
  const struct {
    const char* proxy;
    const char* registro;
  } casos[] = {
      {"http://ana:clave@proxy.example:3128", "http://xxxxxxx@proxy.example:3128"},
      {"ana:x@proxy:8080", "xxxxxxx@proxy:8080"},
      {"http://proxy:3128", "http://proxy:3128"},
      {"", ""},
      // A password may hold any character, "@" and URL delimiters included: everything up to
      // the last "@" is hidden, even what looks like a path.
      {"http://ana:a/b@proxy:3128", "http://xxxxxxx@proxy:3128"},
      {"http://ana:c?d@proxy:3128", "http://xxxxxxx@proxy:3128"},
      {"http://ana:e#f@proxy:3128", "http://xxxxxxx@proxy:3128"},
      {"http://ana:g@h/i?j#k@proxy:3128", "http://xxxxxxx@proxy:3128"},
      {"ana:/?#@proxy:8080", "xxxxxxx@proxy:8080"},
      {"socks5://ana@proxy:1080/a@b", "socks5://xxxxxxx@b"},
  };
  for (const auto& c : casos) EXPECT_EQ(ProxyParaRegistro(c.proxy), c.registro) << c.proxy;
}

}  // namespace
