"""Clockings and annotations: clock-in/out, the record listings, annotations, corrections, deletion
proposals and the monthly PDF report. Each handler returns the reply's data elements."""
import datetime
import re

import escenario
from respuestas import Rechazo, pdf


def _es_anotacion(r):
    return r.get("tipo") == "anotacion"


def _ordenados(cuenta):
    return sorted(cuenta.registros, key=lambda r: r.get("momento", ""))


def _fichajes(cuenta):
    return [r for r in _ordenados(cuenta) if not _es_anotacion(r)]


def _segundos_desde(momento, ahora):
    try:
        t = datetime.datetime.fromisoformat(momento).timestamp()
    except ValueError:
        return 0
    return max(0, int(ahora - t))


def _abierto(cuenta):
    """The last clocking when it is an entry (the employee is working), else None."""
    f = _fichajes(cuenta)
    if f and f[-1].get("activo") in ("t", True):
        return f[-1]
    return None


def _entrada(r, estado, abierto):
    """A record as an "entrada" element; an open entry carries the seconds worked since it."""
    d = dict(r)
    if r is abierto:
        d["segundos"] = _segundos_desde(r["momento"], estado.reloj.segundos())
    return ("entrada", d)


def fichar(estado, pet, cuenta):
    activo = pet.valor("activo")
    if not activo:
        raise Rechazo("Falta el campo activo")
    r = {"id": estado.nuevo_id(), "momento": estado.reloj.momento(), "activo": "t" if activo == "t" else "f",
         "proyecto": pet.valor("proyecto"), "geo": pet.valor("geo"), "dispositivo": pet.valor("dispositivo")}
    cuenta.registros.append(r)
    return [("entrada", dict(r))]


_FECHA = re.compile(r"^\d{4}-\d{2}-\d{2}$")
_FECHA_HORA = re.compile(r"^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$")


def _periodo(q):
    """finicio (a date or empty) and ffinal (a date and time, or empty) of a listing; anything else
    is refused, so a client that garbles them is told instead of getting another period."""
    desde, hasta = q.get("finicio", ""), q.get("ffinal", "")
    if desde and not _FECHA.match(desde):
        raise Rechazo("finicio no válido: %s" % desde)
    if hasta and not (_FECHA_HORA.match(hasta) or _FECHA.match(hasta)):
        raise Rechazo("ffinal no válido: %s" % hasta)
    return desde, hasta


def _en_periodo(texto, desde, hasta):
    return (not desde or texto >= desde) and (not hasta or texto < hasta)


def listar(estado, pet, cuenta):
    q = pet.query
    abierto = _abierto(cuenta)
    if q.get("solo_ultima_entrada") == "1":
        return _ultima(estado, q, cuenta, abierto)
    if q.get("solo_hoy") == "1":
        hoy = estado.reloj.fecha_hora().date()
        desde, hasta = hoy.isoformat(), (hoy + datetime.timedelta(days=1)).isoformat()
        con_anotaciones = True
    else:
        desde, hasta = _periodo(q)
        con_anotaciones = q.get("anotaciones") == "1"
    elementos = [_entrada(r, estado, abierto) for r in _ordenados(cuenta)
                 if _en_periodo(r.get("momento", ""), desde, hasta) and (con_anotaciones or not _es_anotacion(r))]
    for clave, elemento, pedido in (("descansos", "descanso", "descansos"),
                                    ("horas_establecidas", "horas_establecidas", "horas_establecidas"),
                                    ("horas_extra_pagadas", "horas_extra_pagadas", "horas_extra_pagadas")):
        if q.get(pedido) == "1":
            elementos += [(elemento, d) for d in cuenta.lista(clave) if _en_periodo(d.get("fecha", ""), desde, hasta)]
    mes_desde, mes_hasta = desde[:7], hasta[:7]
    elementos += [("firma", f) for f in cuenta.firmas if _en_periodo(f.get("mes", ""), mes_desde, mes_hasta)]
    elementos += [("firma_empresa", f) for f in cuenta.lista("firmas_empresa")
                  if _en_periodo(f.get("mes", ""), mes_desde, mes_hasta)]
    return elementos


def _ultima(estado, q, cuenta, abierto):
    f = _fichajes(cuenta)
    elementos = [_entrada(f[-1], estado, abierto)] if f else []
    if cuenta.lista("permisos_por_horas"):
        elementos.append(("permiso_por_horas", {"franja": cuenta.lista("permisos_por_horas")}))
    if q.get("correcciones_pendientes") == "1":
        elementos += list(cuenta.datos.get("pendientes", {"correcciones_pendientes": 0}).items())
    return elementos


def anotar(estado, pet, cuenta):
    r = {"id": estado.nuevo_id(), "momento": estado.reloj.momento(), "tipo": "anotacion",
         "texto": pet.valor("texto"), "dispositivo": pet.valor("dispositivo"), "geo": pet.valor("geo")}
    cuenta.registros.append(r)
    return [("entrada", dict(r))]


def borrar_anotacion(estado, pet, cuenta):
    try:
        ident = int(pet.valor("id"))
    except ValueError:
        raise Rechazo("Falta el identificador de la anotación")
    for r in cuenta.registros:
        if _es_anotacion(r) and int(r.get("id", 0)) == ident:
            cuenta.registros.remove(r)
            return []
    raise Rechazo("La anotación no existe")


def proponer_borrado(estado, pet, cuenta):
    cuenta.propuestas_borrado.append({"anotacion_id": pet.valor("anotacion_id"), "texto": pet.valor("texto")})
    return []


def corregir(estado, pet, cuenta):
    """A correction request; accounts with "aprobar_correcciones" get it applied at once."""
    solicitud = {k: pet.valor(k) for k in ("reg_id", "nuevo_momento", "nuevo_proyecto", "texto")}
    cuenta.correcciones.append(solicitud)
    if not cuenta.datos.get("aprobar_correcciones"):
        return []
    for r in cuenta.registros:
        if str(r.get("id")) == solicitud["reg_id"]:
            r["momento"] = solicitud["nuevo_momento"]
            if any(n == "nuevo_proyecto" for n, _ in pet.campos):
                r["proyecto"] = solicitud["nuevo_proyecto"]
    return [("momento_aprobacion", estado.reloj.momento())]


_PERIODOS = {"mes_actual": 0, "mes_anterior": -1, "mes_anterior_anterior": -2}


def informe_pdf(estado, pet, cuenta):
    periodo = pet.query.get("periodo", "")
    if periodo not in _PERIODOS:
        raise Rechazo("Periodo desconocido")
    mes = "%04d-%02d" % escenario.mes_desplazado(estado.reloj.fecha_hora().date(), _PERIODOS[periodo])
    lineas = ["Tarvik - registro mensual", "Usuario: %s" % cuenta.real_id, "Mes: %s" % mes]
    lineas += ["%s %s" % (r["momento"], "entrada" if r.get("activo") in ("t", True) else "salida")
               for r in _fichajes(cuenta) if r.get("momento", "").startswith(mes)][:45]
    return pdf(lineas)
