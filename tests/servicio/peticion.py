"""One HTTP request as the service sees it: path, raw query, body, multipart fields in order."""
import re
import time
import urllib.parse

PREFIJO = "/cgi-bin/tarvik/"
CUERPO_MAX = 8 * 1024 * 1024


def leer_cuerpo(cabeceras, rfile):
    """The request body, from Content-Length or chunked transfer coding."""
    if "chunked" in cabeceras.get("Transfer-Encoding", "").lower():
        partes = []
        while True:
            tam = int(rfile.readline().split(b";")[0].strip() or b"0", 16)
            if tam == 0:
                while rfile.readline().strip():  # trailers
                    pass
                return b"".join(partes)
            partes.append(rfile.read(tam))
            rfile.readline()
            if sum(map(len, partes)) > CUERPO_MAX:
                raise ValueError("body too large")
    n = int(cabeceras.get("Content-Length") or 0)
    if n > CUERPO_MAX:
        raise ValueError("body too large")
    return rfile.read(n) if n > 0 else b""


def campos_multipart(tipo_contenido, cuerpo):
    """[(name, value)] of a multipart/form-data body, in the order they were sent."""
    m = re.search(r'boundary="?([^";]+)"?', tipo_contenido or "")
    if not m or not tipo_contenido.lower().startswith("multipart/form-data"):
        return []
    separador = b"--" + m.group(1).encode("latin-1")
    campos = []
    for parte in cuerpo.split(separador)[1:]:
        if parte.startswith(b"--"):
            break
        cabecera, _, valor = parte.partition(b"\r\n\r\n")
        nombre = re.search(rb'name="([^"]*)"', cabecera)
        if nombre:
            if valor.endswith(b"\r\n"):
                valor = valor[:-2]
            campos.append((nombre.group(1).decode("utf-8", "replace"), valor.decode("utf-8", "replace")))
    return campos


def _codificar(v):
    return urllib.parse.quote(v, safe="")


class Peticion:
    def __init__(self, metodo, ruta_completa, cabeceras, cuerpo, puerto):
        self.metodo = metodo
        self.ruta, _, self.consulta = ruta_completa.partition("?")
        self.cabeceras = cabeceras
        self.cuerpo = cuerpo
        self.puerto = puerto
        self.momento = int(time.monotonic() * 1000)  # ms on the monotonic clock, as the tests read it
        self.base = ""  # "https://127.0.0.1:<port>/" of the port it came to
        self.campos = campos_multipart(cabeceras.get("Content-Type", ""), cuerpo)
        self.query = dict(reversed(urllib.parse.parse_qsl(self.consulta, keep_blank_values=True)))
        self.formulario = {}
        if cabeceras.get("Content-Type", "").startswith("application/x-www-form-urlencoded"):
            self.formulario = dict(reversed(urllib.parse.parse_qsl(
                cuerpo.decode("utf-8", "replace"), keep_blank_values=True)))
        self.cookie = cabeceras.get("Cookie", "")
        self.accept_encoding = cabeceras.get("Accept-Encoding", "")

    @property
    def tipo(self):
        """The kind: the path after "cgi-bin/tarvik/", or None outside it."""
        return self.ruta[len(PREFIJO):] if self.ruta.startswith(PREFIJO) else None

    def valor(self, clave, defecto=""):
        """A value sent by the client: first multipart field of that name, else the urlencoded body,
        else the query."""
        for nombre, valor in self.campos:
            if nombre == clave:
                return valor
        return self.formulario.get(clave, self.query.get(clave, defecto))

    def cookies(self):
        r = {}
        for trozo in self.cookie.split(";"):
            nombre, igual, valor = trozo.strip().partition("=")
            if igual:
                r.setdefault(nombre, valor)
        return r

    def linea_registro(self):
        """The request as one line of the control log (format in README.md)."""
        pares = [("metodo", self.metodo), ("ruta", self.ruta), ("consulta", self.consulta),
                 ("cuerpo", self.cuerpo.decode("utf-8", "replace")), ("cookie", self.cookie),
                 ("accept_encoding", self.accept_encoding), ("puerto", self.puerto),
                 ("momento", str(self.momento))]
        for nombre, valor in self.campos:
            pares += [("campo", nombre), ("valor", valor)]
        return "&".join("%s=%s" % (k, _codificar(v)) for k, v in pares)
