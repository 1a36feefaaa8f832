/*
 * Reads the structured elements of a service reply, each a libxml2 element whose children carry
 * the fields. LeerElementoEstructurado picks a reader by the element's name; each reader walks the
 * children with ParaCadaHijo, takes their text through TextoNodo and turns it into numbers with
 * the valores_respuesta helpers. Values that outlive the reply (targets, breaks, signatures,
 * clockings, the latest clocking) go into EstadoCuenta, this reply's lists into RespuestaServicio,
 * and custom day types also go to IEfectosRespuesta as they are read.
 */
#include "service/lector_registros.h"

#include <cctype>
#include <cstring>
#include <utility>
#include <wx/intl.h>

#include "app/log.h"
#include "service/codigo_evento.h"
#include "service/valores_respuesta.h"

// Walks the subtree depth first without recursion: it descends into child elements, and when a
// node has no next sibling it climbs parents until one has, stopping once it climbs back to
// `nodo`. For <a>x<b>y</b>z</a> it gives "xyz"; an element without children gives an empty string.
std::string TextoNodo(xmlNodePtr nodo) {
  // Only the text and CDATA nodes below the element, never an entity's expansion, and no more
  // than the limit: a reply cannot make one value grow beyond its own size, nor beyond that.
  std::string texto;
  for (xmlNodePtr n = nodo->children; n && texto.size() <= kMaxBytesTextoElemento;) {
    if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content) {
      const char* c = reinterpret_cast<const char*>(n->content);
      // strnlen reads at most one byte past the limit, so `texto` exceeds it by one byte at most,
      // the loop condition then ends the walk, and the result is cut back to the limit below.
      texto.append(c, strnlen(c, kMaxBytesTextoElemento + 1 - texto.size()));
    }
    if (n->type == XML_ELEMENT_NODE && n->children) {
      n = n->children;
      continue;
    }
    while (n != nodo && !n->next) n = n->parent;
    n = n == nodo ? nullptr : n->next;
  }
  if (texto.size() > kMaxBytesTextoElemento) return CortarUtf8(texto, kMaxBytesTextoElemento);
  return texto;
}

namespace {

// Records are placed in the lists by their date and time: anything that is not a real date and
// time of the form "YYYY-MM-DD HH:MM:SS" cannot be shown.
bool MomentoValido(const std::string& m) {
  // The pattern check comes first so every substring below is all digits: "2024-02-29 23:59:59"
  // passes, "2023-02-29 23:59:59" fails on the day, "2024-3-01 09:00:00" fails on length.
  if (m.size() != 19) return false;
  for (size_t i = 0; i < m.size(); ++i) {
    const char esperado = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : '0';
    if (esperado == '0' ? !std::isdigit(static_cast<unsigned char>(m[i])) : m[i] != esperado) return false;
  }
  const int anyo = EnteroDe(m.substr(0, 4)), mes = EnteroDe(m.substr(5, 2)), dia = EnteroDe(m.substr(8, 2));
  const int hora = EnteroDe(m.substr(11, 2)), minuto = EnteroDe(m.substr(14, 2)), segundo = EnteroDe(m.substr(17, 2));
  if (mes < 1 || mes > 12 || hora > 23 || minuto > 59 || segundo > 59) return false;
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2000 is a leap year, 1900 is not.
  const bool bisiesto = (anyo % 4 == 0 && anyo % 100 != 0) || anyo % 400 == 0;
  return dia >= 1 && dia <= (mes == 2 && bisiesto ? 29 : dias[mes - 1]);
}

// "Signed on 15/03/2026 at 10:20" from "2026-03-15 10:20"; missing parts of the date count 0.
wxString FraseFirma(const wxString& inicio, const std::string& fecha, const std::string& movil) {
  const int anyo = EnteroDe(fecha, 0), mes = EnteroDe(fecha, 5), dia = EnteroDe(fecha, 8);
  const int hora = EnteroDe(fecha, 11), minuto = EnteroDe(fecha, 14);
  // The date is always written day/month/year, whatever order the service uses.
  wxString frase = inicio + " " + wxString::Format("%02d/%02d/%04d", dia, mes, anyo) + " " + _("at") + " " +
                   wxString::Format("%02d:%02d", hora, minuto);
  // The key is not ASCII: take it as UTF-8 whatever the C locale is.
  if (!movil.empty()) frase += " " + wxGetTranslation(wxString::FromUTF8("desde el móvil")) + " " + Utf8(movil);
  return frase;
}

// Each franja child becomes one Franja, kept both as text and as seconds; other children are
// skipped, and a franja lacking some field is still appended.
void LeerPermisoPorHoras(xmlNodePtr nodo, RespuestaServicio& r) {
  ParaCadaHijo(nodo, [&](const std::string& nombre, xmlNodePtr hijo) {
    if (nombre != "franja") return;
    Franja f;
    ParaCadaHijo(hijo, [&](const std::string& campo, xmlNodePtr n) {
      const std::string v = TextoNodo(n);
      if (campo == "inicio") {
        f.inicio = v;
        f.segundos_inicio = SegundosHoraMinuto(v);
      } else if (campo == "final") {
        f.final = v;
        f.segundos_final = SegundosHoraMinuto(v);
      } else if (campo == "motivo") {
        f.motivo = v;
      }
    });
    manda_printf("franja inicio=%s final=%s motivo=%s\n", f.inicio.c_str(), f.final.c_str(), f.motivo.c_str());
    r.franjas.push_back(f);
  });
}

// Only the six known names set a target; a target absent from the reply keeps its earlier value,
// since EstadoCuenta lasts for the whole run.
void LeerSegundosACumplir(xmlNodePtr nodo, EstadoCuenta& e) {
  ParaCadaHijo(nodo, [&](const std::string& nombre, xmlNodePtr hijo) {
    int* destino = nombre == "hoy"                     ? &e.segundos_a_cumplir_hoy
                   : nombre == "semana"                ? &e.segundos_a_cumplir_semana
                   : nombre == "mes"                   ? &e.segundos_a_cumplir_mes
                   : nombre == "mes_anterior"          ? &e.segundos_a_cumplir_mes_anterior
                   : nombre == "mes_anterior_anterior" ? &e.segundos_a_cumplir_mes_anterior_anterior
                   : nombre == "descanso_hoy"          ? &e.descanso_hoy
                                                       : nullptr;
    if (!destino) return;
    *destino = SegundosDe(TextoNodo(hijo));
    manda_printf("segundos_a_cumplir.%s = %d\n", nombre.c_str(), *destino);
  });
}

void LeerDescanso(xmlNodePtr nodo, EstadoCuenta& e) {
  std::string fecha;
  int segundos = 0;
  ParaCadaHijo(nodo, [&](const std::string& nombre, xmlNodePtr hijo) {
    if (nombre == "fecha") fecha = TextoNodo(hijo);
    else if (nombre == "segundos") segundos = SegundosDe(TextoNodo(hijo));
  });
  // Stored only with a date and a positive length, so 0 seconds leaves an earlier value for that
  // date in place; a later break for the same date replaces it.
  if (segundos > 0 && !fecha.empty()) {
    e.descansos_por_fecha[fecha] = segundos;
    manda_printf("descansos_por_fecha[%s] = %d\n", fecha.c_str(), segundos);
  }
}

// firma (the employee's) and firma_empresa.
void LeerFirma(xmlNodePtr nodo, bool de_empresa, EstadoCuenta& e, RespuestaServicio& r) {
  std::string fecha, mes, movil;
  ParaCadaHijo(nodo, [&](const std::string& nombre, xmlNodePtr hijo) {
    if (nombre == "fecha") fecha = TextoNodo(hijo);
    else if (nombre == "mes") mes = TextoNodo(hijo);
    else if (nombre == "movil") movil = TextoNodo(hijo);
  });
  // mes keys the month map and fecha makes the sentence, so both are needed. The company's
  // sentence never carries a mobile number; the latest element for a month wins.
  if (fecha.empty() || mes.empty()) return;
  if (de_empresa) {
    r.firma_empresa = FraseFirma(_("Signed by the company on"), fecha, std::string());
    e.firmas_empresa_por_mes[mes] = r.firma_empresa;
    manda_printf("[firma] firmas_empresa_por_mes[%s] = %s\n", mes.c_str(),
                 static_cast<const char*>(r.firma_empresa.utf8_str()));
  } else {
    r.firma = FraseFirma(_("Signed on"), fecha, movil);
    e.firmas_por_mes[mes] = r.firma;
    manda_printf("[firma] firmas_por_mes[%s] = %s\n", mes.c_str(), static_cast<const char*>(r.firma.utf8_str()));
  }
}

void LeerHorasEstablecidas(xmlNodePtr nodo, EstadoCuenta& e) {
  std::string fecha;
  int segundos = 0, compensados = 0;
  ParaCadaHijo(nodo, [&](const std::string& nombre, xmlNodePtr hijo) {
    if (nombre == "fecha") fecha = TextoNodo(hijo);
    else if (nombre == "segundos") segundos = SegundosDe(TextoNodo(hijo));
    else if (nombre == "segundos_compensados") compensados = SegundosDe(TextoNodo(hijo));
  });
  if (fecha.empty()) return;
  // Each map is written only for a positive value, so one element may set the set hours, the
  // compensated hours, both or neither.
  if (segundos > 0) e.horas_establecidas_por_fecha[fecha] = segundos;
  if (compensados > 0) e.horas_compensadas_por_fecha[fecha] = compensados;
  manda_printf("horas_establecidas fecha=%s segundos=%d segundos_compensados=%d\n", fecha.c_str(), segundos,
               compensados);
}

void LeerHorasExtraPagadas(xmlNodePtr nodo, EstadoCuenta& e) {
  std::string fecha;
  int valor = 0;
  ParaCadaHijo(nodo, [&](const std::string& nombre, xmlNodePtr hijo) {
    if (nombre == "fecha") fecha = TextoNodo(hijo);
    else if (nombre == "segundos") valor = EnteroDe(TextoNodo(hijo));
    else if (nombre == "completo" && FlagDe(TextoNodo(hijo))) valor = -1;  // the whole day
  });
  // Children count in order: completo after segundos gives -1, segundos after completo overwrites
  // it. A value of 0 stores nothing, so it never clears an earlier day.
  if (valor != 0 && !fecha.empty()) {
    e.horas_extra_pagadas_por_fecha[fecha] = valor;
    manda_printf("horas_extra_pagadas_por_fecha[%s] = %d\n", fecha.c_str(), valor);
  }
}

void LeerProyecto(xmlNodePtr nodo, RespuestaServicio& r) {
  ParaCadaHijo(nodo, [&](const std::string& nombre, xmlNodePtr hijo) {
    // Every nombre child adds one project, so one proyecto may add several or none.
    if (nombre != "nombre") return;
    r.proyectos.push_back(TextoNodo(hijo));
    manda_printf("proyecto = %s\n", r.proyectos.back().c_str());
  });
}

// The schedule children shared by entrada, temporal and turno; false when `campo` is none of them.
bool LeerCampoHorario(const char* registro, const std::string& campo, const std::string& v, Horario& h) {
  // inicio and final are times of day turned into seconds by SegundosDelDia; descanso and idia are
  // plain integers, and idia lands in h.dia, apart from the vacation day entrada reads from dia.
  if (campo == "inicio" || campo == "final") {
    int& destino = campo == "inicio" ? h.inicio : h.final;
    destino = SegundosDelDia(v);
    manda_printf("%s:%s %s.%s = %d\n", campo.c_str(), v.c_str(), registro, campo.c_str(), destino);
  } else if (campo == "descanso" || campo == "idia") {
    int& destino = campo == "descanso" ? h.descanso : h.dia;
    destino = EnteroDe(v);
    manda_printf("%s:%s %s.%s = %d\n", campo.c_str(), v.c_str(), registro, campo == "idia" ? "dia" : "descanso",
                 destino);
  } else {
    return false;
  }
  return true;
}

// Summed as long long so two large ints cannot overflow; a slot whose start and end add up to 0 or
// less is dropped.
void AnadirHorario(const Horario& h, RespuestaServicio& r) {
  // Start and end both 0 is no slot; a shift over midnight (22:00 to 06:00) still counts.
  if (static_cast<long long>(h.inicio) + h.final > 0) r.horarios.push_back(h);
}

// temporal (a slot of one date) and turno (a shift).
void LeerHorario(xmlNodePtr nodo, bool es_turno, RespuestaServicio& r) {
  // fecha counts for both kinds; nombre, color and rep_id only for a shift, and in a temporal they
  // are ignored. Each element yields at most one slot.
  const char* registro = es_turno ? "turno_horario" : "temporal_horario";
  manda_printf(es_turno ? "encontre un turno\n" : "encontre un temporal\n");
  Horario h;
  ParaCadaHijo(nodo, [&](const std::string& campo, xmlNodePtr hijo) {
    const std::string v = TextoNodo(hijo);
    if (LeerCampoHorario(registro, campo, v, h)) return;
    std::string* texto = campo == "fecha"                ? &h.fecha
                         : es_turno && campo == "nombre" ? &h.nombre_turno
                         : es_turno && campo == "color"  ? &h.color_turno
                                                         : nullptr;
    if (texto) {
      *texto = v;
      manda_printf("%s:%s %s.%s = %s\n", campo.c_str(), v.c_str(), registro, campo.c_str(), v.c_str());
    } else if (es_turno && campo == "rep_id") {
      h.rep_id = EnteroDe(v);
      manda_printf("rep_id:%s %s.rep_id = %d\n", v.c_str(), registro, h.rep_id);
    }
  });
  AnadirHorario(h, r);
}

// solicitud and solicitud_temporal: pending schedule requests, read but not kept in this version.
void LeerSolicitud(xmlNodePtr nodo, bool temporal) {
  manda_printf(temporal ? "encontre un solicitud_temporal\n" : "encontre una solicitud\n");
  ParaCadaHijo(nodo, [&](const std::string& campo, xmlNodePtr hijo) {
    manda_printf("solicitud.%s = %s\n", campo.c_str(), TextoNodo(hijo).c_str());
  });
}

// One entrada fills a clocking or annotation, a schedule slot and a non-working day at once.
void LeerEntrada(xmlNodePtr nodo, const ContextoRespuesta& c, EstadoCuenta& e, RespuestaServicio& r) {
  Registro reg;
  Horario h;
  DiaVacaciones dia;
  ParaCadaHijo(nodo, [&](const std::string& campo, xmlNodePtr hijo) {
    const std::string v = TextoNodo(hijo);
    // Tried first, so inicio, final, descanso and idia only ever reach the slot, never the record.
    if (LeerCampoHorario("temporal_horario", campo, v, h)) return;
    if (campo == "activo") {
      reg.activo = FlagDe(v);
      // Only the last-entry reply sets whether the employee is working; the project becomes the
      // current one for that reply and for the reply to a start.
      if (c.evento == CT_ULTIMA) r.trabajando = reg.activo;
    } else if (campo == "id") {
      reg.id = EnteroDe(v);
    } else if (campo == "geo") {
      reg.geo = v;
    } else if (campo == "proyecto") {
      reg.proyecto = v;
      if (c.evento == CT_ULTIMA || c.evento == CT_EMPEZAR) r.ult_proyecto = v;
    } else if (campo == "dia") {
      // A dia not starting with a digit gives no vacation day.
      if (!v.empty() && std::isdigit(static_cast<unsigned char>(v[0]))) {
        dia.dia = v;
        manda_printf("temporal_vacaciones.dia = %s\n", v.c_str());
      }
    } else if (campo == "siguientes") {
      dia.siguientes = v == "1";
      manda_printf("temporal_vacaciones.siguientes = %s\n", dia.siguientes ? "true" : "false");
    } else if (campo == "itipo") {
      dia.tipo = EnteroDe(v);
      manda_printf("temporal_vacaciones.tipo = %d\n", dia.tipo);
    } else if (campo == "momento") {
      // Cut to the 19 characters of the date and time, so "2024-03-01 09:00:00.5" still passes
      // MomentoValido; anything shorter fails it.
      reg.momento = v.substr(0, 19);
    } else if (campo == "dispositivo") {
      reg.dispositivo = v;
    } else if (campo == "texto") {
      reg.texto = v;
    } else if (campo == "tipo") {
      reg.tipo = v;
    } else if (campo == "segundos") {
      reg.segundos = SegundosDe(v);
      // With several entradas in one last-entry reply, the last one read sets the open seconds.
      if (c.evento == CT_ULTIMA) e.segundos_entrada_abierta = reg.segundos;
    }
  });

  // An invalid momento drops only the record: the slot and vacation day of the same entrada are
  // still added below. An entrada with no momento gives no record.
  if (!reg.momento.empty() && !MomentoValido(reg.momento)) {
    manda_printf_error("entrada id=%d con momento no valido '%s', la ignoramos (%d)\n", reg.id, reg.momento.c_str(),
                       __LINE__);
  } else if (!reg.momento.empty() && reg.tipo == "anotacion") {
    // Annotations never reach registros, last_id or last_momento.
    r.anotaciones.push_back(std::move(reg));
  } else if (!reg.momento.empty()) {
    // String order equals time order because MomentoValido fixed the format: "2024-03-01 09:00:00"
    // > "2024-02-29 18:00:00". A clocking equal to the latest leaves last_id as it was.
    if (reg.momento > e.last_momento) {
      e.last_momento = reg.momento;
      e.last_id = reg.id;
    }
    // Copied before the move, replacing an earlier clocking of the same id; after the move `reg`
    // is emptied, so the log reads the stored element.
    e.registros[reg.id] = reg;
    r.entradas.push_back(std::move(reg));
    const Registro& puesto = r.entradas.back();
    manda_printf("entrada id=%d momento=%s proyecto=%s entradas.size()=%ld\n", puesto.id, puesto.momento.c_str(),
                 puesto.proyecto.c_str(), static_cast<long>(r.entradas.size()));
  }
  AnadirHorario(h, r);
  if (!dia.dia.empty()) r.dias_vacaciones.push_back(dia);
}

void LeerDiaCustom(xmlNodePtr nodo, RespuestaServicio& r, IEfectosRespuesta& efectos) {
  manda_printf("encontre un dia_custom\n");
  DiaCustom d;
  ParaCadaHijo(nodo, [&](const std::string& campo, xmlNodePtr hijo) {
    const std::string v = TextoNodo(hijo);
    if (campo == "cstm_tipo") {
      d.tipo = EnteroDe(v);
      manda_printf("temporal_dia_custom.tipo = %d\n", d.tipo);
      return;
    }
    std::string* texto = campo == "cstm_nombre"         ? &d.nombre
                         : campo == "cstm_nombre_upper" ? &d.nombre_upper
                         : campo == "cstm_nombre_lower" ? &d.nombre_lower
                         : campo == "cstm_color"        ? &d.color
                                                        : nullptr;
    if (!texto) return;
    *texto = v;
    // Skipping five characters drops the "cstm_" prefix, so cstm_nombre logs as nombre.
    manda_printf("temporal_dia_custom.%s = %s\n", campo.c_str() + 5, v.c_str());
  });
  // Only a type above 0 is kept, and it is handed to the window at once, in document order.
  if (d.tipo <= 0) return;
  r.dias_custom.push_back(d);
  efectos.AnadirDiaCustom(d);
}

void LeerTelefonos(xmlNodePtr nodo, Colega& col) {
  ParaCadaHijo(nodo, [&](const std::string& nombre, xmlNodePtr hijo) {
    // Each telefono child adds one phone, even without numero or tipo.
    if (nombre != "telefono") return;
    Telefono t;
    ParaCadaHijo(hijo, [&](const std::string& campo, xmlNodePtr n) {
      if (campo == "numero") {
        t.numero = TextoNodo(n);
        manda_printf("tlf.numero = %s\n", t.numero.c_str());
      } else if (campo == "tipo") {
        t.tipo = TextoNodo(n);
        manda_printf("tlf.tipo = %s\n", t.tipo.c_str());
      }
    });
    col.telefonos.push_back(t);
    manda_printf("colega.telefonos.push_back({numero=%s,tipo=%s})\n", t.numero.c_str(), t.tipo.c_str());
  });
}

void LeerColega(xmlNodePtr nodo, RespuestaServicio& r) {
  manda_printf("encontre un colega\n");
  Colega col;
  ParaCadaHijo(nodo, [&](const std::string& campo, xmlNodePtr hijo) {
    // The two nested lists are handled before TextoNodo, which would join all their children's
    // text into one value.
    if (campo == "telefonos") {
      LeerTelefonos(hijo, col);
      return;
    }
    if (campo == "grupos_compartidos") {
      ParaCadaHijo(hijo, [&](const std::string& nombre, xmlNodePtr g) {
        if (nombre != "grupo_compartido") return;
        col.grupos_compartidos.push_back(TextoNodo(g));
        manda_printf("colega.grupos_compartidos.push_back(%s)\n", col.grupos_compartidos.back().c_str());
      });
      return;
    }
    const std::string v = TextoNodo(hijo);
    bool* flag = campo == "activo"        ? &col.activo
                 : campo == "trabajando"  ? &col.trabajando
                 : campo == "suspendido"  ? &col.suspendido
                 : campo == "contacto_ok" ? &col.contacto_ok
                                          : nullptr;
    if (flag) {
      *flag = campo == "suspendido" ? FlagDe(v) : EnteroDe(v) > 0;
      manda_printf("colega.%s = %s\n", campo.c_str(), *flag ? "true" : "false");
      return;
    }
    if (campo == "contacto_id") {
      col.contacto_id = EnteroDe(v);
      manda_printf("colega.contacto_id = %d\n", col.contacto_id);
      return;
    }
    std::string* texto = campo == "email"                ? &col.email
                         : campo == "nombre"             ? &col.nombre
                         : campo == "momento"            ? &col.momento
                         : campo == "geo"                ? &col.geo
                         : campo == "nombre_geo"         ? &col.nombre_geo
                         : campo == "dispositivo"        ? &col.dispositivo
                         : campo == "nombre_dispositivo" ? &col.nombre_dispositivo
                         : campo == "proyecto"           ? &col.proyecto
                         : campo == "huso"               ? &col.huso
                         : campo == "tipo_festivo"       ? &col.tipo_festivo
                                                         : nullptr;
    if (!texto) return;
    *texto = v;
    manda_printf("colega.%s = %s\n", campo.c_str(), v.c_str());
  });
  // Only colleagues whose activo ended true are listed; the rest are read and dropped.
  if (col.activo) r.colegas.push_back(col);
}

}  // namespace

// Returns false, touching nothing, for a name without a reader, so the caller can treat that
// element another way; true once the element is read, whatever it held.
bool LeerElementoEstructurado(const std::string& nombre, xmlNodePtr nodo, const ContextoRespuesta& contexto,
                              EstadoCuenta& estado, RespuestaServicio& respuesta, IEfectosRespuesta& efectos) {
  if (nombre == "permiso_por_horas") LeerPermisoPorHoras(nodo, respuesta);
  else if (nombre == "segundos_a_cumplir") LeerSegundosACumplir(nodo, estado);
  else if (nombre == "descanso") LeerDescanso(nodo, estado);
  else if (nombre == "firma_empresa") LeerFirma(nodo, true, estado, respuesta);
  else if (nombre == "firma") LeerFirma(nodo, false, estado, respuesta);
  else if (nombre == "horas_establecidas") LeerHorasEstablecidas(nodo, estado);
  else if (nombre == "horas_extra_pagadas") LeerHorasExtraPagadas(nodo, estado);
  else if (nombre == "proyecto") LeerProyecto(nodo, respuesta);
  else if (nombre == "entrada") LeerEntrada(nodo, contexto, estado, respuesta);
  else if (nombre == "temporal") LeerHorario(nodo, false, respuesta);
  else if (nombre == "turno") LeerHorario(nodo, true, respuesta);
  else if (nombre == "solicitud") LeerSolicitud(nodo, false);
  else if (nombre == "solicitud_temporal") LeerSolicitud(nodo, true);
  else if (nombre == "dia_custom") LeerDiaCustom(nodo, respuesta, efectos);
  else if (nombre == "colega") LeerColega(nodo, respuesta);
  else return false;
  return true;
}
