#!/usr/bin/env python3
"""Local HTTPS clock service for the client's tests and its demo (format and use in README.md).

Listens on 127.0.0.1 only, on a primary and a secondary port, with a certificate signed by a CA
made at start (or kept from an earlier one, --certificados). Ends on SIGTERM, when its parent
process dies, or when its lifetime is over."""
import argparse
import gzip
import os
import shutil
import signal
import socketserver
import ssl
import sys
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import almacen  # noqa: E402
import actualizacion  # noqa: E402
import certificados  # noqa: E402
import control  # noqa: E402
import proxy  # noqa: E402
import escenario  # noqa: E402
import tipos  # noqa: E402
from estado import Estado, Reloj  # noqa: E402
from peticion import Peticion, leer_cuerpo  # noqa: E402
from respuestas import Respuesta, xml  # noqa: E402

BASURA = b"Esto no es XML: <<respuesta sin cerrar & \x01\x02"
RECHAZO = "Fichaje fuera de plazo"
ERROR_500 = b"<html><body><h1>500 Internal Server Error</h1></body></html>\n"
PAGINA_WEB = "<html><body><h1>Tarvik</h1><p>Servicio de prueba: %s</p><p>token: %s</p></body></html>\n"


def acepta_gzip(cabecera):
    for trozo in cabecera.split(","):
        nombre, _, params = trozo.strip().partition(";")
        if nombre.strip().lower() in ("gzip", "x-gzip", "*"):
            return params.replace(" ", "") not in ("q=0", "q=0.0", "q=0.00", "q=0.000")
    return False


class Manejador(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # so curl's "Expect: 100-continue" is answered at once
    server_version = "TarvikPrueba/1.0"
    timeout = 30  # a client that stops talking does not hold a thread forever

    def do_GET(self):
        self.atender()

    do_POST = do_DELETE = do_PUT = do_GET

    def log_message(self, formato, *args):
        if self.server.detallado:
            sys.stderr.write("[servicio %s] %s\n" % (self.server.nombre, formato % args))

    def atender(self):
        estado = self.server.estado
        try:
            cuerpo = leer_cuerpo(self.headers, self.rfile)
        except ValueError:
            self.responder(Respuesta(b"bad body\n", tipo="text/plain", estado=400))
            return
        pet = Peticion(self.command, self.path, self.headers, cuerpo, self.server.nombre)
        pet.base = "https://127.0.0.1:%d/" % self.server.server_address[1]
        if pet.ruta.startswith(control.PREFIJO):
            r = self.server.actualizacion.control(pet.ruta[len(control.PREFIJO):], pet.query)
            self.responder(r or control.atender(estado, pet))
            return
        if self.server.actualizacion.es_paquete(pet.ruta):
            self.server.actualizacion.servir_paquete(self, pet)
            return
        estado.registrar(pet)
        if pet.tipo is None:
            pagina = (PAGINA_WEB % (pet.ruta, estado.token_conocido(pet.query.get("tvtoken", "")))).encode() \
                if pet.ruta.startswith("/web/") else b"not found\n"
            self.responder(Respuesta(pagina, tipo="text/html", estado=200 if pet.ruta.startswith("/web/") else 404))
            return
        modo, segundos = estado.fallo(pet.tipo, self.server.nombre)
        if modo == "cerrar":
            self.close_connection = True
            return
        if modo == "500":
            self.responder(Respuesta(ERROR_500, tipo="text/html", estado=500))
            return
        if modo == "basura":
            self.responder(Respuesta(BASURA, tipo="text/xml"))
            return
        if modo == "rechazar" and pet.metodo == "POST":
            self.responder(xml([("error", "1"), ("msgerr", RECHAZO), ("timestamp_actual", int(estado.reloj.segundos()))]))
            return
        respuesta = tipos.atender(estado, pet)
        if self.server.datos:
            almacen.guardar(estado, self.server.datos)
        if modo == "lento":
            # The request has been carried out; only its answer comes late.
            estado.parada.wait(segundos)
        self.responder(respuesta)

    def responder(self, r):
        cuerpo = r.cuerpo
        cabeceras = [("Content-Type", r.tipo)] + r.cabeceras
        if acepta_gzip(self.headers.get("Accept-Encoding", "")):
            cuerpo = gzip.compress(cuerpo)
            cabeceras.append(("Content-Encoding", "gzip"))
        try:
            self.send_response(r.estado)
            for k, v in cabeceras + [("Content-Length", str(len(cuerpo))), ("Connection", "close")]:
                self.send_header(k, v)
            self.end_headers()
            self.wfile.write(cuerpo)
        except (OSError, ssl.SSLError):
            pass  # the client went away (e.g. it timed out on a slow answer)
        self.close_connection = True


class Servidor(ThreadingHTTPServer):
    daemon_threads = True
    datos = None  # file keeping the accounts' changes across restarts (almacen.py), if any

    def __init__(self, puerto, nombre, estado, contexto, detallado, actualizacion_):
        self.nombre = nombre
        self.estado = estado
        self.actualizacion = actualizacion_
        self.detallado = detallado
        super().__init__(("127.0.0.1", puerto), Manejador)
        # The TLS handshake happens on the request's own thread, so one stuck client blocks nobody.
        self.socket = contexto.wrap_socket(self.socket, server_side=True, do_handshake_on_connect=False)

    def server_bind(self):
        # No reverse name lookup of the address (HTTPServer's default can hang without DNS).
        socketserver.TCPServer.server_bind(self)
        self.server_name, self.server_port = self.server_address[:2]

    def handle_error(self, request, client_address):
        if self.detallado:
            super().handle_error(request, client_address)


def escribir_listo(ruta, valores):
    """Writes "clave=valor" lines under another name and renames, so a reader never sees half."""
    temporal = ruta + ".tmp"
    with open(temporal, "w") as f:
        f.writelines("%s=%s\n" % kv for kv in valores)
    os.replace(temporal, ruta)


def argumentos():
    a = argparse.ArgumentParser(description=__doc__)
    a.add_argument("--puerto", type=int, default=0, help="primary port (0 = any free port)")
    a.add_argument("--puerto-secundario", type=int, default=0, help="secondary port (0 = any free port)")
    a.add_argument("--puerto-version", type=int, default=0, help="plain-HTTP port of the version endpoint (0 = any)")
    a.add_argument("--puerto-proxy", type=int, default=0, help="port of the plain HTTP proxy (0 = any)")
    a.add_argument("--actualizacion-demo", action="store_true",
                   help="offer a newer version and a demo package (unless the scenario says otherwise)")
    a.add_argument("--escenario", help="scenario JSON file (default: the built-in one)")
    a.add_argument("--carpeta", help="folder for the CA and certificates (default: a private temporary one)")
    a.add_argument("--certificados", help="folder where the CA and certificate are kept for later starts "
                                          "(default: made anew in --carpeta)")
    a.add_argument("--listo", help="ready file to write once listening (default: <carpeta>/listo)")
    a.add_argument("--datos", help="JSON file keeping the records across restarts (default: none)")
    a.add_argument("--vida", type=float, default=600, help="seconds after which it ends by itself")
    a.add_argument("--detallado", action="store_true", help="log every request to stderr")
    return a.parse_args()


def main():
    args = argumentos()
    if args.vida <= 0:
        sys.exit("--vida must be greater than 0")
    padre = os.getppid()
    carpeta_propia = not args.carpeta
    carpeta = args.carpeta or tempfile.mkdtemp(prefix="tarvik-servicio-")
    os.makedirs(carpeta, mode=0o700, exist_ok=True)
    if args.certificados:
        ca, certificado, clave = certificados.compartidos(args.certificados)
    else:
        ca, certificado, clave = certificados.crear(carpeta)

    datos = escenario.leer(args.escenario)
    reloj = Reloj(datos.get("ahora"))
    estado = Estado(escenario.preparar(datos, reloj.fecha_hora().date()), reloj)
    if args.datos:
        almacen.cargar(estado, args.datos)

    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(certificado, clave)
    estado_actualizacion = actualizacion.EstadoActualizacion(datos.get("actualizacion", {}), estado.parada,
                                                             args.actualizacion_demo)
    servidores = [Servidor(args.puerto, "primario", estado, contexto, args.detallado, estado_actualizacion),
                  Servidor(args.puerto_secundario, "secundario", estado, contexto, args.detallado,
                           estado_actualizacion)]
    servidores.append(actualizacion.ServidorVersion(args.puerto_version, estado_actualizacion))
    servidores.append(proxy.ServidorProxy(args.puerto_proxy, estado.parada))
    for s in servidores:
        s.datos = args.datos
        threading.Thread(target=s.serve_forever, kwargs={"poll_interval": 0.1}, daemon=True).start()

    puertos = [s.server_address[1] for s in servidores]
    listo = args.listo or os.path.join(carpeta, "listo")
    escribir_listo(listo, [("primario", puertos[0]), ("secundario", puertos[1]), ("version", puertos[2]),
                           ("proxy", puertos[3]), ("ca", ca), ("pid", os.getpid())])
    print("LISTO primario=%d secundario=%d ca=%s" % (puertos[0], puertos[1], ca), flush=True)

    # The handlers only note the signal: one that set the Event would take its lock, which the main
    # thread may be holding inside parada.wait() at that moment, and the service would never end.
    senales = []
    signal.signal(signal.SIGTERM, lambda *_: senales.append(1))
    signal.signal(signal.SIGINT, lambda *_: senales.append(1))
    fin = time.monotonic() + args.vida
    while not estado.parada.wait(0.2):
        if senales or os.getppid() != padre or time.monotonic() > fin:
            estado.parada.set()

    for s in servidores:
        s.shutdown()
        s.server_close()
    try:
        os.remove(listo)
    except OSError:
        pass
    if carpeta_propia:
        shutil.rmtree(carpeta, ignore_errors=True)


if __name__ == "__main__":
    main()
