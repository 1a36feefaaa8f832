#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <wx/dir.h>
#include <wx/filefn.h>

#include "app/carpetas.h"
#include "app/ids.h"
#include "app/solito.h"
#include "comun/entorno.h"
#include "comun/espera.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// A guard whose listener the test runs on a thread of its own and joins.
class SolitoPrueba : public TSolito {
 public:
  SolitoPrueba() : TSolito("tarvik") {}
  using TSolito::AbrirEscucha;
  using TSolito::Atender;
};

// Receives the wake-up events. Queueing happens on the listener's thread and is counted
// there; delivery happens when the test processes the pending events.
class ManejadorPrueba : public wxEvtHandler {
 public:
  ManejadorPrueba() {
    Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent& e) { recibidos.push_back({e.GetId(), e.GetInt()}); });
  }
  void QueueEvent(wxEvent* evento) override {
    wxEvtHandler::QueueEvent(evento);
    // Notified under the lock: once a waiter sees the count, the notifier is done with `aviso`,
    // which a test may then destroy while the listener's thread runs on.
    std::lock_guard<std::mutex> l(cerrojo);
    ++encolados;
    aviso.notify_all();
  }
  // True once `n` events were queued; the bound only limits a failing test.
  bool EsperarEncolados(int n) {
    std::unique_lock<std::mutex> l(cerrojo);
    return aviso.wait_for(l, Holgura(15s), [&] { return encolados >= n; });
  }
  int Encolados() {
    std::lock_guard<std::mutex> l(cerrojo);
    return encolados;
  }
  // Delivers what was queued, as the GUI thread's loop would (one event per call).
  void Entregar() {
    for (int i = Encolados(); i > 0; --i) ProcessPendingEvents();
  }
  std::vector<std::pair<int, int>> recibidos;  // id and integer of each delivered event

 private:
  std::mutex cerrojo;
  std::condition_variable aviso;
  int encolados = 0;
};

sockaddr_in Local(int puerto) {
  sockaddr_in d{};
  d.sin_family = AF_INET;
  d.sin_port = htons(static_cast<uint16_t>(puerto));
  d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return d;
}

// A socket listening on 127.0.0.1 at the port (0: any); -1 when the port is taken.
int Escuchar(int puerto) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in d = Local(puerto);
  if (bind(s, reinterpret_cast<const sockaddr*>(&d), sizeof(d)) != 0 || listen(s, 5) != 0) {
    close(s);
    return -1;
  }
  return s;
}

int PuertoDe(int s) {
  sockaddr_in d{};
  socklen_t n = sizeof(d);
  getsockname(s, reinterpret_cast<sockaddr*>(&d), &n);
  return ntohs(d.sin_port);
}

// A port that nothing listens on right now.
int PuertoLibre() {
  const int s = Escuchar(0);
  const int p = PuertoDe(s);
  close(s);
  return p;
}

int Conectar(int puerto) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in d = Local(puerto);
  if (connect(s, reinterpret_cast<const sockaddr*>(&d), sizeof(d)) != 0) {
    close(s);
    return -1;
  }
  return s;
}

void EnviarYCerrar(int puerto, const std::string& bytes) {
  const int s = Conectar(puerto);
  ASSERT_GE(s, 0);
  if (!bytes.empty()) send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  close(s);
}

// `cuantos` consecutive ports, each held by a listener; released by the destructor.
struct PuertosOcupados {
  explicit PuertosOcupados(int cuantos) {
    for (int base = 20000 + getpid() % 97 * 300; base < 60000; base += 997) {
      for (int i = 0; i < cuantos; ++i) {
        const int s = Escuchar(base + i);
        if (s < 0) break;
        sockets.push_back(s);
      }
      if (static_cast<int>(sockets.size()) == cuantos) {
        primero = base;
        return;
      }
      Liberar();
    }
  }
  ~PuertosOcupados() { Liberar(); }
  void Liberar() {
    for (int s : sockets) close(s);
    sockets.clear();
  }
  int primero = 0;
  std::vector<int> sockets;
};

std::string TablaSockets() {
  std::ifstream f("/proc/net/tcp");
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

class Solito : public testing::Test {
 protected:
  void SetUp() override { std::remove(fichero.utf8_str()); }

  // Starts a listener on the test's own thread, drawing `puerto` as its first port.
  void Arrancar(SolitoPrueba& s, int puerto) {
    s.SetSorteoPuerto([puerto] { return puerto; });
    ASSERT_TRUE(s.AbrirEscucha());
    hilo = std::thread([&s] { s.Atender(); });
  }
  void Terminar() {
    EXPECT_EQ(TSolito::terminar_hilo(fichero), 0);
    hilo.join();
  }
  // The port file and whatever was written beside it on its way there.
  std::vector<wxString> FicherosDePuerto() {
    std::vector<wxString> nombres;
    wxDir d(GetPreferencesPath());
    wxString n;
    for (bool hay = d.GetFirst(&n, "tarvik.puerto*", wxDIR_FILES); hay; hay = d.GetNext(&n)) nombres.push_back(n);
    return nombres;
  }

  const wxString fichero = GetPreferencesPath() + "tarvik.puerto";
  std::thread hilo;
};

TEST_F(Solito, FicheroDePuertoSinNumeroUtil) {
  TSolito s("tarvik");
  EXPECT_EQ(s.ObtenerFichero(), fichero);
  EXPECT_EQ(s.comprobar(), 1);  // no file: nobody
  EXPECT_EQ(s.terminar_hilo(), 1);
  for (const char* contenido : {"0", "-5", "abc", "", " \n", "70000"}) {
    EscribirFichero(fichero, contenido);
    EXPECT_EQ(s.comprobar(), -1) << contenido;
    EXPECT_EQ(s.terminar_hilo(), 1) << contenido;  // nothing to connect to
  }
  // A port nobody listens on any more (left by a crash).
  EscribirFichero(fichero, std::to_string(PuertoLibre()));
  EXPECT_EQ(s.comprobar(), 1);
  EXPECT_EQ(TSolito::terminar_hilo(fichero), 1);
}

TEST_F(Solito, DespiertaLlegaComoUnEventoYTerminaHiloCierraElCanal) {
  ManejadorPrueba manejador;
  auto* guardia = new SolitoPrueba;
  guardia->SetManejador(&manejador);
  const int puerto = PuertoLibre();
  Arrancar(*guardia, puerto);
  EXPECT_EQ(LeerFichero(fichero), std::to_string(puerto));
  EXPECT_EQ(FicherosDePuerto(), std::vector<wxString>{"tarvik.puerto"});

  TSolito segunda("tarvik");
  EXPECT_EQ(segunda.comprobar(), 0);
  ASSERT_TRUE(manejador.EsperarEncolados(1));
  // Ignored messages, each group closed by one that wakes; small groups fit the listen backlog.
  const std::vector<std::vector<std::string>> grupos = {
      {"despierta", "DESPIERTA", "Despiert", "Despierta y algo mas"},
      {"", "xDespierta", "Termina", "Despierta"},
  };
  for (size_t g = 0; g < grupos.size(); ++g) {
    for (const std::string& mensaje : grupos[g]) EnviarYCerrar(puerto, mensaje);
    ASSERT_TRUE(manejador.EsperarEncolados(static_cast<int>(g) + 2));
  }
  Terminar();
  // Each connection is served in turn, so after the end nothing else can still be on its way.
  EXPECT_EQ(manejador.Encolados(), 3);
  EXPECT_TRUE(manejador.recibidos.empty());  // delivered on the GUI thread only
  manejador.Entregar();
  const std::vector<std::pair<int, int>> esperados(3, {ID_THREAD_SOLITO, 1});
  EXPECT_EQ(manejador.recibidos, esperados);

  delete guardia;
  EXPECT_FALSE(wxFileExists(fichero));
  EXPECT_EQ(segunda.comprobar(), 1);
}

TEST_F(Solito, ClienteCalladoNoDetieneAlQueEscucha) {
  ManejadorPrueba manejador;
  SolitoPrueba guardia;
  guardia.SetManejador(&manejador);
  const int puerto = PuertoLibre();
  Arrancar(guardia, puerto);
  const int callado = Conectar(puerto);  // connects and never sends
  ASSERT_GE(callado, 0);
  EXPECT_EQ(TSolito("tarvik").comprobar(), 0);
  EXPECT_TRUE(manejador.EsperarEncolados(1));
  close(callado);  // lets a listener without a receive time-out go on, so the test ends either way
  Terminar();
}

TEST_F(Solito, SinManejadorNoSePublicaNada) {
  SolitoPrueba guardia;
  Arrancar(guardia, PuertoLibre());
  EXPECT_EQ(TSolito("tarvik").comprobar(), 0);
  Terminar();
}

// Checks, at the moment the port goes into the port file, that the port already accepts
// connections: a second instance reading the file at once must reach the first.
class SolitoQueComprueba : public SolitoPrueba {
 public:
  int puerto = 0;
  int publicaciones = 0;
  bool aceptaba = true;  // at every publication

 protected:
  bool PublicarPuerto() override {
    ++publicaciones;
    const int s = Conectar(puerto);
    aceptaba = aceptaba && s >= 0;
    if (s >= 0) close(s);
    return SolitoPrueba::PublicarPuerto();
  }
};

TEST_F(Solito, ElFicheroDePuertoSoloNombraUnPuertoQueYaEscucha) {
  SolitoQueComprueba guardia;
  guardia.puerto = PuertoLibre();
  Arrancar(guardia, guardia.puerto);
  EXPECT_EQ(guardia.publicaciones, 1);
  EXPECT_TRUE(guardia.aceptaba);
  EXPECT_EQ(LeerFichero(fichero), std::to_string(guardia.puerto));
  Terminar();
}

TEST_F(Solito, PuertoOcupadoSePruebaElSiguiente) {
  PuertosOcupados ocupado(1);
  ASSERT_NE(ocupado.primero, 0);
  SolitoPrueba guardia;
  Arrancar(guardia, ocupado.primero);
  EXPECT_EQ(LeerFichero(fichero), std::to_string(ocupado.primero + 1));
  Terminar();
}

TEST_F(Solito, TrasLosIntentosCincuentaCienYCientoCincuentaSeSorteaOtroPuerto) {
  PuertosOcupados ocupados(51);
  ASSERT_NE(ocupados.primero, 0);
  const int otro = PuertoLibre();
  std::vector<int> sorteos = {ocupados.primero, otro};
  size_t pedidos = 0;
  SolitoPrueba guardia;
  guardia.SetSorteoPuerto([&] { return sorteos[pedidos++]; });
  ASSERT_TRUE(guardia.AbrirEscucha());
  EXPECT_EQ(pedidos, 2u);
  EXPECT_EQ(LeerFichero(fichero), std::to_string(otro));
  hilo = std::thread([&guardia] { guardia.Atender(); });
  Terminar();
}

TEST_F(Solito, SinPuertoLibreNoQuedaFicheroDePuerto) {
  PuertosOcupados ocupados(51);
  ASSERT_NE(ocupados.primero, 0);
  int pedidos = 0;
  SolitoPrueba guardia;
  // Always the same busy run of ports: the first draw and the three redraws.
  guardia.SetSorteoPuerto([&] {
    ++pedidos;
    return ocupados.primero;
  });
  EXPECT_FALSE(guardia.AbrirEscucha());
  EXPECT_EQ(pedidos, 4);
  EXPECT_FALSE(wxFileExists(fichero));  // a starting instance sees nobody, not a broken file
  EXPECT_TRUE(FicherosDePuerto().empty());
}

// A detached guard that tells which thread of the process runs it.
class SolitoConHilo : public TSolito {
 public:
  explicit SolitoConHilo(std::atomic<pid_t>& tid) : TSolito("tarvik"), tid(tid) {}

 protected:
  ExitCode Entry() override {
    tid = static_cast<pid_t>(syscall(SYS_gettid));
    return TSolito::Entry();
  }

 private:
  std::atomic<pid_t>& tid;
};

TEST_F(Solito, HiloDesligadoDespiertaYAlTerminarBorraSuFichero) {
  ManejadorPrueba manejador;
  std::atomic<pid_t> tid{0};
  auto* guardia = new SolitoConHilo(tid);  // deletes itself when its thread ends
  guardia->SetManejador(&manejador);
  ASSERT_EQ(guardia->Run(), wxTHREAD_NO_ERROR);
  // The thread is not ours to join: its effects on the port file are polled, with a bound.
  auto esperar = [](auto condicion) {
    const auto limite = std::chrono::steady_clock::now() + Holgura(15s);
    while (!condicion() && std::chrono::steady_clock::now() < limite) std::this_thread::sleep_for(10ms);
    return condicion();
  };
  ASSERT_TRUE(esperar([&] { return wxFileExists(fichero); }));
  const int puerto = std::stoi(LeerFichero(fichero));
  EXPECT_GE(puerto, 10000);
  EXPECT_LE(puerto, 60199);
  EXPECT_EQ(TSolito("tarvik").comprobar(), 0);
  ASSERT_TRUE(manejador.EsperarEncolados(1));
  EXPECT_FALSE(TSolito::EsperarFin(0)) << "the guard runs";
  EXPECT_EQ(TSolito::terminar_hilo(fichero), 0);
  // What the end of the program waits for: the guard deleted, its file with it.
  EXPECT_TRUE(TSolito::EsperarFin(HolguraMs(15000)));
  EXPECT_FALSE(wxFileExists(fichero));
  manejador.Entregar();
  EXPECT_EQ(manejador.recibidos, (std::vector<std::pair<int, int>>{{ID_THREAD_SOLITO, 1}}));
  // Its last steps after the file is gone run inside the toolkit, whose clean-up at the end of
  // the test program must not race them.
  ASSERT_NE(tid.load(), 0);
  EXPECT_TRUE(esperar([&] { return !wxDirExists(wxString::Format("/proc/self/task/%d", static_cast<int>(tid))); }));
}

TEST(SolitoTablaSockets, SoloCuentanLasEscuchasDelPuerto) {
  const std::string tabla =
      "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
      "   0: 0100007F:3039 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 11 1 0\n"
      "   1: 0100007F:D431 0100007F:3039 01 00000000:00000000 00:00000000 00000000     0        0 12 1 0\n"
      "   2: 00000000:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 13 1 0\n"
      "   0: 00000000000000000000000000000000:1F90 00000000000000000000000000000000:0000 0A "
      "00000000:00000000 00:00000000 00000000  1000        0 14 1 0\n";
  struct Caso {
    int puerto;
    unsigned long uid;
    bool de_otros;
  };
  const Caso casos[] = {
      {12345, 1000, false}, {12345, 0, true},   // listened by 1000 only; the connected socket does not count
      {54321, 0, false},    {54321, 1000, false},  // nobody listens: the connection attempt decides
      {8080, 0, false},     {8080, 1000, false}, {8080, 33, true},  // one listener in each table
  };
  for (const Caso& c : casos)
    EXPECT_EQ(PuertoEscuchadoSoloPorOtros(tabla, c.puerto, c.uid), c.de_otros) << c.puerto << " " << c.uid;
  EXPECT_FALSE(PuertoEscuchadoSoloPorOtros("", 12345, 0));
  using Inodos = std::vector<unsigned long>;
  EXPECT_EQ(InodosDeEscucha(tabla, 12345, 1000), Inodos{11});
  EXPECT_EQ(InodosDeEscucha(tabla, 12345, 0), Inodos{});
  EXPECT_EQ(InodosDeEscucha(tabla, 8080, 0), Inodos{13});
  EXPECT_EQ(InodosDeEscucha(tabla, 8080, 1000), Inodos{14});
  EXPECT_EQ(InodosDeEscucha(tabla, 54321, 1000), Inodos{});

  // The system's own table, with a listener of this process.
  const int s = Escuchar(0);
  const int puerto = PuertoDe(s);
  EXPECT_FALSE(PuertoEscuchadoSoloPorOtros(TablaSockets(), puerto, getuid()));
  EXPECT_TRUE(PuertoEscuchadoSoloPorOtros(TablaSockets(), puerto, getuid() + 1));
  struct stat st {};
  ASSERT_EQ(fstat(s, &st), 0);
  EXPECT_EQ(InodosDeEscucha(TablaSockets(), puerto, getuid()), Inodos{static_cast<unsigned long>(st.st_ino)});
  close(s);
}

// A killed instance leaves its port file; the port may then go to another program of the same
// user. Here `sleep` holds the listening socket: the port answers, yet nobody of ours is there.
TEST_F(Solito, PuertoDeOtroProgramaDelUsuarioNoCuentaComoOtraInstancia) {
  const int s = Escuchar(0);  // inherited by the program started below
  ASSERT_GE(s, 0);
  const int puerto = PuertoDe(s);
  char programa[] = "/bin/sleep";
  char segundos[] = "60";
  char* argv[] = {programa, segundos, nullptr};
  pid_t otro = -1;
  // Returns once the new program runs, so the socket is no longer held by this executable.
  ASSERT_EQ(posix_spawn(&otro, programa, nullptr, nullptr, argv, environ), 0);
  close(s);
  EscribirFichero(fichero, std::to_string(puerto));
  const int prueba = Conectar(puerto);
  EXPECT_GE(prueba, 0);
  close(prueba);

  EXPECT_EQ(TSolito("tarvik").comprobar(), 1);
  EXPECT_EQ(TSolito("tarvik").comprobar(), 1);  // and "Despierta" was never sent, so no reply waits

  kill(otro, SIGKILL);
  waitpid(otro, nullptr, 0);
  // A listener of this very executable still counts.
  SolitoPrueba guardia;
  Arrancar(guardia, PuertoLibre());
  EXPECT_EQ(TSolito("tarvik").comprobar(), 0);
  Terminar();
}

TEST_F(Solito, PuertoQueEscuchaOtroUsuarioNoCuentaComoOtraInstancia) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
  int puerto_hijo[2], fin_hijo[2];
  ASSERT_EQ(pipe(puerto_hijo), 0);
  ASSERT_EQ(pipe(fin_hijo), 0);
  const pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    // Another user's program that took the port of a stale port file.
    close(fin_hijo[1]);
    if (setuid(65534) != 0) _exit(1);
    const int s = Escuchar(0);
    const int p = PuertoDe(s);
    if (write(puerto_hijo[1], &p, sizeof(p)) != sizeof(p)) _exit(1);
    char c;
    while (read(fin_hijo[0], &c, 1) > 0) {
    }
    _exit(0);
  }
  close(puerto_hijo[1]);
  close(fin_hijo[0]);
  int puerto = 0;
  ASSERT_EQ(read(puerto_hijo[0], &puerto, sizeof(puerto)), static_cast<ssize_t>(sizeof(puerto)));
  EscribirFichero(fichero, std::to_string(puerto));
  const int prueba = Conectar(puerto);  // the port does answer
  EXPECT_GE(prueba, 0);
  close(prueba);
  EXPECT_EQ(TSolito("tarvik").comprobar(), 1);
  close(fin_hijo[1]);
  int estado = 0;
  waitpid(hijo, &estado, 0);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

}  // namespace
