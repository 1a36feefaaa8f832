"""What the service keeps while it runs: accounts with their records, sessions, failures asked for
by the tests and the log of requests. One lock guards all of it (requests run on many threads)."""
import datetime
import secrets
import threading
import time

MODOS_FALLO = ("cerrar", "lento", "500", "basura", "rechazar")
ESPERA_LENTO_MAX = 10.0


class Reloj:
    """The service's clock: the real one, or one that starts at the scenario's "ahora"."""

    def __init__(self, ahora_texto=None):
        self.desfase = 0.0
        if ahora_texto:
            inicio = datetime.datetime.fromisoformat(ahora_texto).timestamp()
            self.desfase = inicio - time.time()

    def segundos(self):
        return time.time() + self.desfase

    def fecha_hora(self):
        return datetime.datetime.fromtimestamp(self.segundos())

    def momento(self):
        return self.fecha_hora().strftime("%Y-%m-%d %H:%M:%S")


class Cuenta:
    """One employee account of the scenario; its lists change as requests store data."""

    def __init__(self, datos):
        self.usuario = datos["usuario"]
        self.password = datos.get("password", "")
        self.real_id = datos.get("real_id", self.usuario)
        self.datos = datos
        self.registros = list(datos.get("registros", []))
        self.proyectos = list(datos.get("proyectos", []))
        self.firmas = list(datos.get("firmas", []))
        self.firma_pendiente = {}      # month key -> mobile number of a signing step 1
        self.correcciones = []         # correction requests received
        self.propuestas_borrado = []   # annotation-deletion proposals received
        self.dispositivos_enviados = []
        self.tokens = []               # page tokens handed out, in order

    def es(self, usuario):
        return usuario in (self.usuario, self.real_id)

    def lista(self, clave):
        return self.datos.get(clave, [])


class Estado:
    def __init__(self, escenario, reloj):
        self.cerrojo = threading.Lock()
        self.parada = threading.Event()
        self.reloj = reloj
        self.escenario = escenario
        self.cuentas = [Cuenta(c) for c in escenario.get("cuentas", [])]
        self.sesiones = {}             # cookie value -> Cuenta
        self.caducadas = set()
        self.fallos = {}               # (tipo, port name or None) -> (modo, seconds)
        self.peticiones = []
        self._ultimo_id = 0
        for c in self.cuentas:
            for r in c.registros:
                self._ultimo_id = max(self._ultimo_id, int(r.get("id", 0)))
        for c in self.cuentas:
            c.registros = [r if r.get("id") else {"id": self.nuevo_id(), **r} for r in c.registros]

    def nuevo_id(self):
        self._ultimo_id += 1
        return self._ultimo_id

    def cuenta_login(self, usuario, password):
        for c in self.cuentas:
            if c.es(usuario) and c.password == password:
                return c
        return None

    def abrir_sesion(self, cuenta):
        token = secrets.token_hex(16)
        self.sesiones[token] = cuenta
        return token

    def cerrar_sesion(self, token):
        self.sesiones.pop(token, None)

    def caducar_sesiones(self):
        with self.cerrojo:
            self.caducadas.update(self.sesiones)
            self.sesiones.clear()

    def token_conocido(self, token):
        """ "valido" for a page token the service handed out, "desconocido" otherwise."""
        with self.cerrojo:
            return "valido" if token and any(token in c.tokens for c in self.cuentas) else "desconocido"

    def registrar(self, peticion):
        with self.cerrojo:
            self.peticiones.append(peticion)

    def fijar_fallo(self, tipo, modo, puerto, segundos):
        """modo "" answers normally again; puerto None means both ports (and replaces what was
        set for either one)."""
        with self.cerrojo:
            claves = [(tipo, None), (tipo, "primario"), (tipo, "secundario")] if puerto is None else [(tipo, puerto)]
            for c in claves:
                self.fallos.pop(c, None)
            if modo:
                self.fallos[(tipo, puerto)] = (modo, min(segundos, ESPERA_LENTO_MAX))

    def fallo(self, tipo, puerto):
        """(modo, seconds) for a request of this kind on this port, or ("", 0)."""
        with self.cerrojo:
            return self.fallos.get((tipo, puerto)) or self.fallos.get((tipo, None)) or ("", 0)
