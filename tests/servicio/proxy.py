"""A plain HTTP proxy beside the service, for the client's proxy preference: it forwards requests
for an absolute http URL and tunnels CONNECT (https), to 127.0.0.1 only, and keeps one line for each
request that reached it (see README.md)."""
import http.client
import select
import socket
import socketserver
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler

from actualizacion import responder

RUTA_CONTROL = "/_control/pasadas"
ESPERA_MAX = 60  # seconds a tunnel or a forwarded request may stay silent
# Headers that belong to one hop, never forwarded.
DE_UN_SALTO = {"connection", "keep-alive", "proxy-connection", "proxy-authorization", "proxy-authenticate",
               "te", "trailers", "transfer-encoding", "upgrade", "content-length"}
LOCALES = ("127.0.0.1", "localhost")


class EstadoProxy:
    def __init__(self, parada):
        self.cerrojo = threading.Lock()
        self.parada = parada
        self.pasadas = []

    def registrar(self, metodo, destino):
        linea = "metodo=%s&destino=%s" % (metodo, urllib.parse.quote(destino, safe=""))
        with self.cerrojo:
            self.pasadas.append(linea)

    def texto(self):
        with self.cerrojo:
            return "".join(p + "\n" for p in self.pasadas)


class ManejadorProxy(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "TarvikProxyPrueba/1.0"
    timeout = 30
    # Unbuffered: nothing the client sends after a CONNECT may stay behind in a read buffer.
    rbufsize = 0

    def do_CONNECT(self):
        estado = self.server.estado
        estado.registrar("CONNECT", self.path)
        host, _, puerto = self.path.rpartition(":")
        if host not in LOCALES or not puerto.isdigit():
            responder(self, 403, b"only 127.0.0.1\n", "text/plain")
            return
        try:
            destino = socket.create_connection(("127.0.0.1", int(puerto)), timeout=10)
        except OSError:
            responder(self, 502, b"no connection\n", "text/plain")
            return
        with destino:
            self.send_response(200, "Connection established")
            self.end_headers()
            self.tunel(destino, estado.parada)
        self.close_connection = True

    def tunel(self, destino, parada):
        """Bytes both ways until one side closes, the service stops or both stay silent too long."""
        lados = {self.connection: destino, destino: self.connection}
        silencio = 0.0
        while not parada.is_set() and silencio < ESPERA_MAX:
            listos, _, _ = select.select(list(lados), [], [], 0.2)
            silencio = 0.0 if listos else silencio + 0.2
            for origen in listos:
                try:
                    datos = origen.recv(65536)
                    if not datos:
                        return
                    lados[origen].sendall(datos)
                except OSError:
                    return

    def do_GET(self):
        if self.path == RUTA_CONTROL:
            responder(self, 200, self.server.estado.texto().encode("utf-8"), "text/plain")
            return
        self.server.estado.registrar(self.command, self.path)
        url = urllib.parse.urlsplit(self.path)
        if url.scheme != "http" or url.hostname not in LOCALES:
            responder(self, 403, b"only http://127.0.0.1\n", "text/plain")
            return
        cuerpo = self.leer(int(self.headers.get("Content-Length") or 0))
        cabeceras = {k: v for k, v in self.headers.items() if k.lower() not in DE_UN_SALTO}
        ruta = (url.path or "/") + ("?" + url.query if url.query else "")
        conexion = http.client.HTTPConnection("127.0.0.1", url.port or 80, timeout=ESPERA_MAX)
        try:
            conexion.request(self.command, ruta, cuerpo or None, cabeceras)
            r = conexion.getresponse()
            datos = r.read()
        except (OSError, http.client.HTTPException):
            responder(self, 502, b"no answer\n", "text/plain")
            return
        finally:
            conexion.close()
        try:
            self.send_response_only(r.status, r.reason)
            for k, v in r.getheaders():
                if k.lower() not in DE_UN_SALTO:
                    self.send_header(k, v)
            self.send_header("Content-Length", str(len(datos)))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(datos)
        except OSError:
            pass
        self.close_connection = True

    do_POST = do_DELETE = do_PUT = do_HEAD = do_GET

    def leer(self, n):
        partes = []
        while n > 0:
            trozo = self.rfile.read(n)
            if not trozo:
                break
            partes.append(trozo)
            n -= len(trozo)
        return b"".join(partes)

    def log_message(self, formato, *args):
        pass


# A bare TCP server: HTTPServer's own binding looks the address's name up, which can hang without DNS.
class ServidorProxy(socketserver.ThreadingTCPServer):
    daemon_threads = True

    def __init__(self, puerto, parada):
        self.estado = EstadoProxy(parada)
        super().__init__(("127.0.0.1", puerto), ManejadorProxy)

    def handle_error(self, request, client_address):
        pass
