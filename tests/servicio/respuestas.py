"""Reply bodies: the XML documents the client reads and the PDF reports."""
from xml.sax.saxutils import escape


class Respuesta:
    def __init__(self, cuerpo, tipo="text/xml; charset=utf-8", estado=200, cabeceras=None):
        self.cuerpo = cuerpo
        self.tipo = tipo
        self.estado = estado
        self.cabeceras = list(cabeceras or [])


def texto(valor):
    """A scenario value as element text: "t"/"f" for booleans (only "t" is true to the client)."""
    if valor is None:
        return ""
    if isinstance(valor, bool):
        return "t" if valor else "f"
    return str(valor)


def elemento(nombre, valor):
    """An object becomes an element with one child per key (in order), a list repeats the element
    once per item, anything else is the element's text."""
    if isinstance(valor, list):
        return "".join(elemento(nombre, v) for v in valor)
    if isinstance(valor, dict):
        hijos = "".join(elemento(k, v) for k, v in valor.items())
        return "<%s>%s</%s>" % (nombre, hijos, nombre)
    return "<%s>%s</%s>" % (nombre, escape(texto(valor)), nombre)


def documento(elementos):
    """A reply document: root "respuesta" with the (name, value) pairs as children, in order."""
    cuerpo = "".join(elemento(n, v) for n, v in elementos)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<respuesta>%s</respuesta>\n' % cuerpo).encode("utf-8")


def xml(elementos, cabeceras=None):
    return Respuesta(documento(elementos), cabeceras=cabeceras)


def pdf(lineas):
    """A small valid one-page PDF showing the given lines of ASCII text."""
    contenido = "BT /F1 12 Tf 50 780 Td 16 TL " + " ".join(
        "(%s) '" % l.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") for l in lineas) + " ET"
    objetos = [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length %d >>\nstream\n%s\nendstream" % (len(contenido), contenido),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    salida = b"%PDF-1.4\n"
    posiciones = []
    for i, o in enumerate(objetos, 1):
        posiciones.append(len(salida))
        salida += ("%d 0 obj\n%s\nendobj\n" % (i, o)).encode("latin-1", "replace")
    xref = len(salida)
    salida += ("xref\n0 %d\n0000000000 65535 f \n" % (len(objetos) + 1)).encode()
    salida += "".join("%010d 00000 n \n" % p for p in posiciones).encode()
    salida += ("trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objetos) + 1, xref)).encode()
    return Respuesta(salida, tipo="application/pdf")


class Rechazo(Exception):
    """A request the service refuses: answered with error 1 and this msgerr (and motivo)."""

    def __init__(self, msgerr, motivo=None):
        super().__init__(msgerr)
        self.msgerr = msgerr
        self.motivo = motivo
