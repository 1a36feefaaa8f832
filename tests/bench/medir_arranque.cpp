// Starts a program several times and measures, for each start, the time from the fork to the
// moment its first top-level window is mapped on the X display, or with -p to the first drawing
// into that window (its first paint, seen through the DAMAGE extension). Prints the median in ms.
// Usage: medir_arranque [-p] RUNS PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

// A mapped child of the root big enough to be a frame (GTK maps no tiny helper windows first,
// but a tooltip or an icon window must not count).
bool EsVentanaPrincipal(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return false;
  return a.c_class == InputOutput && a.width >= 100 && a.height >= 100;
}

bool pintado = false;  // -p: up to the first paint instead of the map
int evento_damage = 0;

double UnArranque(Display* d, char** argv) {
  const auto inicio = Reloj::now();
  const pid_t hijo = fork();
  if (hijo == 0) {
    execv(argv[0], argv);
    _exit(127);
  }
  double ms = -1;
  Damage damage = 0;
  bool fondo = false;
  const auto limite = inicio + std::chrono::seconds(20);
  while (ms < 0 && Reloj::now() < limite) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      const bool mapa = e.type == MapNotify && !damage && EsVentanaPrincipal(d, e.xmap.window);
      if (mapa && pintado) {
        // Drawn into from here on; nothing can have been drawn before the map.
        damage = XDamageCreate(d, e.xmap.window, XDamageReportNonEmpty);
        XFlush(d);
      } else if (damage && e.type == evento_damage + XDamageNotify && !fondo) {
        // The first drawing is the server's own, the window's background at the map.
        fondo = true;
        XDamageSubtract(d, damage, None, None);
        XFlush(d);
      } else if (mapa || (damage && e.type == evento_damage + XDamageNotify)) {
        ms = std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
        break;
      }
    }
    if (ms < 0) usleep(200);
  }
  kill(hijo, SIGKILL);
  waitpid(hijo, nullptr, 0);
  XSync(d, True);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const char* const yo = argv[0];
  if (argc > 1 && std::string(argv[1]) == "-p") {
    pintado = true;
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s [-p] RUNS PROGRAM [ARGS...]\n", yo);
    return 2;
  }
  const int veces = std::atoi(argv[1]);
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  int error_damage = 0;
  if (pintado && !XDamageQueryExtension(d, &evento_damage, &error_damage)) {
    std::fprintf(stderr, "the X server has no DAMAGE extension\n");
    return 2;
  }
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  std::vector<double> tiempos;
  for (int i = 0; i < veces; ++i) {
    const double ms = UnArranque(d, argv + 2);
    if (ms < 0) {
      std::fprintf(stderr, "%s showed no window\n", argv[2]);
      return 1;
    }
    tiempos.push_back(ms);
  }
  std::sort(tiempos.begin(), tiempos.end());
  std::printf("%.1f\n", tiempos[tiempos.size() / 2]);
  return 0;
}
