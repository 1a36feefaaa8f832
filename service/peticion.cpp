/*
 * ConstruirPeticion turns the inputs of one clock-service request and a snapshot of the
 * environment into the request to send, without reading the clock or the system itself;
 * EntornoDelSistema gathers those values. Preparar makes UTF-8 and percent-encoded copies of the
 * inputs. Constructor then runs Cabecera, SeleccionarTipo and Cola in that order to fix the event
 * code, URL and form fields, picks DELETE, POST or GET, and drops what that method does not use.
 * Every form field passes through anadirParametro, which also builds the masked log text. The free
 * functions below encode URL values and mask secrets for logs.
 */
#include "service/peticion.h"

#include <cstdlib>
#include <cstring>

#include "app/carpetas.h"
#include "app/log.h"
#include "app/reloj.h"
#include "app/version.h"
#include "platform/equipo.h"
#include "service/codigo_evento.h"

namespace {

// The service keys some behaviour on this literal: it stays "Windows" on every platform.
const char* const kOrigen = "Windows";
const char* const kRaiz = "cgi-bin/tarvik/";
// Starts with "&" because it extends a listing query that CompletarGet has already opened with
// "?".
const char* const kColaListado = "&descansos=1&horas_establecidas=1&horas_extra_pagadas=1&anotaciones=1";
// A correction proposal with this project text sends no nuevo_proyecto.
const char* const kNoCambiarProyecto = "*** no cambiar proyecto ***";
const char* const kOculto = "xxxxxxx";
// kMaxZona counts UTF-8 bytes and is applied by CortarUtf8; kMaxInicioSemana counts wxString
// characters and is applied by Left before conversion.
constexpr size_t kMaxZona = 31;        // bytes
constexpr size_t kMaxInicioSemana = 31;  // characters

std::string Utf8(const wxString& s) {
  const wxScopedCharBuffer b = s.utf8_str();
  return std::string(b.data(), b.length());
}

// Only blanks change: "Mi equipo" becomes "Mi%20equipo", while "&" or "%" stay as they are.
wxString BlancosComoPorcentaje(wxString s) {
  s.Replace(" ", "%20");
  return s;
}

// The first integer of a text, as the C library reads it (0 when there is none).
int EnteroAlPrincipio(const std::string& s) { return std::atoi(s.c_str()); }

// Cuts a UTF-8 text to at most n bytes without splitting a character.
std::string CortarUtf8(const std::string& s, size_t n) {
  if (s.size() <= n) return s;
  // Steps back over continuation bytes. For "añ" (61 C3 B1) and n = 2, s[2] is a continuation
  // byte, so fin becomes 1 and the result is "a".
  size_t fin = n;
  while (fin > 0 && (static_cast<unsigned char>(s[fin]) & 0xC0) == 0x80) --fin;
  return s.substr(0, fin);
}

// mes0 counts from 0 as tm_mon does, so mes0 = 11 writes month 12.
std::string Mes01(int anyo, int mes0) {
  char b[32];
  snprintf(b, sizeof(b), "%04d-%02d-01", anyo, mes0 + 1);
  return b;
}

void MesAnterior(int& anyo, int& mes0) {
  if (mes0 == 0) {
    mes0 = 11;
    --anyo;
  } else {
    --mes0;
  }
}

// The inputs as the worker keeps them: blanks of the device and the location already encoded
// and the week start cut to its fixed size.
struct Entradas {
  // dispositivo and geo already have blanks as %20; geo_recibido keeps the raw location for the
  // "0, 0" test in CamposPost.
  std::string S, U, pass, activo, dispositivo, geo, geo_recibido, ultima, tipo, dia, inicio_semana,
      anotacion, nuevo_momento, proyecto;
  // For the URL: outside values percent-encoded.
  std::string U_url, dia_url, nuevo_momento_url, dispositivo_url, ultima_url, inicio_semana_url;
  int reg_id;
  // Added to entorno.ahora so that month boundaries follow the service's clock.
  int seg_corregidos;
  double precision;
};

// The *_url fields encode the raw wxString, not the blank-replaced copy, so a blank becomes %20
// once rather than having its "%" encoded again.
Entradas Preparar(const ParametrosServicioWeb& p) {
  Entradas e;
  e.S = Utf8(p.servidor);
  e.U = Utf8(p.usuario);
  e.pass = Utf8(p.pass);
  e.activo = Utf8(p.activo);
  e.dispositivo = Utf8(BlancosComoPorcentaje(p.dispositivo));
  e.geo = Utf8(BlancosComoPorcentaje(p.geo));
  e.geo_recibido = Utf8(p.geo);
  e.ultima = Utf8(p.ultimaEntrada);
  e.tipo = Utf8(p.tipo);
  e.dia = Utf8(p.dia);
  const wxString semana = p.inicio_semana.Left(kMaxInicioSemana);
  e.inicio_semana = Utf8(semana);
  e.anotacion = Utf8(p.anotacion);
  e.nuevo_momento = Utf8(p.nuevo_momento);
  e.proyecto = Utf8(p.proyecto);
  e.U_url = CodificarParaUrl(p.usuario);
  e.dia_url = CodificarParaUrl(p.dia);
  e.nuevo_momento_url = CodificarParaUrl(p.nuevo_momento);
  e.dispositivo_url = CodificarParaUrl(p.dispositivo);  // a blank becomes "%20" here too
  e.ultima_url = CodificarParaUrl(p.ultimaEntrada);
  e.inicio_semana_url = CodificarParaUrl(semana);
  e.reg_id = p.reg_id;
  e.seg_corregidos = p.seg_corregidos;
  e.precision = p.precision;
  return e;
}

// Keeps references to the inputs and the environment, so it must not outlive them. r is filled in
// place, and steps clear fields of e for later steps, so Construir runs once per object.
class Constructor {
 public:
  Constructor(const ParametrosServicioWeb& p, bool dame_segundos, const EntornoPeticion& entorno)
      : entrada(p), e(Preparar(p)), dame_segundos_a_cumplir(dame_segundos), entorno(entorno) {}

  PeticionServicio Construir() {
    r.evento = CT_LOGIN;
    // Cabecera puts version and usuario first in the form; Cola reads the kind SeleccionarTipo
    // chose and may still replace it.
    Cabecera();
    SeleccionarTipo();
    Cola();
    // Only SeleccionarAnotacion fills cuerpo_borrar; source and version then go into that body and
    // the form gathered so far is dropped.
    if (!r.cuerpo_borrar.empty()) {
      r.cuerpo_borrar += std::string("&source=") + kOrigen + "&version=" + kVersionTarvik;
      r.metodo = MetodoPeticion::borrar;
      r.campos.clear();
    } else if (EsPost()) {
      r.metodo = MetodoPeticion::post;
      CamposPost();
    } else {
      r.metodo = MetodoPeticion::get;
      // CompletarGet opens the query; the fields collected for the form are discarded.
      CompletarGet();
      r.url += std::string("&source=") + kOrigen + "&version=" + kVersionTarvik;
      r.campos.clear();
    }
    return r;
  }

 private:
  // Every field lands in the form and in the log text. A name added twice appears twice, and only
  // the password and codigo values are masked.
  void anadirParametro(const std::string& clave, const std::string& valor) {
    r.campos.emplace_back(clave, valor);
    if (!r.registro_consulta.empty()) r.registro_consulta += "&";
    const bool secreto = clave == "password" || clave == "codigo";
    r.registro_consulta += clave + "=" + (secreto ? kOculto : valor);
  }

  std::string Ruta(const std::string& resto) const { return e.S + kRaiz + resto; }

  void Cabecera() {
    anadirParametro("version", kVersionTarvik);
    if (!e.U.empty()) anadirParametro("usuario", e.U);
  }

  // The first matching branch wins, so pass set together with tipo "colegas" still gives a login.
  // Branches that write a full query into the URL keep tipo set, which makes the request a GET.
  void SeleccionarTipo() {
    if (!e.anotacion.empty()) {
      SeleccionarAnotacion();
    } else if (!e.pass.empty()) {
      r.url = Ruta("login");
      anadirParametro("password", e.pass);
    } else if (e.tipo == "salir") {
      r.evento = CT_LOGOUT;
      r.url = Ruta("logout?usuario=" + e.U_url);
    } else if (e.tipo.empty() || e.tipo == "mes_anterior" || e.tipo == "mes_anterior_anterior") {
      r.url = Ruta("registro");
    } else if (SeleccionarPdf()) {  // kind and URL set inside
    } else if (e.tipo == "colegas") {
      r.evento = CT_COLEGAS;
      r.url = Ruta("colegas?usuario=" + e.U_url);
    } else if (e.tipo == "resumen_horas") {
      r.evento = CT_RESUMEN_HORAS;
      r.url = Ruta("horas?usuario=" + e.U_url + "&finicio=" + e.dia_url + "&ffinal=" + e.nuevo_momento_url +
                   "&source=" + kOrigen);
    } else if (e.tipo == "nuevo_proyecto") {
      r.evento = CT_NUEVO_PROYECTO;
      r.url = Ruta("proyectos");
      anadirParametro("proyecto", e.proyecto);
      // EsPost never chooses POST while a tipo is set.
      e.tipo.clear();
    } else if (SeleccionarFirma()) {  // kind, URL and fields set inside
    } else if (e.tipo == "enviar_dispositivo") {
      r.evento = CT_ENVIAR_DISPOSITIVO;
      r.url = Ruta(e.tipo + "?usuario=" + e.U_url + "&dispositivo=" + e.dispositivo_url);
      if (!e.ultima.empty()) r.url += "&dispositivo_antiguo=" + e.ultima_url;
      if (!entorno.nombre_equipo.empty()) r.url += "&nombre_dispositivo=" + CodificarParaUrl(entorno.nombre_equipo);
    } else {
      // Any other tipo becomes a path of the same name; the kind stays CT_LOGIN unless it is one
      // of those listed below.
      r.url = Ruta(e.tipo + "?usuario=" + e.U_url);
      if (e.tipo == "horarios") r.evento = CT_HORARIOS;
      else if (e.tipo == "vacaciones") r.evento = CT_VACACIONES;
      else if (e.tipo == "proyectos") r.evento = CT_PROYECTOS;
      else if (e.tipo == "tvtoken") r.evento = CT_TVTOKEN;
      else if (e.tipo == "tvtoken_recargar") {
        r.evento = CT_TVTOKEN_RECARGAR;
        r.url = Ruta("tvtoken?usuario=" + e.U_url + "&destino=recargar");
      }
    }
  }

  // The correction branch and both deletion branches need reg_id > 0; otherwise even the marker
  // texts are sent as a new annotation.
  void SeleccionarAnotacion() {
    const std::string id = std::to_string(e.reg_id);
    if (e.reg_id > 0 && !e.nuevo_momento.empty()) {
      r.evento = CT_SOLICITUD_CORRECCION;
      r.url = Ruta("correcciones");
      anadirParametro("accion", "proponer");
      anadirParametro("texto", e.anotacion);
      anadirParametro("nuevo_momento", e.nuevo_momento);
      if (e.proyecto != kNoCambiarProyecto) anadirParametro("nuevo_proyecto", e.proyecto);
      anadirParametro("reg_id", id);
    } else if (e.reg_id > 0 && e.anotacion == "ELIMINAR_ANOTACION") {
      r.evento = CT_BORRAR_ANOTACION;
      r.url = Ruta("anotaciones");
      r.cuerpo_borrar = "usuario=" + e.U_url + "&id=" + id;
    } else if (e.reg_id > 0 && e.anotacion == "PROPONER_ELIMINAR_ANOTACION") {
      r.evento = CT_PROPONER_ELIMINAR_ANOTACION;
      r.url = Ruta("aborrados");
      anadirParametro("accion", "proponer");
      anadirParametro("texto", e.proyecto);  // the project slot carries the reason
      anadirParametro("usuario", e.U);
      e.proyecto.clear();
      anadirParametro("anotacion_id", id);
    } else {
      r.evento = CT_ANOTACION;
      r.url = Ruta("anotaciones");
      anadirParametro("texto", e.anotacion);
    }
  }

  // tipo stays set, so a matched report goes out as a GET with its query already in the URL.
  bool SeleccionarPdf() {
    static const struct { const char* periodo; int evento; } kInformes[] = {
        {"mes_actual", CT_PDF_REGISTRO_ACTUAL},
        {"mes_anterior", CT_PDF_REGISTRO_ANTERIOR},
        {"mes_anterior_anterior", CT_PDF_REGISTRO_ANTERIOR_ANTERIOR},
    };
    for (const auto& i : kInformes) {
      if (e.tipo != std::string("pdf_registro_") + i.periodo) continue;
      r.evento = i.evento;
      r.url = Ruta(std::string("pdf_registro?periodo=") + i.periodo + "&usuario=" + e.U_url);
      return true;
    }
    return false;
  }

  // firmar2 kinds send the device text as "codigo", which the log masks; clearing tipo lets EsPost
  // reach its signing test.
  bool SeleccionarFirma() {
    static const struct { const char* tipo; int evento; bool codigo; } kFirmas[] = {
        {"firmar1_mes_actual", CT_FIRMAR1_ACTUAL, false},
        {"firmar1_mes_anterior", CT_FIRMAR1_ANTERIOR, false},
        {"firmar1_mes_anterior_anterior", CT_FIRMAR1_ANTERIOR_ANTERIOR, false},
        {"firmar2_mes_actual", CT_FIRMAR2_ACTUAL, true},
        {"firmar2_mes_anterior", CT_FIRMAR2_ANTERIOR, true},
        {"firmar2_mes_anterior_anterior", CT_FIRMAR2_ANTERIOR_ANTERIOR, true},
    };
    for (const auto& f : kFirmas) {
      if (e.tipo != f.tipo) continue;
      r.evento = f.evento;
      r.url = Ruta("firma");
      // For "YYYY-MM", atoi stops at the dash and yields the year; the month is read from offset
      // 5.
      const int anyo = EnteroAlPrincipio(e.dia);
      // Only a "YYYY-MM" text has a month.
      const int mes = e.dia.size() >= 7 ? EnteroAlPrincipio(e.dia.substr(5)) : 0;
      anadirParametro("mes", std::to_string(mes));
      anadirParametro("anyo", std::to_string(anyo));
      anadirParametro(f.codigo ? "codigo" : "movil_firma", e.dispositivo);
      e.tipo.clear();
      return true;
    }
    return false;
  }

  // Later assignments win: dame_segundos_a_cumplir sets its kind, then activo "relogin" gives
  // CT_RELOGIN, "t" gives CT_EMPEZAR and any other non-empty value gives CT_TERMINAR.
  void Cola() {
    // Signings carry neither the day nor the device fields, because SeleccionarFirma already sent
    // the device text.
    const bool firma = EsEventoFirma(r.evento);
    if (!e.dia.empty() && !firma) r.url += "&dia=" + e.dia_url;
    if (dame_segundos_a_cumplir) {
      r.url += "&dame_segundos_a_cumplir=1";
      r.evento = CT_HORARIOS_DAME_SEGS_A_CUMPLIR;
    }
    if (e.activo == "relogin") {
      r.evento = CT_RELOGIN;
    } else if (!e.activo.empty()) {
      anadirParametro("activo", e.activo);
      r.evento = e.activo == "t" ? CT_EMPEZAR : CT_TERMINAR;
    }
    if (!e.dispositivo.empty() && !firma) {
      anadirParametro("dispositivo", e.dispositivo);
      wxString desde = entorno.texto_sistema;
      if (!entorno.nombre_equipo.empty()) desde += " || " + entorno.nombre_equipo;
      anadirParametro("devfrom", Utf8(BlancosComoPorcentaje(desde)));
    }
    anadirParametro("source", kOrigen);
  }

  // With no tipo, activo "t" and no last entry posts a clocking. The same activo with ultima set
  // falls through to CompletarGet and becomes a read-only GET.
  bool EsPost() const {
    if (!e.tipo.empty()) return false;
    return (!e.activo.empty() && e.ultima.empty()) || !e.pass.empty() || !e.anotacion.empty() ||
           !e.proyecto.empty() || EsEventoFirma(r.evento);
  }

  // Local calendar fields of "now" as the service counts it.
  struct tm Ahora() const {
    const time_t t = entorno.ahora + e.seg_corregidos;
    struct tm m = {};
    localtime_r(&t, &m);
    return m;
  }

  // sin_sesion means no last entry, no activo and no password. A past-month range ends at 00:00:00
  // on the first of the following month. With tm_mon 4, mes_anterior lists mes0 3 to 4 and
  // mes_anterior_anterior lists mes0 2 to 3. In January, mes_anterior starts on the first of
  // December of the previous year.
  void CompletarGet() {
    const bool sin_sesion = e.ultima.empty() && e.activo.empty() && e.pass.empty();
    if ((e.tipo == "mes_anterior_anterior" || e.tipo == "mes_anterior") && sin_sesion) {
      const struct tm m = Ahora();
      int anyo = m.tm_year + 1900, mes0 = m.tm_mon;
      if (e.tipo == "mes_anterior_anterior") {
        r.evento = CT_LISTAR_ANTERIOR_ANTERIOR;
        MesAnterior(anyo, mes0);
      } else {
        r.evento = CT_LISTAR_ANTERIOR;
      }
      const std::string ffinal = Mes01(anyo, mes0) + "%2000:00:00";
      MesAnterior(anyo, mes0);
      const std::string finicio = Mes01(anyo, mes0);
      r.url += "?usuario=" + e.U_url + "&finicio=" + finicio + "&ffinal=" + ffinal + kColaListado;
    } else if (e.tipo.empty() && sin_sesion) {
      r.evento = CT_LISTAR;
      const struct tm m = Ahora();
      std::string fecha = Mes01(m.tm_year + 1900, m.tm_mon);
      manda_printf("date = %s, inicio_semana = %s\n", fecha.c_str(), e.inicio_semana.c_str());
      std::string fecha_url = fecha;
      // For two "YYYY-MM-DD" texts, byte order is date order, so a week start before the first of
      // the month becomes finicio.
      if (std::strcmp(e.inicio_semana.c_str(), fecha.c_str()) < 0) {
        manda_printf("hacemos date=inicio_semana\n");
        fecha_url = e.inicio_semana_url;
      }
      r.url += "?usuario=" + e.U_url + "&finicio=" + fecha_url + kColaListado;
    } else if (e.ultima == "soloHoy") {
      r.evento = CT_LISTAR_HOY;
      r.url += "?usuario=" + e.U_url + "&solo_hoy=1";
    } else if (e.tipo.empty()) {
      r.evento = CT_ULTIMA;
      r.url += "?usuario=" + e.U_url + "&solo_ultima_entrada=1&correcciones_pendientes=1";
    }
  }

  // geo is tested on the raw text, since e.geo would read "0,%200". The project is compared on the
  // raw inputs with the two placeholder texts. FromCDouble writes six decimals with a dot,
  // whatever the locale.
  void CamposPost() {
    const bool fichaje = r.evento == CT_EMPEZAR || r.evento == CT_TERMINAR;
    if ((fichaje || r.evento == CT_ANOTACION) && !e.geo.empty() && e.geo_recibido != "0, 0")
      anadirParametro("geo", e.geo);
    if (fichaje && !e.proyecto.empty() && entrada.proyecto != entrada.texto_sin_proyecto &&
        entrada.proyecto != entrada.texto_nuevo_proyecto)
      anadirParametro("proyecto", e.proyecto);
    if (e.precision > 0) anadirParametro("precision", Utf8(wxString::FromCDouble(e.precision, 6)));
    const std::string zona = CortarUtf8(Utf8(entorno.zona_horaria), kMaxZona);
    if (!zona.empty()) {
      manda_printf("tz=%s\n", zona.c_str());
      anadirParametro("tz", zona);
    }
  }

  const ParametrosServicioWeb& entrada;
  Entradas e;
  const bool dame_segundos_a_cumplir;
  const EntornoPeticion& entorno;
  PeticionServicio r;
};

}  // namespace

EntornoPeticion EntornoDelSistema() {
  EntornoPeticion e;
  e.ahora = AhoraSegundos();
  e.nombre_equipo = NombreEquipo();
  e.texto_sistema = GetWindowsVersionText();
  e.zona_horaria = ZonaHoraria();
  return e;
}

PeticionServicio ConstruirPeticion(const ParametrosServicioWeb& entrada, bool dame_segundos_a_cumplir,
                                   const EntornoPeticion& entorno) {
  // The temporary lives to the end of this full expression, so the Constructor's references stay
  // valid while Construir runs.
  return Constructor(entrada, dame_segundos_a_cumplir, entorno).Construir();
}

// Writes one uppercase %XX per byte, so "ñ" gives "%C3%B1".
std::string CodificarParaUrl(const wxString& valor) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : Utf8(valor)) {
    const bool libre = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       std::strchr("-._~@:", c) != nullptr;
    // The c != '\0' test is needed because strchr also matches the terminating NUL.
    if (libre && c != '\0') {
      r += static_cast<char>(c);
    } else {
      r += '%';
      r += kHex[c >> 4];
      r += kHex[c & 15];
    }
  }
  return r;
}

bool EsFirmaConCodigo(const wxString& tipo) { return tipo.StartsWith("firmar2_"); }

wxString DispositivoParaRegistro(const ParametrosServicioWeb& p) {
  return EsFirmaConCodigo(p.tipo) ? wxString(kOculto) : p.dispositivo;
}

wxString ProxyParaRegistro(const wxString& proxy) {
  const int esquema = proxy.Find("://");
  const size_t inicio = esquema == wxNOT_FOUND ? 0 : static_cast<size_t>(esquema) + 3;
  // A password may hold "/", "?", "#" and "@" itself: everything up to the last "@" is hidden.
  const size_t arroba = proxy.rfind('@');
  if (arroba == wxString::npos || arroba < inicio) return proxy;
  return proxy.Left(inicio) + kOculto + proxy.Mid(arroba);
}
