"""The service's answer to each kind of request (the path after cgi-bin/tarvik/): login and logout
with the session cookie, and the table of the other kinds, which all need a session."""
import datetime

import datos_cuenta
import fichajes
from respuestas import Rechazo, xml

NOMBRE_COOKIE = "tarvik_sesion"
NO_INICIADA = "Sesión no iniciada"
CADUCADA = "Sesión caducada"

# kind -> {method: handler(estado, peticion, cuenta) -> [(element, value)] or a finished Respuesta}
TIPOS = {
    "registro": {"GET": fichajes.listar, "POST": fichajes.fichar},
    "anotaciones": {"POST": fichajes.anotar, "DELETE": fichajes.borrar_anotacion},
    "aborrados": {"POST": fichajes.proponer_borrado},
    "correcciones": {"POST": fichajes.corregir},
    "pdf_registro": {"GET": fichajes.informe_pdf},
    "horarios": {"GET": datos_cuenta.horarios},
    "vacaciones": {"GET": datos_cuenta.vacaciones},
    "proyectos": {"GET": datos_cuenta.proyectos, "POST": datos_cuenta.nuevo_proyecto},
    "tvtoken": {"GET": datos_cuenta.tvtoken},
    "firma": {"POST": datos_cuenta.firma},
    "colegas": {"GET": datos_cuenta.colegas},
    "horas": {"GET": datos_cuenta.resumen_horas},
    "enviar_dispositivo": {"GET": datos_cuenta.enviar_dispositivo},
}


def atender(estado, pet):
    """The reply to a request under cgi-bin/tarvik/."""
    with estado.cerrojo:
        try:
            if pet.tipo == "login":
                return _login(estado, pet)
            if pet.tipo == "logout":
                return _logout(estado, pet)
            metodos = TIPOS.get(pet.tipo)
            if metodos is None:
                raise Rechazo("Petición desconocida: %s" % pet.tipo)
            cuenta = _cuenta_de_sesion(estado, pet)
            manejador = metodos.get(pet.metodo)
            if manejador is None:
                raise Rechazo("Método no admitido")
            datos = manejador(estado, pet, cuenta)
            if not isinstance(datos, list):
                return datos
            return _correcta(estado, pet.tipo, cuenta, datos)
        except Rechazo as r:
            elementos = [("error", "1")]
            if r.motivo:
                elementos.append(("motivo", r.motivo))
            elementos += [("msgerr", r.msgerr), ("timestamp_actual", int(estado.reloj.segundos()))]
            return xml(elementos)


def _correcta(estado, tipo, cuenta, datos, cabeceras=None):
    extra = cuenta.datos.get("elementos_extra", {}).get(tipo, {}) if cuenta else {}
    return xml([("error", "0")] + datos + list(extra.items())
               + [("timestamp_actual", int(estado.reloj.segundos()))], cabeceras)


def _cuenta_de_sesion(estado, pet):
    """The account of the request's session cookie; a session serves only its own user."""
    token = pet.cookies().get(NOMBRE_COOKIE, "")
    cuenta = estado.sesiones.get(token)
    if cuenta is None:
        raise Rechazo(CADUCADA if token in estado.caducadas else NO_INICIADA)
    usuario = pet.valor("usuario")
    if usuario and not cuenta.es(usuario):
        raise Rechazo(NO_INICIADA)
    return cuenta


def _inicio_semana(estado):
    hoy = estado.reloj.fecha_hora().date()
    return (hoy - datetime.timedelta(days=hoy.weekday())).isoformat()


def _login(estado, pet):
    if pet.metodo != "POST":
        raise Rechazo("Método no admitido")
    cuenta = estado.cuenta_login(pet.valor("usuario"), pet.valor("password"))
    if cuenta is None:
        raise Rechazo("Usuario o contraseña incorrectos")
    permitidos = cuenta.datos.get("dispositivos_permitidos")
    if permitidos is not None and pet.valor("dispositivo") not in permitidos:
        raise Rechazo("Dispositivo no permitido", motivo="bloqueo_dispositivo")
    token = estado.abrir_sesion(cuenta)
    datos = [("real_id", cuenta.real_id)]
    propios = cuenta.datos.get("cuenta", {})
    if "inicio_semana" not in propios:
        datos.append(("inicio_semana", _inicio_semana(estado)))
    datos += list(propios.items())
    cookie = ("Set-Cookie", "%s=%s; Path=/; Secure; HttpOnly" % (NOMBRE_COOKIE, token))
    return _correcta(estado, "login", cuenta, datos, [cookie])


def _logout(estado, pet):
    token = pet.cookies().get(NOMBRE_COOKIE, "")
    cuenta = estado.sesiones.get(token)
    estado.cerrar_sesion(token)
    borrar = ("Set-Cookie", "%s=; Path=/; Secure; HttpOnly; Max-Age=0" % NOMBRE_COOKIE)
    return _correcta(estado, "logout", cuenta, [], [borrar])
