"""A CA and a server certificate for 127.0.0.1/localhost, made with the openssl command-line tool."""
import os
import shutil
import subprocess
import tempfile
import time

# Elliptic-curve keys: made in milliseconds.
_CLAVE = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
_DIAS = "30"
_DIA = 86400  # seconds

_EXTENSIONES_SERVIDOR = """basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=IP:127.0.0.1,DNS:localhost
"""


def _rutas(carpeta):
    return tuple(os.path.join(carpeta, n) for n in ("ca.pem", "servidor.pem", "servidor.key"))


def _openssl(*args, carpeta):
    r = subprocess.run(["openssl", *args], cwd=carpeta, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise RuntimeError("openssl %s: %s" % (args[0], r.stderr.decode(errors="replace")))


def crear(carpeta):
    """Makes ca.pem (the CA that tests trust) and servidor.pem/servidor.key in carpeta.

    Returns the paths (ca, certificado, clave)."""
    _openssl("req", "-x509", *_CLAVE, "-keyout", "ca.key", "-out", "ca.pem", "-days", _DIAS,
             "-subj", "/CN=Tarvik servicio de prueba CA",
             "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign", carpeta=carpeta)
    _openssl("req", "-new", *_CLAVE, "-keyout", "servidor.key", "-out", "servidor.csr",
             "-subj", "/CN=127.0.0.1", carpeta=carpeta)
    with open(os.path.join(carpeta, "servidor.ext"), "w") as f:
        f.write(_EXTENSIONES_SERVIDOR)
    _openssl("x509", "-req", "-in", "servidor.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
             "-CAcreateserial", "-out", "servidor.pem", "-days", _DIAS, "-extfile", "servidor.ext",
             carpeta=carpeta)
    for clave in ("ca.key", "servidor.key"):
        os.chmod(os.path.join(carpeta, clave), 0o600)
    return _rutas(carpeta)


def compartidos(cache):
    """The CA and server certificate kept in the folder `cache` for today, made by the first
    service that needs them and taken as they are by every later one.

    Three openssl runs cost a loaded machine seconds at every start. A day's set is made in a
    private folder and renamed into place, so services starting at once never see half of one:
    the losers of the rename take the winner's. A new set each day keeps every set in use far
    from its expiry. Returns the paths (ca, certificado, clave)."""
    hoy = int(time.time()) // _DIA
    carpeta = os.path.join(cache, "d%d" % hoy)
    if not os.path.isdir(carpeta):
        os.makedirs(cache, mode=0o700, exist_ok=True)
        nueva = tempfile.mkdtemp(prefix="nueva-", dir=cache)
        try:
            crear(nueva)
            os.rename(nueva, carpeta)
        except OSError:
            if not os.path.isdir(carpeta):
                raise
        finally:
            shutil.rmtree(nueva, ignore_errors=True)
        _quitar_antiguos(cache, hoy)
    return _rutas(carpeta)


def _quitar_antiguos(cache, hoy):
    """Sets of two days ago and before, and folders left half-made by a service that died: no
    service lives that long."""
    for nombre in os.listdir(cache):
        ruta = os.path.join(cache, nombre)
        try:
            antiguo = (nombre.startswith("d") and int(nombre[1:]) < hoy - 1) or \
                (nombre.startswith("nueva-") and os.stat(ruta).st_mtime < time.time() - _DIA)
        except (ValueError, OSError):
            continue
        if antiguo:
            shutil.rmtree(ruta, ignore_errors=True)
