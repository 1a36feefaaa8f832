#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <vector>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "app/ajustes.h"
#include "app/carpetas.h"
#include "comun/entorno.h"

TEST(Carpetas, PreferenciasSeCreanNivelANivelSoloParaElUsuario) {
  PrepararEntornoPrueba();  // a HOME of its own, whatever ran before in this process
  const wxString home = wxGetHomeDir();
  ASSERT_FALSE(wxDirExists(home + "/.plenzar"));
  const wxString p = GetPreferencesPath();
  EXPECT_EQ(p, home + "/.plenzar/tarvik/");
  struct stat st;
  ASSERT_EQ(stat(p.utf8_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // Only the second level missing: it is created again.
  ReiniciarCarpetasParaPruebas();
  wxRmdir(p);
  EXPECT_EQ(GetPreferencesPath(), p);
  EXPECT_TRUE(wxDirExists(p));
}

TEST(Carpetas, RutasTerminanEnSeparador) {
  EXPECT_TRUE(GetExecutablePath().EndsWith("/"));
  EXPECT_EQ(GetResourcesPath(), GetExecutablePath());
  EXPECT_TRUE(GetTemporaryPath().EndsWith("/"));
  ReiniciarCarpetasParaPruebas();
  setenv("TMPDIR", "/tmp/", 1);
  EXPECT_EQ(GetTemporaryPath(), "/tmp/");
}

// The build keeps the resources beside the executable; an installed copy under share/tarvik/.
TEST(Carpetas, RecursosJuntoAlEjecutableOEnShareDeLaInstalacion) {
  PrepararEntornoPrueba();
  wxFileName carpeta = wxFileName::DirName(CarpetaUsuarioPrueba());
  carpeta.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);  // as the answer is ("//" once)
  const wxString raiz = carpeta.GetPath(wxPATH_GET_SEPARATOR);
  struct Caso {
    const char* nombre;
    std::vector<const char*> carpetas;  // made under raiz
    const char* ejecutable;             // folder of the executable, under raiz
    const char* recursos;               // expected, under raiz
  };
  const Caso casos[] = {
      {"build", {"build/bin/icons", "build/share/tarvik"}, "build/bin/", "build/bin/"},
      {"installed", {"usr/bin", "usr/share/tarvik/icons"}, "usr/bin/", "usr/share/tarvik/"},
      {"neither", {"suelto"}, "suelto/", "suelto/"},
  };
  for (const Caso& c : casos) {
    for (const char* d : c.carpetas) ASSERT_TRUE(wxFileName::Mkdir(raiz + d, 0700, wxPATH_MKDIR_FULL));
    EXPECT_EQ(CarpetaRecursos(raiz + c.ejecutable), raiz + c.recursos) << c.nombre;
  }
  // This test program runs from the build folder, beside the resources.
  EXPECT_EQ(GetResourcesPath(), GetExecutablePath());
  EXPECT_TRUE(wxFileExists(GetResourcesPath() + "ajustes.ini"));
  EXPECT_EQ(Ajustes::FicherosEstandar().front(), GetResourcesPath() + "ajustes.ini");
}

TEST(Carpetas, TextoDeVersionPorCadaFila) {
  struct Caso { uint32_t mayor, menor, build; const char* texto; };
  const Caso casos[] = {
      {10, 0, 22631, "Windows 10 (build 22631)"},  // Windows 11 reports 10
      {6, 3, 9600, "Windows 8.1 (build 9600)"},
      {6, 2, 9200, "Windows 8 (build 9200)"},
      {6, 1, 7601, "Windows 7 (build 7601)"},
      {6, 0, 6002, "Windows Vista (build 6002)"},
      {5, 1, 2600, "Windows XP (build 2600)"},
      {5, 2, 3790, "Windows ??? Ma:5 Mi:2 (build 3790)"},
  };
  for (const Caso& c : casos) {
    VersionSistema v;
    v.mayor = c.mayor;
    v.menor = c.menor;
    v.build = c.build;
    EXPECT_EQ(TextoVersionSistema(v), c.texto);
  }
  // No version query here: the toolkit's description is used.
  EXPECT_EQ(GetWindowsVersionText(), wxGetOsDescription());
}

TEST(Ajustes, FicheroPosteriorGanaYLosValoresMalosVuelvenAlDefecto) {
  const wxString a = CarpetaUsuarioPrueba() + "a.ini";
  const wxString b = CarpetaUsuarioPrueba() + "b.ini";
  EscribirFichero(a,
                  "[servicio]\nprimario=https://127.0.0.1:9443\nca=/x/ca.pem\n"
                  "[diagnostico]\npuerto=7000\nclave=zz\n");
  EscribirFichero(b, "[servicio]\nca=/y/ca.pem\n[claves]\nlogin=0011\n");
  Ajustes::Cargar({a, b, CarpetaUsuarioPrueba() + "no_existe.ini"});
  const Ajustes& s = Ajustes::Get();
  EXPECT_EQ(s.Texto("servicio/primario"), "https://127.0.0.1:9443/");  // the "/" is added
  EXPECT_EQ(s.Texto("servicio/ca"), "/y/ca.pem");
  EXPECT_EQ(s.Entero("diagnostico/puerto"), 7000);
  EXPECT_EQ(s.Texto("diagnostico/clave"), Ajustes::Defecto("diagnostico/clave"));
  EXPECT_EQ(s.Bytes("diagnostico/clave").size(), 24u);
  EXPECT_EQ(s.Bytes("claves/login").size(), 16u);
  EXPECT_EQ(s.Texto("servicio/secundario"), "https://tarvik2.plenzar.example:8443/");
  EXPECT_EQ(s.Texto("no/existe"), "");
}

TEST(Ajustes, UrlSinEsquemaEsRechazada) {
  const wxString a = CarpetaUsuarioPrueba() + "c.ini";
  EscribirFichero(a, "[servicio]\nprimario=tarvik.example/\n[actualizacion]\nversion=ftp://x\n");
  Ajustes::Cargar({a});
  EXPECT_EQ(Ajustes::Get().Texto("servicio/primario"), Ajustes::Defecto("servicio/primario"));
  EXPECT_EQ(Ajustes::Get().Texto("actualizacion/version"), Ajustes::Defecto("actualizacion/version"));
}

// The shipped ajustes.ini lists every key with its built-in default.
TEST(Ajustes, FicheroDistribuidoCoincideConLosDefectos) {
  Ajustes::Cargar({wxString(TARVIK_FUENTES) + "/ajustes.ini"});
  for (const char* k : {"servicio/primario", "servicio/secundario", "diagnostico/clave", "claves/login",
                        "web/principal", "diagnostico/codigo_a", "diagnostico/semilla"})
    EXPECT_EQ(Ajustes::Get().Texto(k), Ajustes::Defecto(k)) << k;
}

// Damaged settings files never stop the program: every key keeps its default.
TEST(Ajustes, FicherosDanadosDanLosDefectos) {
  const std::string casos[] = {"", std::string("\xff\xfe\x00\x01garbage\n[", 13), "[servicio\nprimario",
                               "=x\n[]\n[[servicio]]\nprimario=\n"};
  for (const std::string& contenido : casos) {
    const wxString f = CarpetaUsuarioPrueba() + "roto.ini";
    EscribirFichero(f, contenido);
    Ajustes::Cargar({f});
    EXPECT_EQ(Ajustes::Get().Texto("servicio/secundario"), Ajustes::Defecto("servicio/secundario"));
    EXPECT_EQ(Ajustes::Get().Entero("diagnostico/puerto"), 5000);
  }
}

// A settings file edited by hand: sections repeated, a key without name, quotes and comments.
// Every readable value is taken, and nothing reaches the toolkit's assertion (a box in front of
// the user at start-up).
TEST(Ajustes, FicheroEditadoAMano) {
  static int avisos = 0;
  avisos = 0;
  wxAssertHandler_t anterior = wxSetAssertHandler(
      [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++avisos; });
  const wxString f = CarpetaUsuarioPrueba() + "a_mano.ini";
  EscribirFichero(f,
                  "\xEF\xBB\xBF; comentario\n[servicio]\nprimario = https://a.example/\n=sin nombre\n"
                  "[diagnostico]\n# otro\npuerto=7000\n"
                  "[servicio]\r\nca=\"/ruta con espacios/ca.pem\"\r\nespera_total=40\nespera_total=45\n");
  Ajustes::Cargar({f});
  wxSetAssertHandler(anterior);
  const Ajustes& s = Ajustes::Get();
  EXPECT_EQ(avisos, 0);
  EXPECT_EQ(s.Texto("servicio/primario"), "https://a.example/");
  EXPECT_EQ(s.Entero("diagnostico/puerto"), 7000);
  EXPECT_EQ(s.Texto("servicio/ca"), "/ruta con espacios/ca.pem");
  EXPECT_EQ(s.Entero("servicio/espera_total"), 45);  // the last of a repeated key
}

// Each number has a range: a time-out of 0 would let a transfer hang for good, a port outside
// 1-65535 names no port, and the unlock codes are compared as six-digit texts.
TEST(Ajustes, NumerosFueraDeRangoVuelvenAlDefecto) {
  struct Caso {
    const char* grupo;
    const char* clave;
    const char* valor;
    const char* esperado;  // nullptr: the default
  };
  const Caso casos[] = {
      {"servicio", "espera_conexion", "1", "1"},       {"servicio", "espera_conexion", "120", "120"},
      {"servicio", "espera_conexion", "0", nullptr},   {"servicio", "espera_conexion", "121", nullptr},
      {"servicio", "espera_conexion", "-5", nullptr},  {"servicio", "espera_total", "600", "600"},
      {"servicio", "espera_total", "0", nullptr},      {"servicio", "espera_total", "601", nullptr},
      {"servicio", "espera_total", "99999999999999999999", nullptr},
      {"diagnostico", "puerto", "1", "1"},             {"diagnostico", "puerto", "65535", "65535"},
      {"diagnostico", "puerto", "0", nullptr},         {"diagnostico", "puerto", "65536", nullptr},
      {"diagnostico", "codigo_a", "000123", "000123"}, {"diagnostico", "codigo_a", "12345", nullptr},
      {"diagnostico", "codigo_a", "1234567", nullptr}, {"diagnostico", "codigo_a", "12a456", nullptr},
      {"diagnostico", "codigo_b", "-12345", nullptr},  {"diagnostico", "codigo_b", "999999", "999999"},
      {"diagnostico", "semilla", "0", "0"},            {"diagnostico", "semilla", "999999", "999999"},
      {"diagnostico", "semilla", "1000000", nullptr},  {"diagnostico", "semilla", "-1", nullptr},
      {"diagnostico", "semilla", "abc", nullptr},      {"diagnostico", "semilla", "", nullptr},
  };
  const wxString f = CarpetaUsuarioPrueba() + "rangos.ini";
  for (const Caso& c : casos) {
    EscribirFichero(f, std::string("[") + c.grupo + "]\n" + c.clave + "=" + c.valor + "\n");
    Ajustes::Cargar({f});
    const std::string clave = std::string(c.grupo) + "/" + c.clave;
    const wxString esperado = c.esperado ? wxString(c.esperado) : Ajustes::Defecto(clave.c_str());
    EXPECT_EQ(Ajustes::Get().Texto(clave.c_str()), esperado) << clave << "=" << c.valor;
  }
}

// A reload while another thread reads: what that thread took before the reload keeps its
// values, and every read sees one whole settings object, never a mix.
TEST(Ajustes, RecargarMientrasOtroHiloLee) {
  const wxString a = CarpetaUsuarioPrueba() + "recarga_a.ini";
  const wxString b = CarpetaUsuarioPrueba() + "recarga_b.ini";
  EscribirFichero(a, "[diagnostico]\npuerto=7001\nhost=a.example\n");
  EscribirFichero(b, "[diagnostico]\npuerto=7002\nhost=b.example\n");
  Ajustes::Cargar({a});
  const Ajustes& antes = Ajustes::Get();

  std::atomic<bool> fin{false};
  std::atomic<int> mezclas{0};
  std::thread lector([&] {
    while (!fin) {
      const Ajustes& s = Ajustes::Get();
      const bool es_a = s.Entero("diagnostico/puerto") == 7001;
      if (s.Texto("diagnostico/host") != (es_a ? "a.example" : "b.example")) ++mezclas;
    }
  });
  for (int i = 0; i < 20; ++i) Ajustes::Cargar({i % 2 ? a : b});
  fin = true;
  lector.join();

  EXPECT_EQ(mezclas, 0);
  EXPECT_EQ(antes.Entero("diagnostico/puerto"), 7001);
  EXPECT_EQ(antes.Texto("diagnostico/host"), "a.example");
  EXPECT_EQ(Ajustes::Get().Entero("diagnostico/puerto"), 7001);  // the last load was of a
}
