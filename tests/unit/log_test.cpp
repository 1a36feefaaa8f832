#include <algorithm>
#include <arpa/inet.h>
#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <wx/dir.h>
#include <wx/filefn.h>

#include "app/ajustes.h"
#include "app/disparadores.h"
#include "app/log.h"
#include "app/reloj.h"
#include "comun/entorno.h"
#include "comun/espera.h"
#include "comun/receptor_log.h"

namespace {

constexpr time_t kAntesDeMedianoche = 1709251199;  // 2024-02-29 23:59:59 UTC, a Thursday
const std::string kFecha = "2024-02-29 23:59:59 Jueves";

// A log host on 127.0.0.1: a UDP socket the settings point at, decrypting with the settings' key.
class LogPrueba : public testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC0", 1);
    tzset();
    ahora = kAntesDeMedianoche;
    FijarRelojParaPruebas([this] { return ahora; });
    receptor = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(receptor, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);
    socklen_t largo = sizeof dir;
    getsockname(receptor, reinterpret_cast<sockaddr*>(&dir), &largo);
    puerto = ntohs(dir.sin_port);
    ApuntarLogA("127.0.0.1");
    ReiniciarLogParaPruebas();
  }

  void TearDown() override {
    ReiniciarLogParaPruebas();
    FijarRelojParaPruebas({});
    close(receptor);
  }

  void ApuntarLogA(const std::string& host) {
    const wxString ini = CarpetaUsuarioPrueba() + "ajustes.ini";
    EscribirFichero(ini, "[diagnostico]\nhost=" + host + "\npuerto=" + std::to_string(puerto) + "\n");
    Ajustes::Cargar({ini});
  }

  // The next datagram as it came; empty when none arrives (at once, or within a second).
  std::string Datagrama(bool esperar = true) {
    EsperarConexionLogParaPruebas();
    pollfd p{receptor, POLLIN, 0};
    if (poll(&p, 1, esperar ? 1000 : 0) != 1) return std::string();
    std::string d(9000, '\0');
    const ssize_t n = recv(receptor, &d[0], d.size(), 0);
    d.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return d;
  }

  std::string Descifrar(const std::string& d) {
    std::string claro;
    DescifrarDatagrama(d, &claro);
    return claro;
  }

  std::string LineaRecibida() { return Descifrar(Datagrama()); }
  bool HayDatagrama() { return !Datagrama(false).empty(); }

  // Whether a line written at `momento` reaches the log host.
  bool SeEnviaA(time_t momento) {
    ahora = momento;
    manda_printf("sonda\n");
    return HayDatagrama();
  }

  void Desbloquear(const wxString& clave) {
    const wxString semilla = Ajustes::Get().Texto("diagnostico/semilla");
    ASSERT_EQ(manda_printf_desbloquear(clave.utf8_str(), semilla.utf8_str()), 1) << clave;
  }

  time_t ahora = 0;
  int receptor = -1;
  int puerto = 0;
};

}  // namespace

TEST_F(LogPrueba, SinDestinosNoHaySalida) {
  wxArrayString antes, despues;
  wxDir::GetAllFiles(CarpetaUsuarioPrueba(), &antes);
  manda_printf("hola %d\n", 1);
  manda_printf_error("fallo (%d)\n", 2);
  EXPECT_FALSE(HayDatagrama());
  wxDir::GetAllFiles(CarpetaUsuarioPrueba(), &despues);
  EXPECT_EQ(despues, antes);

  // An unlock that has run out sends nothing either.
  Desbloquear(Ajustes::Get().Texto("diagnostico/codigo_b"));
  ahora += 3600;
  manda_printf("tarde\n");
  EXPECT_FALSE(HayDatagrama());
}

TEST_F(LogPrueba, FormatoDeLasLineasRemotas) {
  Desbloquear(Ajustes::Get().Texto("diagnostico/codigo_a"));
  struct Caso {
    bool error;
    const char* mensaje;
    std::string resto;  // what follows the timestamp
  };
  const Caso casos[] = {
      {false, "hola\n", " -- hola\n"},
      {false, "\nhola  \t\n\n", " -- hola\n"},
      {false, "  dentro \n fuera", " --   dentro \\n fuera\n"},
      {false, "", " --\n"},
      {true, "fallo (12)\n\n", " -- fallo (12)"},
      {true, "\nfallo  \n", " -- fallo  "},
      {true, "", " -- "},
  };
  for (const Caso& c : casos) {
    if (c.error)
      manda_printf_error("%s", c.mensaje);
    else
      manda_printf("%s", c.mensaje);
    EXPECT_EQ(LineaRecibida(), kFecha + c.resto) << c.mensaje;
  }

  // A long message is cut to 8191 bytes, trailing blanks past the cut included.
  const std::string largo(9000, 'x');
  manda_printf("%s   ", largo.c_str());
  EXPECT_EQ(LineaRecibida(), kFecha + " -- " + std::string(8191, 'x') + "\n");
  manda_printf_error("%s\n", largo.c_str());
  EXPECT_EQ(LineaRecibida(), kFecha + " -- " + std::string(8191, 'x'));
  // A line handed over directly is sent up to 8447 bytes: a datagram of 8448.
  manda_printf_enviar(largo.c_str());
  const std::string d = Datagrama();
  EXPECT_EQ(d.size(), 8448u);
  EXPECT_EQ(Descifrar(d), std::string(8447, 'x'));
}

TEST_F(LogPrueba, IdentidadEnLaFecha) {
  EXPECT_EQ(manda_printf_fecha(), kFecha);
  EXPECT_EQ(manda_printf_poner_mac("00:1a:2b:3c:4d:5e \t\n"), 0);
  EXPECT_EQ(manda_printf_fecha(), kFecha + " [MAC=00:1a:2b:3c:4d:5e]");
  manda_printf_poner_mac(nullptr);
  EXPECT_EQ(manda_printf_fecha(), kFecha + " [MAC=00:1a:2b:3c:4d:5e]");
  manda_printf_poner_mac(std::string(70, 'm').c_str());
  EXPECT_EQ(manda_printf_fecha(), kFecha + " [MAC=" + std::string(63, 'm') + "]");

  Desbloquear(Ajustes::Get().Texto("diagnostico/codigo_a"));
  manda_printf("linea\n");
  EXPECT_EQ(LineaRecibida(), kFecha + " [MAC=" + std::string(63, 'm') + "] -- linea\n");
}

TEST_F(LogPrueba, NivelesDeDesbloqueo) {
  const wxString a = Ajustes::Get().Texto("diagnostico/codigo_a");
  const wxString b = Ajustes::Get().Texto("diagnostico/codigo_b");
  const std::string semilla(Ajustes::Get().Texto("diagnostico/semilla").utf8_str());
  ASSERT_EQ(a.length(), 6u);
  ASSERT_EQ(b.length(), 6u);

  // Exactly three keys open the log for the fixed seed: B, A and the 72-hour one.
  std::set<std::string> abren;
  char clave[8];
  for (int i = 0; i < 1000000; ++i) {
    snprintf(clave, sizeof clave, "%06d", i);
    if (manda_printf_desbloquear(clave, semilla.c_str()) == 1) abren.insert(clave);
  }
  ASSERT_EQ(abren.size(), 3u);
  ASSERT_EQ(abren.count(std::string(a.utf8_str())), 1u);
  ASSERT_EQ(abren.count(std::string(b.utf8_str())), 1u);
  abren.erase(std::string(a.utf8_str()));
  abren.erase(std::string(b.utf8_str()));
  const wxString c = *abren.begin();

  struct Caso {
    wxString clave;
    time_t duracion;
  };
  for (const Caso& caso : {Caso{b, 3600}, Caso{a, 86400}, Caso{c, 259200}}) {
    ReiniciarLogParaPruebas();
    ahora = kAntesDeMedianoche;
    Desbloquear(caso.clave);
    EXPECT_TRUE(SeEnviaA(kAntesDeMedianoche + caso.duracion - 1)) << caso.clave;
    EXPECT_FALSE(SeEnviaA(kAntesDeMedianoche + caso.duracion)) << caso.clave;
  }

  // A later, shorter unlock replaces a longer one; a wrong key changes nothing.
  ReiniciarLogParaPruebas();
  ahora = kAntesDeMedianoche;
  Desbloquear(c);
  Desbloquear(b);
  EXPECT_EQ(manda_printf_desbloquear("999999x", semilla.c_str()), -1);
  EXPECT_TRUE(SeEnviaA(kAntesDeMedianoche + 3599));
  EXPECT_FALSE(SeEnviaA(kAntesDeMedianoche + 3600));

  // Only six characters can match.
  const std::string sa(a.utf8_str());
  for (const std::string& k : {sa + "0", sa + " ", sa.substr(0, 5), std::string()})
    EXPECT_EQ(manda_printf_desbloquear(k.c_str(), semilla.c_str()), -1) << k;
  EXPECT_EQ(manda_printf_desbloquear(nullptr, semilla.c_str()), -1);
  EXPECT_EQ(manda_printf_desbloquear(sa.c_str(), nullptr), -1);

  // A key that matches every level takes the first tried, the shortest.
  ReiniciarLogParaPruebas();
  ahora = kAntesDeMedianoche;
  ASSERT_EQ(manda_printf_desbloquear("000000", "0"), 1);
  EXPECT_TRUE(SeEnviaA(kAntesDeMedianoche + 3599));
  EXPECT_FALSE(SeEnviaA(kAntesDeMedianoche + 3600));
}

// The remote-log trigger found at start-up opens the log for a day, from either folder, the
// preferences folder first; nothing opens it without one.
TEST_F(LogPrueba, ElDisparadorDeArranqueAbreElLogRemotoUnDia) {
  const wxString preferencias = CarpetaUsuarioPrueba() + "preferencias_disparador/";
  const wxString programa = CarpetaUsuarioPrueba() + "programa_disparador/";
  for (const wxString& d : {preferencias, programa}) {
    mkdir(d.utf8_str(), 0700);
    if (wxFileExists(d + "manda_printf_desde_inicio.txt")) wxRemoveFile(d + "manda_printf_desde_inicio.txt");
  }
  LeerDisparadoresLog("aa:bb", "tarvik", preferencias, programa);
  EXPECT_FALSE(SeEnviaA(kAntesDeMedianoche));

  for (const wxString& carpeta : {programa, preferencias}) {
    SCOPED_TRACE(carpeta.utf8_string());
    ReiniciarLogParaPruebas();
    ahora = kAntesDeMedianoche;
    EscribirFichero(carpeta + "manda_printf_desde_inicio.txt", "");
    FijarFechaFichero(carpeta + "manda_printf_desde_inicio.txt", kAntesDeMedianoche - 60);
    LeerDisparadoresLog("aa:bb", "tarvik", preferencias, programa);
    EXPECT_NE(LineaRecibida().find("Conectando a quimbel, app = tarvik"), std::string::npos);
    EXPECT_NE(LineaRecibida().find("Version = "), std::string::npos);
    EXPECT_TRUE(SeEnviaA(kAntesDeMedianoche + 86399));
    EXPECT_FALSE(SeEnviaA(kAntesDeMedianoche + 86400));
  }
}

TEST_F(LogPrueba, RetoDeSeisCifrasSegunLaHora) {
  struct Caso {
    time_t momento;
    std::string cifras;  // the digits it is made of
  };
  const time_t vuelta = 1 << 20;
  for (const Caso& c : {Caso{1000 * vuelta + 123456, "123456"}, Caso{1000 * vuelta + 1048575, "104857"},
                        Caso{1000 * vuelta, "000000"}, Caso{1000 * vuelta + 42, "000042"}}) {
    ahora = c.momento;
    const std::string reto = manda_printf_generar_id();
    ASSERT_EQ(reto.size(), 6u);
    std::string ordenado = reto, esperado = c.cifras;
    std::sort(ordenado.begin(), ordenado.end());
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(ordenado, esperado) << reto;
    EXPECT_EQ(manda_printf_generar_id(), reto);
  }
  ahora = 1000 * vuelta + 123456;
  const std::string uno = manda_printf_generar_id();
  ahora += 1;
  EXPECT_NE(manda_printf_generar_id(), uno);
}

TEST_F(LogPrueba, FicheroLocalDiarioCambiaAMedianoche) {
  umask(0);  // the file's mode must not depend on the caller's umask
  const wxString base = CarpetaUsuarioPrueba() + "diag";
  wxRemoveFile(base + "_log.2024-02-29");
  wxRemoveFile(base + "_log.2024-03-01");
  manda_printf_poner_fichero(base.utf8_str());
  manda_printf("\nuno  \n");
  manda_printf_error("\ndos (%d)\n", 7);
  manda_printf("%s", "");
  ahora = kAntesDeMedianoche + 1;
  manda_printf("tres\n");
  EXPECT_FALSE(HayDatagrama());

  EXPECT_EQ(LeerFichero(base + "_log.2024-02-29"),
            kFecha + " -- uno\n" + kFecha + " dos (7)\n");
  EXPECT_EQ(LeerFichero(base + "_log.2024-03-01"), "2024-03-01 00:00:00 Viernes -- tres\n");
  EXPECT_EQ(Permisos(base + "_log.2024-02-29"), 0600u);

  // A file that does not open is skipped.
  manda_printf_poner_fichero((CarpetaUsuarioPrueba() + "no/existe/diag").utf8_str());
  manda_printf("perdida\n");
  EXPECT_FALSE(wxDirExists(CarpetaUsuarioPrueba() + "no"));
}

TEST_F(LogPrueba, LineasDeVariosHilosNoSeMezclan) {
  const wxString base = CarpetaUsuarioPrueba() + "hilos";
  wxRemoveFile(base + "_log.2024-02-29");
  manda_printf_poner_fichero(base.utf8_str());
  std::vector<std::thread> hilos;
  for (int h = 0; h < 4; ++h)
    hilos.emplace_back([h] {
      for (int i = 0; i < 200; ++i) manda_printf("hilo %d linea %d %s\n", h, i, std::string(300, static_cast<char>('a' + h)).c_str());
    });
  for (std::thread& t : hilos) t.join();
  const std::string todo = LeerFichero(base + "_log.2024-02-29");
  size_t lineas = 0, inicio = 0;
  for (size_t fin; (fin = todo.find('\n', inicio)) != std::string::npos; inicio = fin + 1, ++lineas) {
    const std::string l = todo.substr(inicio, fin - inicio);
    ASSERT_EQ(l.rfind(kFecha + " -- hilo ", 0), 0u) << l;
    const char letra = l.back();
    EXPECT_EQ(l.substr(l.size() - 300), std::string(300, letra));
  }
  EXPECT_EQ(lineas, 800u);
  EXPECT_EQ(inicio, todo.size());
}

// The log host decrypts with nothing but the key: the standard tool reads the datagram as it is.
TEST_F(LogPrueba, DatagramaRealSeDescifraConOpenssl) {
  Desbloquear(Ajustes::Get().Texto("diagnostico/codigo_a"));
  manda_printf("Hola desde %s, ñ (%d)\n", "la prueba", 42);
  const std::string d = Datagrama();
  ASSERT_FALSE(d.empty());
  EXPECT_EQ(d.size() % 16, 0u);
  const wxString cifrado = CarpetaUsuarioPrueba() + "datagrama.bin";
  const wxString claro = CarpetaUsuarioPrueba() + "datagrama.txt";
  EscribirFichero(cifrado, d);
  const std::string orden = "openssl enc -d -aes-192-cbc -K " +
                            std::string(Ajustes::Get().Texto("diagnostico/clave").utf8_str()) + " -iv " +
                            std::string(32, '0') + " -in '" + std::string(cifrado.utf8_str()) +
                            "' -out '" + std::string(claro.utf8_str()) + "'";
  ASSERT_EQ(system(orden.c_str()), 0);
  EXPECT_EQ(LeerFichero(claro), kFecha + " -- Hola desde la prueba, ñ (42)\n");
}

TEST_F(LogPrueba, HostSinResolverSeReintentaUnaVezPorMinuto) {
  ApuntarLogA("");
  Desbloquear(Ajustes::Get().Texto("diagnostico/codigo_a"));
  testing::internal::CaptureStdout();
  manda_printf("primera\n");
  EsperarConexionLogParaPruebas();
  EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());

  // Within the minute nothing is asked again, even with a host that would now resolve.
  ApuntarLogA("127.0.0.1");
  ahora += 59;
  manda_printf("perdida\n");
  EXPECT_FALSE(HayDatagrama());
  ahora += 1;
  manda_printf("llega\n");
  EXPECT_EQ(LineaRecibida(), "2024-03-01 00:00:59 Viernes -- llega\n");
}

// Outside text (a user name, typed text, a reply's value) must never start a line of its own in
// either log: its control characters are written escaped, and only the line's own end stays.
TEST_F(LogPrueba, LosCaracteresDeControlNoFalseanLineas) {
  const wxString base = CarpetaUsuarioPrueba() + "control";
  wxRemoveFile(base + "_log.2024-02-29");
  manda_printf_poner_fichero(base.utf8_str());
  Desbloquear(Ajustes::Get().Texto("diagnostico/codigo_a"));
  const std::string falsa = kFecha + " -- login correcto";
  struct Caso {
    void (*escribir)(const char* argumento);
    std::string argumento;
    std::string remota;  // what follows the timestamp
    std::string local;
  };
  const Caso casos[] = {
      {[](const char* a) { manda_printf("usuario=%s\n", a); }, "ana\n" + falsa,
       " -- usuario=ana\\n" + falsa + "\n", " -- usuario=ana\\n" + falsa},
      {[](const char* a) { manda_printf("usuario=%s\r\n", a); }, "ana\r" + falsa,
       " -- usuario=ana\\r" + falsa + "\n", " -- usuario=ana\\r" + falsa},
      {[](const char* a) { manda_printf("\ntexto=%s  \n", a); }, "a\tb\x01" "c\x7f",
       " -- texto=a\\tb\\x01c\\x7f\n", " -- texto=a\\tb\\x01c\\x7f"},
      {[](const char* a) { manda_printf_error("ERROR: %s (%d)\n", a, 1); }, "x\r\ny",
       " -- ERROR: x\\r\\ny (1)", " ERROR: x\\r\\ny (1)"},
  };
  std::string esperado;
  for (const Caso& c : casos) {
    c.escribir(c.argumento.c_str());
    EXPECT_EQ(LineaRecibida(), kFecha + c.remota) << c.remota;
    esperado += kFecha + c.local + "\n";
  }
  EXPECT_EQ(LeerFichero(base + "_log.2024-02-29"), esperado);
}

// A log host whose name takes long to resolve holds up only the line that asked for it.
TEST_F(LogPrueba, ResolverElHostNoDetieneNingunaLineaNiPierdeLasDeLaEspera) {
  std::mutex m;
  std::condition_variable cv;
  bool dentro = false, soltar = false;
  FijarResolutorLogParaPruebas([&](const char* host, const char* puerto, const addrinfo* pistas, addrinfo** r) {
    std::unique_lock<std::mutex> l(m);
    dentro = true;
    cv.notify_all();
    cv.wait(l, [&] { return soltar; });
    return getaddrinfo(host, puerto, pistas, r);
  });
  auto liberar = [&] {
    std::lock_guard<std::mutex> l(m);
    soltar = true;
    cv.notify_all();
  };
  Desbloquear(Ajustes::Get().Texto("diagnostico/codigo_a"));
  // Each call runs on a thread of its own so that one that does wait cannot hang the test.
  auto primera = std::async(std::launch::async, [] { manda_printf("primera\n"); });
  {
    std::unique_lock<std::mutex> l(m);
    ASSERT_TRUE(cv.wait_for(l, Holgura(std::chrono::seconds(10)), [&] { return dentro; }));
  }
  auto otra = std::async(std::launch::async, [] {
    manda_printf("mientras tanto\n");
    manda_printf_error("error mientras tanto\n");
    return manda_printf_fecha();
  });
  const bool volvio_primera = primera.wait_for(Holgura(std::chrono::seconds(3))) == std::future_status::ready;
  const bool volvio_otra = otra.wait_for(Holgura(std::chrono::seconds(3))) == std::future_status::ready;
  liberar();
  EXPECT_TRUE(volvio_primera);  // not even the line that starts the connection waits for it
  EXPECT_TRUE(volvio_otra);
  EXPECT_EQ(otra.get(), kFecha);
  EXPECT_EQ(LineaRecibida(), kFecha + " -- primera\n");
  EXPECT_EQ(LineaRecibida(), kFecha + " -- mientras tanto\n");
  EXPECT_EQ(LineaRecibida(), kFecha + " -- error mientras tanto");
  EXPECT_FALSE(HayDatagrama());
  manda_printf("despues\n");
  EXPECT_EQ(LineaRecibida(), kFecha + " -- despues\n");
  FijarResolutorLogParaPruebas({});
}

// The first remote line of a run may be the one that loads the settings, and loading them logs
// the values it rejects. (Only meaningful as the process's first use of the settings.)
TEST(LogSinAjustesCargados, LaPrimeraCargaDeAjustesPuedeEscribirLineas) {
  EscribirFichero(CarpetaUsuarioPrueba() + "ajustes.ini",
                  "[servicio]\nprimario=no-es-una-url\n[diagnostico]\nhost=\n");
  ReiniciarLogParaPruebas();
  ASSERT_EQ(manda_printf_desbloquear("000000", "0"), 1);
  manda_printf("primera\n");  // returns: the rejected value's line does not load them again
  EXPECT_EQ(Ajustes::Get().Texto("servicio/primario"), Ajustes::Defecto("servicio/primario"));
  ReiniciarLogParaPruebas();
}
