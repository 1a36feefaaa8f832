/*
 * Watches logind on the system bus and holds its delay locks for the dispatcher. The name watcher
 * tracks whether logind is present: when it appears, every lock still wanted is asked for, and
 * when it vanishes, any lock held is closed. PrepareForSleep(true) starts a one-shot deadline
 * timer and tells the dispatcher a suspend begins, PrepareForSleep(false) removes the timer and
 * reports the resume, and PrepareForShutdown(true) ends the session. Each lock goes from wanted,
 * to asked for with at most one Inhibit call at a time, to held as a file descriptor whose closing
 * releases it.
 */
#include "platform/logind.h"

#include <gio/gunixfdlist.h>
#include <unistd.h>

#include "app/log.h"

namespace {

const char* const kNombre = "org.freedesktop.login1";
const char* const kRuta = "/org/freedesktop/login1";
const char* const kInterfaz = "org.freedesktop.login1.Manager";

const char* QueBloquea(IBloqueos::Tipo t) { return t == IBloqueos::sueno ? "sleep" : "shutdown"; }

const char* PorQue(IBloqueos::Tipo t) {
  return t == IBloqueos::sueno ? "Fichar la salida antes de suspender"
                               : "Fichar la salida y cerrar las sesiones antes de apagar";
}

// What an Inhibit call carries back to its callback.
struct Peticion {
  // Allocated for each Inhibit call and freed at the start of Inhibido, whatever the outcome.
  FuenteLogind* fuente;
  IBloqueos::Tipo tipo;
};

}  // namespace

FuenteLogind::FuenteLogind(GDBusConnection* bus_, DespachadorEnergia& d)
    : bus(bus_), despachador(d), cancelar(g_cancellable_new()) {
  if (!bus) return;  // already said where the bus was looked for
  // Only logind's own connection may say the machine sleeps or stops.
  suscripcion = g_dbus_connection_signal_subscribe(bus, kNombre, kInterfaz, nullptr, kRuta, nullptr,
                                                   G_DBUS_SIGNAL_FLAGS_NONE, &FuenteLogind::Senal, this, nullptr);
  // The watcher calls exactly one of its handlers soon after, Desaparecido when the name has no
  // owner, which is what sets visto on a machine without logind.
  vigilancia = g_bus_watch_name_on_connection(bus, kNombre, G_BUS_NAME_WATCHER_FLAGS_NONE, &FuenteLogind::Aparecido,
                                              &FuenteLogind::Desaparecido, this, nullptr);
}

FuenteLogind::~FuenteLogind() {
  g_cancellable_cancel(cancelar);
  if (plazo) g_source_remove(plazo);
  if (vigilancia) g_bus_unwatch_name(vigilancia);
  if (suscripcion) g_dbus_connection_signal_unsubscribe(bus, suscripcion);
  Cerrar(sueno);
  Cerrar(apagado);
  g_object_unref(cancelar);
  if (bus) g_object_unref(bus);
}

void FuenteLogind::Aparecido(GDBusConnection*, const gchar*, const gchar*, gpointer yo) {
  auto* f = static_cast<FuenteLogind*>(yo);
  manda_printf("[logind] disponible\n");
  f->presente = f->visto = true;
  for (Tipo t : {sueno, apagado})
    if (f->bloqueos[t].querido) f->Pedir(t);
}

void FuenteLogind::Desaparecido(GDBusConnection*, const gchar*, gpointer yo) {
  auto* f = static_cast<FuenteLogind*>(yo);
  // Logged when logind leaves after being present, or on the first report when it was never seen;
  // repeated absences stay silent.
  if (f->presente || !f->visto) manda_printf("[logind] no esta en el bus del sistema\n");
  f->presente = false;
  f->visto = true;
  // A lock dies with its holder's peer; a new logind gets asked again.
  for (Tipo t : {sueno, apagado}) f->Cerrar(t);
}

void FuenteLogind::Senal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* senal,
                         GVariant* parametros, gpointer yo) {
  auto* f = static_cast<FuenteLogind*>(yo);
  // Both signals carry a single boolean; a signal of any other shape is ignored.
  if (!g_variant_is_of_type(parametros, G_VARIANT_TYPE("(b)"))) return;
  gboolean empieza = FALSE;
  g_variant_get(parametros, "(b)", &empieza);
  manda_printf("[logind] %s(%s)\n", senal, empieza ? "true" : "false");
  if (g_strcmp0(senal, "PrepareForSleep") == 0) {
    if (!empieza) {
      // A resume before 4500 ms removes the timer, so PlazoSuspensionVencido is not called for
      // that suspend.
      if (f->plazo) g_source_remove(f->plazo);
      f->plazo = 0;
      f->despachador.Reanudar();
      return;
    }
    // A second PrepareForSleep(true) does not restart the timer, so the 4500 ms count from the
    // first one.
    if (!f->plazo) f->plazo = g_timeout_add(kPlazoSuspensionMs, &FuenteLogind::PlazoVencido, f);
    f->despachador.Suspender();
  } else if (g_strcmp0(senal, "PrepareForShutdown") == 0 && empieza) {
    f->despachador.FinSesion("logind PrepareForShutdown");
  }
}

gboolean FuenteLogind::PlazoVencido(gpointer yo) {
  auto* f = static_cast<FuenteLogind*>(yo);
  // Zeroed because returning G_SOURCE_REMOVE removes the source, and a later g_source_remove must
  // not be given its stale id.
  f->plazo = 0;
  f->despachador.PlazoSuspensionVencido();
  return G_SOURCE_REMOVE;
}

void FuenteLogind::Tomar(Tipo tipo) {
  bloqueos[tipo].querido = true;
  // While logind is absent the wish is only recorded; Aparecido asks for it when logind appears.
  if (presente) Pedir(tipo);
}

void FuenteLogind::Soltar(Tipo tipo) {
  bloqueos[tipo].querido = false;
  Cerrar(tipo);
}

void FuenteLogind::Pedir(Tipo tipo) {
  Bloqueo& b = bloqueos[tipo];
  // No new call is made while a descriptor is held or one Inhibit call for this type is still in
  // flight.
  if (b.fd >= 0 || b.pidiendo) return;
  b.pidiendo = true;
  // The descriptor comes back in a Unix fd list; the call has a 2000 ms limit and is cancelled
  // together with the source.
  g_dbus_connection_call_with_unix_fd_list(
      bus, kNombre, kRuta, kInterfaz, "Inhibit", g_variant_new("(ssss)", QueBloquea(tipo), "Tarvik", PorQue(tipo), "delay"),
      G_VARIANT_TYPE("(h)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, 2000, nullptr, cancelar, &FuenteLogind::Inhibido,
      new Peticion{this, tipo});
}

void FuenteLogind::Inhibido(GObject* origen, GAsyncResult* resultado, gpointer datos) {
  Peticion p = *static_cast<Peticion*>(datos);
  delete static_cast<Peticion*>(datos);
  GUnixFDList* lista = nullptr;
  GError* error = nullptr;
  GVariant* r = g_dbus_connection_call_with_unix_fd_list_finish(G_DBUS_CONNECTION(origen), &lista, resultado, &error);
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {  // the source is gone
    g_error_free(error);
    return;
  }
  FuenteLogind* f = p.fuente;
  Bloqueo& b = f->bloqueos[p.tipo];
  b.pidiendo = false;
  int fd = -1;
  if (r) {
    gint32 indice = -1;
    g_variant_get(r, "(h)", &indice);
    // The reply's handle is an index into the fd list; g_unix_fd_list_get returns a duplicate that
    // this code owns, and the list's own copy goes with the list.
    if (lista) fd = g_unix_fd_list_get(lista, indice, nullptr);
    g_variant_unref(r);
  } else {
    manda_printf("[logind] Inhibit(%s) fallo: %s\n", QueBloquea(p.tipo), error ? error->message : "?");
  }
  g_clear_error(&error);
  if (lista) g_object_unref(lista);
  if (fd < 0) return;
  if (!b.querido) {  // given back while being asked for
    close(fd);
    return;
  }
  b.fd = fd;
  manda_printf("[logind] bloqueo %s tomado\n", QueBloquea(p.tipo));
}

// Closing the descriptor is what gives the lock back to logind; with no descriptor held, nothing
// happens.
void FuenteLogind::Cerrar(Tipo tipo) {
  Bloqueo& b = bloqueos[tipo];
  if (b.fd < 0) return;
  close(b.fd);
  b.fd = -1;
  manda_printf("[logind] bloqueo %s soltado\n", QueBloquea(tipo));
}
