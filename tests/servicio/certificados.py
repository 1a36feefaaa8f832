"""A CA and a server certificate for 127.0.0.1/localhost, made with the openssl command-line tool."""
import os
import subprocess

# Elliptic-curve keys: made in milliseconds, so every test can have its own CA.
_CLAVE = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
_DIAS = "30"

_EXTENSIONES_SERVIDOR = """basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=IP:127.0.0.1,DNS:localhost
"""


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
    return tuple(os.path.join(carpeta, n) for n in ("ca.pem", "servidor.pem", "servidor.key"))
