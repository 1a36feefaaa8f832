// Two starts of the real program with the same user folder: the second one wakes the first
// and ends without a window of its own.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <wx/dir.h>
#include <wx/utils.h>

#include "comun/entorno.h"
#include "comun/espera.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Reloj = std::chrono::steady_clock;

// The instances run apart from the test, so their effects are polled for, up to a limit.
template <typename Condicion>
bool EsperarHasta(Condicion condicion, std::chrono::seconds limite) {
  const auto fin = Reloj::now() + Holgura(limite);
  while (!condicion()) {
    if (Reloj::now() >= fin) return condicion();
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// One run of bin/tarvik with its own HOME; ended (SIGTERM, then SIGKILL) when still running at the end.
class Instancia {
 public:
  Instancia(const std::string& home, const std::string& salida) {
    std::vector<std::string> entorno;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("HOME=", 0) != 0) entorno.push_back(*e);
    entorno.push_back("HOME=" + home);
    std::vector<char*> env;
    for (std::string& e : entorno) env.push_back(&e[0]);
    env.push_back(nullptr);
    std::string programa = std::string(TARVIK_BIN) + "/tarvik";
    char* argv[] = {&programa[0], nullptr};
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&acciones, 1, 2);
    if (posix_spawn(&pid, programa.c_str(), &acciones, nullptr, argv, env.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&acciones);
  }
  ~Instancia() { Terminar(); }

  bool Arrancada() const { return pid > 0; }
  bool Viva() { return !Recoger(false); }
  // Waits for the end; true when it ended within the limit.
  bool EsperarFin(std::chrono::seconds limite) {
    return EsperarHasta([this] { return Recoger(false); }, limite);
  }
  int Estado() const { return estado; }
  void Terminar() {
    if (pid <= 0 || terminada) return;
    kill(pid, SIGTERM);
    if (!EsperarFin(10s)) {
      kill(pid, SIGKILL);
      Recoger(true);
    }
  }

 private:
  // True once the process has ended (its status then in `estado`).
  bool Recoger(bool bloquear) {
    if (terminada) return true;
    if (waitpid(pid, &estado, bloquear ? 0 : WNOHANG) == pid) terminada = true;
    return terminada;
  }
  pid_t pid = -1;
  int estado = 0;
  bool terminada = false;
};

// Every local daily log file of the folder, one after the other.
std::string LogLocal(const wxString& carpeta) {
  std::string todo;
  wxDir d(carpeta);
  wxString n;
  for (bool hay = d.GetFirst(&n, "manda_printf_desde_inicio_fichero.txt_log.*", wxDIR_FILES); hay; hay = d.GetNext(&n))
    todo += LeerFichero(carpeta + n);
  return todo;
}

// A HOME of its own under the test's one, with the per-user folder (returned, ending in "/")
// where every instance appends its log lines to the local daily file.
std::string PrepararHome(const std::string& home) {
  const std::string carpeta = home + "/.plenzar/tarvik/";
  for (const std::string& d : {home, home + "/.plenzar", carpeta}) mkdir(d.c_str(), 0700);
  EscribirFichero(carpeta + "manda_printf_desde_inicio_fichero.txt", "");
  EscribirFichero(carpeta + "idioma.dat", "en");
  return carpeta;
}

TEST(DosInstancias, LaSegundaDespiertaALaPrimeraYTerminaSinVentana) {
  const std::string home = std::string(wxGetHomeDir().utf8_str()) + "/dos_instancias";
  const std::string carpeta = PrepararHome(home);
  const wxString puerto = carpeta + "tarvik.puerto";

  Instancia primera(home, home + "/primera.txt");
  ASSERT_TRUE(primera.Arrancada());
  // Listening once its port file names a port.
  ASSERT_TRUE(EsperarHasta([&] { return std::atoi(LeerFichero(puerto).c_str()) > 0 || !primera.Viva(); }, 60s));
  ASSERT_TRUE(primera.Viva()) << LeerFichero(home + "/primera.txt");

  Instancia segunda(home, home + "/segunda.txt");
  ASSERT_TRUE(segunda.Arrancada());
  ASSERT_TRUE(segunda.EsperarFin(20s)) << "the second instance kept running";
  // OnInit returning false: the toolkit's entry gives -1.
  ASSERT_TRUE(WIFEXITED(segunda.Estado())) << LeerFichero(home + "/segunda.txt");
  EXPECT_EQ(WEXITSTATUS(segunda.Estado()), 255);

  // Seen through the first instance's local log.
  EXPECT_TRUE(EsperarHasta([&] { return LogLocal(carpeta).find("TTarvik::OnThreadSolito()") != std::string::npos; }, 20s))
      << LogLocal(carpeta);
  const std::string log = LogLocal(carpeta);
  EXPECT_NE(log.find("[TSolito::Entry] Nos mandan a despertar, mandamos un evento a la GUI"), std::string::npos);
  EXPECT_EQ(VecesEn(log, "TTarvik::TTarvik("), 1u) << log;  // only the first instance made a window
  EXPECT_TRUE(primera.Viva());
  primera.Terminar();
}

// The port file of a killed instance names a port that another program of the same user (here
// this test) listens on now: the program still starts, and sends that program nothing.
TEST(DosInstancias, PuertoViejoEnManosDeOtroProgramaNoImpideArrancar) {
  const std::string home = std::string(wxGetHomeDir().utf8_str()) + "/puerto_ajeno";
  const std::string carpeta = PrepararHome(home);
  const int ajeno = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in d{};
  d.sin_family = AF_INET;
  d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t largo = sizeof(d);
  ASSERT_EQ(bind(ajeno, reinterpret_cast<sockaddr*>(&d), sizeof(d)), 0);
  ASSERT_EQ(listen(ajeno, 5), 0);
  ASSERT_EQ(getsockname(ajeno, reinterpret_cast<sockaddr*>(&d), &largo), 0);
  const std::string puerto_ajeno = std::to_string(ntohs(d.sin_port));
  const wxString puerto = carpeta + "tarvik.puerto";
  EscribirFichero(puerto, puerto_ajeno);

  Instancia instancia(home, home + "/instancia.txt");
  ASSERT_TRUE(instancia.Arrancada());
  // Running once it has published a port of its own.
  EXPECT_TRUE(EsperarHasta([&] {
    const std::string p = LeerFichero(puerto);
    return (std::atoi(p.c_str()) > 0 && p != puerto_ajeno) || !instancia.Viva();
  }, 60s)) << LeerFichero(puerto);
  EXPECT_TRUE(instancia.Viva()) << LeerFichero(home + "/instancia.txt");
  pollfd espera{ajeno, POLLIN, 0};
  EXPECT_EQ(poll(&espera, 1, 0), 0) << "the other program was sent a message";
  instancia.Terminar();
  close(ajeno);
}

}  // namespace
