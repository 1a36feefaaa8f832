/*
 * Registers the program with a desktop session manager over D-Bus and turns the manager's client
 * signals into calls on the dispatcher. Registration is asynchronous: Registrado stores the client
 * path and only then creates the Oyente, which subscribes on a private main context served by its
 * own thread. The Oyente answers QueryEndSession itself, on that thread. Every other signal is
 * posted to the GUI thread together with the shared enlace, which the destructor sets to null so
 * that late posts find no client. The destructor also cancels a registration still pending, stops
 * the listener and unregisters once registered.
 */
#include "platform/gestor_sesion_dbus.h"

#include <cstdlib>
#include <thread>

#include "app/log.h"

const NombresGestorSesion kGestorGnome = {"org.gnome.SessionManager", "/org/gnome/SessionManager",
                                          "org.gnome.SessionManager", "org.gnome.SessionManager.ClientPrivate"};
const NombresGestorSesion kGestorXfce = {"org.xfce.SessionManager", "/org/xfce/SessionManager",
                                         "org.xfce.Session.Manager", "org.xfce.Session.Client"};

ClienteGestorSesion::ClienteGestorSesion(GDBusConnection* bus_, const NombresGestorSesion& n, DespachadorEnergia& d,
                                         std::function<void(bool)> r)
    : bus(bus_),
      nombres(n),
      despachador(d),
      registrado(std::move(r)),
      cancelar(g_cancellable_new()),
      enlace(std::make_shared<ClienteGestorSesion*>(this)) {
  // The manager that started us hands its start-up id through the environment.
  const char* arranque = std::getenv("DESKTOP_AUTOSTART_ID");
  // The reply callback gets a raw this; the destructor cancels `cancelar`, and Registrado returns
  // on the cancelled error before reading it, so a late reply never touches a destroyed client.
  g_dbus_connection_call(bus, nombres.nombre, nombres.ruta, nombres.interfaz, "RegisterClient",
                         g_variant_new("(ss)", "tarvik", arranque ? arranque : ""), G_VARIANT_TYPE("(o)"),
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, kEsperaRegistroMs, cancelar, &ClienteGestorSesion::Registrado,
                         this);
  // Children started later must not reuse our id.
  unsetenv("DESKTOP_AUTOSTART_ID");
}

struct ClienteGestorSesion::Oyente {
  Oyente(GDBusConnection* bus_, const NombresGestorSesion& n, std::string ruta, std::shared_ptr<ClienteGestorSesion*> e)
      : bus(bus_), nombres(n), cliente(std::move(ruta)), enlace(std::move(e)) {
    contexto = g_main_context_new();
    bucle = g_main_loop_new(contexto, FALSE);
    // Signals are dispatched in the context that was the thread's default when subscribing.
    g_main_context_push_thread_default(contexto);
    // Filtered on the manager's name, the client interface and our own client path; the member is
    // left open, so every signal of that interface reaches Senal.
    suscripcion = g_dbus_connection_signal_subscribe(bus, nombres.nombre, nombres.interfaz_cliente, nullptr,
                                                     cliente.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &Oyente::Senal,
                                                     this, nullptr);
    g_main_context_pop_thread_default(contexto);
    // The thread makes the private context its own default and serves it until the quit that the
    // destructor posts.
    hilo = std::thread([this] {
      g_main_context_push_thread_default(contexto);
      g_main_loop_run(bucle);
      g_main_context_pop_thread_default(contexto);
    });
  }
  ~Oyente() {
    // Unsubscribing first stops new signals; one already being dispatched on the thread finishes
    // before the quit source runs, and join waits for both.
    g_dbus_connection_signal_unsubscribe(bus, suscripcion);
    // From inside the loop: a quit before the thread has started running it would be lost.
    GSource* fin = g_idle_source_new();
    g_source_set_callback(
        fin,
        [](gpointer b) {
          g_main_loop_quit(static_cast<GMainLoop*>(b));
          return G_SOURCE_REMOVE;
        },
        bucle, nullptr);
    g_source_attach(fin, contexto);
    g_source_unref(fin);
    // Joined before the loop and context are released, since the thread is still using them until
    // it returns.
    hilo.join();
    g_main_loop_unref(bucle);
    g_main_context_unref(contexto);
  }

  // On the listening thread.
  static void Senal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* senal, GVariant*,
                    gpointer yo) {
    auto* o = static_cast<Oyente*>(yo);
    manda_printf("[Sesion] %s: %s\n", o->nombres.nombre, senal);
    if (g_strcmp0(senal, "QueryEndSession") == 0) {
      // Nothing is done yet: the session may still be cancelled. The manager waits 1 s at most.
      g_dbus_connection_call(o->bus, o->nombres.nombre, o->cliente.c_str(), o->nombres.interfaz_cliente,
                             "EndSessionResponse", g_variant_new("(bs)", TRUE, ""), nullptr,
                             G_DBUS_CALL_FLAGS_NO_AUTO_START, 1000, nullptr, nullptr, nullptr);
      return;
    }
    // The pair carries the shared enlace rather than the client, so the GUI thread can tell
    // whether the client still exists; the destroy notify frees the pair whether or not Atender
    // ran.
    auto* aviso = new std::pair<std::shared_ptr<ClienteGestorSesion*>, std::string>(o->enlace, senal);
    g_idle_add_full(G_PRIORITY_DEFAULT, &ClienteGestorSesion::Atender, aviso, [](gpointer p) {
      delete static_cast<std::pair<std::shared_ptr<ClienteGestorSesion*>, std::string>*>(p);
    });
  }

  GDBusConnection* bus;
  const NombresGestorSesion& nombres;
  const std::string cliente;
  const std::shared_ptr<ClienteGestorSesion*> enlace;
  GMainContext* contexto;
  GMainLoop* bucle;
  guint suscripcion = 0;
  std::thread hilo;
};

// Setting enlace to null first turns every notice already posted to the GUI thread into a no-op in
// Atender.
ClienteGestorSesion::~ClienteGestorSesion() {
  *enlace = nullptr;
  // A registration still in flight then ends in Registrado's cancelled branch, which never reads
  // this object.
  g_cancellable_cancel(cancelar);
  oyente.reset();
  // Only a registered client has a path to give back; the call is synchronous with a 500 ms limit
  // and its reply is not used.
  if (!cliente.empty()) {
    // Leaving on our own is not a crash the manager should report.
    GVariant* r = g_dbus_connection_call_sync(bus, nombres.nombre, nombres.ruta, nombres.interfaz, "UnregisterClient",
                                              g_variant_new("(o)", cliente.c_str()), nullptr,
                                              G_DBUS_CALL_FLAGS_NO_AUTO_START, 500, nullptr, nullptr);
    if (r) g_variant_unref(r);
  }
  g_object_unref(cancelar);
}

void ClienteGestorSesion::Registrado(GObject* origen, GAsyncResult* resultado, gpointer yo) {
  GError* error = nullptr;
  GVariant* r = g_dbus_connection_call_finish(G_DBUS_CONNECTION(origen), resultado, &error);
  // Cancelled means the client is already being destroyed, so `yo` must not be read.
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    g_error_free(error);
    return;
  }
  auto* c = static_cast<ClienteGestorSesion*>(yo);
  if (!r) {
    manda_printf("[Sesion] no responde %s: %s\n", c->nombres.nombre, error ? error->message : "?");
    g_clear_error(&error);
    // False covers a missing name, an error reply and the 3000 ms limit running out; the callback
    // decides what comes next.
    c->registrado(false);
    return;
  }
  const gchar* ruta = nullptr;
  // The "&o" format borrows the path from r, so it is copied into cliente before r is released.
  g_variant_get(r, "(&o)", &ruta);
  c->cliente = ruta;
  g_variant_unref(r);
  manda_printf("[Sesion] registrados en %s como %s\n", c->nombres.nombre, c->cliente.c_str());
  // The listener is made only now, because its subscription filters on the client path just
  // received.
  c->oyente = std::make_unique<Oyente>(c->bus, c->nombres, c->cliente, c->enlace);
  c->registrado(true);
}

// On the GUI thread, what the listening thread handed over.
gboolean ClienteGestorSesion::Atender(gpointer datos) {
  const auto& aviso = *static_cast<std::pair<std::shared_ptr<ClienteGestorSesion*>, std::string>*>(datos);
  // A null pointer means the client was destroyed after the notice was posted, and the notice is
  // dropped.
  if (ClienteGestorSesion* c = *aviso.first) c->Senal(aviso.second);
  return G_SOURCE_REMOVE;
}

void ClienteGestorSesion::Senal(const std::string& senal) {
  // EndSession gets the end of session and then an answer; Stop gets only the end of session; any
  // other signal is ignored.
  if (senal == "EndSession") {
    despachador.FinSesion(nombres.nombre);
    Responder();
  } else if (senal == "Stop") {
    despachador.FinSesion(nombres.nombre);
  }
}

// After the quit: the program ends right after, so the answer must have left before.
void ClienteGestorSesion::Responder() {
  // Blocks the GUI thread for up to 1000 ms; the reply's contents are not used.
  GVariant* r = g_dbus_connection_call_sync(bus, nombres.nombre, cliente.c_str(), nombres.interfaz_cliente,
                                            "EndSessionResponse", g_variant_new("(bs)", TRUE, ""), nullptr,
                                            G_DBUS_CALL_FLAGS_NO_AUTO_START, 1000, nullptr, nullptr);
  if (r) g_variant_unref(r);
}
