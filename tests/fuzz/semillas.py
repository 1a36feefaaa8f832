#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpus from the project's own fixtures: the replies the local test
service gives to every kind of request for the demo scenario, plus hand-made inputs that random
mutation never builds. Run it again after the service's replies change (the output is committed)."""
import os
import subprocess
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, "..", "servicio"))

import escenario  # noqa: E402
import tipos  # noqa: E402
from estado import Estado, Reloj  # noqa: E402
from peticion import Peticion  # noqa: E402

CORPUS = os.path.join(AQUI, "corpus")

# Request kinds in the order of the reply target's table (its first input byte picks one).
EVENTOS = ["CT_LOGIN", "CT_EMPEZAR", "CT_TERMINAR", "CT_ULTIMA", "CT_LISTAR", "CT_VACACIONES", "CT_HORARIOS",
           "CT_LISTAR_ANTERIOR", "CT_RELOGIN", "CT_ANOTACION", "CT_SOLICITUD_CORRECCION", "CT_TVTOKEN",
           "CT_PROYECTOS", "CT_NUEVO_PROYECTO", "CT_BORRAR_ANOTACION", "CT_LISTAR_HOY",
           "CT_LISTAR_ANTERIOR_ANTERIOR", "CT_FIRMAR1_ANTERIOR", "CT_FIRMAR1_ANTERIOR_ANTERIOR",
           "CT_FIRMAR2_ANTERIOR", "CT_FIRMAR2_ANTERIOR_ANTERIOR", "CT_LOGOUT", "CT_FIRMAR1_ACTUAL",
           "CT_FIRMAR2_ACTUAL", "CT_PDF_REGISTRO_ACTUAL", "CT_PDF_REGISTRO_ANTERIOR",
           "CT_PDF_REGISTRO_ANTERIOR_ANTERIOR", "CT_COLEGAS", "CT_RESUMEN_HORAS",
           "CT_HORARIOS_DAME_SEGS_A_CUMPLIR", "CT_TVTOKEN_RECARGAR", "CT_ENVIAR_DISPOSITIVO",
           "CT_PROPONER_ELIMINAR_ANOTACION"]


def escribir(objetivo, nombre, datos):
    carpeta = os.path.join(CORPUS, objetivo)
    os.makedirs(carpeta, exist_ok=True)
    with open(os.path.join(carpeta, nombre), "wb") as f:
        f.write(datos)


def multipart(campos):
    limite = "semilla"
    cuerpo = b"".join(b'--%s\r\nContent-Disposition: form-data; name="%s"\r\n\r\n%s\r\n'
                      % (limite.encode(), k.encode(), v.encode()) for k, v in campos) + b"--%s--\r\n" % limite.encode()
    return {"Content-Type": "multipart/form-data; boundary=%s" % limite}, cuerpo


def respuestas():
    datos = escenario.leer(os.path.join(AQUI, "..", "servicio", "escenario_demo.json"))
    reloj = Reloj("2026-03-16T10:00:00")
    estado = Estado(escenario.preparar(datos, reloj.fecha_hora().date()), reloj)

    def pedir(metodo, ruta, campos=(), cookie=""):
        cabeceras, cuerpo = multipart(campos) if campos else ({}, b"")
        if cookie:
            cabeceras["Cookie"] = cookie
        return tipos.atender(estado, Peticion(metodo, "/cgi-bin/tarvik/" + ruta, cabeceras, cuerpo, "primario"))

    login = pedir("POST", "login", [("usuario", "demo"), ("password", "demo1234")])
    cookie = [v for k, v in login.cabeceras if k == "Set-Cookie"][0].split(";")[0]
    q = "?usuario=demo"
    casos = [
        ("CT_LOGIN", login),
        ("CT_LOGIN", pedir("POST", "login", [("usuario", "demo"), ("password", "mal")])),
        ("CT_EMPEZAR", pedir("POST", "registro", [("activo", "t"), ("proyecto", "Obra")], cookie)),
        ("CT_TERMINAR", pedir("POST", "registro", [("activo", "f")], cookie)),
        ("CT_ULTIMA", pedir("GET", "registro" + q + "&solo_ultima_entrada=1&correcciones_pendientes=1", cookie=cookie)),
        ("CT_LISTAR", pedir("GET", "registro" + q + "&finicio=2026-03-01&descansos=1&horas_establecidas=1"
                            "&horas_extra_pagadas=1&anotaciones=1", cookie=cookie)),
        ("CT_LISTAR_ANTERIOR", pedir("GET", "registro" + q + "&finicio=2026-02-01&ffinal=2026-03-01%2000:00:00"
                                     "&descansos=1&horas_establecidas=1&horas_extra_pagadas=1&anotaciones=1",
                                     cookie=cookie)),
        ("CT_LISTAR_HOY", pedir("GET", "registro" + q + "&solo_hoy=1", cookie=cookie)),
        ("CT_VACACIONES", pedir("GET", "vacaciones" + q, cookie=cookie)),
        ("CT_HORARIOS_DAME_SEGS_A_CUMPLIR", pedir("GET", "horarios" + q + "&dame_segundos_a_cumplir=1", cookie=cookie)),
        ("CT_PROYECTOS", pedir("GET", "proyectos" + q, cookie=cookie)),
        ("CT_TVTOKEN", pedir("GET", "tvtoken" + q, cookie=cookie)),
        ("CT_ANOTACION", pedir("POST", "anotaciones", [("texto", "nota")], cookie)),
        ("CT_SOLICITUD_CORRECCION", pedir("POST", "correcciones", [("reg_id", "1"), ("texto", "x"),
                                                                   ("nuevo_momento", "2026-03-16 09:00:00")], cookie)),
        ("CT_COLEGAS", pedir("GET", "colegas" + q, cookie=cookie)),
        ("CT_RESUMEN_HORAS", pedir("GET", "horas" + q + "&finicio=2026-03-01&ffinal=2026-03-16", cookie=cookie)),
        ("CT_FIRMAR1_ANTERIOR", pedir("POST", "firma", [("mes", "2"), ("anyo", "2026"), ("movil_firma", "600")], cookie)),
        ("CT_FIRMAR2_ANTERIOR", pedir("POST", "firma", [("mes", "2"), ("anyo", "2026"), ("codigo", "000000")], cookie)),
        ("CT_ENVIAR_DISPOSITIVO", pedir("GET", "enviar_dispositivo" + q + "&dispositivo=aa", cookie=cookie)),
        ("CT_LISTAR", pedir("GET", "registro" + q, cookie="tarvik_sesion=caducada")),
    ]
    for i, (evento, r) in enumerate(casos):
        if not r.cuerpo.startswith(b"<?xml"):
            continue
        escribir("fuzz_respuesta", "servicio_%02d_%s" % (i, evento.lower()), bytes([EVENTOS.index(evento)]) + r.cuerpo)
    return cookie


def respuestas_a_mano():
    cab = b'<?xml version="1.0" encoding="UTF-8"?>\n'
    listar = bytes([EVENTOS.index("CT_LISTAR")])
    # Internal entities two levels deep: never read.
    entidades = cab + b'<!DOCTYPE respuesta [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "' + b"&a;" * 10 + \
        b'">]>\n<respuesta><error>0</error><motivo>&b;&b;</motivo><canal>&a;</canal></respuesta>\n'
    escribir("fuzz_respuesta", "a_mano_doctype_entidades", listar + entidades)
    escribir("fuzz_respuesta", "a_mano_cdata_y_anidados", listar + cab +
             b"<respuesta><error>0</error><motivo>a<![CDATA[<b>&]]><i>c</i></motivo>"
             b"<entrada><id>7</id><momento>2026-03-16 08:00:00</momento><activo>t</activo></entrada>"
             b"<msgerr>Sesi\xc3\xb3n caducada</msgerr></respuesta>")


def cookies(cookie):
    nombre, _, valor = cookie.partition("=")
    texto = ("# Netscape HTTP Cookie File\n# https://curl.se/docs/http-cookies.html\n\n"
             "#HttpOnly_127.0.0.1\tFALSE\t/\tTRUE\t0\t%s\t%s\n"
             "tarvik2.plenzar.example\tFALSE\t/\tTRUE\t1893456000\totra\tvalor\n" % (nombre, valor))
    escribir("fuzz_cookies", "servicio_sesion", texto.encode())


def logins():
    """A slot file as the client writes it: two records, "T" + user and "P" + password, each padded
    with zeros to 256 bytes and encrypted (AES-128-CBC, zero IV, PKCS#7) with the default key."""
    clave = "c2913f7a604d8e1b172f5ac4b86ed093"

    def registro(letra, texto):
        claro = (letra + texto).encode("utf-8").ljust(256, b"\0")
        return subprocess.run(["openssl", "enc", "-aes-128-cbc", "-K", clave, "-iv", "0" * 32],
                              input=claro, capture_output=True, check=True).stdout

    escribir("fuzz_logins", "slot_0_cifrado", b"\x00" + registro("T", "ana") + registro("P", "contraseña"))
    escribir("fuzz_logins", "slot_7_corto", b"\x07" + registro("T", "b" * 255)[:300])


def peticiones():
    # Any bytes make a request; a few lengths are enough to start.
    for i, n in enumerate((0, 16, 64, 256)):
        escribir("fuzz_peticion", "bytes_%d" % i, bytes((j * 37 + 11) % 256 for j in range(n)))


def ficheros_pequenos():
    escribir("fuzz_ajustes", "ajustes_repositorio", open(os.path.join(AQUI, "..", "..", "ajustes.ini"), "rb").read())
    escribir("fuzz_ajustes", "ajustes_malos", b"[servicio]\nprimario=ftp://x\nespera_total=abc\n"
             b"[claves]\nlogin=zz\n[diagnostico]\nclave=00\n")
    escribir("fuzz_puerto", "puerto", b"\x00" + b"43127\n")
    escribir("fuzz_puerto", "tabla_tcp", b"\x01\xa8\x77" +
             b"  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
             b"   0: 0100007F:A877 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 1 1\n"
             b"   1: 00000000:0016 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 2 1\n")
    escribir("fuzz_estado", "idisp", b"\x00" + b"99:12:34:56:78:99\n")
    escribir("fuzz_estado", "ult_mac", b"\x01" + b"aa:bb:cc:dd:ee:ff\n")
    escribir("fuzz_estado", "ult_reg", b"\x02" + b"3\n")
    escribir("fuzz_estado", "idioma", b"\x03" + b"fr\n")
    escribir("fuzz_estado", "proxy", b"\x04" + b"SOCKS v5\nproxy.example\n1080\n")
    escribir("fuzz_estado", "utf16", b"\x02" + "12\n".encode("utf-16"))


def cuerpos_version():
    for nombre, cuerpo in (("nueva", b"171 170\n"), ("antigua", b"170 171"), ("dos_blancos", b"170  165"),
                           ("larga", b"1710 160"), ("sin_blancos", b"171170"),
                           ("redireccion", b"<html><title>301 Moved Permanently</title></html>\n")):
        escribir("fuzz_version", nombre, cuerpo)


def paquetes():
    import io
    import zipfile

    def zip_de(entradas):
        datos = io.BytesIO()
        with zipfile.ZipFile(datos, "w", zipfile.ZIP_DEFLATED) as z:
            for nombre, contenido, modo in entradas:
                info = zipfile.ZipInfo(nombre, (2024, 1, 1, 0, 0, 0))
                info.external_attr = modo << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                z.writestr(info, contenido)
        return datos.getvalue()

    bueno = zip_de([("datos/", b"", 0o040755), ("datos/leeme.txt", b"hola\n", 0o100644),
                    ("instalar.sh", b"#!/bin/sh\necho ok\n", 0o100755)])
    escribir("fuzz_zip", "bueno", bueno)
    escribir("fuzz_zip", "peligroso", zip_de([("../fuera", b"x", 0o100644), ("/abs/fuera", b"y", 0o100644),
                                              ("enlace", b"/etc", 0o120777), ("a\\..\\b", b"z", 0o100644),
                                              ("instalar.sh", b"#!/bin/sh\n", 0o100755)]))
    escribir("fuzz_zip", "ultima_carpeta", zip_de([("instalar.sh", b"#!/bin/sh\n", 0o100755),
                                                   ("extra/", b"", 0o040755)]))
    escribir("fuzz_zip", "cortado", bueno[:len(bueno) // 2])
    escribir("fuzz_zip", "utf8", zip_de([("/ñu/fuera", b"x", 0o100644), ("ñandú/leeme.txt", b"hola\n", 0o100644),
                                         ("instalación.sh", b"#!/bin/sh\n", 0o100755)]))


def main():
    cookie = respuestas()
    respuestas_a_mano()
    cookies(cookie)
    logins()
    peticiones()
    ficheros_pequenos()
    cuerpos_version()
    paquetes()


if __name__ == "__main__":
    main()
