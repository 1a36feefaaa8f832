// Requests carried to the local HTTPS test service and back: TLS, cookies, reply files, failures
// and the completion event.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <wx/dir.h>
#include <wx/event.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "app/ajustes.h"
#include "app/log.h"
#include "comun/entorno.h"
#include "comun/espera.h"
#include "comun/servicio_prueba.h"
#include "service/codigo_evento.h"
#include "service/ficheros_servicio.h"
#include "service/peticion.h"
#include "service/servicio_web_tarvik.h"
#include "service/tarro_cookies.h"

namespace {

const char* const kMac = "aa:bb:cc:dd:ee:ff";

struct Completado {
  wxString ruta;
  int evento = 0;
  long exito = -1;
};

// Receives the completion events; a worker thread can be waited for.
class Receptor : public wxEvtHandler {
 public:
  Receptor() { Bind(wxEVT_COMMAND_ENTER, &Receptor::OnServicio, this, ID_THREAD_SERVICIO); }

  void QueueEvent(wxEvent* evento) override {
    wxEvtHandler::QueueEvent(evento);
    std::lock_guard<std::mutex> l(cerrojo);
    ++encolados;
    aviso.notify_all();
  }

  // Waits until n events were queued (by any thread), then handles them on this thread.
  bool Esperar(int n) {
    {
      std::unique_lock<std::mutex> l(cerrojo);
      if (!aviso.wait_for(l, Holgura(std::chrono::seconds(20)), [&] { return encolados >= n; })) return false;
    }
    // One event per call.
    for (int i = 0; i < 2 * n && recibidos.size() < static_cast<size_t>(n); ++i) ProcessPendingEvents();
    return true;
  }

  std::vector<Completado> recibidos;

 private:
  void OnServicio(wxCommandEvent& e) { recibidos.push_back({e.GetString(), e.GetInt(), e.GetExtraLong()}); }

  std::mutex cerrojo;
  std::condition_variable aviso;
  int encolados = 0;
};


class Transporte : public testing::Test {
 protected:
  void SetUp() override {
    curl_global_init(CURL_GLOBAL_ALL);
    servicio = std::make_unique<ServicioPrueba>();
    Ajustar("");
  }

  // Settings of the service plus extra [servicio] lines.
  void Ajustar(const std::string& extra, bool con_ca = true) {
    const wxString a = CarpetaUsuarioPrueba() + "ajustes_servicio.ini";
    const wxString b = CarpetaUsuarioPrueba() + "ajustes_extra.ini";
    servicio->EscribirAjustes(a);
    EscribirFichero(b, "[servicio]\n" + extra + (con_ca ? "" : "ca=\n"));
    Ajustes::Cargar({a, b});
  }

  ParametrosServicioWeb Parametros(const char* tipo = "") {
    ParametrosServicioWeb p;
    p.servidor = wxString::FromUTF8(servicio->Url().c_str());
    p.usuario = "ana";
    p.dispositivo = kMac;
    p.tipo = tipo;
    return p;
  }

  // Runs one request on this thread, as the GUI thread does, and returns its completion.
  Completado Ejecutar(ParametrosServicioWeb p, bool dame_segundos = false) {
    Receptor r;
    p.manejador = &r;
    TServicioWebTarvik w(p);
    w.dame_segundos_a_cumplir = dame_segundos;
    EXPECT_EQ(w.Entrada(0), 0);
    r.ProcessPendingEvents();
    EXPECT_EQ(r.recibidos.size(), 1u);
    return r.recibidos.empty() ? Completado{} : r.recibidos.front();
  }

  // A transfer limit that a slow reply (10 s) outlasts, and fast ones keep to even on a slow build.
  static std::string EsperaTotalCorta() { return "espera_total=" + std::to_string(std::min(2 * FactorEspera(), 8)) + "\n"; }

  Completado Login() {
    ParametrosServicioWeb p = Parametros();
    p.pass = "secreto";
    return Ejecutar(p);
  }

  std::string CookieDeSesion() {
    const std::string f = LeerFichero(RutaFicheroCookies("ana"));
    std::smatch m;
    return std::regex_search(f, m, std::regex("tarvik_sesion\t([0-9a-f]+)")) ? m[1].str() : "";
  }

  std::unique_ptr<ServicioPrueba> servicio;
};

TEST_F(Transporte, LoginSobreTlsConLaCaDelAjuste) {
  const Completado c = Login();
  EXPECT_EQ(c.evento, CT_LOGIN);
  EXPECT_EQ(c.exito, 1);
  // Decoded from gzip: the file holds the plain document.
  const std::string cuerpo = LeerFichero(c.ruta);
  EXPECT_EQ(cuerpo.rfind("<?xml", 0), 0u) << cuerpo;
  EXPECT_NE(cuerpo.find("<error>0</error>"), std::string::npos);
  wxFileName nombre(c.ruta);
  EXPECT_EQ(nombre.GetPath(wxPATH_GET_SEPARATOR), CarpetaUsuarioPrueba());
  EXPECT_TRUE(std::regex_match(std::string(nombre.GetFullName().utf8_str()), std::regex("respuesta_ana_\\d{1,4}_0\\.tmp")))
      << nombre.GetFullName();
  EXPECT_EQ(Permisos(c.ruta), 0600u);
  EXPECT_EQ(Permisos(RutaFicheroCookies("ana")), 0600u);
  EXPECT_FALSE(CookieDeSesion().empty());
  EXPECT_EQ(LeerFichero(RutaFicheroCookies("ana")).rfind("# Netscape HTTP Cookie File", 0), 0u);

  const auto pedidas = servicio->Peticiones();
  ASSERT_EQ(pedidas.size(), 1u);
  EXPECT_NE(pedidas[0].accept_encoding.find("gzip"), std::string::npos);
}

TEST_F(Transporte, SinCaConfiguradaElAlmacenDelSistemaNoConfiaEnElServicio) {
  Ajustar("", false);
  const Completado c = Login();
  EXPECT_EQ(c.evento, CT_LOGIN);
  EXPECT_EQ(c.exito, 0);
  EXPECT_TRUE(servicio->Peticiones().empty());  // nothing passed the handshake
}

// What arrives is what was built: method, path, query, multipart fields in order, DELETE body.
TEST_F(Transporte, LoQueLlegaEsLoConstruido) {
  ASSERT_EQ(Login().exito, 1);
  struct Caso {
    const char* nombre;
    std::function<void(ParametrosServicioWeb&)> preparar;
    int evento;
  };
  const Caso casos[] = {
      {"empezar", [](auto& p) { p.activo = "t"; p.geo = "40.4, -3.7"; p.precision = 5; }, CT_EMPEZAR},
      {"anotacion", [](auto& p) { p.anotacion = wxString::FromUTF8("Cita médica"); }, CT_ANOTACION},
      {"borrar", [](auto& p) { p.anotacion = "ELIMINAR_ANOTACION"; p.reg_id = 5; }, CT_BORRAR_ANOTACION},
      {"listar", [](auto& p) { p.dispositivo = ""; }, CT_LISTAR},
      {"horarios", [](auto& p) { p.tipo = "horarios"; }, CT_HORARIOS},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ParametrosServicioWeb p = Parametros();
    caso.preparar(p);
    const PeticionServicio esperada = ConstruirPeticion(p, false, EntornoDelSistema());
    const Completado c = Ejecutar(p);
    EXPECT_EQ(c.evento, caso.evento);
    EXPECT_EQ(c.exito, 1);
    const PeticionRegistrada llegada = servicio->Peticiones().back();
    const std::string ruta_y_consulta = esperada.url.substr(servicio->Url().size() - 1);
    const size_t q = ruta_y_consulta.find('?');
    EXPECT_EQ(llegada.ruta, ruta_y_consulta.substr(0, q));
    EXPECT_EQ(llegada.consulta, q == std::string::npos ? "" : ruta_y_consulta.substr(q + 1));
    EXPECT_EQ(llegada.metodo, esperada.metodo == MetodoPeticion::post    ? "POST"
                              : esperada.metodo == MetodoPeticion::borrar ? "DELETE"
                                                                          : "GET");
    EXPECT_EQ(llegada.campos, esperada.campos);
    if (esperada.metodo == MetodoPeticion::borrar) {
      EXPECT_EQ(llegada.cuerpo, esperada.cuerpo_borrar);
    }
    EXPECT_NE(llegada.cookie.find("tarvik_sesion="), std::string::npos);  // sent back after login
    EXPECT_EQ(LeerFichero(c.ruta).find("Sesi"), std::string::npos) << LeerFichero(c.ruta);
  }
}

TEST_F(Transporte, LogoutBorraLaCookieDelFichero) {
  ASSERT_EQ(Login().exito, 1);
  ASSERT_FALSE(CookieDeSesion().empty());
  const Completado c = Ejecutar(Parametros("salir"));
  EXPECT_EQ(c.evento, CT_LOGOUT);
  EXPECT_EQ(c.exito, 1);
  EXPECT_TRUE(CookieDeSesion().empty()) << LeerFichero(RutaFicheroCookies("ana"));
}

TEST_F(Transporte, FallosDelServicioYDeLaConexion) {
  ASSERT_EQ(Login().exito, 1);
  servicio->Fallar("horarios", "500");
  servicio->Fallar("registro", "cerrar");
  struct {
    const char* nombre;
    std::function<void(ParametrosServicioWeb&)> preparar;
    int evento;
    long exito;
  } casos[] = {
      // The status is not the transfer's business: a 500 page is still an answer.
      {"500", [](auto& p) { p.tipo = "horarios"; }, CT_HORARIOS, 1},
      {"cerrada", [](auto& p) { p.activo = "t"; }, CT_EMPEZAR, 0},
      {"rechazada", [](auto& p) { p.servidor = "https://127.0.0.1:1/"; p.tipo = "vacaciones"; }, CT_VACACIONES, 0},
      {"proxy_rechazado", [](auto& p) { p.proxy = "http://127.0.0.1:1"; p.tipo = "proyectos"; }, CT_PROYECTOS, 0},
      {"proxy_corto_no_se_usa", [](auto& p) { p.proxy = "none"; p.tipo = "proyectos"; }, CT_PROYECTOS, 1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ParametrosServicioWeb p = Parametros();
    caso.preparar(p);
    const Completado c = Ejecutar(p);
    EXPECT_EQ(c.evento, caso.evento);
    EXPECT_EQ(c.exito, caso.exito);
    EXPECT_TRUE(wxFileExists(c.ruta));
  }
}

TEST_F(Transporte, RespuestaLentaTerminaPorTiempo) {
  ASSERT_EQ(Login().exito, 1);  // under the settings' own limit: only the slow request has the short one
  Ajustar("espera_total=1\n");
  servicio->Fallar("horarios", "lento");
  const auto inicio = std::chrono::steady_clock::now();
  const Completado c = Ejecutar(Parametros("horarios"), true);
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(5));
  EXPECT_EQ(c.evento, CT_HORARIOS_DAME_SEGS_A_CUMPLIR);
  EXPECT_EQ(c.exito, 0);
  EXPECT_TRUE(wxFileExists(c.ruta));
}

// A forced clock-out holds the GUI thread (and a suspend that allows a few seconds): its bound
// ends it long before the configured 30 seconds.
TEST_F(Transporte, SalidaForzadaConEsperaCorta) {
  ASSERT_EQ(Login().exito, 1);
  servicio->Fallar("registro", "lento");
  ParametrosServicioWeb p = Parametros();
  p.activo = "f";
  p.espera_maxima_ms = 4000;
  const auto inicio = std::chrono::steady_clock::now();
  const Completado c = Ejecutar(p);
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(8));
  EXPECT_EQ(c.evento, CT_TERMINAR);
  EXPECT_EQ(c.exito, 0);
}

// Shut-down waits for request threads before it cleans up libcurl, and gives up after its limit.
TEST_F(Transporte, LaSalidaSabeSiQuedanPeticionesEnCurso) {
  ASSERT_EQ(Login().exito, 1);
  Ajustar(EsperaTotalCorta());
  servicio->Fallar("horarios", "lento");
  Receptor r;
  ParametrosServicioWeb p = Parametros("horarios");
  p.manejador = &r;
  ASSERT_EQ((new TServicioWebTarvikHilo(p))->Run(), wxTHREAD_NO_ERROR);
  EXPECT_FALSE(EsperarHilosServicio(100));  // the slow reply keeps it busy for a few seconds
  ASSERT_TRUE(r.Esperar(1));
  EXPECT_TRUE(EsperarHilosServicio(HolguraMs(5000)));
  EXPECT_EQ(r.recibidos.front().exito, 0);
}

TEST_F(Transporte, InformePdfByteAByte) {
  ASSERT_EQ(Login().exito, 1);
  const Completado c = Ejecutar(Parametros("pdf_registro_mes_anterior"));
  EXPECT_EQ(c.evento, CT_PDF_REGISTRO_ANTERIOR);
  EXPECT_EQ(c.exito, 1);
  const std::string pdf = LeerFichero(c.ruta);
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF\n"), std::string::npos);
}

// Requests of one user at once, each on its own thread; one of them is slow and outlives a new
// login, whose session must survive it.
TEST_F(Transporte, PeticionesSimultaneasConservanLaCookieValida) {
  ASSERT_EQ(Login().exito, 1);
  Ajustar(EsperaTotalCorta());
  const std::string primera = CookieDeSesion();
  servicio->Fallar("vacaciones", "lento");

  Receptor r;
  auto lanzar = [&](const char* tipo) {
    ParametrosServicioWeb p = Parametros(tipo);
    p.manejador = &r;
    auto* hilo = new TServicioWebTarvikHilo(p);
    ASSERT_EQ(hilo->Run(), wxTHREAD_NO_ERROR);
  };
  lanzar("vacaciones");  // slow: it loaded the first session's cookie
  // Wait until the slow one has reached the service, then log in again.
  for (int i = 0; i < 200 * FactorEspera() && servicio->Peticiones().size() < 2; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(Login().exito, 1);
  const std::string segunda = CookieDeSesion();
  ASSERT_FALSE(segunda.empty());
  ASSERT_NE(segunda, primera);
  for (const char* tipo : {"horarios", "proyectos", "tvtoken", "colegas", "", "mes_anterior"}) lanzar(tipo);
  ASSERT_TRUE(r.Esperar(7));

  ASSERT_EQ(r.recibidos.size(), 7u);
  std::set<wxString> rutas;
  for (const Completado& c : r.recibidos) {
    rutas.insert(c.ruta);
    EXPECT_TRUE(std::regex_match(std::string(wxFileName(c.ruta).GetFullName().utf8_str()),
                                 std::regex("respuesta_ana_\\d{1,4}_[1-9]\\d*\\.tmp")))
        << c.ruta;
    if (c.evento == CT_VACACIONES) {
      EXPECT_EQ(c.exito, 0);  // timed out
    } else {
      EXPECT_EQ(c.exito, 1);
      EXPECT_EQ(LeerFichero(c.ruta).find("Sesi"), std::string::npos) << LeerFichero(c.ruta);
    }
  }
  EXPECT_EQ(rutas.size(), 7u);  // every reply has its own file

  // The file is still a whole cookie file holding the newest session.
  EXPECT_EQ(CookieDeSesion(), segunda);
  const std::string f = LeerFichero(RutaFicheroCookies("ana"));
  size_t lineas_cookie = 0;
  std::istringstream s(f);
  for (std::string l; std::getline(s, l);)
    if (!l.empty() && (l[0] != '#' || l.rfind("#HttpOnly_", 0) == 0)) {
      ++lineas_cookie;
      EXPECT_EQ(std::count(l.begin(), l.end(), '\t'), 6) << l;
    }
  EXPECT_EQ(lineas_cookie, 1u) << f;
  EXPECT_EQ(Ejecutar(Parametros("horarios")).exito, 1);
  EXPECT_NE(servicio->Peticiones().back().cookie.find(segunda), std::string::npos);
}

TEST_F(Transporte, NombreDeUsuarioConRutasNoSaleDeLaCarpeta) {
  ParametrosServicioWeb p = Parametros();
  p.usuario = "../../fuera/x";
  p.pass = "secreto";
  const Completado c = Ejecutar(p);
  EXPECT_EQ(c.evento, CT_LOGIN);
  EXPECT_EQ(wxFileName(c.ruta).GetPath(wxPATH_GET_SEPARATOR), CarpetaUsuarioPrueba());
  EXPECT_TRUE(wxFileExists(c.ruta));
  EXPECT_TRUE(wxFileName(c.ruta).GetFullName().StartsWith("respuesta_..%2F..%2Ffuera%2Fx_"));
  const wxString cookies = RutaFicheroCookies(p.usuario);
  EXPECT_EQ(cookies, CarpetaUsuarioPrueba() + "cookies_tarvik_..%2F..%2Ffuera%2Fx.pwd");
  EXPECT_FALSE(wxDirExists(CarpetaUsuarioPrueba() + "../../fuera"));
  EXPECT_FALSE(wxDirExists(CarpetaUsuarioPrueba() + "../fuera"));
  const auto campos = servicio->Peticiones().back().campos;
  ASSERT_GE(campos.size(), 2u);
  EXPECT_EQ(campos[1], std::make_pair(std::string("usuario"), std::string("../../fuera/x")));
}

// The worker's own log lines: no password, SMS code or proxy credential in clear, the device
// text as received and then as sent, and the short connect time-out only where failover needs it.
TEST_F(Transporte, RegistroDelTrabajadorSinSecretosYEsperaCortaSoloEnElPrimario) {
  const wxString base = CarpetaUsuarioPrueba() + "diag";
  manda_printf_poner_fichero(base.utf8_str());
  size_t leido = 0;
  auto nuevas = [&] {  // the log lines written since the last call
    wxArrayString ficheros;
    wxDir::GetAllFiles(CarpetaUsuarioPrueba(), &ficheros, "diag_log.*", wxDIR_FILES);
    ficheros.Sort();
    std::string todo;
    for (const wxString& f : ficheros) todo += LeerFichero(f);
    const std::string r = todo.substr(std::min(leido, todo.size()));
    leido = todo.size();
    return r;
  };
  const auto contiene = [](const std::string& texto, const std::string& trozo) {
    return texto.find(trozo) != std::string::npos;
  };

  ASSERT_EQ(Login().exito, 1);
  std::string log = nuevas();
  EXPECT_FALSE(contiene(log, "secreto")) << log;
  EXPECT_TRUE(contiene(log, "password=xxxxxxx")) << log;
  EXPECT_TRUE(contiene(log, "CURLOPT_CONNECTTIMEOUT=")) << log;
  EXPECT_TRUE(contiene(log, "CURLOPT_TIMEOUT=")) << log;

  ParametrosServicioWeb p = Parametros("firmar1_mes_anterior");
  p.dia = "2016-05";
  p.dispositivo = "600 111 222";
  Ejecutar(p);
  log = nuevas();
  EXPECT_TRUE(contiene(log, "TServicioWebTarvik::TServicioWebTarvik(proxy='', usuario='ana', pass='xxxxxxx', "
                            "activo='', dispositivo='600 111 222',")) << log;
  EXPECT_TRUE(contiene(log, "] usuario='ana', pass='xxxxxxx', activo='', dispositivo='600%20111%20222',")) << log;
  EXPECT_FALSE(contiene(log, "CURLOPT_CONNECTTIMEOUT=")) << log;

  p.tipo = "firmar2_mes_anterior";
  p.dispositivo = "987654";
  Ejecutar(p);
  log = nuevas();
  EXPECT_FALSE(contiene(log, "987654")) << log;
  EXPECT_TRUE(contiene(log, "codigo=xxxxxxx")) << log;

  p = Parametros("proyectos");
  p.proxy = "http://ana:clave@127.0.0.1:1";
  EXPECT_EQ(Ejecutar(p).exito, 0);
  log = nuevas();
  EXPECT_FALSE(contiene(log, "clave")) << log;
  EXPECT_TRUE(contiene(log, "proxy='http://xxxxxxx@127.0.0.1:1'")) << log;

  // The listing of the month on the primary address gives up connecting early too; on the
  // secondary nothing does, not even a login.
  p = Parametros();
  p.dispositivo = "";
  EXPECT_EQ(Ejecutar(p).evento, CT_LISTAR);
  log = nuevas();
  EXPECT_TRUE(contiene(log, "CURLOPT_CONNECTTIMEOUT=")) << log;
  p = Parametros();
  p.servidor = wxString::FromUTF8(servicio->UrlSecundaria().c_str());
  p.pass = "secreto";
  EXPECT_EQ(Ejecutar(p).evento, CT_LOGIN);
  log = nuevas();
  EXPECT_FALSE(contiene(log, "CURLOPT_CONNECTTIMEOUT=")) << log;
  EXPECT_TRUE(contiene(log, "CURLOPT_TIMEOUT=")) << log;
  manda_printf_poner_fichero("");
}

TEST_F(Transporte, FicheroDeRespuestaImposibleLlevaElTipoReal) {
  ParametrosServicioWeb p = Parametros("horarios");
  p.usuario = wxString('u', 300);  // no such file name on this system
  const Completado c = Ejecutar(p);
  EXPECT_EQ(c.evento, CT_HORARIOS);
  EXPECT_EQ(c.exito, 0);
  EXPECT_TRUE(servicio->Peticiones().empty());
}

TEST(FicheroRespuesta, NuncaPisaUnoExistente) {
  const wxString carpeta = CarpetaUsuarioPrueba();
  std::vector<int> azar = {7, 7, 7, 8};
  size_t i = 0;
  auto siguiente = [&] { return azar[i++]; };
  wxString a, b;
  FILE* f = CrearFicheroRespuesta(carpeta, "ana", 42, false, siguiente, a);
  ASSERT_NE(f, nullptr);
  fputs("primera", f);
  fclose(f);
  EXPECT_EQ(a, carpeta + "respuesta_ana_7_42.tmp");
  f = CrearFicheroRespuesta(carpeta, "ana", 42, true, siguiente, b);
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_EQ(b, carpeta + "respuesta_ana_8_42.tmp");
  EXPECT_EQ(LeerFichero(a), "primera");
  EXPECT_EQ(Permisos(b), 0600u);

  EXPECT_EQ(CrearFicheroRespuesta(carpeta + "no_existe/", "ana", 0, false, [] { return 1; }, a), nullptr);
}

TEST(FicheroRespuesta, NombreSeguroDeUsuario) {
  EXPECT_EQ(NombreFicheroSeguro("ana.garcia@empresa"), "ana.garcia@empresa");
  EXPECT_EQ(NombreFicheroSeguro("../a/b\\c%"), "..%2Fa%2Fb%5Cc%25");
  EXPECT_NE(NombreFicheroSeguro("a/b"), NombreFicheroSeguro("a_b"));
  EXPECT_EQ(NombreFicheroSeguro(wxString("a\0b", 3)), "a%00b");
}

// The cookie file is read back into every transfer and rewritten after it: whatever is not a
// cookie line of seven tab-separated fields must go, not be passed on cut or altered.
TEST(TarroCookies, SoloQuedanLineasDeSieteCampos) {
  const wxString fichero = CarpetaUsuarioPrueba() + "cookies_tarvik_jar.pwd";
  const std::string sesion = "#HttpOnly_.ej.example\tTRUE\t/\tTRUE\t0\tsesion\tabc";
  const std::string pref = "ej.example\tFALSE\t/\tFALSE\t0\tpref\tes";
  const std::string crlf = "ej.example\tFALSE\t/\tFALSE\t0\tcrlf\tz";
  const std::string raras[] = {
      "basura sin tabuladores",
      "ej.example\tFALSE\t/",
      std::string("ej.example\tFALSE\t/\tFALSE\t0\tcorta\tx\0y", 36),
      "ej.example\tFALSE\t/\tFALSE\t0\tretorno\tx\ry",
      "ej.example\tFALSE\t/\tFALSE\t0\tocho\tv\textra",
      "\tFALSE\t/\tFALSE\t0\tsin_dominio\tv",
  };
  std::string contenido = "# Netscape HTTP Cookie File\n\n" + sesion + "\n";
  for (const std::string& r : raras) contenido += r + "\n";
  contenido += pref + "\n" + crlf + "\r\n";
  EscribirFichero(fichero, contenido);

  CURL* curl = curl_easy_init();
  ASSERT_NE(curl, nullptr);
  TarroCookies tarro(fichero);
  tarro.Cargar(curl);
  struct curl_slist* lista = nullptr;
  ASSERT_EQ(curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &lista), CURLE_OK);
  std::set<std::string> nombres;  // each cookie's last two fields: name and value
  for (struct curl_slist* l = lista; l; l = l->next) {
    const std::string c = l->data;
    nombres.insert(c.substr(c.rfind('\t', c.rfind('\t') - 1) + 1));
  }
  curl_slist_free_all(lista);
  EXPECT_EQ(nombres, (std::set<std::string>{"sesion\tabc", "pref\tes", "crlf\tz"}));

  ASSERT_TRUE(tarro.Guardar(curl));
  curl_easy_cleanup(curl);
  const std::string despues = LeerFichero(fichero);
  EXPECT_EQ(despues.substr(despues.find("\n\n") + 2), sesion + "\n" + pref + "\n" + crlf + "\n");
}

}  // namespace
