"""The scenario: accounts and their data, read from a JSON file (format in README.md)."""
import copy
import datetime
import json
import re

# Used when no scenario file is given.
ESCENARIO_DEFECTO = {
    "cuentas": [
        {
            "usuario": "ana",
            "password": "secreto",
            "cuenta": {
                "puede_ver_registros": "t",
                "puede_ver_crono": "t",
                "puede_ver_horarios": "t",
                "puede_ver_calendario": "t",
                "estado_cuenta": "ok",
                "rol": "empleado",
                "alta": "2020-01-01",
                "principal": "1000",
                "canal": "999",
                "bd": "0",
                "usar_anotaciones": "t",
                "usar_proyectos": "f",
            },
            "horarios": [
                {"idia": d, "inicio": "09:00:00", "final": "17:00:00", "descanso": 1800} for d in range(1, 6)
            ],
        }
    ]
}

# Keys whose text may be written relative to the service's today ("hoy-1 09:00:00", "mes-2").
CLAVES_FECHA = {"momento", "fecha", "dia", "mes", "alta", "inicio_semana", "desde", "hasta"}
_RELATIVA = re.compile(r"^(hoy|mes)([+-]\d+)?( \d\d:\d\d(:\d\d)?)?$")


def leer(ruta):
    """The scenario of the JSON file at ruta, or the default one."""
    if not ruta:
        return copy.deepcopy(ESCENARIO_DEFECTO)
    with open(ruta, encoding="utf-8") as f:
        return json.load(f)


def preparar(datos, hoy):
    """The scenario with its relative dates resolved against hoy (the service's date) and the
    clockings of every "historial" added."""
    datos = _resolver(datos, hoy, None)
    for cuenta in datos.get("cuentas", []):
        if "historial" in cuenta:
            cuenta.setdefault("registros", [])[:0] = _historial(cuenta["historial"])
    return datos


def mes_desplazado(fecha, meses):
    """(year, month) meses months away from fecha."""
    total = fecha.year * 12 + fecha.month - 1 + meses
    return total // 12, total % 12 + 1


def _fecha_relativa(texto, hoy):
    m = _RELATIVA.match(texto)
    if not m:
        return texto
    n = int(m.group(2) or 0)
    if m.group(1) == "mes":
        if m.group(3):
            return texto
        return "%04d-%02d" % mes_desplazado(hoy, n)
    return (hoy + datetime.timedelta(days=n)).isoformat() + (m.group(3) or "")


def _resolver(valor, hoy, clave):
    if isinstance(valor, dict):
        return {k: _resolver(v, hoy, k) for k, v in valor.items()}
    if isinstance(valor, list):
        return [_resolver(v, hoy, clave) for v in valor]
    if isinstance(valor, str) and clave in CLAVES_FECHA:
        return _fecha_relativa(valor, hoy)
    return valor


def _historial(h):
    """Clockings of every working day (Monday to Friday) from desde to hasta, one entry and one exit
    per span of "tramos"."""
    desde = datetime.date.fromisoformat(h["desde"][:10])
    hasta = datetime.date.fromisoformat(h["hasta"][:10])
    tramos = h.get("tramos", [["09:00:00", "17:00:00"]])
    registros = []
    dia = desde
    while dia <= hasta:
        if dia.weekday() < 5:
            for entrada, salida in tramos:
                for hora, activo in ((entrada, "t"), (salida, "f")):
                    registros.append({"momento": "%s %s" % (dia.isoformat(), hora), "activo": activo,
                                      "dispositivo": h.get("dispositivo", ""),
                                      "proyecto": h.get("proyecto", "")})
        dia += datetime.timedelta(days=1)
    return registros
