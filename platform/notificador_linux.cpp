/*
 * Sends desktop notifications to the session's notification service over D-Bus, and falls back to
 * the toolkit's generic pop-up when there is no bus or the service does not show one.
 * NotificadorSistema turns each request into an Aviso and hands it to a shared Canal. The Canal
 * sends at once when it has a bus; otherwise it queues the request and opens the bus
 * asynchronously, under a time-out. Once connected it sends the queue, and on failure each queued
 * request gets the generic pop-up.
 */
#include "platform/notificador.h"

#include <cstdlib>
#include <gio/gio.h>
#include <memory>
#include <vector>
#include <wx/notifmsg.h>
#include <wx/weakref.h>
#include <wx/window.h>
// After the base class it derives from.
#include <wx/generic/notifmsg.h>

#include "app/log.h"
#include "platform/sonido.h"

namespace {

// A notification service that takes the call and never answers gets this long; nothing waits
// for it meanwhile.
constexpr int kEsperaServicioMs = 5000;

const char* const kNombre = "org.freedesktop.Notifications";
const char* const kRuta = "/org/freedesktop/Notifications";

struct Canal;

// One notification on its way.
struct Aviso {
  // Keeps the Canal alive while the Notify call is in flight, so Respondido can still reach it
  // after the notifier is destroyed.
  std::shared_ptr<Canal> canal;
  // Weak, so a window destroyed before the fallback leaves a null parent rather than a dangling
  // one.
  wxWeakRef<wxWindow> padre;
  wxString titulo, texto;
  int segundos;
};

// Without an answer from the service, the toolkit's own pop-up still tells the user.
void Propia(const Aviso& a) {
  wxGenericNotificationMessage propia(a.titulo, a.texto, a.padre.get());
  propia.Show(a.segundos);
}

// The session bus as the notifications use it, shared by every notification on its way (and
// kept by them after the notifier is gone). GUI thread only.
struct Canal : std::enable_shared_from_this<Canal> {
  GDBusConnection* bus = nullptr;
  // Non-null only while a connection attempt is in flight; Notificar uses it to start at most one
  // attempt at a time.
  GCancellable* conectando = nullptr;
  // The time-out of the current attempt, 0 when none; Conectado removes it so it cannot cancel a
  // finished attempt.
  guint plazo = 0;
  std::vector<std::unique_ptr<Aviso>> esperando;

  ~Canal() {
    if (bus) g_object_unref(bus);
  }

  void Notificar(std::unique_ptr<Aviso> a) {
    if (bus) {
      Enviar(std::move(a));
      return;
    }
    esperando.push_back(std::move(a));
    // Requests arriving while connecting only join the queue; the attempt in progress delivers
    // them all.
    if (!conectando) Conectar();
  }

  // The user's session bus, found without starting one: its address, else the usual socket.
  static std::string Direccion() {
    const char* d = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (d && *d) return d;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return "";
    const std::string socket = std::string(runtime) + "/bus";
    // With XDG_RUNTIME_DIR=/run/user/1000 and that socket present, this yields
    // unix:path=/run/user/1000/bus; an empty result means no bus.
    return g_file_test(socket.c_str(), G_FILE_TEST_EXISTS) ? "unix:path=" + socket : "";
  }

  void Conectar() {
    const std::string direccion = Direccion();
    if (direccion.empty()) {
      manda_printf("[Notificador] no hay bus de sesion, usamos la ventana propia\n");
      // Shows the queued requests at once; conectando stays null, so the next notification tries
      // again.
      Fallar();
      return;
    }
    conectando = g_cancellable_new();
    g_dbus_connection_new_for_address(direccion.c_str(),
                                      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                      nullptr, conectando, &Canal::Conectado,
                                      new std::shared_ptr<Canal>(shared_from_this()));
    plazo = g_timeout_add(kEsperaServicioMs, &Canal::PlazoVencido, this);
  }

  static gboolean PlazoVencido(gpointer yo) {
    auto* c = static_cast<Canal*>(yo);
    c->plazo = 0;
    g_cancellable_cancel(c->conectando);  // the callback comes with the cancellation
    return G_SOURCE_REMOVE;
  }

  static void Conectado(GObject*, GAsyncResult* resultado, gpointer datos) {
    std::unique_ptr<std::shared_ptr<Canal>> yo(static_cast<std::shared_ptr<Canal>*>(datos));
    Canal& c = **yo;
    GError* error = nullptr;
    GDBusConnection* bus = g_dbus_connection_new_for_address_finish(resultado, &error);
    // Removing the time-out here keeps PlazoVencido from cancelling a cancellable that is about to
    // be freed.
    if (c.plazo) g_source_remove(c.plazo);
    c.plazo = 0;
    g_clear_object(&c.conectando);
    if (!bus) {
      manda_printf("[Notificador] no se pudo conectar al bus de sesion (%s), usamos la ventana propia\n",
                   error ? error->message : "?");
      g_clear_error(&error);
      c.Fallar();
      return;
    }
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    c.bus = bus;
    std::vector<std::unique_ptr<Aviso>> listos;
    // Swapped out so the queue is already empty while its requests are sent.
    listos.swap(c.esperando);
    for (auto& a : listos) c.Enviar(std::move(a));
  }

  void Fallar() {
    std::vector<std::unique_ptr<Aviso>> fallidos;
    fallidos.swap(esperando);
    for (const auto& a : fallidos) Propia(*a);
  }

  void Enviar(std::unique_ptr<Aviso> a) {
    // Negative seconds mean the service's default (-1); otherwise seconds become milliseconds, 5
    // giving 5000.
    const gint32 expira = a->segundos < 0 ? -1 : a->segundos * 1000;
    GVariantBuilder acciones, pistas;
    g_variant_builder_init(&acciones, G_VARIANT_TYPE("as"));
    g_variant_builder_init(&pistas, G_VARIANT_TYPE("a{sv}"));
    // Notify's arguments: application name, replaced id 0 (a new notification), empty icon,
    // summary, body, no actions, no hints, expiry.
    GVariant* argumentos = g_variant_new("(susssasa{sv}i)", "Tarvik", 0u, "", static_cast<const char*>(a->titulo.utf8_str()),
                                         static_cast<const char*>(a->texto.utf8_str()), &acciones, &pistas, expira);
    a->canal = shared_from_this();
    // No auto-start, so a service that is not already running fails fast and the generic pop-up is
    // used; ownership of the Aviso passes to Respondido.
    g_dbus_connection_call(bus, kNombre, kRuta, kNombre, "Notify", argumentos, G_VARIANT_TYPE("(u)"),
                           G_DBUS_CALL_FLAGS_NO_AUTO_START, kEsperaServicioMs, nullptr, &Canal::Respondido,
                           a.release());
  }

  static void Respondido(GObject* origen, GAsyncResult* resultado, gpointer datos) {
    std::unique_ptr<Aviso> a(static_cast<Aviso*>(datos));
    GError* error = nullptr;
    GVariant* r = g_dbus_connection_call_finish(G_DBUS_CONNECTION(origen), resultado, &error);
    if (r) {
      g_variant_unref(r);
      return;
    }
    manda_printf("[Notificador] el servicio de notificaciones no la mostro (%s), usamos la ventana propia\n",
                 error ? error->message : "?");
    g_clear_error(&error);
    // A bus that went away is looked for again by the next notification.
    Canal& c = *a->canal;
    if (c.bus && g_dbus_connection_is_closed(c.bus)) g_clear_object(&c.bus);
    Propia(*a);
  }
};

class NotificadorSistema : public INotificador {
 public:
  void Notificar(wxWindow* padre, const wxString& titulo, const wxString& texto, int segundos) override {
    auto a = std::make_unique<Aviso>();
    a->padre = padre;
    a->titulo = titulo;
    a->texto = texto;
    a->segundos = segundos;
    canal->Notificar(std::move(a));
  }
  void Sonar(const wxString& fichero) override { ReproducirSonido(fichero); }

 private:
  // Shared with every Aviso in flight, so the notifier can be destroyed before the replies arrive.
  std::shared_ptr<Canal> canal = std::make_shared<Canal>();
};

}  // namespace

std::unique_ptr<INotificador> CrearNotificadorSistema() { return std::make_unique<NotificadorSistema>(); }
