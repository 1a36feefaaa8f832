"""The update side of the service: the version endpoint over plain HTTP on a port of its own, and
the update package on the HTTPS ports, both driven from the control endpoint (see README.md)."""
import io
import threading
import urllib.parse
import zipfile
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from respuestas import Respuesta

RUTA_VERSION = "/cgi-bin/sonvira2/apiversion"
CARPETA_PAQUETE = "/sonvira2/private/tarvik/"
MODOS_VERSION = ("", "silencio", "404", "grande")
GRANDE = 10 * 1024 * 1024  # bytes of filler after the body in mode "grande"
MODOS_PAQUETE = ("", "404", "lento", "sin_longitud", "lento_sin_longitud")
ESPERA_MAX = 60  # seconds a held answer waits at most
VERSION_DEFECTO = "170 170"  # the client's own version: nothing to offer

# The demo's package: an installer that only leaves a note of how it was started.
INSTALADOR_DEMO = b"""#!/bin/sh
nota="$HOME/actualizacion_demo.txt"
echo "Tarvik demo update installer started from $0 with: $*" > "$nota"
echo "Demo update installed; see $nota"
"""


def paquete_demo():
    datos = io.BytesIO()
    with zipfile.ZipFile(datos, "w", zipfile.ZIP_DEFLATED) as z:
        info = zipfile.ZipInfo("instalar_tarvik.sh")
        info.external_attr = 0o100755 << 16
        z.writestr(info, INSTALADOR_DEMO)
    return datos.getvalue()


class EstadoActualizacion:
    def __init__(self, datos, parada, demo=False):
        self.cerrojo = threading.Lock()
        self.parada = parada
        self.version = datos.get("version", "171 170" if demo else VERSION_DEFECTO)
        self.paquete = paquete_demo() if demo else b""
        if datos.get("paquete"):
            with open(datos["paquete"], "rb") as f:
                self.paquete = f.read()
        self.modo_version = ""
        self.modo_paquete = ""
        self.estado_version = 0  # HTTP status of the version replies; 0: 200, or 301 for a redirect body
        self.peticiones = []

    def registrar(self, puerto, pet_ruta, consulta, cabeceras):
        linea = "&".join("%s=%s" % (k, urllib.parse.quote(v, safe="")) for k, v in (
            ("puerto", puerto), ("ruta", pet_ruta), ("consulta", consulta),
            ("content_type", cabeceras.get("Content-type", ""))))
        with self.cerrojo:
            self.peticiones.append(linea)

    def control(self, orden, q):
        """The update's control requests; None when `orden` is not one of them."""
        if orden == "actualizacion_peticiones":
            with self.cerrojo:
                return _texto("".join(p + "\n" for p in self.peticiones))
        if orden != "actualizacion":
            return None
        if q.get("modo_version", "") not in MODOS_VERSION or q.get("modo_paquete", "") not in MODOS_PAQUETE:
            return _texto("modo_version (%s) or modo_paquete (%s) expected\n"
                          % ("/".join(MODOS_VERSION), "/".join(MODOS_PAQUETE)), 400)
        estado_version = q.get("estado_version", "")
        if estado_version and not (estado_version.isdigit()
                                   and (estado_version == "0" or 200 <= int(estado_version) <= 599)):
            return _texto("estado_version (0, or 200 to 599) expected\n", 400)
        paquete = None
        if q.get("paquete"):
            try:
                with open(q["paquete"], "rb") as f:
                    paquete = f.read()
            except OSError as e:
                return _texto("paquete: %s\n" % e, 400)
        with self.cerrojo:
            if "version" in q:
                self.version = q["version"]
            if paquete is not None:
                self.paquete = paquete
            if "modo_version" in q:
                self.modo_version = q["modo_version"]
            if "modo_paquete" in q:
                self.modo_paquete = q["modo_paquete"]
            if "estado_version" in q:
                self.estado_version = int(estado_version or 0)
        return _texto("ok\n")

    def es_paquete(self, ruta):
        return ruta.startswith(CARPETA_PAQUETE) and len(ruta) > len(CARPETA_PAQUETE)

    def servir_paquete(self, manejador, pet):
        """Answers a package request on an HTTPS port (any file name in the package folder)."""
        self.registrar(manejador.server.nombre, pet.ruta, pet.consulta, manejador.headers)
        with self.cerrojo:
            paquete, modo = self.paquete, self.modo_paquete
        if modo == "404" or not paquete:
            responder(manejador, 404, b"not found\n", "text/plain")
            return
        try:
            manejador.send_response(200)
            manejador.send_header("Content-Type", "application/zip")
            if not modo.endswith("sin_longitud"):
                manejador.send_header("Content-Length", str(len(paquete)))
            manejador.send_header("Connection", "close")
            manejador.end_headers()
            if modo.startswith("lento"):
                # Half of it, then nothing: the client must give up by itself.
                manejador.wfile.write(paquete[:len(paquete) // 2])
                manejador.wfile.flush()
                self.parada.wait(ESPERA_MAX)
            else:
                manejador.wfile.write(paquete)
        except OSError:
            pass
        manejador.close_connection = True


def _texto(t, estado=200):
    return Respuesta(t.encode("utf-8"), tipo="text/plain; charset=utf-8", estado=estado)


def responder(manejador, estado, cuerpo, tipo):
    try:
        manejador.send_response(estado)
        for k, v in (("Content-Type", tipo), ("Content-Length", str(len(cuerpo))), ("Connection", "close")):
            manejador.send_header(k, v)
        manejador.end_headers()
        manejador.wfile.write(cuerpo)
    except OSError:
        pass
    manejador.close_connection = True


class ManejadorVersion(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "TarvikVersionPrueba/1.0"
    timeout = 30

    def do_GET(self):
        estado = self.server.actualizacion
        ruta, _, consulta = self.path.partition("?")
        estado.registrar("version", ruta, consulta, self.headers)
        with estado.cerrojo:
            cuerpo, modo, estado_http = estado.version, estado.modo_version, estado.estado_version
        if modo == "silencio":
            # Takes the request and never answers while the client waits.
            estado.parada.wait(ESPERA_MAX)
            self.close_connection = True
            return
        if modo == "404" or ruta != RUTA_VERSION:
            responder(self, 404, b"not found\n", "text/plain")
            return
        # A body that names a redirect answers as one (as the real host's redirect page does).
        estado_http = estado_http or (301 if "301 Moved Permanently" in cuerpo else 200)
        datos = cuerpo.encode("utf-8") + (b"x" * GRANDE if modo == "grande" else b"")
        responder(self, estado_http, datos, "text/plain")

    def log_message(self, formato, *args):
        pass


class ServidorVersion(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, puerto, actualizacion):
        self.actualizacion = actualizacion
        super().__init__(("127.0.0.1", puerto), ManejadorVersion)

    def server_bind(self):
        import socketserver
        socketserver.TCPServer.server_bind(self)
        self.server_name, self.server_port = self.server_address[:2]

    def handle_error(self, request, client_address):
        pass
