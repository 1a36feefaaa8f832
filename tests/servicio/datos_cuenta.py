"""The account's other data: schedules, calendar, projects, web-page tokens, month signing,
colleagues, hours balance and device identity. Each handler returns the reply's data elements."""
import secrets

from respuestas import Rechazo

SEGUNDOS_A_CUMPLIR = {"hoy": 0, "semana": 0, "mes": 0, "mes_anterior": 0, "mes_anterior_anterior": 0,
                      "descanso_hoy": 0}
CODIGO_SMS_DEFECTO = "123456"


def horarios(estado, pet, cuenta):
    elementos = [("entrada", h) for h in cuenta.lista("horarios")]
    elementos += [("temporal", h) for h in cuenta.lista("temporales")]
    elementos += [("turno", h) for h in cuenta.lista("turnos")]
    if pet.query.get("dame_segundos_a_cumplir") == "1":
        elementos.append(("segundos_a_cumplir", cuenta.datos.get("segundos_a_cumplir", SEGUNDOS_A_CUMPLIR)))
    return elementos


def vacaciones(estado, pet, cuenta):
    return ([("entrada", d) for d in cuenta.lista("vacaciones")]
            + [("dia_custom", d) for d in cuenta.lista("dias_custom")])


def proyectos(estado, pet, cuenta):
    return [("proyecto", {"nombre": n}) for n in cuenta.proyectos]


def nuevo_proyecto(estado, pet, cuenta):
    nombre = pet.valor("proyecto")
    if not nombre:
        raise Rechazo("Falta el nombre del proyecto")
    if nombre.lower() in (p.lower() for p in cuenta.proyectos):
        raise Rechazo("El proyecto ya existe")
    cuenta.proyectos.append(nombre)
    return [("proyecto", {"nombre": nombre})]


def tvtoken(estado, pet, cuenta):
    destino = "recargar" if pet.query.get("destino") == "recargar" else "panel"
    url = (cuenta.datos.get("url_" + destino) or "{base}web/" + destino).replace("{base}", pet.base)
    token = secrets.token_hex(8)
    cuenta.tokens.append(token)
    return [("token", token), ("url", url)]


def firma(estado, pet, cuenta):
    """Step 1 (movil_firma) asks for the SMS code of a month; step 2 (codigo) signs it."""
    try:
        mes = "%04d-%02d" % (int(pet.valor("anyo")), int(pet.valor("mes")))
    except ValueError:
        raise Rechazo("Mes no válido")
    nombres = [n for n, _ in pet.campos]
    if "movil_firma" in nombres:
        cuenta.firma_pendiente[mes] = pet.valor("movil_firma")
        return []
    if "codigo" not in nombres:
        raise Rechazo("Falta el código")
    if mes not in cuenta.firma_pendiente:
        raise Rechazo("No se ha pedido el código de ese mes")
    if pet.valor("codigo") != str(cuenta.datos.get("codigo_sms", CODIGO_SMS_DEFECTO)):
        raise Rechazo("El código no es correcto")
    movil = cuenta.firma_pendiente.pop(mes)
    cuenta.firmas = [f for f in cuenta.firmas if f.get("mes") != mes]
    cuenta.firmas.append({"fecha": estado.reloj.momento()[:16], "mes": mes, "movil": movil})
    return []


def colegas(estado, pet, cuenta):
    return [("colega", c) for c in cuenta.lista("colegas")]


def resumen_horas(estado, pet, cuenta):
    """The figures of the account; a list gives them per period, and a period not listed gets none."""
    resumen = cuenta.datos.get("resumen_horas", {})
    if isinstance(resumen, list):
        periodo = (pet.query.get("finicio"), pet.query.get("ffinal"))
        resumen = next((r for r in resumen if (r.get("desde"), r.get("hasta")) == periodo), {})
        resumen = {k: v for k, v in resumen.items() if k not in ("desde", "hasta")}
    return list(resumen.items())


def enviar_dispositivo(estado, pet, cuenta):
    cuenta.dispositivos_enviados.append({k: pet.query.get(k, "") for k in
                                         ("dispositivo", "dispositivo_antiguo", "nombre_dispositivo")})
    return []
