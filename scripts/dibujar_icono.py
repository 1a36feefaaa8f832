#!/usr/bin/env python3
"""Draws an SVG icon at every size the desktop asks for and packs them into one Windows icon file.

    dibujar_icono.py RSVG_CONVERT ICONO.svg SALIDA.ico [CARPETA_HICOLOR NOMBRE]

With CARPETA_HICOLOR, each size is also written as CARPETA_HICOLOR/<n>x<n>/apps/NOMBRE.png, the
layout of the desktop's hicolor icon theme.
"""
import os
import struct
import subprocess
import sys

TAMANOS = (16, 24, 32, 48, 256)


def ico(imagenes):
    """A Windows icon file holding PNG images: [(size, png bytes)] (a side of 256 is written as 0)."""
    cabecera = struct.pack("<HHH", 0, 1, len(imagenes))
    desplazamiento = 6 + 16 * len(imagenes)
    entradas, datos = b"", b""
    for lado, contenido in imagenes:
        entradas += struct.pack("<BBBBHHII", lado % 256, lado % 256, 0, 0, 1, 32,
                                len(contenido), desplazamiento + len(datos))
        datos += contenido
    return cabecera + entradas + datos


def main():
    if len(sys.argv) not in (4, 6):
        sys.exit(__doc__)
    rsvg, svg, salida = sys.argv[1:4]
    imagenes = []
    for lado in TAMANOS:
        png = subprocess.run([rsvg, "-w", str(lado), "-h", str(lado), svg],
                             check=True, stdout=subprocess.PIPE).stdout
        imagenes.append((lado, png))
        if len(sys.argv) == 6:
            carpeta = os.path.join(sys.argv[4], "%dx%d" % (lado, lado), "apps")
            os.makedirs(carpeta, exist_ok=True)
            with open(os.path.join(carpeta, sys.argv[5] + ".png"), "wb") as f:
                f.write(png)
    os.makedirs(os.path.dirname(salida), exist_ok=True)
    with open(salida, "wb") as f:
        f.write(ico(imagenes))


if __name__ == "__main__":
    main()
