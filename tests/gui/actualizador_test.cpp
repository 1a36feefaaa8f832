// The updater's dialog against the local test service: the download over TLS with its progress,
// the extraction into a private folder, the installer start, and every way it can fail.
#include <random>
#include <sys/stat.h>

#include "actualizacion_prueba.h"
#include "wx_actualizador/ids_actualizador.h"
#include "wx_actualizador/peticion_version.h"

namespace {

const char* const kError = "Error";

class Actualizador : public PruebaActualizacion {
 protected:
  void TearDown() override {
    for (TActualizador* a : creados) delete a;
    EXPECT_TRUE(EsperarHilosActualizacion(20000));
    PruebaActualizacion::TearDown();
  }

  /// Starts an update of `url`; the end of the main loop is counted, and the progress events
  /// recorded before the dialog's own handler takes them.
  TActualizador* Actualizar(const std::string& url, bool silencioso, long segundos_sin_datos = 60,
                            uint64_t max_bytes_paquete = kMaxBytesExtraccion) {
    EntornoActualizador e;
    e.terminar_bucle = [this] { ++fines_de_bucle; };
    e.segundos_sin_datos = segundos_sin_datos;
    e.max_bytes_paquete = max_bytes_paquete;
    e.espera_arranque = espera_arranque;
    auto* a = new TActualizador(wxString::FromUTF8(url), silencioso, nullptr, e);
    creados.push_back(a);
    a->Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent& ev) {
      progreso.push_back(ev.GetInt());
      ev.Skip();
    }, ID_THREAD_DESCARGA_PROGRESO);
    return a;
  }

  static std::string Aleatorio(size_t n) {
    std::mt19937 g(7);
    std::string r(n, '\0');
    for (char& c : r) c = static_cast<char>(g());
    return r;
  }

  std::vector<TActualizador*> creados;
  std::chrono::milliseconds espera_arranque = kEsperaArranqueInstalador;
  std::vector<int> progreso;
  int fines_de_bucle = 0;
};

TEST_F(Actualizador, DescargaConProgresoExtraeYArrancaElInstalador) {
  ServirBueno("170 170", Aleatorio(3 * 1024 * 1024));  // big enough for several progress steps
  TActualizador* a = Actualizar(servicio->UrlPaquete() + "?t=1700000000", false);
  EXPECT_TRUE(a->IsShown());
  EXPECT_EQ(a->GetTitle(), "Updating...");
  EXPECT_EQ(a->etiqueta->GetLabel(), "Downloading update");
  EXPECT_TRUE(TActualizador::EnCurso());
  const wxString carpeta = a->Carpeta();
  EXPECT_TRUE(carpeta.StartsWith(wxFileName::GetTempDir() + "/tarvik-actualizacion-"));
  EXPECT_EQ(Permisos(carpeta), 0700u);

  ASSERT_TRUE(EsperarFinActualizacion());
  EXPECT_EQ(Instalado(), std::string(carpeta.utf8_str()) + "/instalar.sh\n");
  EXPECT_EQ(fines_de_bucle, 1);  // not silent: the program ends once the installer runs
  EXPECT_FALSE(a->IsShown());
  EXPECT_EQ(LeerFichero(carpeta + "/datos/relleno.bin").size(), 3u * 1024 * 1024);

  ASSERT_FALSE(progreso.empty());
  for (size_t i = 0; i < progreso.size(); ++i) {
    EXPECT_GE(progreso[i], 0);
    EXPECT_LE(progreso[i], 99);  // a finished transfer never reports 100
    if (i > 0) {
      EXPECT_GT(progreso[i], progreso[i - 1]);
    }
  }
  EXPECT_EQ(a->gauge->GetValue(), progreso.back());
  EXPECT_EQ(a->gauge->GetRange(), 100);
}

TEST_F(Actualizador, SilenciosoSinDialogoNiProgresoYElProgramaSigue) {
  ServirBueno("170 170", Aleatorio(1024 * 1024));
  TActualizador* a = Actualizar(servicio->UrlPaquete() + "?t=1", true);
  EXPECT_FALSE(a->IsShown());
  ASSERT_TRUE(EsperarFinActualizacion());
  EXPECT_EQ(Instalado(),
            std::string(a->Carpeta().utf8_str()) + "/instalar.sh\n/SILENT\n/SUPPRESSMSGBOXES\n/NORESTART\n");
  EXPECT_FALSE(a->IsShown());
  EXPECT_TRUE(progreso.empty());
  EXPECT_EQ(fines_de_bucle, 0);
}

TEST_F(Actualizador, UnFicheroQueNoEsZipEsElInstalador) {
  servicio->Actualizacion("170 170", "", "", "");
  const wxString guion = carpeta_paquetes + "/instalar.sh";
  EscribirFichero(guion, InstaladorMarcador(marcador));
  servicio->Actualizacion("170 170", std::string(guion.utf8_str()));
  TActualizador* a = Actualizar(servicio->UrlPaquete("instalar.sh") + "?t=1", true);
  ASSERT_TRUE(EsperarFinActualizacion());
  EXPECT_EQ(Instalado(),
            std::string(a->Carpeta().utf8_str()) + "/instalar.sh\n/SILENT\n/SUPPRESSMSGBOXES\n/NORESTART\n");
}

TEST_F(Actualizador, LasEntradasQueSalenDeLaCarpetaNoSeEscriben) {
  // The stand-in names are turned afterwards into the ones the toolkit's writer refuses.
  const wxString absoluto = carpeta_paquetes + "/fuera_absoluto";
  const std::string falso = "X" + std::string(absoluto.utf8_str()).substr(1);
  Servir({{"../fuera_relativo", "a"},
          {falso, "b"},
          {"enlace", std::string(carpeta_paquetes.utf8_str()), EntradaZip::Tipo::enlace, 0777},
          {"enlace/fuera_por_enlace", "c"},
          {"instalar.sh", InstaladorMarcador(marcador), EntradaZip::Tipo::fichero, 0755}});
  CambiarBytes(carpeta_paquetes + "/p1.zip", falso, std::string(absoluto.utf8_str()));
  servicio->Actualizacion("170 170", std::string((carpeta_paquetes + "/p1.zip").utf8_str()));

  TActualizador* a = Actualizar(servicio->UrlPaquete() + "?t=1", true);
  ASSERT_TRUE(EsperarFinActualizacion());
  const wxString carpeta = a->Carpeta();
  EXPECT_EQ(Instalado(),
            std::string(carpeta.utf8_str()) + "/instalar.sh\n/SILENT\n/SUPPRESSMSGBOXES\n/NORESTART\n");
  EXPECT_FALSE(wxFileName::Exists(wxFileName::GetTempDir() + "/fuera_relativo"));
  EXPECT_FALSE(wxFileName::Exists(absoluto));
  EXPECT_FALSE(wxFileName::Exists(carpeta_paquetes + "/fuera_por_enlace"));
  struct stat st {};
  EXPECT_NE(lstat((carpeta + "/enlace").utf8_str(), &st) == 0 && S_ISLNK(st.st_mode), true);
}

// Every way an update fails: one box, the dialog hidden, the folder removed, the program going on.
TEST_F(Actualizador, CadaFalloAvisaYDejaTodoComoEstaba) {
  struct Caso {
    const char* que;
    std::vector<EntradaZip> entradas;
    std::string modo_paquete;
    bool sin_ca;
    long segundos_sin_datos;
    const char* texto;
    const char* titulo;
  };
  const EntradaZip instalador{"instalar.sh", InstaladorMarcador(marcador), EntradaZip::Tipo::fichero, 0755};
  // Installers the system cannot run, whose lines leave the marker if a shell reads them.
  const auto no_arranca = [&](const std::string& datos) {
    return std::vector<EntradaZip>{{"instalar.sh", datos, EntradaZip::Tipo::fichero, 0755}};
  };
  const std::string lineas = "\n" + InstaladorMarcador(marcador);
  const Caso casos[] = {
      {"404", {instalador}, "404", false, 60, "Error downloading the file", kError},
      {"sin la CA del servicio", {instalador}, "", true, 60, "Error downloading the file", kError},
      {"se para a medias", {instalador, {"relleno", Aleatorio(256 * 1024)}}, "lento", false, 1,
       "Error downloading the file", kError},
      {"sin entradas escribibles", {{"../fuera", "x"}}, "", false, 60,
       "ERROR: the downloaded file could not be unzipped.", "Attention"},
      {"la ultima entrada es una carpeta", {instalador, {"extra/", "", EntradaZip::Tipo::carpeta, 0755}}, "", false,
       60, "The update could not be started.", kError},
      {"el instalador no es un programa", {{"setup.exe", "MZ\x90"}}, "", false, 60,
       "The update could not be started.", kError},
      {"su interprete no existe", no_arranca("#!/no/existe/sh" + lineas), "", false, 60,
       "The update could not be started.", kError},
      {"un ELF cortado", no_arranca(ElfQueNoArranca(false, lineas)), "", false, 60, "The update could not be started.",
       kError},
      {"un ELF de otra maquina", no_arranca(ElfQueNoArranca(true, lineas)), "", false, 60,
       "The update could not be started.", kError},
      // Past exec, then killed by the system, or ended with an error, at once.
      {"true cortado a 1024 bytes", no_arranca(ProgramaCortado(1024)), "", false, 60,
       "The update could not be started.", kError},
      {"true cortado a 17832 bytes", no_arranca(ProgramaCortado(17832)), "", false, 60,
       "The update could not be started.", kError},
      {"acaba con el estado 3", no_arranca("#!/bin/sh\nexit 3" + lineas), "", false, 60,
       "The update could not be started.", kError},
      {"lo mata una senal", no_arranca("#!/bin/sh\nkill -KILL $$" + lineas), "", false, 60,
       "The update could not be started.", kError},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Servir(c.entradas, "170 170", c.modo_paquete);
    if (c.sin_ca) {
      EscribirFichero(GetPreferencesPath() + "ajustes.ini", "[servicio]\nca=\n");
      Ajustes::Cargar(Ajustes::FicherosEstandar());
    }
    for (bool silencioso : {false, true}) {
      TActualizador* a = nullptr;
      wxTEST_DIALOG(
          {
            a = Actualizar(servicio->UrlPaquete() + "?t=1", silencioso, c.segundos_sin_datos);
            EXPECT_TRUE(EsperarFinActualizacion());
          },
          CajaActualizacion(c.texto, c.titulo, wxID_OK, wxICON_ERROR));
      EXPECT_FALSE(a->IsShown());
      EXPECT_TRUE(a->Carpeta().empty());
      EXPECT_FALSE(wxFileName::FileExists(marcador));
    }
    EXPECT_TRUE(CarpetasActualizacion().empty());
    EXPECT_EQ(fines_de_bucle, 0);
    if (c.sin_ca) servicio->EscribirAjustes(GetPreferencesPath() + "ajustes.ini");
    Ajustes::Cargar(Ajustes::FicherosEstandar());
  }
}

// While the installer's start is watched the dialog stays and the window answers; what follows
// comes with the outcome: the program ends once it has run, a box when it failed.
TEST_F(Actualizador, ElDialogoEsperaAlInstaladorSinCongelarLaVentana) {
  struct Caso {
    const char* que;
    const char* fin;
    bool arranca;
  };
  const Caso casos[] = {
      {"acaba bien", "exit 0", true},
      {"acaba con el estado 4", "exit 4", false},
      {"lo mata una senal", "kill -KILL $$", false},
  };
  espera_arranque = std::chrono::hours(1);  // only the installer's end decides
  const std::string corre = std::string(carpeta_paquetes.utf8_str()) + "/corre";
  const std::string sigue = std::string(carpeta_paquetes.utf8_str()) + "/sigue";
  // It stops waiting after a minute, so that a start that holds the window fails the test
  // instead of hanging it.
  const std::string vueltas = std::to_string(HolguraMs(60 * 1000) / 50);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Servir({{"instalar.sh",
             "#!/bin/sh\n: > '" + corre + "'\ni=0\nwhile [ ! -e '" + sigue + "' ] && [ $i -lt " + vueltas +
                 " ]; do sleep 0.05; i=$((i + 1)); done\n" + c.fin + "\n",
             EntradaZip::Tipo::fichero, 0755}});
    TActualizador* a = Actualizar(servicio->UrlPaquete() + "?t=1", false);
    ASSERT_TRUE(EsperarEventos([&] { return wxFileName::FileExists(corre); }));
    bool atendido = false;
    a->CallAfter([&] { atendido = true; });
    ASSERT_TRUE(EsperarEventos([&] { return atendido; }));
    EXPECT_TRUE(a->IsShown());
    EXPECT_TRUE(TActualizador::EnCurso());
    EXPECT_EQ(fines_de_bucle, 0);
    EscribirFichero(sigue, "");
    if (c.arranca) {
      ASSERT_TRUE(EsperarFinActualizacion());
      EXPECT_EQ(fines_de_bucle, 1);
    } else {
      wxTEST_DIALOG(EXPECT_TRUE(EsperarFinActualizacion()),
                    CajaActualizacion("The update could not be started.", kError, wxID_OK, wxICON_ERROR));
      EXPECT_EQ(fines_de_bucle, 0);
      EXPECT_TRUE(a->Carpeta().empty());
    }
    EXPECT_FALSE(a->IsShown());
    wxRemoveFile(corre);
    wxRemoveFile(sigue);
    fines_de_bucle = 0;
  }
}

// A package over the bound is refused with the download's error whether its length is announced
// or not; one of exactly the bound is taken.
TEST_F(Actualizador, UnPaqueteMayorQueElLimiteNoSeDescarga) {
  ServirBueno("170 170", Aleatorio(256 * 1024));
  const uint64_t tam = wxFileName::GetSize(carpeta_paquetes + "/p1.zip").GetValue();
  struct Caso {
    const char* modo;
    uint64_t limite;
    bool cabe;
  };
  const Caso casos[] = {
      {"", tam, true},
      {"", tam - 1, false},
      {"sin_longitud", tam, true},
      {"sin_longitud", tam - 1, false},
      // Half of it comes, then nothing for a minute: it stops at the bound, not at the end.
      {"lento_sin_longitud", 64 * 1024, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modo) + " " + std::to_string(c.limite));
    servicio->Actualizacion("170 170", "", "", c.modo);
    TActualizador* a = nullptr;
    if (c.cabe) {
      a = Actualizar(servicio->UrlPaquete() + "?t=1", true, 60, c.limite);
      ASSERT_TRUE(EsperarFinActualizacion());
      EXPECT_EQ(Instalado(),
                std::string(a->Carpeta().utf8_str()) + "/instalar.sh\n/SILENT\n/SUPPRESSMSGBOXES\n/NORESTART\n");
      wxRemoveFile(marcador);
      continue;
    }
    wxString carpeta;
    wxTEST_DIALOG(
        {
          a = Actualizar(servicio->UrlPaquete() + "?t=1", true, 60, c.limite);
          carpeta = a->Carpeta();
          EXPECT_TRUE(EsperarFinActualizacion());
        },
        CajaActualizacion("Error downloading the file", kError, wxID_OK, wxICON_ERROR, 0,
                          // what was written is gone before the user answers
                          [&] { EXPECT_FALSE(wxFileName::DirExists(carpeta)); }));
    EXPECT_FALSE(wxFileName::FileExists(marcador));
  }
  // Announced beyond the bound, it is refused before any of it comes: the dialog's progress never
  // moves (half of it would arrive, below the bound, before the transfer stalls).
  servicio->Actualizacion("170 170", "", "", "lento");
  progreso.clear();
  wxTEST_DIALOG(
      {
        Actualizar(servicio->UrlPaquete() + "?t=1", false, 60, tam - 1);
        EXPECT_TRUE(EsperarFinActualizacion());
      },
      CajaActualizacion("Error downloading the file", kError, wxID_OK, wxICON_ERROR));
  for (int p : progreso) EXPECT_EQ(p, 0);
  EXPECT_EQ(fines_de_bucle, 0);
}

TEST_F(Actualizador, CerrarDuranteLaDescargaLaDetiene) {
  Servir({{"relleno", Aleatorio(256 * 1024)}}, "170 170", "lento");
  TActualizador* a = Actualizar(servicio->UrlPaquete() + "?t=1", false);
  ASSERT_TRUE(EsperarEventos([&] { return servicio->PeticionesActualizacion().size() == 1; }));
  const wxString carpeta = a->Carpeta();
  creados.clear();
  delete a;  // as when the main window goes away with its children
  EXPECT_FALSE(TActualizador::EnCurso());
  // The transfer is aborted by the next progress call, long before the service's 60 s.
  EXPECT_TRUE(EsperarHilosActualizacion(15000));
  EXPECT_FALSE(wxFileName::DirExists(carpeta));
  wxTheApp->ProcessPendingEvents();
}

}  // namespace
