// `cmake --install` into a fresh prefix: the desktop's files are where it looks for them, and the
// installed program runs from there with its own settings, catalogs and icons.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/intl.h>

#include "app/logins_guardados.h"
#include "comun/buses_prueba.h"
#include "comun/entorno.h"
#include "comun/servicio_prueba.h"

namespace {

using Tamanos = std::set<std::pair<long, long>>;

std::string Texto(const wxString& s) { return std::string(s.utf8_str()); }

// Runs a command through the shell; its output goes to `salida`. True when it ended with 0.
bool Ejecutar(const std::string& orden, const std::string& salida) {
  return std::system((orden + " >'" + salida + "' 2>&1").c_str()) == 0;
}

// The README's install line ("cmake --install build ... --prefix P  # ..."), on this build and into
// `prefijo`; empty when the README has none.
std::string InstalacionDelReadme(const std::string& prefijo) {
  const std::string readme = LeerFichero(TARVIK_FUENTES "/README.md");
  const size_t inicio = readme.find("\ncmake --install build ");
  if (inicio == std::string::npos) return "";
  const std::string linea = readme.substr(inicio + 1, readme.find('\n', inicio + 1) - inicio - 1);
  std::istringstream palabras(linea.substr(0, linea.find('#')));
  std::string orden, palabra, anterior;
  while (palabras >> palabra) {
    std::string puesta = palabra;
    if (anterior.empty()) puesta = "'" CMAKE_ORDEN "'";
    else if (palabra == "build") puesta = "'" TARVIK_CONSTRUCCION "'";
    else if (anterior == "--prefix") puesta = "'" + prefijo + "'";
    orden += (orden.empty() ? "" : " ") + puesta;
    anterior = palabra;
  }
  return orden;
}

// Properties of the top-level windows of another process, read through a connection of our own.
class VentanasDe {
 public:
  VentanasDe() : pantalla_(XOpenDisplay(nullptr)) {}
  ~VentanasDe() {
    if (pantalla_) XCloseDisplay(pantalla_);
  }
  bool Ok() const { return pantalla_ != nullptr; }

  /// The first mapped top-level window whose _NET_WM_PID is `pid`, or 0.
  Window Visible(pid_t pid) {
    Window raiz, padre, *hijos = nullptr;
    unsigned n = 0;
    Window hallada = 0;
    if (!XQueryTree(pantalla_, DefaultRootWindow(pantalla_), &raiz, &padre, &hijos, &n)) return 0;
    for (unsigned i = 0; i < n && !hallada; ++i) {
      const std::vector<long> p = Cardinales(hijos[i], "_NET_WM_PID");
      XWindowAttributes a;
      if (!p.empty() && p[0] == pid && XGetWindowAttributes(pantalla_, hijos[i], &a) && a.map_state == IsViewable)
        hallada = hijos[i];
    }
    if (hijos) XFree(hijos);
    return hallada;
  }

  /// Width and height of each picture of the window's _NET_WM_ICON.
  Tamanos Iconos(Window w) {
    const std::vector<long> v = Cardinales(w, "_NET_WM_ICON");
    Tamanos t;
    for (size_t i = 0; i + 2 <= v.size() && v[i] > 0 && v[i + 1] > 0; i += 2 + v[i] * v[i + 1]) t.insert({v[i], v[i + 1]});
    return t;
  }

 private:
  std::vector<long> Cardinales(Window w, const char* nombre) {
    Atom tipo;
    int formato;
    unsigned long n = 0, resto = 0;
    unsigned char* datos = nullptr;
    std::vector<long> v;
    if (XGetWindowProperty(pantalla_, w, XInternAtom(pantalla_, nombre, False), 0, 1 << 20, False, XA_CARDINAL,
                           &tipo, &formato, &n, &resto, &datos) == Success && datos && formato == 32) {
      const long* l = reinterpret_cast<const long*>(datos);  // format 32 comes as longs
      v.assign(l, l + n);
    }
    if (datos) XFree(datos);
    return v;
  }

  Display* pantalla_;
};

const char* const kEscenario = R"({"cuentas": [{"usuario": "ana", "password": "secreto",
  "cuenta": {"puede_ver_registros": "t", "estado_cuenta": "ok", "rol": "empleado", "alta": "2020-01-01",
             "canal": "999", "usar_proyectos": "f", "tiempo_minimo_fichajes": 0}}]})";

TEST(Instalacion, CmakeInstallPoneLoQueElEscritorioBuscaYElProgramaInstaladoArranca) {
  PrepararEntornoPrueba();
  const wxString carpeta = CarpetaUsuarioPrueba();
  const std::string prefijo = Texto(carpeta) + "prefijo con espacio";
  const std::string salida = Texto(carpeta) + "instalar.txt";
  // As the README installs it: stripped, without the build's debug information.
  const std::string instalar = InstalacionDelReadme(prefijo);
  ASSERT_NE(instalar.find(" --prefix '" + prefijo + "'"), std::string::npos) << instalar;
  ASSERT_TRUE(Ejecutar(instalar, salida)) << instalar << "\n" << LeerFichero(salida);
  ASSERT_TRUE(Ejecutar("'" OBJDUMP "' -h '" + prefijo + "/bin/tarvik'", salida)) << LeerFichero(salida);
  EXPECT_EQ(LeerFichero(salida).find(".debug_info"), std::string::npos) << "installed with its debug information";

  const std::string datos = prefijo + "/share/tarvik/";
  for (const std::string& f :
       {prefijo + "/bin/tarvik", datos + "ajustes.ini", datos + "icons/tarvik.ico", datos + "icons/tarvik_on.ico",
        datos + "icons/flecha_verde.png", datos + "sonidos/notificacion.wav",
        datos + "locale/es/LC_MESSAGES/tarvik.mo", datos + "locale/en/LC_MESSAGES/tarvik.mo",
        datos + "locale/fr/LC_MESSAGES/tarvik.mo", prefijo + "/share/icons/hicolor/scalable/apps/tarvik.svg"})
    EXPECT_TRUE(wxFileExists(f)) << f;
  EXPECT_FALSE(wxFileExists(prefijo + "/bin/pruebas_unidad")) << "the tests are not installed";
  for (int lado : {16, 24, 32, 48, 256}) {
    const std::string n = std::to_string(lado);
    const wxImage png(prefijo + "/share/icons/hicolor/" + n + "x" + n + "/apps/tarvik.png", wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(png.IsOk()) << lado;
    EXPECT_EQ(png.GetSize(), wxSize(lado, lado));
  }
  const std::string entrada = prefijo + "/share/applications/tarvik.desktop";
  EXPECT_TRUE(Ejecutar("desktop-file-validate '" + entrada + "'", salida)) << LeerFichero(salida);
  const std::string texto_entrada = LeerFichero(entrada);
  EXPECT_NE(texto_entrada.find("\nExec=tarvik\n"), std::string::npos) << texto_entrada;
  EXPECT_NE(texto_entrada.find("\nIcon=tarvik\n"), std::string::npos) << texto_entrada;

  // The installed settings file points at the local service: nothing in the user's folder does.
  ServicioPrueba servicio(kEscenario);
  servicio.EscribirAjustes(datos + "ajustes.ini");
  LoginsGuardados().Guardar(0, "ana", "secreto");
  EscribirFichero(carpeta + "idioma.dat", "fr\n");
  EscribirFichero(carpeta + "manda_printf_desde_inicio_fichero.txt", "");
  // With no locales of the C library the French texts can come only from the installed catalog.
  BusPrivado sesion(false);
  ProcesoHijo tarvik({prefijo + "/bin/tarvik"},
                     {"LOCPATH=" + Texto(carpeta) + "sin_locales", "DBUS_SESSION_BUS_ADDRESS=" + sesion.Direccion(),
                      "DBUS_SYSTEM_BUS_ADDRESS=" + sesion.Direccion()},
                     Texto(carpeta) + "salida.txt");
  ASSERT_TRUE(tarvik.Arrancado());

  VentanasDe x;
  ASSERT_TRUE(x.Ok());
  Window ventana = 0;
  ASSERT_TRUE(BombearHasta([&] { return (ventana = x.Visible(tarvik.Pid())) != 0; }, 60000))
      << LeerFichero(carpeta + "salida.txt");
  // The small sizes come with the window, the large one right after its first paint.
  const Tamanos todos{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {256, 256}};
  BombearHasta([&] { return x.Iconos(ventana) == todos; }, 10000);
  EXPECT_EQ(x.Iconos(ventana), todos);
  EXPECT_TRUE(BombearHasta(
      [&] {
        for (const PeticionRegistrada& p : servicio.Peticiones())
          if (p.ruta.find("login") != std::string::npos) return true;
        return false;
      },
      60000))
      << "the installed program did not read its installed ajustes.ini";
  auto log = [&] {
    wxString n = wxFindFirstFile(carpeta + "manda_printf_desde_inicio_fichero.txt_log.*", wxFILE);
    return n.empty() ? std::string() : LeerFichero(n);
  };
  const std::string catalogo = "el lenguaje " + std::to_string(wxLANGUAGE_FRENCH) + " no tiene locale en el sistema, usamos su catalogo";
  EXPECT_TRUE(BombearHasta([&] { return log().find(catalogo) != std::string::npos; }, 10000)) << log();

  tarvik.Terminar();
  EXPECT_TRUE(tarvik.Terminado());
}

}  // namespace
