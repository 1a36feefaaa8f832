#!/usr/bin/env python3
"""Draws the client's small button icons and its notification sound into <bin>/icons and
<bin>/sonidos (the program's own icon is drawn from icons/*.svg by dibujar_icono.py).

Everything is made from code with the standard library, so the repository carries no binary art.
"""
import math
import os
import struct
import sys
import wave
import zlib


def png(ancho, alto, pixel):
    """PNG bytes of an RGBA image; pixel(x, y) -> (r, g, b, a)."""
    filas = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(ancho)) for y in range(alto))

    def trozo(tipo, datos):
        return (struct.pack(">I", len(datos)) + tipo + datos
                + struct.pack(">I", zlib.crc32(tipo + datos) & 0xFFFFFFFF))

    cabecera = struct.pack(">IIBBBBB", ancho, alto, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", cabecera)
            + trozo(b"IDAT", zlib.compress(filas, 9)) + trozo(b"IEND", b""))


def flecha(lado, color, hacia_dentro):
    """Arrow pointing right (clock-in) or left (clock-out)."""
    def pixel(x, y):
        u = x if hacia_dentro else lado - 1 - x
        cy = (lado - 1) / 2.0
        cuerpo = u < lado * 0.55 and abs(y - cy) <= lado * 0.15
        punta = u >= lado * 0.45 and abs(y - cy) <= (lado - u) * 0.9
        return color + (255,) if (cuerpo or punta) else (0, 0, 0, 0)
    return png(lado, lado, pixel)


def lapiz(lado, color, mina):
    """Pencil lying from the lower left (its point) to the upper right, whole inside the picture."""
    def pixel(x, y):
        a_lo_largo = x - y                  # -11 at the point, 10 at the far end
        de_lado = abs(x + y - (lado - 1))   # from the pencil's middle line
        if a_lo_largo < -11 or a_lo_largo > 10 or de_lado > 2:
            return (0, 0, 0, 0)
        if a_lo_largo < -5:  # the sharpened end narrows to the point
            return mina + (255,) if de_lado <= (a_lo_largo + 12) / 2 else (0, 0, 0, 0)
        return color + (255,)
    return png(lado, lado, pixel)


def forma(lado, dentro, color):
    return png(lado, lado, lambda x, y: color + (255,) if dentro(x, y) else (0, 0, 0, 0))


def main():
    destino = sys.argv[1]
    iconos = os.path.join(destino, "icons")
    sonidos = os.path.join(destino, "sonidos")
    os.makedirs(iconos, exist_ok=True)
    os.makedirs(sonidos, exist_ok=True)

    def guardar(nombre, datos):
        with open(os.path.join(iconos, nombre), "wb") as f:
            f.write(datos)

    verde = (40, 160, 70)
    guardar("flecha_verde.png", flecha(16, verde, True))
    guardar("flecha_roja.png", flecha(16, (200, 50, 50), False))
    guardar("pencil.png", lapiz(16, (200, 150, 40), (90, 70, 50)))
    guardar("basura.png", forma(16, lambda x, y: (3 <= x <= 12 and 5 <= y <= 14) or (2 <= x <= 13 and y == 3)
                                or (6 <= x <= 9 and y == 2), (110, 110, 110)))
    guardar("campana.png", forma(24, lambda x, y: (abs(x - 11.5) <= 3 + (y - 4) * 0.45 and 4 <= y <= 17)
                                 or (abs(x - 11.5) <= 2 and 18 <= y <= 20), (230, 170, 30)))
    guardar("anotacion.png", forma(16, lambda x, y: 2 <= x <= 13 and 1 <= y <= 14 and not (4 <= x <= 11 and y % 3 == 0 and y > 2),
                                   (70, 120, 200)))
    guardar("descanso.png", forma(16, lambda x, y: (2 <= x <= 10 and 6 <= y <= 13) or (11 <= x <= 13 and 8 <= y <= 10),
                                  (150, 100, 60)))
    guardar("stats_8x8.png", forma(8, lambda x, y: (x in (1, 2) and y >= 5) or (x in (4, 5) and y >= 2)
                                   or (x == 7 and y >= 4), (60, 90, 160)))

    # A short two-tone chime.
    tasa = 22050
    muestras = bytearray()
    for i in range(int(tasa * 0.5)):
        t = i / tasa
        f = 880.0 if t < 0.18 else 660.0
        envolvente = math.exp(-6 * (t % 0.18 if t < 0.18 else t - 0.18))
        muestras += struct.pack("<h", int(12000 * envolvente * math.sin(2 * math.pi * f * t)))
    with wave.open(os.path.join(sonidos, "notificacion.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(tasa)
        w.writeframes(bytes(muestras))


if __name__ == "__main__":
    main()
