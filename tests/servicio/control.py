"""The control endpoint (/_control/...), used by the tests: recorded requests, failures, sessions."""
from estado import ESPERA_LENTO_MAX, MODOS_FALLO
from respuestas import Respuesta

PREFIJO = "/_control/"
PUERTOS = ("primario", "secundario")


def _texto(t, estado_http=200):
    return Respuesta(t.encode("utf-8"), tipo="text/plain; charset=utf-8", estado=estado_http)


def atender(estado, pet):
    orden = pet.ruta[len(PREFIJO):]
    q = pet.query
    if orden == "peticiones":
        with estado.cerrojo:
            lineas = [p.linea_registro() + "\n" for p in estado.peticiones]
        return _texto("".join(lineas))
    if orden == "fallar":
        modo, puerto = q.get("modo", ""), q.get("puerto") or None
        if not q.get("tipo") or (modo and modo not in MODOS_FALLO) or (puerto and puerto not in PUERTOS):
            return _texto("tipo, modo (%s or empty) and puerto (%s or none) expected\n"
                          % ("/".join(MODOS_FALLO), "/".join(PUERTOS)), 400)
        try:
            segundos = float(q.get("segundos") or ESPERA_LENTO_MAX)
        except ValueError:
            return _texto("segundos must be a number\n", 400)
        estado.fijar_fallo(q["tipo"], modo, puerto, segundos)
        return _texto("ok\n")
    if orden == "fichajes":
        # The clockings an account has stored ("t" in, "f" out), in order of time.
        with estado.cerrojo:
            cuenta = next((c for c in estado.cuentas if c.es(q.get("usuario", ""))), None)
            if cuenta is None:
                return _texto("unknown usuario\n", 404)
            registros = sorted(cuenta.registros, key=lambda r: r.get("momento", ""))
            activos = [r.get("activo") for r in registros if r.get("tipo") != "anotacion"]
        return _texto("".join("t" if a in ("t", True) else "f" for a in activos))
    if orden == "caducar":
        estado.caducar_sesiones()
        return _texto("ok\n")
    return _texto("unknown control request\n", 404)
