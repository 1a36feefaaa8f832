"""Keeps what requests changed in the accounts (records, projects, signatures, correction requests
and deletion proposals) in a JSON file, so that a restarted service still has them.

The scenario is prepared anew at every start; its generated history fills only the days after the
last save, so yesterday's clockings stay as the client left them and later days are not empty."""
import json
import os

LISTAS = ("registros", "proyectos", "firmas", "correcciones", "propuestas_borrado")


def _contenido(estado, dia):
    return {"dia": dia, "cuentas": {c.usuario: {k: getattr(c, k) for k in LISTAS} for c in estado.cuentas}}


def cargar(estado, ruta):
    """Puts the saved lists into the accounts; a missing file leaves the scenario as it is."""
    try:
        with open(ruta, encoding="utf-8") as f:
            guardado = json.load(f)
    except FileNotFoundError:
        return
    dia = guardado.get("dia", "")
    with estado.cerrojo:
        for c in estado.cuentas:
            datos = guardado.get("cuentas", {}).get(c.usuario)
            if datos is None:
                continue
            nuevos_dias = [r for r in c.registros if r.get("momento", "")[:10] > dia]
            for k in LISTAS:
                setattr(c, k, list(datos.get(k, [])))
            for r in c.registros:
                estado._ultimo_id = max(estado._ultimo_id, int(r.get("id", 0)))
            c.registros += [{**r, "id": estado.nuevo_id()} for r in nuevos_dias]
        estado.almacen = (ruta, json.dumps(_contenido(estado, dia), ensure_ascii=False, sort_keys=True))


def guardar(estado, ruta):
    """Writes the accounts' lists when they changed since the last write (under another name first,
    then renamed, so a service killed half-way leaves the previous file)."""
    with estado.cerrojo:
        dia = estado.reloj.fecha_hora().date().isoformat()
        texto = json.dumps(_contenido(estado, dia), ensure_ascii=False, sort_keys=True)
        anterior = getattr(estado, "almacen", None)
        if anterior == (ruta, texto):
            return
        temporal = ruta + ".tmp"
        with open(temporal, "w", encoding="utf-8") as f:
            f.write(texto)
        os.replace(temporal, ruta)
        estado.almacen = (ruta, texto)
