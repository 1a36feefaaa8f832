#!/usr/bin/python3
"""Stand-ins for the desktop services the client listens to, on a private bus of the test.

    sustituto_dbus.py ROL [--mudo]

ROL is one of logind, gnome, xfce, salvapantallas_gnome, salvapantallas_freedesktop, mutter,
notificaciones. The stand-in owns the role's well-known name (so its own signals pass a sender
filter) and serves, besides the role's methods, org.prueba.Control at /control:
  Emitir(s senal, b valor)  emits the role's signal (PrepareForSleep, QueryEndSession, ...);
                            for mutter, "PowerSaveMode" sets the property (true 3 = off, false
                            0 = on) and emits its PropertiesChanged
  Registro() -> as          what was asked of it so far, one "<ms> <event>" line each
--mudo: the role's methods never answer (a service that hangs).
"""
import os
import sys
import time

from gi.repository import Gio, GLib

ROL = sys.argv[1]
MUDO = "--mudo" in sys.argv[2:]

ROLES = {
    "logind": ("org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager", """
      <method name="Inhibit"><arg type="s" direction="in"/><arg type="s" direction="in"/>
        <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="h" direction="out"/></method>
      <signal name="PrepareForSleep"><arg type="b"/></signal>
      <signal name="PrepareForShutdown"><arg type="b"/></signal>"""),
    "gnome": ("org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", """
      <method name="RegisterClient"><arg type="s" direction="in"/><arg type="s" direction="in"/>
        <arg type="o" direction="out"/></method>
      <method name="UnregisterClient"><arg type="o" direction="in"/></method>"""),
    "xfce": ("org.xfce.SessionManager", "/org/xfce/SessionManager", "org.xfce.Session.Manager", """
      <method name="RegisterClient"><arg type="s" direction="in"/><arg type="s" direction="in"/>
        <arg type="o" direction="out"/></method>"""),
    "salvapantallas_gnome": ("org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", """
      <signal name="ActiveChanged"><arg type="b"/></signal>"""),
    "salvapantallas_freedesktop": ("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                   "org.freedesktop.ScreenSaver", """
      <signal name="ActiveChanged"><arg type="b"/></signal>"""),
    "mutter": ("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
               "org.gnome.Mutter.DisplayConfig", """
      <property name="PowerSaveMode" type="i" access="readwrite"/>"""),
    "notificaciones": ("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                       "org.freedesktop.Notifications", """
      <method name="GetCapabilities"><arg type="as" direction="out"/></method>
      <method name="GetServerInformation"><arg type="s" direction="out"/><arg type="s" direction="out"/>
        <arg type="s" direction="out"/><arg type="s" direction="out"/></method>
      <method name="Notify"><arg type="s" direction="in"/><arg type="u" direction="in"/>
        <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="s" direction="in"/>
        <arg type="as" direction="in"/><arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
        <arg type="u" direction="out"/></method>
      <method name="CloseNotification"><arg type="u" direction="in"/></method>"""),
}
CLIENTE = {"gnome": ("/org/gnome/SessionManager/Client1", "org.gnome.SessionManager.ClientPrivate"),
           "xfce": ("/org/xfce/SessionClients/cliente1", "org.xfce.Session.Client")}
CLIENTE_XML = """
      <method name="EndSessionResponse"><arg type="b" direction="in"/><arg type="s" direction="in"/></method>
      <signal name="QueryEndSession"><arg type="u"/></signal>
      <signal name="EndSession"><arg type="u"/></signal>
      <signal name="CancelEndSession"/>
      <signal name="Stop"/>"""
CONTROL_XML = """
      <method name="Emitir"><arg type="s" direction="in"/><arg type="b" direction="in"/></method>
      <method name="Registro"><arg type="as" direction="out"/></method>"""

nombre, ruta, interfaz, xml_rol = ROLES[ROL]
registro = []
pendientes = []  # invocations of a silent stand-in, kept so that they are never answered
conexion = None
modo_ahorro = [0]  # mutter's PowerSaveMode


def anotar(evento):
    registro.append("%d %s" % (int(time.monotonic() * 1000), evento))


def nodo(nombre_interfaz, cuerpo):
    return Gio.DBusNodeInfo.new_for_xml(
        '<node><interface name="%s">%s</interface></node>' % (nombre_interfaz, cuerpo)).interfaces[0]


def soltado(fd, condicion, que):
    anotar("soltado %s" % que)
    os.close(fd)
    return False


def llamada_rol(con, remitente, ruta_obj, iface, metodo, params, inv):
    args = params.unpack()
    if MUDO:
        anotar("%s (sin respuesta)" % metodo)
        pendientes.append(inv)
        return
    if metodo == "Inhibit":
        lectura, escritura = os.pipe()
        anotar("Inhibit %s %s" % (args[0], args[3]))
        GLib.unix_fd_add_full(GLib.PRIORITY_DEFAULT, lectura, GLib.IOCondition.HUP | GLib.IOCondition.IN,
                              soltado, args[0])
        fds = Gio.UnixFDList.new()
        indice = fds.append(escritura)
        os.close(escritura)
        inv.return_value_with_unix_fd_list(GLib.Variant("(h)", (indice,)), fds)
    elif metodo == "RegisterClient":
        anotar("RegisterClient %s" % args[0])
        inv.return_value(GLib.Variant("(o)", (CLIENTE[ROL][0],)))
    elif metodo == "EndSessionResponse":
        anotar("EndSessionResponse %s" % ("true" if args[0] else "false"))
        inv.return_value(None)
    elif metodo == "Notify":
        anotar("Notify %s|%s" % (args[3], args[4]))
        inv.return_value(GLib.Variant("(u)", (len(registro),)))
    elif metodo == "GetCapabilities":
        inv.return_value(GLib.Variant("(as)", (["body"],)))
    elif metodo == "GetServerInformation":
        inv.return_value(GLib.Variant("(ssss)", ("sustituto", "prueba", "1", "1.2")))
    else:
        anotar(metodo)
        inv.return_value(None)


def propiedad(con, remitente, ruta_obj, iface, nombre_propiedad):
    anotar("Get %s" % nombre_propiedad)
    return GLib.Variant("i", modo_ahorro[0])


def llamada_control(con, remitente, ruta_obj, iface, metodo, params, inv):
    if metodo == "Registro":
        inv.return_value(GLib.Variant("(as)", (registro,)))
        return
    senal, valor = params.unpack()
    if ROL == "mutter":
        modo_ahorro[0] = 3 if valor else 0
        con.emit_signal(None, ruta, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                        GLib.Variant("(sa{sv}as)", (interfaz, {"PowerSaveMode": GLib.Variant("i", modo_ahorro[0])}, [])))
        inv.return_value(None)
        return
    if ROL in CLIENTE:
        destino, iface_senal = CLIENTE[ROL]
        cuerpo = None if senal in ("Stop", "CancelEndSession") else GLib.Variant("(u)", (0,))
    else:
        destino, iface_senal = ruta, interfaz
        cuerpo = GLib.Variant("(b)", (valor,))
    con.emit_signal(None, destino, iface_senal, senal, cuerpo)
    inv.return_value(None)


def adquirido(con, _nombre):
    # Printed once the name is ours: the test then knows its signals pass a sender filter.
    print("listo", flush=True)


def en_bus(con, _nombre):
    global conexion
    conexion = con
    con.register_object(ruta, nodo(interfaz, xml_rol), llamada_rol, propiedad, None)
    if ROL in CLIENTE:
        con.register_object(CLIENTE[ROL][0], nodo(CLIENTE[ROL][1], CLIENTE_XML), llamada_rol, None, None)
    con.register_object("/control", nodo("org.prueba.Control", CONTROL_XML), llamada_control, None, None)


PADRE = os.getppid()


def padre_vivo():
    # A test that died without stopping us must not leave us behind.
    if os.getppid() != PADRE:
        sys.exit(0)
    return True


GLib.timeout_add(200, padre_vivo)
Gio.bus_own_name(Gio.BusType.SESSION, nombre, Gio.BusNameOwnerFlags.NONE, en_bus, adquirido, lambda *a: sys.exit(3))
GLib.MainLoop().run()
