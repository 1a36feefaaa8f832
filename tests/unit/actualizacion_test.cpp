// The version body and decision, the package name, the extraction of the package into its
// private folder, the installer start and the version request against the local test service.
#include <chrono>
#include <csignal>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "comun/entorno.h"
#include "comun/espera.h"
#include "comun/servicio_prueba.h"
#include "comun/zip_prueba.h"
#include "wx_actualizador/cuerpo_version.h"
#include "wx_actualizador/extraer_zip.h"
#include "wx_actualizador/instalador.h"
#include "wx_actualizador/peticion_version.h"
#include "wx_actualizador/tactualizador.h"

namespace {

using Tipo = EntradaZip::Tipo;

TEST(CuerpoVersion, LeeUltimaYMinima) {
  struct Caso {
    std::string cuerpo;
    bool valido;
    const char* ultima;
    const char* minima;
  };
  const Caso casos[] = {
      {"171 170", true, "1.7.1", "1.7.0"},
      {"170 171", true, "1.7.0", "1.7.1"},
      {"1710 160", true, "1.7.1.0", "1.6.0"},
      {"171\n170\n", true, "1.7.1", "1.7.0"},
      {"171\t170 \r\n\t", true, "1.7.1", "1.7.0"},
      {"12345678901234567890 1", true, "1.2.3.4.5.6.7.8.9.0.1.2.3.4.5.6", "1"},
      // Not a version reply: the page of a redirect, a proxy or a portal must decide nothing.
      {"170  165", false, "", ""},  // two blanks: no minimum, so nothing to compare
      {"171\r\n170", false, "", ""},
      {"302 Found", false, "", ""},
      {"307 Temporary Redirect", false, "", ""},
      {"x 9", false, "", ""},
      {"Redirecting 2 you", false, "", ""},
      {"v171 170", false, "", ""},
      {"171 x170", false, "", ""},
      {"171 170 180", false, "", ""},
      {"171 170.", false, "", ""},
      {"171 ", false, "", ""},
      {" 171 170", false, "", ""},
      {"171", false, "", ""},
      {"", false, "", ""},
      {"<html><title>301 Moved Permanently</title></html> 999", false, "", ""},
      {std::string("171\0 999", 8), false, "", ""},
      {std::string("171 170\0", 8), false, "", ""},
      {"\xff\xfe 9", false, "", ""},
  };
  for (const Caso& c : casos) {
    const CuerpoVersion r = AnalizarCuerpoVersion(c.cuerpo);
    EXPECT_EQ(r.valido, c.valido) << c.cuerpo;
    EXPECT_EQ(r.ultima, c.ultima) << c.cuerpo;
    EXPECT_EQ(r.minima, c.minima) << c.cuerpo;
  }
}

TEST(CuerpoVersion, DecideEnSuOrden) {
  using D = DecisionVersion;
  struct Caso {
    const char* cuerpo;
    bool inicio, al_inicio, silencioso;
    D esperada;
  };
  const Caso casos[] = {
      {"171 170", false, true, false, D::preguntar_nueva},
      {"171 170", false, false, false, D::preguntar_nueva},  // from the menu the question is shown
      {"171 170", true, false, false, D::nueva_sin_mostrar},
      {"171 170", true, false, true, D::nueva_sin_mostrar},
      {"171 170", true, true, false, D::preguntar_nueva},
      {"171 170", false, true, true, D::actualizar},
      {"170 171", true, false, true, D::demasiado_antigua},  // asked in every mode
      {"170 171", false, true, false, D::demasiado_antigua},
      {"170  165", false, true, false, D::nada},
      {"302 Found", false, true, true, D::nada},
      {"x 9", true, true, true, D::nada},
      {"1710 160", false, true, false, D::preguntar_nueva},
      {"200 100", false, true, false, D::preguntar_nueva},
      {"170 170", false, true, true, D::nada},
      {"169 160", false, true, true, D::nada},
      {"171", false, true, true, D::nada},
      {"301 Moved Permanently 999 999", false, true, true, D::nada},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(DecidirVersion(AnalizarCuerpoVersion(c.cuerpo), "1.7.0", c.inicio, c.al_inicio, c.silencioso),
              c.esperada)
        << c.cuerpo << " inicio=" << c.inicio << " al_inicio=" << c.al_inicio << " silencioso=" << c.silencioso;
}

TEST(Actualizador, NombreDelPaquete) {
  const std::pair<const char*, const char*> casos[] = {
      {"https://h.example/sonvira2/private/tarvik/tarvik.zip?t=1700000000", "tarvik.zip"},
      {"https://h.example/a/instalar.sh", "instalar.sh"},
      {"https://h.example/a/b.zip?t=1/2", "b.zip"},  // a "/" in the query is not the file's
      {"sin-barra.zip", "actualizador.zip"},
      {"https://h.example/a/?t=1", "actualizador.zip"},
      {"https://h.example/a/..", "actualizador.zip"},
  };
  for (const auto& [url, nombre] : casos) EXPECT_EQ(TActualizador::GetZipName(url), nombre) << url;
}

TEST(Actualizador, NombresDeEntradaQueSePuedenEscribir) {
  const std::pair<const char*, const char*> casos[] = {
      {"instalar.sh", "instalar.sh"},   {"a/b/c.txt", "a/b/c.txt"},  {"./a//b", "a/b"},
      {"../fuera", ""},                 {"a/../../fuera", ""},       {"a/..", ""},
      {"a\\..\\..\\fuera", ""},         {"C:/fuera", ""},            {"\x01/tmp/fuera", ""},
      {"con\nsalto", ""},               {"", ""},                    {"a/./b", "a/b"},
  };
  for (const auto& [nombre, seguro] : casos) EXPECT_EQ(NombreSeguroEntrada(nombre), seguro) << nombre;
}

// Reports of the toolkit's error log, kept instead of shown.
class LogGuardado : public wxLog {
 public:
  std::vector<wxString> mensajes;

 protected:
  void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override { mensajes.push_back(msg); }
};

// Each test gets a box holding the package and its destination folder: nothing may appear in
// the box beside those two.
class ExtraerZipTest : public testing::Test {
 protected:
  void SetUp() override {
    caja = CrearCarpetaActualizacion();
    ASSERT_FALSE(caja.empty());
    destino = caja + "/destino";
    ASSERT_TRUE(wxFileName::Mkdir(destino, 0700));
    zip = caja + "/paquete.zip";
    anterior = wxLog::SetActiveTarget(&log);
  }
  void TearDown() override {
    wxLog::SetActiveTarget(anterior);
    BorrarCarpetaActualizacion(caja);
  }

  /// Every file in the box, relative to it, links included (not followed).
  std::vector<std::string> Contenido() const {
    std::vector<std::string> r;
    wxArrayString todo;
    wxDir::GetAllFiles(caja, &todo, "", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN | wxDIR_NO_FOLLOW);
    for (const wxString& f : todo) r.push_back(std::string(f.Mid(caja.length() + 1).utf8_str()));
    std::sort(r.begin(), r.end());
    return r;
  }
  static bool EsEnlace(const wxString& ruta) {
    struct stat st {};
    return lstat(ruta.utf8_str(), &st) == 0 && S_ISLNK(st.st_mode);
  }
  bool Informado(const wxString& texto) const {
    for (const wxString& m : log.mensajes)
      if (m == texto) return true;
    return false;
  }

  wxString caja, destino, zip;
  LogGuardado log;
  wxLog* anterior = nullptr;
};

TEST_F(ExtraerZipTest, ExtraeCadaEntradaYDevuelveLaUltima) {
  EscribirZip(zip, {{"datos/", "", Tipo::carpeta, 0755},
                    {"datos/leeme.txt", "hola", Tipo::fichero, 0644},
                    {"otra/sin/carpeta.txt", "x", Tipo::fichero, 0666},
                    {"vacio.txt", "", Tipo::fichero, 0644},
                    {"instalar.sh", "#!/bin/sh\n", Tipo::fichero, 0755}});
  EXPECT_EQ(ExtraerZip(destino, zip), "instalar.sh");
  EXPECT_EQ(LeerFichero(destino + "/datos/leeme.txt"), "hola");
  EXPECT_EQ(LeerFichero(destino + "/otra/sin/carpeta.txt"), "x");
  EXPECT_TRUE(wxFileName::FileExists(destino + "/vacio.txt"));
  // Modes never open anything to other users; the run bit is kept for the owner.
  EXPECT_EQ(Permisos(destino + "/datos/leeme.txt"), 0600u);
  EXPECT_EQ(Permisos(destino + "/otra/sin/carpeta.txt"), 0600u);
  EXPECT_EQ(Permisos(destino + "/instalar.sh"), 0700u);
  EXPECT_EQ(Permisos(destino + "/datos"), 0700u);
  EXPECT_TRUE(log.mensajes.empty());
}

TEST_F(ExtraerZipTest, NombresEnUtf8OEnLaPaginaDeCodigosDelZip) {
  EscribirZip(zip, {{"cafX.txt", "a"}, {"instalar.sh", "#!/bin/sh\n"}});
  CambiarBytes(zip, "cafX.txt", "caf\x82.txt");  // é in CP437, the zip's own code page
  EXPECT_EQ(ExtraerZip(destino, zip), "instalar.sh");
  EXPECT_EQ(LeerFichero(destino + wxString::FromUTF8("/café.txt")), "a");

  // Python's zipfile marks non-ASCII names as UTF-8 (flag bit 11); "/ñu/fuera" is stored absolute.
  const std::string utf8 = LeerFichero(wxString(TARVIK_FUENTES) + "/tests/fuzz/corpus/fuzz_zip/utf8");
  ASSERT_FALSE(utf8.empty());
  EscribirFichero(zip, utf8);
  EXPECT_EQ(ExtraerZip(destino, zip), wxString::FromUTF8("instalación.sh"));
  EXPECT_TRUE(wxFileName::FileExists(destino + wxString::FromUTF8("/ñandú/leeme.txt")));
  EXPECT_FALSE(wxFileName::Exists(destino + wxString::FromUTF8("/ñu")));
}

TEST_F(ExtraerZipTest, LaUltimaEntradaCarpetaDaSuNombre) {
  EscribirZip(zip, {{"instalar.sh", "#!/bin/sh\n"}, {"extra/", "", Tipo::carpeta, 0755}});
  EXPECT_EQ(ExtraerZip(destino, zip), "extra");
  EXPECT_TRUE(wxFileName::DirExists(destino + "/extra"));
}

TEST_F(ExtraerZipTest, NadaSaleDeLaCarpeta) {
  // Same-length stand-ins, turned afterwards into the names the toolkit would not write.
  EscribirZip(zip, {{"../fuera1", "a"},
                    {"sub/../../fuera2", "b"},
                    {"XXfuera3", "c"},              // becomes "/tmp/fuera3"-like: "//fuera3"
                    {"YY/fuera4", "d"},             // becomes "..\\fuera4"
                    {"enlace", "/etc", Tipo::enlace, 0777},
                    {"enlace2", "..", Tipo::enlace, 0777},
                    {"Zfuera5", "e"},               // becomes "\0fuera5"
                    {"instalar.sh", "#!/bin/sh\n", Tipo::fichero, 0755}});
  CambiarBytes(zip, "XXfuera3", "/.fuera3");
  CambiarBytes(zip, "YY/fuera4", "..\\fuera4");
  CambiarBytes(zip, "Zfuera5", std::string("\0fuera5", 7));
  EXPECT_EQ(ExtraerZip(destino, zip), "instalar.sh");
  EXPECT_EQ(Contenido(), (std::vector<std::string>{"destino/instalar.sh", "paquete.zip"}));
  EXPECT_FALSE(EsEnlace(destino + "/enlace"));
}

TEST_F(ExtraerZipTest, SoloEntradasPeligrosasNoDaNingunNombre) {
  EscribirZip(zip, {{"../fuera", "a"}, {"enlace", "/etc/passwd", Tipo::enlace, 0777}});
  EXPECT_EQ(ExtraerZip(destino, zip), "");
  EXPECT_EQ(Contenido(), (std::vector<std::string>{"paquete.zip"}));
}

TEST_F(ExtraerZipTest, ArchivosQueNoSeAbrenOEstanRotos) {
  const std::string datos(200000, 'q');
  EscribirZip(zip, {{"instalar.sh", "#!/bin/sh\n" + datos}, {"b.txt", datos}});
  const std::string bueno = LeerFichero(zip);
  struct Caso {
    const char* que;
    std::string bytes;
  };
  std::string corrupto = bueno;
  for (size_t i = 60; i < 90; ++i) corrupto[i] ^= 0x5a;  // inside the first entry's data
  const Caso casos[] = {
      {"cortado", bueno.substr(0, bueno.size() / 3)},
      {"corrupto", corrupto},
      {"no es un zip", "esto no es un zip"},
      {"vacio", ""},
  };
  for (const Caso& c : casos) {
    BorrarCarpetaActualizacion(destino);
    ASSERT_TRUE(wxFileName::Mkdir(destino, 0700));
    EscribirFichero(zip, c.bytes);
    log.mensajes.clear();
    EXPECT_EQ(ExtraerZip(destino, zip), "") << c.que;
    EXPECT_FALSE(log.mensajes.empty()) << c.que;
  }
  EXPECT_EQ(ExtraerZip(destino, caja + "/no_existe.zip"), "");
  EXPECT_TRUE(Informado("Can not open file '" + caja + "/no_existe.zip'."));
}

// The bound holds for the whole package: many entries, each under it, stop there too.
TEST_F(ExtraerZipTest, UnaBombaSeParaEnElLimite) {
  struct Caso {
    const char* que;
    std::vector<EntradaZip> entradas;
    const char* rebasa;  // the entry being written when the bound is passed
  };
  std::vector<EntradaZip> muchas = {{"instalar.sh", "#!/bin/sh\n"}};
  for (int i = 0; i < 12; ++i) muchas.push_back({"parte" + std::to_string(i), std::string(900 * 1024, '\0')});
  const Caso casos[] = {
      {"una entrada", {{"instalar.sh", "#!/bin/sh\n"}, {"bomba.bin", std::string(40 * 1024 * 1024, '\0')}},
       "bomba.bin"},
      {"muchas entradas bajo el limite", muchas, "parte1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    BorrarCarpetaActualizacion(destino);
    ASSERT_TRUE(wxFileName::Mkdir(destino, 0700));
    log.mensajes.clear();
    EscribirZip(zip, c.entradas);
    const uint64_t limite = LimiteExtraccion(wxFileName::GetSize(zip).GetValue());
    ASSERT_LT(wxFileName::GetSize(zip).GetValue(), 200 * 1024u);
    EXPECT_EQ(ExtraerZip(destino, zip), "");
    EXPECT_FALSE(wxFileName::FileExists(destino + "/" + c.rebasa));  // the part written is removed
    EXPECT_TRUE(Informado(wxString::Format("The zip entry '%s' expands beyond %llu bytes.", c.rebasa,
                                           static_cast<unsigned long long>(limite))));
  }
  EXPECT_LT(LimiteExtraccion(wxFileName::GetSize(zip).GetValue()), 2u * 900 * 1024);
  EXPECT_EQ(LimiteExtraccion(1ull << 40), 500u * 1024 * 1024);
}

// The end record gives the central directory's size and the toolkit reads on past it: what lies
// beyond was never checked, so such a package is not extracted.
TEST_F(ExtraerZipTest, UnDirectorioCentralMasLargoQueSuRegistroFinalNoSeExtrae) {
  struct Caso {
    const char* que;
    EntradaZip ultima;
    const char* de;  // same-length stand-in for a name the toolkit's writer refuses
    const char* a;
  };
  const Caso casos[] = {
      {"un nombre absoluto", {"Xabs/instalar.sh", "#!/bin/sh\n", Tipo::fichero, 0755}, "Xabs/", "/abs/"},
      {"un enlace", {"enlace", "/etc/passwd", Tipo::enlace, 0777}, "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    BorrarCarpetaActualizacion(destino);
    ASSERT_TRUE(wxFileName::Mkdir(destino, 0700));
    log.mensajes.clear();
    EscribirZip(zip, {{"leeme.txt", "hola"}, c.ultima});
    if (*c.de) CambiarBytes(zip, c.de, c.a);
    AcortarDirectorioCentral(zip, 1);
    EXPECT_EQ(ExtraerZip(destino, zip), "");
    EXPECT_TRUE(Informado("Can not read zip file '" + zip + "'."));
    for (const std::string& f : Contenido())
      EXPECT_TRUE(f == "destino" || f == "destino/leeme.txt" || f == "paquete.zip") << f;
  }
}

// The toolkit reads the central directory a Zip64 end record names, which need not be the one
// the end record gives and that was checked: such a package is not extracted either.
TEST_F(ExtraerZipTest, UnRegistroZip64QueNombraOtroDirectorioNoSeExtrae) {
  EscribirZip(zip, {{"leeme.txt", "hola"}, {"Xabs/instalar.sh", "#!/bin/sh\n", Tipo::fichero, 0755}});
  OtroDirectorioZip64(zip, "Xabs/", "/abs/");
  EXPECT_EQ(ExtraerZip(destino, zip), "");
  EXPECT_TRUE(Informado("Can not read zip file '" + zip + "'."));
  for (const std::string& f : Contenido())
    EXPECT_TRUE(f == "destino" || f == "destino/leeme.txt" || f == "paquete.zip") << f;
}

TEST_F(ExtraerZipTest, NoEscribeSobreUnFicheroQueYaEsta) {
  EscribirZip(zip, {{"instalar.sh", "#!/bin/sh\necho 1\n"}, {"instalar.sh", "#!/bin/sh\necho 2\n"}});
  EXPECT_EQ(ExtraerZip(destino, zip), "");
  EXPECT_TRUE(Informado("Can not create file '" + destino + "/instalar.sh'."));
}

TEST(Instalador, CarpetaPrivadaYArgumentos) {
  const wxString carpeta = CrearCarpetaActualizacion();
  ASSERT_FALSE(carpeta.empty());
  EXPECT_TRUE(carpeta.StartsWith(wxFileName::GetTempDir() + "/tarvik-actualizacion-"));
  EXPECT_EQ(Permisos(carpeta), 0700u);
  EXPECT_NE(CrearCarpetaActualizacion(), carpeta);
  BorrarCarpetaActualizacion(carpeta);
  EXPECT_FALSE(wxFileName::DirExists(carpeta));

  EXPECT_EQ(ArgumentosInstalador("/a b/i.sh", false), (std::vector<wxString>{"/a b/i.sh"}));
  EXPECT_EQ(ArgumentosInstalador("/a b/i.sh", true),
            (std::vector<wxString>{"/a b/i.sh", "/SILENT", "/SUPPRESSMSGBOXES", "/NORESTART"}));
}

TEST(Instalador, SoloArrancaProgramasYGuionesRegulares) {
  const wxString c = CrearCarpetaActualizacion();
  EscribirFichero(c + "/guion.sh", "#!/bin/sh\n");
  EscribirFichero(c + "/texto.txt", "echo hola\n");
  EscribirFichero(c + "/windows.exe", "MZ\x90\x00");
  wxFileName::Mkdir(c + "/carpeta", 0700);
  ASSERT_EQ(symlink((c + "/guion.sh").utf8_str(), (c + "/enlace").utf8_str()), 0);
  const std::pair<wxString, bool> casos[] = {
      {c + "/guion.sh", true},  {"/bin/true", true},      {c + "/texto.txt", false}, {c + "/windows.exe", false},
      {c + "/carpeta", false},  {c + "/enlace", false},   {c + "/no_existe", false},
  };
  for (const auto& [ruta, esperado] : casos) EXPECT_EQ(EsInstalador(ruta), esperado) << ruta;
  EXPECT_EQ(LanzarInstalador(c + "/texto.txt", false), 0);
  EXPECT_EQ(LanzarInstalador(c + "/carpeta", false), 0);
  BorrarCarpetaActualizacion(c);
}

// Files that look like installers but that the system cannot run, or that die as soon as they
// run, are not taken as started; their lines, which leave the marker if a shell reads them, never run.
TEST(Instalador, LoQueElSistemaNoPuedeEjecutarNoSeArranca) {
  const wxString c = CrearCarpetaActualizacion();
  const wxString marcador = c + "/marcador";
  const std::string lineas = "\n" + InstaladorMarcador(marcador);
  const std::pair<const char*, std::string> casos[] = {
      {"su interprete no existe", "#!/no/existe/sh" + lineas},
      {"un ELF cortado", ElfQueNoArranca(false, lineas)},
      {"un ELF de otra maquina", ElfQueNoArranca(true, lineas)},
      // Past exec, then killed by the system.
      {"true cortado a 1024 bytes", ProgramaCortado(1024)},
      {"true cortado a 4096 bytes", ProgramaCortado(4096)},
      {"true cortado a 8192 bytes", ProgramaCortado(8192)},
      {"true cortado a 17832 bytes", ProgramaCortado(17832)},
      {"acaba con el estado 3", "#!/bin/sh\nexit 3" + lineas},
      {"lo mata una senal", "#!/bin/sh\nkill -KILL $$" + lineas},
  };
  for (const auto& [que, datos] : casos) {
    const wxString ruta = c + "/instalar.sh";
    EscribirFichero(ruta, datos);
    EXPECT_TRUE(EsInstalador(ruta)) << que;
    EXPECT_EQ(LanzarInstalador(ruta, false), 0) << que;
    EXPECT_FALSE(wxFileName::FileExists(marcador)) << que;
    wxRemoveFile(ruta);
  }
  BorrarCarpetaActualizacion(c);
}

TEST(Instalador, ArrancaConSuBitDeEjecucionYSusArgumentos) {
  const wxString c = CrearCarpetaActualizacion();
  const wxString marcador = c + "/marcador";
  EscribirFichero(c + "/con espacio.sh", InstaladorMarcador(marcador));
  ASSERT_EQ(chmod((c + "/con espacio.sh").utf8_str(), 0600), 0);  // as extracted without its mode
  EXPECT_GT(LanzarInstalador(c + "/con espacio.sh", true), 0);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!wxFileName::FileExists(marcador) && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(LeerFichero(marcador), std::string(c.utf8_str()) + "/con espacio.sh\n/SILENT\n/SUPPRESSMSGBOXES\n/NORESTART\n");
  EXPECT_EQ(Permisos(c + "/con espacio.sh"), 0700u);
  BorrarCarpetaActualizacion(c);
}

// An installer still running when the start's wait ends has started: it goes on, and its end is
// still collected, leaving no zombie.
TEST(Instalador, ElQueSigueCorriendoAlAcabarLaEsperaArrancaYSeRecoge) {
  const wxString c = CrearCarpetaActualizacion();
  const std::string carpeta(c.utf8_str());
  EscribirFichero(c + "/instalar.sh", "#!/bin/sh\nwhile [ ! -e '" + carpeta + "/sigue' ]; do sleep 0.05; done\n");
  const auto antes = std::chrono::steady_clock::now();
  const long pid = LanzarInstalador(c + "/instalar.sh", false);
  ASSERT_GT(pid, 0);
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - antes).count(),
            kEsperaArranqueInstalador.count());
  EXPECT_EQ(kill(static_cast<pid_t>(pid), 0), 0);
  EscribirFichero(c + "/sigue", "");
  // A zombie still takes signals; a collected process is gone.
  const auto limite = std::chrono::steady_clock::now() + Holgura(std::chrono::seconds(30));
  while (kill(static_cast<pid_t>(pid), 0) == 0 && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_NE(kill(static_cast<pid_t>(pid), 0), 0);
  BorrarCarpetaActualizacion(c);
}

class PeticionVersionTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { curl_global_init(CURL_GLOBAL_ALL); }
  static void TearDownTestSuite() { curl_global_cleanup(); }
  ServicioPrueba servicio;
};

TEST_F(PeticionVersionTest, CuerpoCabeceraYFallos) {
  servicio.Actualizacion("171 170\n");
  RespuestaVersion r = PedirVersion(servicio.UrlVersion());
  EXPECT_EQ(r.resultado, ResultadoVersion::cuerpo);
  EXPECT_EQ(r.cuerpo, "171 170\n");
  const auto peticiones = servicio.PeticionesActualizacion();
  ASSERT_EQ(peticiones.size(), 1u);
  EXPECT_EQ(peticiones[0], "puerto=version&ruta=/cgi-bin/sonvira2/apiversion&consulta=producto=tarvik&"
                           "content_type=text/plain; charset=utf-8");

  // Only a 200 reply is read: a redirect or a proxy's page ends the check whatever its body says.
  const std::pair<const char*, int> otros[] = {
      {"<h1>301 Moved Permanently</h1>", 0}, {"302 Found", 302}, {"171 170", 307}, {"171 170", 203}};
  for (const auto& [cuerpo, estado] : otros) {
    servicio.Actualizacion(cuerpo);
    servicio.EstadoVersion(estado);
    r = PedirVersion(servicio.UrlVersion());
    EXPECT_EQ(r.resultado, ResultadoVersion::error) << cuerpo << " " << estado;
    EXPECT_EQ(r.cuerpo, "") << cuerpo << " " << estado;
  }
  servicio.EstadoVersion(0);

  servicio.Actualizacion("171 170", "", "404");
  EXPECT_EQ(PedirVersion(servicio.UrlVersion()).resultado, ResultadoVersion::error);

  // A body of the most bytes read is read whole; a longer one is no version reply, whatever its
  // first bytes say, and no more of it is read.
  const std::string hasta_el_limite = "171 170" + std::string(kMaxCuerpoVersion - 7, ' ');
  servicio.Actualizacion(hasta_el_limite);
  r = PedirVersion(servicio.UrlVersion());
  EXPECT_EQ(r.resultado, ResultadoVersion::cuerpo);
  EXPECT_TRUE(r.cuerpo == hasta_el_limite) << r.cuerpo.size() << " bytes";
  for (const auto& [cuerpo, modo] : {std::pair<std::string, const char*>{hasta_el_limite + "<html>", ""},
                                     {"171 170 ", "grande"}}) {
    servicio.Actualizacion(cuerpo, "", modo);
    r = PedirVersion(servicio.UrlVersion());
    EXPECT_EQ(r.resultado, ResultadoVersion::error) << modo;
    EXPECT_EQ(r.cuerpo.size(), 0u) << modo;
  }

  EXPECT_EQ(PedirVersion("http://127.0.0.1:1/cgi-bin/sonvira2/apiversion").resultado,
            ResultadoVersion::sin_conexion);
  EXPECT_EQ(PedirVersion("ftp://127.0.0.1/x").resultado, ResultadoVersion::sin_conexion);
}

TEST_F(PeticionVersionTest, PorElProxyDelUsuarioSoloSiLoHay) {
  servicio.Actualizacion("171 170");
  EXPECT_EQ(PedirVersion(servicio.UrlVersion()).resultado, ResultadoVersion::cuerpo);
  EXPECT_TRUE(servicio.PasadasProxy().empty());

  const RespuestaVersion r = PedirVersion(servicio.UrlVersion(), wxString(servicio.UrlProxy()));
  EXPECT_EQ(r.resultado, ResultadoVersion::cuerpo);
  EXPECT_EQ(r.cuerpo, "171 170");
  EXPECT_EQ(servicio.PasadasProxy(), std::vector<std::string>{"metodo=GET&destino=" + servicio.UrlVersion()});

  // Where the proxy does not answer, the host is not reached some other way.
  EXPECT_EQ(PedirVersion(servicio.UrlVersion(), "http://127.0.0.1:1").resultado, ResultadoVersion::sin_conexion);
  EXPECT_EQ(servicio.PeticionesActualizacion().size(), 2u);
}

TEST_F(PeticionVersionTest, UnHostQueNoContestaTerminaEnElPlazo) {
  servicio.Actualizacion("171 170", "", "silencio");
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_EQ(PedirVersion(servicio.UrlVersion(), wxString(), 1).resultado, ResultadoVersion::error);
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(8));
}

}  // namespace
