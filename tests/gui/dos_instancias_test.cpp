// Two starts of the real program with the same user folder: the second one wakes the first
// and ends without a window of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <wx/dir.h>
#include <wx/utils.h>

#include "comun/entorno.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Reloj = std::chrono::steady_clock;

// The instances run apart from the test, so their effects are polled for, up to a limit.
template <typename Condicion>
bool EsperarHasta(Condicion condicion, std::chrono::seconds limite) {
  const auto fin = Reloj::now() + limite;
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

size_t Veces(const std::string& texto, const std::string& trozo) {
  size_t n = 0;
  for (size_t p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1)) ++n;
  return n;
}

TEST(DosInstancias, LaSegundaDespiertaALaPrimeraYTerminaSinVentana) {
  const std::string home = std::string(wxGetHomeDir().utf8_str()) + "/dos_instancias";
  const std::string carpeta = home + "/.plenzar/tarvik/";
  for (const std::string& d : {home, home + "/.plenzar", carpeta}) mkdir(d.c_str(), 0700);
  // Both instances append their log lines to the local daily file of this folder.
  EscribirFichero(carpeta + "manda_printf_desde_inicio_fichero.txt", "");
  EscribirFichero(carpeta + "idioma.dat", "en");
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
  EXPECT_EQ(Veces(log, "TTarvik::TTarvik("), 1u) << log;  // only the first instance made a window
  EXPECT_TRUE(primera.Viva());
  primera.Terminar();
}

}  // namespace
