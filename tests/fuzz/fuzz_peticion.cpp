// The request builder with any text in every input. Whatever the inputs say, each kind keeps its
// method and path, a GET's URL has one query whose pairs all come from the builder, and every
// outside value arrives whole, percent-encoded.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "comun_fuzz.h"
#include "service/codigo_evento.h"
#include "service/peticion.h"

namespace {

// Every URL the builder makes must begin with this server followed by the fixed cgi-bin prefix in
// kRaiz, which the check on r.url relies on.
const std::string kServidor = "https://srv.example/";
const std::string kRaiz = kServidor + "cgi-bin/tarvik/";

using M = MetodoPeticion;
// The shape a request kind must keep: its HTTP method and the set of paths it may use after kRaiz.
struct Forma {
  M metodo;
  std::set<std::string> rutas;  // empty: any path (a selector the builder does not know)
};
// Expected shape for each event code the builder can return; an event missing here fails the
// lookup check. CT_RELOGIN is the one kind allowed on two paths, login or registro.
const std::map<int, Forma> kFormas = {
    {CT_LOGIN, {M::post, {"login"}}}, {CT_RELOGIN, {M::post, {"login", "registro"}}},
    {CT_EMPEZAR, {M::post, {"registro"}}}, {CT_TERMINAR, {M::post, {"registro"}}},
    {CT_ANOTACION, {M::post, {"anotaciones"}}}, {CT_SOLICITUD_CORRECCION, {M::post, {"correcciones"}}},
    {CT_PROPONER_ELIMINAR_ANOTACION, {M::post, {"aborrados"}}}, {CT_NUEVO_PROYECTO, {M::post, {"proyectos"}}},
    {CT_FIRMAR1_ACTUAL, {M::post, {"firma"}}}, {CT_FIRMAR1_ANTERIOR, {M::post, {"firma"}}},
    {CT_FIRMAR1_ANTERIOR_ANTERIOR, {M::post, {"firma"}}}, {CT_FIRMAR2_ACTUAL, {M::post, {"firma"}}},
    {CT_FIRMAR2_ANTERIOR, {M::post, {"firma"}}}, {CT_FIRMAR2_ANTERIOR_ANTERIOR, {M::post, {"firma"}}},
    {CT_BORRAR_ANOTACION, {M::borrar, {"anotaciones"}}}, {CT_LOGOUT, {M::get, {"logout"}}},
    {CT_ULTIMA, {M::get, {"registro"}}}, {CT_LISTAR, {M::get, {"registro"}}}, {CT_LISTAR_HOY, {M::get, {"registro"}}},
    {CT_LISTAR_ANTERIOR, {M::get, {"registro"}}}, {CT_LISTAR_ANTERIOR_ANTERIOR, {M::get, {"registro"}}},
    {CT_VACACIONES, {M::get, {"vacaciones"}}}, {CT_HORARIOS, {M::get, {"horarios"}}},
    {CT_HORARIOS_DAME_SEGS_A_CUMPLIR, {M::get, {"horarios"}}}, {CT_PROYECTOS, {M::get, {"proyectos"}}},
    {CT_TVTOKEN, {M::get, {"tvtoken"}}}, {CT_TVTOKEN_RECARGAR, {M::get, {"tvtoken"}}},
    {CT_PDF_REGISTRO_ACTUAL, {M::get, {"pdf_registro"}}}, {CT_PDF_REGISTRO_ANTERIOR, {M::get, {"pdf_registro"}}},
    {CT_PDF_REGISTRO_ANTERIOR_ANTERIOR, {M::get, {"pdf_registro"}}}, {CT_COLEGAS, {M::get, {"colegas"}}},
    {CT_RESUMEN_HORAS, {M::get, {"horas"}}}, {CT_ENVIAR_DISPOSITIVO, {M::get, {"enviar_dispositivo"}}},
};

// Every query key of a GET must belong to this set, so no input text can add a key of its own.
const std::set<std::string> kClavesUrl = {
    "usuario", "dia", "finicio", "ffinal", "descansos", "horas_establecidas", "horas_extra_pagadas", "anotaciones",
    "solo_hoy", "solo_ultima_entrada", "correcciones_pendientes", "dame_segundos_a_cumplir", "destino", "periodo",
    "dispositivo", "dispositivo_antiguo", "nombre_dispositivo", "source", "version"};
// Every POST field name must belong to this set.
const std::set<std::string> kCampos = {
    "version", "usuario", "password", "accion", "texto", "nuevo_momento", "nuevo_proyecto", "reg_id",
    "anotacion_id", "proyecto", "mes", "anyo", "movil_firma", "codigo", "activo", "dispositivo", "devfrom",
    "source", "geo", "precision", "tz"};

// Uses the buffer's length rather than a C string, so embedded NUL bytes survive and decoded
// values can be compared byte for byte with the inputs.
std::string Utf8(const wxString& s) {
  const wxScopedCharBuffer b = s.utf8_str();
  return std::string(b.data(), b.length());
}

// Only uppercase hex digits are accepted; a lowercase escape such as %2f gives -1 here and fails
// the check in Decodificar.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes a value that may hold only unreserved characters and %XX escapes.
std::string Decodificar(const std::string& v) {
  // Any byte outside the allowed set, or a malformed escape, stops the run through COMPROBAR, so a
  // value that decodes at all was fully percent-encoded.
  std::string r;
  for (size_t i = 0; i < v.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(v[i]);
    if (c == '%') {
      // i + 2 < size ensures both hex digits exist; for example "%41" decodes as 4*16+1 = 65, the
      // letter A.
      COMPROBAR(i + 2 < v.size() && Hex(v[i + 1]) >= 0 && Hex(v[i + 2]) >= 0);
      r += static_cast<char>(Hex(v[i + 1]) * 16 + Hex(v[i + 2]));
      i += 2;
    } else {
      // c != 0 is needed because strchr also matches the terminating NUL, which would let a raw
      // zero byte through.
      COMPROBAR(std::isalnum(c) || (c != 0 && std::strchr("-._~@:", c)));
      r += static_cast<char>(c);
    }
  }
  return r;
}

// Splits a query or body on '&'; for example "a=1&b=2" gives {a,1} and {b,2}. An empty string or a
// trailing '&' yields a pair with no '=', which fails the check.
std::vector<std::pair<std::string, std::string>> Pares(const std::string& consulta) {
  std::vector<std::pair<std::string, std::string>> r;
  size_t inicio = 0;
  while (true) {
    const size_t fin = consulta.find('&', inicio);
    const std::string par = consulta.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
    const size_t igual = par.find('=');
    // Each pair needs exactly one '=' and a non-empty key, so an unescaped '=' in a value is
    // caught here.
    COMPROBAR(igual != std::string::npos && igual > 0 && par.find('=', igual + 1) == std::string::npos);
    r.emplace_back(par.substr(0, igual), par.substr(igual + 1));
    if (fin == std::string::npos) return r;
    inicio = fin + 1;
  }
}

// The index runs to size inclusive; the extra value means fuzzer text of up to 48 bytes instead of
// a known one. With {""}, 0 gives the empty text and 1 gives random text.
wxString Elegir(FuzzedDataProvider& d, std::initializer_list<const char*> conocidos) {
  const size_t i = d.ConsumeIntegralInRange<size_t>(0, conocidos.size());
  if (i < conocidos.size()) return *(conocidos.begin() + i);
  return TextoDeBytes(d.ConsumeRandomLengthString(48));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  IniciarFuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  // Fields are consumed in a fixed order, so a given input always maps to the same parameters.
  FuzzedDataProvider d(datos, n);
  ParametrosServicioWeb p;
  p.servidor = kServidor;
  p.proxy = TextoDeBytes(d.ConsumeRandomLengthString(32));
  p.usuario = TextoDeBytes(d.ConsumeRandomLengthString(48));
  p.pass = Elegir(d, {""});
  p.activo = Elegir(d, {"", "t", "f", "relogin"});
  p.dispositivo = Elegir(d, {"", "aa:bb:cc:dd:ee:ff", "600 111 222"});
  p.geo = Elegir(d, {"", "0, 0", "40.4, -3.7"});
  p.ultimaEntrada = Elegir(d, {"", "soloHoy", "ultimaEntrada"});
  p.tipo = Elegir(d, {"", "salir", "mes_anterior", "mes_anterior_anterior", "pdf_registro_mes_actual",
                      "pdf_registro_mes_anterior", "pdf_registro_mes_anterior_anterior", "colegas", "resumen_horas",
                      "nuevo_proyecto", "firmar1_mes_actual", "firmar1_mes_anterior", "firmar1_mes_anterior_anterior",
                      "firmar2_mes_actual", "firmar2_mes_anterior", "firmar2_mes_anterior_anterior",
                      "enviar_dispositivo", "horarios", "vacaciones", "proyectos", "tvtoken", "tvtoken_recargar"});
  p.dia = Elegir(d, {"", "2016-05", "2016-07-01"});
  p.seg_corregidos = d.ConsumeIntegral<int32_t>();
  p.inicio_semana = Elegir(d, {"", "2016-07-11"});
  p.anotacion = Elegir(d, {"", "ELIMINAR_ANOTACION", "PROPONER_ELIMINAR_ANOTACION"});
  p.reg_id = d.ConsumeIntegral<int>();
  p.nuevo_momento = Elegir(d, {"", "2016-07-14 09:00:00"});
  p.proyecto = Elegir(d, {"", "*** no cambiar proyecto ***", "Sign with no project"});
  p.precision = d.ConsumeFloatingPoint<double>();
  const bool dame_segundos = d.ConsumeBool();
  EntornoPeticion e;
  // The current time is a fixed base plus an offset of up to 400000000 seconds either way.
  e.ahora = 1468576800 + d.ConsumeIntegralInRange<int64_t>(-400000000, 400000000);
  e.nombre_equipo = Elegir(d, {"", "PC-ANA"});
  e.texto_sistema = Elegir(d, {"Linux 6.1 x86_64"});
  e.zona_horaria = TextoDeBytes(d.ConsumeRandomLengthString(40));

  const PeticionServicio r = ConstruirPeticion(p, dame_segundos, e);

  // Every request the builder returns must carry an event listed in kFormas.
  const auto forma = kFormas.find(r.evento);
  COMPROBAR(forma != kFormas.end());
  // A GET under CT_LOGIN marks a selector the builder did not recognise; only then are the method
  // and path exempt from the table.
  const bool desconocido = r.evento == CT_LOGIN && r.metodo == M::get;  // a selector nobody knows
  COMPROBAR(r.metodo == forma->second.metodo || desconocido);
  // Signing events must be POSTs whatever the table says.
  COMPROBAR(!EsEventoFirma(r.evento) || r.metodo == M::post);

  COMPROBAR(r.url.compare(0, kRaiz.size(), kRaiz) == 0);
  const std::string resto = r.url.substr(kRaiz.size());
  const size_t interrogacion = resto.find('?');
  // The path is everything before the first '?', or the whole rest when there is none, since
  // substr with npos takes it all.
  const std::string ruta = resto.substr(0, interrogacion);
  COMPROBAR(desconocido || forma->second.rutas.count(ruta));
  // Rejecting "." and ".." keeps the path from naming the cgi folder itself or its parent.
  COMPROBAR(!ruta.empty() && ruta != "." && ruta != "..");
  // Called only for its checks; the decoded result is discarded.
  Decodificar(ruta);  // only unreserved characters and escapes

  // The user name as UTF-8 bytes, which every user value the builder sends must match once
  // decoded.
  const std::string U = Utf8(p.usuario);
  if (r.metodo == M::get) {
    // A GET must hold exactly one '?', so no input can open a second query.
    COMPROBAR(interrogacion != std::string::npos && resto.find('?', interrogacion + 1) == std::string::npos);
    bool hay_usuario = false;
    for (const auto& [clave, valor] : Pares(resto.substr(interrogacion + 1))) {
      COMPROBAR(kClavesUrl.count(clave));
      const std::string v = Decodificar(valor);
      if (clave == "usuario") {
        // The decoded value must equal the user's bytes exactly: nothing truncated, added or
        // re-encoded.
        COMPROBAR(v == U);
        hay_usuario = true;
      }
      if (clave == "dia") COMPROBAR(v == Utf8(p.dia));
      if (clave == "dispositivo") COMPROBAR(v == Utf8(p.dispositivo));
      // This key carries p.ultimaEntrada, not a device identity.
      if (clave == "dispositivo_antiguo") COMPROBAR(v == Utf8(p.ultimaEntrada));
      if (clave == "nombre_dispositivo") COMPROBAR(v == Utf8(e.nombre_equipo));
      // For the hours summary the range is taken from dia and nuevo_momento.
      if (r.evento == CT_RESUMEN_HORAS && clave == "finicio") COMPROBAR(v == Utf8(p.dia));
      if (r.evento == CT_RESUMEN_HORAS && clave == "ffinal") COMPROBAR(v == Utf8(p.nuevo_momento));
    }
    COMPROBAR(hay_usuario);
    // A GET sends everything in the URL, with no form fields and no delete body.
    COMPROBAR(r.campos.empty() && r.cuerpo_borrar.empty());
  } else {
    // Only GETs carry a query; POST and delete requests must not.
    COMPROBAR(interrogacion == std::string::npos);
  }
  if (r.metodo == M::borrar) {
    const auto pares = Pares(r.cuerpo_borrar);
    // The delete body holds exactly these four pairs in this order.
    COMPROBAR(pares.size() == 4 && pares[0].first == "usuario" && pares[1].first == "id" &&
              pares[2].first == "source" && pares[3].first == "version");
    COMPROBAR(Decodificar(pares[0].second) == U);
    // The id is reg_id in plain decimal; for example -5 must appear as "-5".
    COMPROBAR(pares[1].second == std::to_string(p.reg_id));
    COMPROBAR(r.campos.empty());
  }
  if (r.metodo == M::post) {
    // A POST sends form fields only, and always at least one.
    COMPROBAR(!r.campos.empty() && r.cuerpo_borrar.empty());
    for (const auto& [clave, valor] : r.campos) {
      COMPROBAR(kCampos.count(clave));
      // Field values are compared unencoded, since form fields are passed as raw values here.
      if (clave == "usuario") COMPROBAR(valor == U);
      // The time-zone text from the input is cut to at most 31 bytes.
      if (clave == "tz") COMPROBAR(valor.size() <= 31);
    }
  }
  return 0;
}
