/*
 * Reads one service reply file into a RespuestaServicio and into the caller's account state.
 * LeerRespuestaServicio parses the file with LeerDocumento, then walks the root's element children
 * in document order and hands each one to a Lector, stopping when Lector::Elemento returns false.
 * Elemento sends "entrada" and unrecognised names to LeerElementoEstructurado, handles "msgerr"
 * and "error" itself, and tries the name tables kFlags, kEnteros and kTextos (and kHoras for the
 * hours balance) before the remaining single names. Effects go out through efectos at the moment
 * each element is read, so an effect sees only the values of elements read before it. The document
 * is freed before the reply is returned.
 */
#include "service/lector_respuesta.h"

#include <algorithm>
#include <cstdint>
#include <libxml/parser.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "app/ajustes.h"
#include "app/carpetas.h"
#include "app/ficheros_estado.h"
#include "app/log.h"
#include "app/version.h"
#include "service/codigo_evento.h"
#include "service/eventos_consulta.h"
#include "service/ficheros_servicio.h"
#include "service/lector_registros.h"
#include "service/valores_respuesta.h"

namespace {


// Flags of the account: element, field, name in the log line.
struct CampoFlag {
  // Compared exactly with the child element's name; the first entry that matches wins.
  const char* elemento;
  // Flag writes through this member pointer, and also compares it with five members to decide
  // which effect to call.
  bool DatosCuenta::*campo;
  // Text printed before "=" in the log line; some entries carry a tag prefix such as "[firma] ".
  const char* log;
};
// Searched linearly for each element. Renaming a field here also needs the matching comparison in
// Flag, or its effect stops firing.
const CampoFlag kFlags[] = {
    {"puede_ver_registros", &DatosCuenta::puedeVerRegistros, "puedeVerRegistros"},
    {"puede_ver_crono", &DatosCuenta::puedeVerCrono, "puedeVerCrono"},
    {"puede_ver_horarios", &DatosCuenta::puedeVerHorarios, "puedeVerHorarios"},
    {"puede_ver_calendario", &DatosCuenta::puedeVerCalendario, "puedeVerCalendario"},
    {"horario_estricto", &DatosCuenta::horario_estricto, "horario_estricto"},
    {"auto_terminar", &DatosCuenta::auto_terminar, "auto_terminar"},
    {"usar_anotaciones", &DatosCuenta::usar_anotaciones, "usar_anotaciones"},
    {"usar_proyectos", &DatosCuenta::usar_proyectos, "usar_proyectos"},
    {"fichar_sin_proyecto", &DatosCuenta::fichar_sin_proyecto, "fichar_sin_proyecto"},
    {"anadir_nuevos_proyectos", &DatosCuenta::anadir_nuevos_proyectos, "anadir_nuevos_proyectos"},
    {"notif_h", &DatosCuenta::notificaciones_horarios, "notificaciones_horarios"},
    {"notif_t", &DatosCuenta::notificaciones_terminar, "notificaciones_terminar"},
    {"notif_adm", &DatosCuenta::notificaciones_admin, "notificaciones_admin"},
    {"puede_fichar_en_no_laborables", &DatosCuenta::puede_fichar_en_no_laborables, "puede_fichar_en_no_laborables"},
    {"enviar_email_reporte", &DatosCuenta::enviar_email_reporte, "enviar_email_reporte"},
    {"puede_descargar_pdf_reporte", &DatosCuenta::puede_descargar_pdf_reporte, "puede_descargar_pdf_reporte"},
    {"subir_pdf_reporte_nube", &DatosCuenta::subir_pdf_reporte_nube, "subir_pdf_reporte_nube"},
    {"suspendido", &DatosCuenta::suspendido, "suspendido"},
    {"mostrar_horas_extra", &DatosCuenta::mostrar_horas_extra, "mostrar_horas_extra"},
    {"permitir_autoempezar_desktop", &DatosCuenta::permitir_autoempezar_desktop, "permitir_autoempezar_desktop"},
    {"puede_cloud", &DatosCuenta::puede_cloud, "puede_cloud"},
    {"puede_modificar_cloud", &DatosCuenta::puede_modificar_cloud, "puede_modificar_cloud"},
    {"es_el_admin", &DatosCuenta::es_el_admin, "es_el_admin"},
    {"admin_puede_fichar", &DatosCuenta::admin_puede_fichar, "admin_puede_fichar"},
    {"obligar_geo", &DatosCuenta::obligar_geo, "obligar_geo"},
    {"obligar_huella", &DatosCuenta::obligar_huella, "obligar_huella"},
    {"puede_corregir", &DatosCuenta::puede_corregir, "puede_corregir"},
    {"forzar_automatizacion", &DatosCuenta::forzar_automatizacion, "forzar_automatizacion"},
    {"forzar_automatizacion_pantalla", &DatosCuenta::forzar_automatizacion_pantalla,
     "forzar_automatizacion_pantalla"},
    {"puede_firma", &DatosCuenta::puede_firma, "[firma] puede_firma"},
    {"puede_recargar", &DatosCuenta::puede_recargar, "[recarga] puede_recargar"},
    {"compensar_horas_extra", &DatosCuenta::compensar_horas_extra, "compensar_horas_extra"},
};

// Integer account fields, set from EnteroDe and logged under the element's own name.
struct CampoEntero {
  const char* elemento;
  int DatosCuenta::*campo;
};
const CampoEntero kEnteros[] = {
    {"tiempo_gracia", &DatosCuenta::tiempo_gracia},
    {"max_minutos_diarios", &DatosCuenta::max_minutos_diarios},
    {"max_minutos_semanales", &DatosCuenta::max_minutos_semanales},
    {"tiempo_minimo_fichajes", &DatosCuenta::tiempo_minimo_fichajes},
    {"num_clouds", &DatosCuenta::num_clouds},
    {"canal", &DatosCuenta::canal},
    {"bd", &DatosCuenta::bd},
};

// Fixed-size texts: element, field, storage size.
struct CampoTexto {
  const char* elemento;
  std::string DatosCuenta::*campo;
  // Texto keeps at most bytes - 1 bytes of the value, cut by CortarUtf8.
  size_t bytes;
};
// Of these, only "estado_cuenta" also sets respuesta.hay_estado_cuenta.
const CampoTexto kTextos[] = {
    {"estado_cuenta", &DatosCuenta::estado_cuenta, kBytesEstadoCuenta},
    {"movil_firma", &DatosCuenta::movil_firma, kBytesMovilFirma},
    {"alta", &DatosCuenta::alta, kBytesAlta},
    {"inicio_semana", &DatosCuenta::inicio_semana, kBytesInicioSemana},
    {"huso", &DatosCuenta::huso, kBytesHuso},
};

// Hours-balance figures, read only for CT_RESUMEN_HORAS.
struct CampoHoras {
  const char* elemento;
  int RespuestaServicio::*campo;
};
// Tried before every other table, but only for CT_RESUMEN_HORAS. For other events a name such as
// "extra" skips this table and ends in LeerElementoEstructurado.
const CampoHoras kHoras[] = {
    {"establecidas", &RespuestaServicio::establecidas},
    {"compensadas", &RespuestaServicio::compensadas},
    {"ordinarias", &RespuestaServicio::ordinarias},
    {"trabajadas", &RespuestaServicio::trabajadas},
    {"extra", &RespuestaServicio::extra},
    {"extra_pagadas", &RespuestaServicio::extra_pagadas},
    {"no_laborables_retribuidas", &RespuestaServicio::no_laborables_retribuidas},
};

// The service never sends a document type. One in a reply can only declare entities (whose
// nesting turns a few kilobytes into gigabytes of text), so parsing stops at it.
void RechazarTipoDocumento(void* contexto, const xmlChar*, const xmlChar*, const xmlChar*) {
  // The parser context is the callback's first argument, so stopping it here aborts the whole
  // read.
  xmlStopParser(static_cast<xmlParserCtxtPtr>(contexto));
}

// The reply's document, or nullptr when it is missing, not well-formed or has a document type.
// No network access, no external DTD, no entity substitution, and the parser's size and depth
// limits kept: a hostile or broken reply fails to read instead of exhausting the program.
xmlDocPtr LeerDocumento(const char* ruta) {
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) return nullptr;
  // Set before the read starts, so any internal subset in the file reaches this handler.
  ctxt->sax->internalSubset = RechazarTipoDocumento;
  // Compact: short texts live inside their nodes, a month's thousands of values are not each a
  // block of their own; the tree is only read, never changed.
  xmlDocPtr doc = xmlCtxtReadFile(ctxt, ruta, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT);
  // The document does not depend on the context, so the context can be freed here.
  xmlFreeParserCtxt(ctxt);
  // A second guard: any document that still records an internal or external subset is dropped as
  // well.
  if (doc && (doc->intSubset || doc->extSubset)) {
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  return doc;
}

// Substring test used to recognise the service's error texts.
bool Contiene(const std::string& texto, const char* parte) { return texto.find(parte) != std::string::npos; }

class Lector {
 public:
  // usuario_fila starts as a copy of the context's user, so "real_id" can replace it for this
  // reply without touching the context.
  Lector(const ContextoRespuesta& c, EstadoCuenta& e, IEfectosRespuesta& f, RespuestaServicio& r)
      : contexto(c), estado(e), efectos(f), respuesta(r), usuario_fila(c.usuario_fila) {}

  // One child of the root; false when the reply ends here.
  bool Elemento(const std::string& nombre, xmlNodePtr nodo) {
    // A listing is thousands of these: none of the plain names below is "entrada", so it goes
    // straight to its reader, without gathering its whole text first.
    if (nombre == "entrada") return LeerElementoEstructurado(nombre, nodo, contexto, estado, respuesta, efectos);
    // At most kMaxBytesTextoElemento bytes; a longer text is cut, not rejected.
    const std::string valor = TextoNodo(nodo);
    // Reading stops only when ErrorDelServicio reports an early end. An empty "msgerr" changes
    // nothing.
    if (nombre == "msgerr") return !ErrorDelServicio(valor);
    if (nombre == "error") {
      // Only the exact text "0" counts as success. A later "error" element overwrites an earlier
      // one.
      respuesta.resultado = valor == "0";
      return true;
    }
    if (contexto.evento == CT_RESUMEN_HORAS && Horas(nombre, valor)) return true;
    // Short-circuit order: the first reader that knows the name consumes it, and Otro is tried
    // last.
    if (Flag(nombre, valor) || Entero(nombre, valor) || Texto(nombre, valor) || Otro(nombre, valor)) return true;
    // Its result is ignored, so an unknown name is skipped and reading goes on.
    LeerElementoEstructurado(nombre, nodo, contexto, estado, respuesta, efectos);  // or an unknown name
    return true;
  }

 private:
  // The plain elements outside the tables; false when `nombre` is none of them.
  bool Otro(const std::string& nombre, const std::string& valor) {
    if (nombre == "momento_aprobacion") {
      respuesta.hay_momento_aprobacion = true;
      // Only the element's presence matters; its text is ignored.
      manda_printf("hay_momento_aprobacion=true\n");
    } else if (nombre == "token") {
      respuesta.token = valor;
      // The token is masked in the log.
      manda_printf("token=xxxxxxx\n");
    } else if (nombre == "url") {
      respuesta.url = valor;
      manda_printf("url=%s\n", valor.c_str());
    } else if (nombre == "debug") {
      Debug(valor);
    } else if (nombre == "real_id") {
      // From here on, this reply's cookie clearing in BorrarCookies uses the new user, and the
      // state and the window are given it as well.
      usuario_fila = Utf8(valor);
      estado.usuario = usuario_fila;
      efectos.PonerUsuarioFila(usuario_fila);
      manda_printf("real_id=%s\n", valor.c_str());
    } else if (nombre == "principal") {
      estado.cuenta.principal = Utf8(valor);
      manda_printf("principal=%s\n", valor.c_str());
    } else if (nombre == "rol") {
      // Only the exact text "admin" makes the account an admin.
      estado.cuenta.es_admin = valor == "admin";
      manda_printf("rol=%s, es_admin=%d\n", valor.c_str(), estado.cuenta.es_admin ? 1 : 0);
    } else if (nombre == "nombre_horas_extra") {
      estado.cuenta.horas_complementarias = valor == "complementarias";
      manda_printf("nombre_horas_extra=%s\n", valor.c_str());
    } else if (nombre == "timestamp_actual") {
      TimestampActual(valor);
    } else if (nombre == "motivo") {
      respuesta.motivo = valor;
      manda_printf("motivo=%s\n", valor.c_str());
    } else if (nombre == "correcciones_pendientes" || nombre == "hcorrecciones_pendientes" ||
               nombre == "vcorrecciones_pendientes") {
      // The three counters are added to whatever estado.correcciones already holds. It is reset to
      // 0 only for CT_ULTIMA, in LeerRespuestaServicio. For example, with a start of 0 and values
      // 2, 1 and 0, the result is 3.
      estado.correcciones = AjustarAInt(static_cast<int64_t>(estado.correcciones) + EnteroDe(valor));
      manda_printf("%s=%s, correcciones=%d\n", nombre.c_str(), valor.c_str(), estado.correcciones);
    } else {
      return false;
    }
    return true;
  }

  bool Horas(const std::string& nombre, const std::string& valor) {
    if (nombre == "nocturnas") {
      // Logged and stored nowhere. Returning true keeps it out of the other tables.
      manda_printf("[RH] nocturnas=%d (no las usamos)\n", EnteroDe(valor));
      return true;
    }
    for (const CampoHoras& c : kHoras) {
      if (nombre != c.elemento) continue;
      respuesta.*c.campo = EnteroDe(valor);
      manda_printf("[RH] %s=%d\n", c.elemento, respuesta.*c.campo);
      return true;
    }
    return false;
  }

  void Debug(const std::string& valor) {
    // Only the values that ClaveDesbloqueoDebug maps ("1h", "24h") do anything; any other value
    // returns without a log line.
    const char* clave = ClaveDesbloqueoDebug(valor);
    if (!clave) return;
    const Ajustes& a = Ajustes::Get();
    manda_printf_desbloquear(a.Texto(clave).utf8_str(), a.Texto("diagnostico/semilla").utf8_str());
    wxAppConsole* aplicacion = wxAppConsole::GetInstance();  // also a console app under tests
    // Falls back to a fixed name when no application object exists.
    const wxString app = aplicacion ? aplicacion->GetAppName() : wxString("tarvik");
    manda_printf("Conectando a quimbel, app = %s (MANDA_PRINTF, por debug desde servidor %s)\n",
                 static_cast<const char*>(app.utf8_str()), valor.c_str());
    manda_printf("Version = %s (%d)\n", kVersionTarvik, __LINE__);
  }

  bool Flag(const std::string& nombre, const std::string& valor) {
    for (const CampoFlag& c : kFlags) {
      if (nombre != c.elemento) continue;
      DatosCuenta& cuenta = estado.cuenta;
      cuenta.*c.campo = FlagDe(valor);
      manda_printf("%s=%s\n", c.log, valor.c_str());
      // Effects take the other flags as they stand at this point. If "suspendido" comes before
      // "puede_descargar_pdf_reporte", its effect sees the earlier PDF value.
      if (c.campo == &DatosCuenta::usar_anotaciones) {
        efectos.UsarAnotaciones(cuenta.usar_anotaciones);
      } else if (c.campo == &DatosCuenta::puede_descargar_pdf_reporte) {
        efectos.PuedeDescargarPdf(cuenta.puede_descargar_pdf_reporte, cuenta.suspendido);
      } else if (c.campo == &DatosCuenta::suspendido) {
        // This log line is written only for accounts that can sign.
        if (cuenta.puede_firma)
          manda_printf(cuenta.suspendido ? "[firma] el mes actual se puede firmar (esta suspendido)\n"
                                         : "[firma] el mes actual no se puede firmar\n");
        efectos.Suspendido(cuenta.suspendido, cuenta.puede_descargar_pdf_reporte, cuenta.puede_firma);
      } else if (c.campo == &DatosCuenta::forzar_automatizacion) {
        efectos.ForzarAutomatizacion(cuenta.forzar_automatizacion);
      } else if (c.campo == &DatosCuenta::forzar_automatizacion_pantalla) {
        efectos.ForzarAutomatizacionPantalla(cuenta.forzar_automatizacion_pantalla);
      }
      return true;
    }
    return false;
  }

  bool Entero(const std::string& nombre, const std::string& valor) {
    for (const CampoEntero& c : kEnteros) {
      if (nombre != c.elemento) continue;
      estado.cuenta.*c.campo = EnteroDe(valor);
      manda_printf("%s=%d\n", c.elemento, estado.cuenta.*c.campo);
      return true;
    }
    return false;
  }

  bool Texto(const std::string& nombre, const std::string& valor) {
    for (const CampoTexto& c : kTextos) {
      if (nombre != c.elemento) continue;
      // For example, with a storage size of 8, the value keeps at most 7 bytes.
      estado.cuenta.*c.campo = CortarUtf8(valor, c.bytes - 1);
      if (c.campo == &DatosCuenta::estado_cuenta) respuesta.hay_estado_cuenta = true;
      manda_printf("%s=%s\n", c.elemento, (estado.cuenta.*c.campo).c_str());
      return true;
    }
    return false;
  }

  void TimestampActual(const std::string& valor) {
    // 64 bits for a service time past 2038; the halved range keeps a garbled, saturated value
    // from overflowing the difference.
    estado.serv_time = Entero64De(valor);
    const int64_t servicio = std::min(std::max(estado.serv_time, INT64_MIN / 2), INT64_MAX / 2);
    // Offset = service time minus local clock. For example, a service time of 1000 and ahora of
    // 990 give seg_corregidos = 10.
    estado.seg_corregidos = AjustarAInt(servicio - static_cast<int64_t>(contexto.ahora));
    manda_printf("tmp:%s seg_corregidos = %d\n", valor.c_str(), estado.seg_corregidos);
    manda_printf("serv_time = %lld\n", static_cast<long long>(estado.serv_time));
  }

  // The service's error text. True when the reply ends here.
  bool ErrorDelServicio(const std::string& texto) {
    // An empty text is not an error: reading continues and no effect is called.
    if (texto.empty()) return false;
    manda_printf_error("ERROR (devuelto por la API): %s (%d)\n", texto.c_str(), __LINE__);
    const bool consulta = esEventoDeConsulta(contexto.evento);
    // On query events a session message ("no iniciada" or "caducada") shows no dialog. It clears
    // the cookies and sets hace_falta_relogin instead.
    if (consulta && Contiene(texto, "Sesi") && (Contiene(texto, "no iniciada") || Contiene(texto, "caducada"))) {
      manda_printf("No mostramos el error de la API, pero marcamos que hace falta relogin y borramos las cookies\n");
      BorrarCookies();
      manda_printf("hace_falta_relogin = true (%d)\n", __LINE__);
      estado.hace_falta_relogin = true;
    } else if (consulta && Contiene(texto, "No hay conex") && Contiene(texto, "a la base de datos")) {
      manda_printf("No mostramos el error de la API, porque es un error en el servidor y puede que se solucione solo\n");
    } else if (respuesta.motivo == "bloqueo_dispositivo" && contexto.mac != contexto.mac_anterior) {
      manda_printf("Detectamos bloqueo de dispositivo y ha cambiado la MAC\n");
      const wxString pregunta =
          _("The application's unique ID has changed, and the new ID ") + contexto.mac +
          _("is not allowed by your admin(s). Would you like to send this new ID to your admin(s) so it can be "
            "added to the list of allowed IDs?");
      // The new id is sent to the admins only when the user accepts.
      if (efectos.PreguntarEnviarNuevoID(pregunta, _("ERROR in Tarvik")))
        efectos.EnviarNuevaMACAdmins(contexto.mac, contexto.mac_anterior);
    } else {
      manda_printf("Mostramos el error de la API\n");
      efectos.MostrarErrorServicio(Utf8(texto), _("ERROR in Tarvik"));
    }
    const int e = contexto.evento;
    // The second signing step handles a wrong code itself.
    if (e == CT_FIRMAR2_ANTERIOR || e == CT_FIRMAR2_ANTERIOR_ANTERIOR || e == CT_FIRMAR2_ACTUAL) return false;
    // Makes Elemento return false, so the loop in LeerRespuestaServicio stops, and the end summary
    // log is skipped.
    respuesta.fin_anticipado = true;
    return true;
  }

  // The expired session's cookies, wherever the transport may have kept them.
  void BorrarCookies() {
    // Without a user there is no cookie path to derive.
    if (usuario_fila.empty()) return;
    const wxString en_preferencias = RutaFicheroCookies(usuario_fila);
    // The same file name under the temporary folder.
    const wxString en_temporal = GetTemporaryPath() + wxFileName(en_preferencias).GetFullName();
    // Each candidate is removed only if it exists. Neither one is required.
    for (const wxString& fichero : {en_temporal, en_preferencias}) {
      if (!wxFileExists(fichero)) continue;
      manda_printf("Fichero Cookies = %s\n", static_cast<const char*>(fichero.utf8_str()));
      manda_printf("Borramos %s\n", static_cast<const char*>(fichero.utf8_str()));
      BorrarSiExiste(fichero);
    }
  }

  const ContextoRespuesta& contexto;
  EstadoCuenta& estado;
  IEfectosRespuesta& efectos;
  RespuestaServicio& respuesta;
  // Starts as the context's user; "real_id" replaces it.
  wxString usuario_fila;  // follows real_id within the reply
};

}  // namespace

// Maps a "debug" element's exact text to a settings key; any other text gives nullptr.
const char* ClaveDesbloqueoDebug(const std::string& valor) {
  if (valor == "1h") return "diagnostico/codigo_b";
  if (valor == "24h") return "diagnostico/codigo_a";
  return nullptr;
}

RespuestaServicio LeerRespuestaServicio(const wxString& fichero, const ContextoRespuesta& contexto,
                                        EstadoCuenta& estado, IEfectosRespuesta& efectos) {
  // Defaults leave resultado false, so a failed read returns an unsuccessful reply.
  RespuestaServicio respuesta;
  const wxScopedCharBuffer ruta = fichero.utf8_str();
  manda_printf("[TTarvik::OnThreadServicioCompletion] Fichero obtenido = %s\n", ruta.data());
  // Reset before reading, so this reply's counters replace the previous total instead of adding to
  // it.
  if (contexto.evento == CT_ULTIMA) estado.correcciones = 0;
  // Taken before any "estado_cuenta" element can overwrite the account's value.
  respuesta.estado_cuenta_anterior = estado.cuenta.estado_cuenta;

  xmlDocPtr doc = LeerDocumento(ruta.data());
  // With no document, only the default reply and the snapshot taken above are returned.
  if (!doc) {
    manda_printf_error("ERROR: No se pudo xmlReadFile %s (%d)\n", ruta.data(), __LINE__);
  } else {
    manda_printf("[TTarvik::OnThreadServicioCompletion] Procedemos a leer el contenido XML\n");
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    // A root with no children leaves resultado false.
    if (raiz) {
      Lector lector(contexto, estado, efectos, respuesta);
      for (xmlNodePtr n = raiz->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        // Stops at the first element that ends the reply; later siblings are never read.
        if (!lector.Elemento(reinterpret_cast<const char*>(n->name), n)) break;
      }
    }
  }
  // After an early end the summary is skipped; nothing after that element was handled.
  if (!respuesta.fin_anticipado) {
    manda_printf("[TTarvik::OnThreadServicioCompletion] fin parsing xml, resultado = %s\n",
                 respuesta.resultado ? "true" : "false");
    manda_printf("[TTarvik::OnThreadServicioCompletion] last_id=%d last_momento=%s\n", estado.last_id,
                 estado.last_momento.c_str());
  }
  // Freed only when parsing produced a document; the caller removes the file.
  if (doc) {
    manda_printf("liberamos el doc XML\n");
    xmlFreeDoc(doc);
  }
  return respuesta;
}
