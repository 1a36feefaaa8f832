// The version check of the main window against the local version endpoint: the bodies, the
// questions and what follows them, at start-up and from the Help menu, silent or not.
#include "actualizacion_prueba.h"
#include "app/reloj.h"
#include "wx_actualizador/peticion_version.h"

namespace {

const char* const kAntigua = "Esta versión del Tarvik es demasiado antigua. ¿Desea descargar una nueva versión?";
const char* const kNueva = "Hay una nueva versión del Tarvik. ¿Desea descargar una nueva versión?";

class Version : public PruebaActualizacion {
 protected:
  void TearDown() override {
    EXPECT_TRUE(EsperarFinActualizacion());
    Cerrar();
    EXPECT_TRUE(EsperarHilosActualizacion(20000));
    FijarRelojParaPruebas({});
    PruebaActualizacion::TearDown();
  }

  bool EsperarComprobacion() {
    return EsperarEventos([&] { return v->comprobaciones_version_en_curso == 0; });
  }
  void ComprobarDesdeElMenu() {
    const int id = v->ayudaMenu->FindItem("Check for upgrades");
    ASSERT_NE(id, wxNOT_FOUND);
    v->ayudaMenu->SendEvent(id);
  }
  int PaquetesPedidos() const {
    int n = 0;
    for (const std::string& p : servicio->PeticionesActualizacion())
      n += p.find("ruta=/sonvira2/private/tarvik/") != std::string::npos;
    return n;
  }
  std::string Fichajes() const { return servicio->Fichajes(); }
  static void Preferencias(bool comprobar_al_inicio, bool silencioso) {
    if (comprobar_al_inicio) QuitarPreferencia("no_comprobar_nuevas_versiones_inicio.dat");
    else Preferencia("no_comprobar_nuevas_versiones_inicio.dat");
    if (silencioso) Preferencia("actualizar_silenciosamente.dat");
    else QuitarPreferencia("actualizar_silenciosamente.dat");
  }
};

TEST_F(Version, CuerposPreguntasYLoQueSigue) {
  enum class Caja { ninguna, antigua, nueva };
  struct Caso {
    std::string cuerpo;
    bool inicio, comprobar_al_inicio, silencioso;
    Caja caja;
    int respuesta;
    bool instala;  ///< the updater runs the package's installer
    int fines;     ///< times the main loop is asked to end
    int estado = 0;  ///< HTTP status of the reply (0: 200, or 301 for a redirect body)
  };
  const Caso casos[] = {
      {"171 170", false, true, false, Caja::nueva, wxID_NO, false, 0},
      {"171 170", false, false, false, Caja::nueva, wxID_YES, true, 1},
      {"171 170", false, true, true, Caja::ninguna, 0, true, 0},
      {"171 170", true, false, false, Caja::ninguna, 0, false, 0},
      {"171 170", true, false, true, Caja::ninguna, 0, false, 0},
      {"171 170", true, true, false, Caja::nueva, wxID_NO, false, 0},
      {"171 170", true, true, true, Caja::ninguna, 0, true, 0},
      {"170 171", true, true, true, Caja::antigua, wxID_NO, false, 1},  // an outdated client ends, also at start
      {"170 171", true, false, false, Caja::antigua, wxID_YES, true, 1},
      {"170 171", false, true, true, Caja::antigua, wxID_YES, true, 0},
      {"170 171", false, true, false, Caja::antigua, wxID_CANCEL, false, 1},
      {"170  165", false, true, false, Caja::ninguna, 0, false, 0},
      {"1710 160", false, true, false, Caja::nueva, wxID_NO, false, 0},
      {"200 170", false, true, false, Caja::nueva, wxID_NO, false, 0},
      {"170", false, true, true, Caja::ninguna, 0, false, 0},
      {"301 Moved Permanently 999 999", false, true, true, Caja::ninguna, 0, false, 0},
      {"171 170", true, true, true, Caja::ninguna, 0, true, 0},
      {"171 170\n", false, true, false, Caja::nueva, wxID_NO, false, 0},
      // A redirecting host, a proxy's page or a portal: not version replies, nothing is decided.
      {"302 Found", false, true, false, Caja::ninguna, 0, false, 0, 302},
      {"307 Temporary Redirect", true, true, true, Caja::ninguna, 0, false, 0, 307},
      // The same pages sent as 200 (a portal's, a proxy's): the body alone decides nothing.
      {"302 Found", false, true, true, Caja::ninguna, 0, false, 0},
      {"307 Temporary Redirect", true, true, true, Caja::ninguna, 0, false, 0},
      {"171 170", false, true, true, Caja::ninguna, 0, false, 0, 302},
      {"x 9", false, true, false, Caja::ninguna, 0, false, 0},
      {"Redirecting 2 you", true, true, true, Caja::ninguna, 0, false, 0},
      {std::string("171 170\0<html>", 14), false, true, false, Caja::ninguna, 0, false, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cuerpo + (c.inicio ? " at start-up" : " from the menu") +
                 (c.comprobar_al_inicio ? "" : ", not checking at start") + (c.silencioso ? ", silent" : ""));
    if (wxFileExists(marcador)) wxRemoveFile(marcador);
    Preferencias(c.comprobar_al_inicio, c.silencioso);
    const int pedidos_antes = PaquetesPedidos();
    ServirBueno(c.inicio ? c.cuerpo : std::string("170 170"));
    servicio->EstadoVersion(c.estado);
    auto comprobar = [&] {
      if (c.inicio) {
        AbrirConServicio();
      } else {
        AbrirConServicio();
        ASSERT_TRUE(EsperarComprobacion());
        servicio->Actualizacion(c.cuerpo);
        ComprobarDesdeElMenu();
      }
      EXPECT_TRUE(EsperarComprobacion());
      EXPECT_TRUE(EsperarFinActualizacion());
    };
    if (c.caja == Caja::ninguna) {
      comprobar();
    } else if (c.caja == Caja::antigua) {
      wxTEST_DIALOG(comprobar(), CajaActualizacion(U8(kAntigua), U8("Atención"), c.respuesta, 0, wxNO_DEFAULT));
    } else {
      wxTEST_DIALOG(comprobar(), CajaActualizacion(U8(kNueva), U8("Atención"), c.respuesta, wxNO_DEFAULT));
    }
    if (c.instala) {
      const std::string args = c.silencioso ? "/SILENT\n/SUPPRESSMSGBOXES\n/NORESTART\n" : "";
      const std::string instalado = Instalado();
      EXPECT_TRUE(instalado.size() > args.size() && instalado.compare(instalado.size() - args.size(), args.size(), args) == 0 &&
                  instalado.find("/instalar.sh\n") != std::string::npos)
          << instalado;
    } else {
      EXPECT_FALSE(wxFileName::FileExists(marcador));
    }
    // An update that runs at all asks for the package first (its installer may start later).
    EXPECT_EQ(PaquetesPedidos() - pedidos_antes, c.instala ? 1 : 0);
    EXPECT_EQ(fin_bucle->veces, c.fines);
    EXPECT_TRUE(Registrado("TTarvik::CompruebaVersion(): fin"));
    EXPECT_TRUE(servicio->PasadasProxy().empty());  // no proxy set: straight to the hosts
    const bool escondida = Log().find("hay nueva version, pero es el inicio y no quieren mostrar") != std::string::npos;
    EXPECT_EQ(escondida, c.inicio && !c.comprobar_al_inicio && c.cuerpo == "171 170");
    Cerrar();
    EXPECT_TRUE(EsperarHilosActualizacion(20000));
    // Each row reads only its own log lines.
    manda_printf_poner_fichero("");
    wxArrayString logs;
    wxDir::GetAllFiles(GetTemporaryPath(), &logs, "ventana_log.*", wxDIR_FILES);
    for (const wxString& l : logs) wxRemoveFile(l);
    manda_printf_poner_fichero(base_log.utf8_str());
  }
}

TEST_F(Version, LaComprobacionYElPaquetePasanPorElProxyDelUsuario) {
  Preferencias(true, true);  // silent: the newer version is downloaded and installed at once
  ServirBueno("171 170");
  const std::string proxy = servicio->UrlProxy();
  // With the proxy's user and password in its address, as a user may type them.
  EscribirFichero(GetPreferencesPath() + "proxy.dat",
                  "HTTP\nana:clave-del-proxy@127.0.0.1\n" + proxy.substr(proxy.rfind(':') + 1) + "\n");
  AbrirConServicio();
  EXPECT_TRUE(EsperarComprobacion());
  ASSERT_TRUE(EsperarFinActualizacion());
  EXPECT_FALSE(Instalado().empty());
  const std::string primario = servicio->Url().substr(std::string("https://").size());
  EXPECT_EQ(servicio->PasadasProxy(),
            (std::vector<std::string>{"metodo=GET&destino=" + servicio->UrlVersion(),
                                      "metodo=CONNECT&destino=" + primario.substr(0, primario.size() - 1)}));
  EXPECT_EQ(Log().find("clave-del-proxy"), std::string::npos) << "the proxy's password in the log";
}

// An update accepted while working, with the preference to stop work on quitting, whose installer
// the system cannot run or kills as soon as it runs, asked for or silent: the box says so, the
// program goes on and nobody is clocked out.
TEST_F(Version, UnInstaladorQueNoArrancaNiCierraNiFichaLaSalida) {
  // The cut ELF's lines leave the marker if a shell reads them.
  const std::pair<const char*, std::string> instaladores[] = {
      {"un ELF cortado", ElfQueNoArranca(false, "\n" + InstaladorMarcador(marcador))},
      {"true cortado a 1024 bytes", ProgramaCortado(1024)},
      {"true cortado a 4096 bytes", ProgramaCortado(4096)},
      {"true cortado a 8192 bytes", ProgramaCortado(8192)},
      {"true cortado a 17832 bytes", ProgramaCortado(17832)},
  };
  int pedidos = 0;
  for (bool silencioso : {false, true}) {
    Preferencias(true, silencioso);
    Preferencia("autoterminar.dat");
    ServirBueno();
    ASSERT_TRUE(EntrarComoAna([&] { return v->comprobaciones_version_en_curso == 0; }));
    // The service still has her working from the first window.
    if (!v->trabajando) {
      ASSERT_TRUE(v->EmpezarTrabajo());
    }
    ASSERT_TRUE(EsperarEventos([&] { return v->trabajando && v->eventos_en_curso.empty(); }));
    for (const auto& [que, datos] : instaladores) {
      SCOPED_TRACE(std::string(que) + (silencioso ? ", silent" : ""));
      Servir({{"instalar.sh", datos, EntradaZip::Tipo::fichero, 0755}}, "171 170");
      const CajaActualizacion no_arranca("The update could not be started.", "Error", wxID_OK, wxICON_ERROR);
      auto actualizar = [&] {
        ComprobarDesdeElMenu();
        EXPECT_TRUE(EsperarComprobacion());
        EXPECT_TRUE(EsperarFinActualizacion());
      };
      if (silencioso) {
        wxTEST_DIALOG(actualizar(), no_arranca);
      } else {
        wxTEST_DIALOG(actualizar(), CajaActualizacion(U8(kNueva), U8("Atención"), wxID_YES, wxNO_DEFAULT), no_arranca);
      }
      EXPECT_EQ(PaquetesPedidos(), ++pedidos);
      EXPECT_EQ(fin_bucle->veces, 0);
      // What the application does once its loop ends, had it been asked to.
      if (fin_bucle->veces > 0) v->Salir(true);
      EXPECT_TRUE(EsperarEventos([&] { return v->eventos_en_curso.empty(); }));
      EXPECT_TRUE(v->trabajando);
      EXPECT_EQ(Fichajes(), "t");
      EXPECT_FALSE(wxFileName::FileExists(marcador));
      if (fin_bucle->veces > 0) return;  // the rows after it would test nothing
    }
    Cerrar();
  }
}

TEST_F(Version, UnHostQueNoContestaNoCongelaLaVentana) {
  AbrirConServicio();
  ASSERT_TRUE(EsperarComprobacion());
  servicio->Actualizacion("170 171", "", "silencio");
  ComprobarDesdeElMenu();
  EXPECT_TRUE(Registrado("OnComprobarActualizaciones"));
  bool atendido = false;
  v->CallAfter([&] { atendido = true; });
  ASSERT_TRUE(EsperarEventos([&] { return atendido; }));
  EXPECT_EQ(v->comprobaciones_version_en_curso, 1);  // the window works while the request waits
  EXPECT_TRUE(EsperarComprobacion());                 // the 10 s time-out ends it, without a box
  EXPECT_TRUE(Registrado("TTarvik::CompruebaVersion(): fin"));
  EXPECT_EQ(fin_bucle->veces, 0);
}

TEST_F(Version, SinHostSoloLaPrimeraLinea) {
  EscribirFichero(GetPreferencesPath() + "ajustes.ini",
                  "[actualizacion]\nversion=http://127.0.0.1:1/cgi-bin/sonvira2/apiversion?producto=tarvik\n");
  Ajustes::Cargar(Ajustes::FicherosEstandar());
  AbrirConServicio();
  ASSERT_TRUE(EsperarComprobacion());
  EXPECT_TRUE(Registrado("TTarvik::CompruebaVersion()"));
  EXPECT_FALSE(Registrado("TTarvik::CompruebaVersion(): fin"));
}

TEST_F(Version, ElPaqueteLlevaLaHoraYNoHayDosActualizacionesALaVez) {
  FijarRelojParaPruebas([] { return static_cast<time_t>(1700000000); });
  Preferencias(true, true);
  ServirBueno();
  AbrirConServicio();
  ASSERT_TRUE(EsperarComprobacion());
  v->LanzarActualizador();
  v->LanzarActualizador();  // refused while the first one runs
  EXPECT_NE(Log().find(" -- [TTarvik::LanzarActualizador] ya hay una actualizacion en curso ("), std::string::npos);
  ASSERT_TRUE(EsperarFinActualizacion());
  EXPECT_FALSE(Instalado().empty());
  std::vector<std::string> paquetes;
  for (const std::string& p : servicio->PeticionesActualizacion())
    if (p.find("ruta=/sonvira2/private/tarvik/tarvik.zip") != std::string::npos) paquetes.push_back(p);
  ASSERT_EQ(paquetes.size(), 1u);
  EXPECT_NE(paquetes[0].find("&consulta=t=1700000000&"), std::string::npos);
  EXPECT_NE(Log().find(" -- actualizador = 0x"), std::string::npos);
}

}  // namespace
