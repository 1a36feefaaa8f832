// The local test service itself, spoken to with libcurl directly: sessions, stored data, gzip,
// failure modes, the request log and where it listens.
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <curl/curl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

#include "app/ajustes.h"
#include "comun/entorno.h"
#include "comun/espera.h"
#include "comun/servicio_prueba.h"
#include "jornada/paginas_web.h"

namespace {

// A client's limit below the 10 s of the service's slow answers, and still generous for a fast one.
const long kBajoLaLentitud = std::min(2L * FactorEspera(), 8L);

using Campos = std::vector<std::pair<std::string, std::string>>;

// One request as the tests describe it. By default it is a GET to the primary port that trusts the
// service's CA file, with a 10 s limit scaled by FactorEspera. Pedir sends a multipart POST
// whenever campos is non-empty, and it looks at metodo only for "DELETE".
struct Pedido {
  std::string ruta;  // after the base URL
  std::string metodo = "GET";
  Campos campos;           // multipart form (a POST)
  std::string cuerpo;      // urlencoded body (a DELETE)
  std::string cookie;
  std::string acepta;      // Accept-Encoding; empty sends none
  bool secundario = false;
  bool con_ca = true;
  // Whole seconds for the entire transfer, handed to CURLOPT_TIMEOUT.
  long espera = 10L * FactorEspera();
};

// What came back. codigo is libcurl's transport result and estado the HTTP status. cuerpo holds
// the body bytes as received, and cabeceras holds every header line appended one after another.
struct Contestacion {
  CURLcode codigo = CURLE_OK;
  long estado = 0;
  std::string cuerpo, cabeceras;
};

// Write callback shared by body and headers. It appends tam * n bytes to the std::string given as
// user data and returns that same count, which tells libcurl that every byte was taken and keeps
// the transfer going.
size_t Acumular(char* datos, size_t tam, size_t n, void* destino) {
  static_cast<std::string*>(destino)->append(datos, tam * n);
  return tam * n;
}

// Each call builds and frees its own easy handle, so no connection, cookie or session carries over
// from one request to the next. A session exists only through the cookie the Pedido names.
Contestacion Pedir(const ServicioPrueba& s, const Pedido& p) {
  Contestacion r;
  std::unique_ptr<CURL, void (*)(CURL*)> c(curl_easy_init(), curl_easy_cleanup);
  // The log shows routes with a leading "/", while rutas here have none, so the base URL ends with
  // the slash.
  const std::string url = (p.secundario ? s.UrlSecundaria() : s.Url()) + p.ruta;
  const std::string ca = s.FicheroCA();
  curl_easy_setopt(c.get(), CURLOPT_URL, url.c_str());
  // With con_ca false libcurl checks the certificate against the system's store instead, which is
  // how the first test gets a verification failure.
  if (p.con_ca) curl_easy_setopt(c.get(), CURLOPT_CAINFO, ca.c_str());
  // Keeps libcurl from using signals for its time-outs, since requests also run on a second thread
  // in the failure-mode test.
  curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, p.espera);
  curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, Acumular);
  curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &r.cuerpo);
  curl_easy_setopt(c.get(), CURLOPT_HEADERFUNCTION, Acumular);
  curl_easy_setopt(c.get(), CURLOPT_HEADERDATA, &r.cabeceras);
  // The raw bytes, so the test sees whether they came compressed.
  curl_easy_setopt(c.get(), CURLOPT_HTTP_CONTENT_DECODING, 0L);
  // Left unset when empty, because an empty string would make libcurl advertise every encoding it
  // supports rather than none.
  if (!p.acepta.empty()) curl_easy_setopt(c.get(), CURLOPT_ACCEPT_ENCODING, p.acepta.c_str());
  if (!p.cookie.empty()) curl_easy_setopt(c.get(), CURLOPT_COOKIE, p.cookie.c_str());
  // Declared outside the if so the MIME tree outlives curl_easy_perform. When no form is built it
  // stays null and the deleter is never called.
  std::unique_ptr<curl_mime, void (*)(curl_mime*)> forma(nullptr, curl_mime_free);
  if (!p.campos.empty()) {
    forma.reset(curl_mime_init(c.get()));
    // Parts go out in vector order, repeated names included; the request-log test compares the
    // stored fields against exactly this order.
    for (const auto& [nombre, valor] : p.campos) {
      curl_mimepart* parte = curl_mime_addpart(forma.get());
      curl_mime_name(parte, nombre.c_str());
      curl_mime_data(parte, valor.c_str(), valor.size());
    }
    curl_easy_setopt(c.get(), CURLOPT_MIMEPOST, forma.get());
  }
  // DELETE carries a urlencoded body through POSTFIELDS. Any metodo other than "DELETE" is
  // ignored, and the verb then depends only on whether campos is empty.
  if (p.metodo == "DELETE") {
    curl_easy_setopt(c.get(), CURLOPT_CUSTOMREQUEST, "DELETE");
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDS, p.cuerpo.c_str());
  }
  r.codigo = curl_easy_perform(c.get());
  // estado stays 0 when no HTTP reply arrived, for example on a closed connection or a time-out;
  // the failure-mode table uses 0 for those cases.
  curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &r.estado);
  return r;
}

// Text of the first element of that name anywhere in an XML reply; "(ninguno)" when absent,
// "(no es XML)" when the reply does not parse.
std::string Valor(const std::string& xml, const std::string& nombre) {
  // Parses without network access and without printing libxml errors. An empty or malformed reply
  // yields a null document.
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING), xmlFreeDoc);
  if (!doc) return "(no es XML)";
  // Iterative walk with an explicit stack of first children. All siblings at one level are checked
  // before any of their children, and a null root simply ends the loop.
  std::vector<xmlNodePtr> pendientes = {xmlDocGetRootElement(doc.get())};
  while (!pendientes.empty()) {
    xmlNodePtr n = pendientes.back();
    pendientes.pop_back();
    for (; n; n = n->next) {
      if (n->type != XML_ELEMENT_NODE) continue;
      if (nombre == reinterpret_cast<const char*>(n->name)) {
        xmlChar* t = xmlNodeGetContent(n);
        // xmlNodeGetContent joins the text of every descendant, so an element with children yields
        // their concatenated text.
        std::string r(reinterpret_cast<const char*>(t));
        xmlFree(t);
        return r;
      }
      if (n->children) pendientes.push_back(n->children);
    }
  }
  return "(ninguno)";
}

// How many times trozo occurs in texto.
int Veces(const std::string& texto, const std::string& trozo) {
  int n = 0;
  // The search restarts one byte past each match, so overlapping hits count: "aa" occurs 3 times
  // in "aaaa".
  for (size_t p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1)) ++n;
  return n;
}

// Value of the first Set-Cookie header up to its first ';', for example "tarvik_sesion=..."; empty
// when the reply set no cookie.
std::string CookieDe(const Contestacion& r) {
  const std::string marca = "Set-Cookie: ";
  size_t p = r.cabeceras.find(marca);
  if (p == std::string::npos) return "";
  p += marca.size();
  return r.cabeceras.substr(p, r.cabeceras.find(';', p) - p);
}

// Multipart login POST with the client's usual version and source fields; the defaults match the
// built-in account.
Pedido Login(const std::string& usuario = "ana", const std::string& password = "secreto") {
  Pedido p;
  p.ruta = "cgi-bin/tarvik/login";
  p.campos = {{"version", "1.7.0"}, {"usuario", usuario}, {"password", password}, {"source", "Windows"}};
  return p;
}

// Logs in as the default account, records a failure if the reply's error is not "0", and returns
// the session cookie for the following requests.
std::string Entrar(const ServicioPrueba& s) {
  Contestacion r = Pedir(s, Login());
  EXPECT_EQ(Valor(r.cuerpo, "error"), "0");
  return CookieDe(r);
}

Pedido Get(const std::string& ruta, const std::string& cookie) {
  Pedido p;
  p.ruta = ruta;
  p.cookie = cookie;
  return p;
}

Pedido Post(const std::string& ruta, Campos campos, const std::string& cookie) {
  Pedido p;
  p.ruta = ruta;
  p.campos = std::move(campos);
  p.cookie = cookie;
  return p;
}

// An annotation deletion: DELETE on the anotaciones route with the urlencoded body given.
Pedido Borrar(const std::string& cuerpo, const std::string& cookie) {
  Pedido p = Get("cgi-bin/tarvik/anotaciones", cookie);
  p.metodo = "DELETE";
  p.cuerpo = cuerpo;
  return p;
}

// 16 + MAX_WBITS makes zlib expect a gzip wrapper. A single inflate call writes into a fixed 64
// KiB buffer, so output larger than that, or a cut-off stream, does not reach Z_STREAM_END and
// yields "(gzip roto)". total_out trims the buffer to the bytes actually written.
std::string Descomprimir(const std::string& gz) {
  z_stream z{};
  inflateInit2(&z, 16 + MAX_WBITS);
  std::string salida(64 * 1024, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
  z.avail_in = static_cast<uInt>(gz.size());
  z.next_out = reinterpret_cast<Bytef*>(&salida[0]);
  z.avail_out = static_cast<uInt>(salida.size());
  int r = inflate(&z, Z_FINISH);
  salida.resize(z.total_out);
  inflateEnd(&z);
  return r == Z_STREAM_END ? salida : "(gzip roto)";
}

}  // namespace

// Goes in order: TLS trust, a bad password, a good login, requests with and without the cookie,
// logout, and finally server-side expiry. Each step depends on the state the previous one left.
TEST(ServicioPrueba, LoginPorTlsDaCookieYSinCookieNoHaySesion) {
  ServicioPrueba s;
  Pedido sin_ca = Login();
  sin_ca.con_ca = false;
  // The system's store is read for this one: seconds under the address sanitizer's full
  // allocation stacks, far more while the whole suite runs beside it.
  sin_ca.espera = 120;
  // The system store does not hold the service's CA, so the handshake fails before any HTTP
  // exchange.
  EXPECT_EQ(Pedir(s, sin_ca).codigo, CURLE_PEER_FAILED_VERIFICATION);

  Contestacion mala = Pedir(s, Login("ana", "otra"));
  EXPECT_EQ(Valor(mala.cuerpo, "error"), "1");
  EXPECT_NE(Valor(mala.cuerpo, "msgerr"), "(ninguno)");
  EXPECT_EQ(CookieDe(mala), "");

  Contestacion buena = Pedir(s, Login());
  ASSERT_EQ(buena.codigo, CURLE_OK);
  EXPECT_EQ(Valor(buena.cuerpo, "error"), "0");
  EXPECT_EQ(Valor(buena.cuerpo, "real_id"), "ana");
  // timestamp_actual is the service's clock in Unix seconds; the bound only rules out a zero or
  // garbage value.
  EXPECT_GT(std::stoll(Valor(buena.cuerpo, "timestamp_actual")), 1600000000LL);
  // Ten characters, the length of a "YYYY-MM-DD" date.
  EXPECT_EQ(Valor(buena.cuerpo, "inicio_semana").size(), 10u);
  const std::string cookie = CookieDe(buena);
  // rfind(x, 0) == 0 is a starts-with check; the headers are printed on failure.
  ASSERT_EQ(cookie.rfind("tarvik_sesion=", 0), 0u) << buena.cabeceras;

  const std::string hoy = "cgi-bin/tarvik/registro?usuario=ana&solo_hoy=1&source=Windows&version=1.7.0";
  Contestacion sin = Pedir(s, Get(hoy, ""));
  EXPECT_EQ(Valor(sin.cuerpo, "msgerr"), "Sesión no iniciada");
  EXPECT_EQ(Valor(sin.cuerpo, "error"), "1");
  EXPECT_EQ(Valor(Pedir(s, Get(hoy, cookie)).cuerpo, "error"), "0");
  // The session serves only its own user.
  EXPECT_EQ(Valor(Pedir(s, Get("cgi-bin/tarvik/horarios?usuario=otro", cookie)).cuerpo, "msgerr"),
            "Sesión no iniciada");

  EXPECT_EQ(Valor(Pedir(s, Get("cgi-bin/tarvik/logout?usuario=ana", cookie)).cuerpo, "error"), "0");
  EXPECT_EQ(Valor(Pedir(s, Get(hoy, cookie)).cuerpo, "msgerr"), "Sesión no iniciada");

  const std::string otra = Entrar(s);
  // Expiry is reported with its own message, distinct from the "Sesión no iniciada" seen after
  // logout.
  s.CaducarSesiones();
  EXPECT_EQ(Valor(Pedir(s, Get(hoy, otra)).cuerpo, "msgerr"), "Sesión caducada");
}

TEST(ServicioPrueba, LoGuardadoLoVenLasPeticionesSiguientes) {
  ServicioPrueba s;
  const std::string c = Entrar(s);
  const std::string reg = "cgi-bin/tarvik/registro";
  Contestacion entrada = Pedir(s, Post(reg, {{"usuario", "ana"}, {"activo", "t"}, {"proyecto", "Alpha"}}, c));
  const std::string id = Valor(entrada.cuerpo, "id");
  const std::string momento = Valor(entrada.cuerpo, "momento");
  // "YYYY-MM-DD HH:MM:SS" is 19 characters; its first 10 are the day used below as the listing's
  // start.
  ASSERT_EQ(momento.size(), 19u) << entrada.cuerpo;
  EXPECT_EQ(Valor(entrada.cuerpo, "activo"), "t");
  const std::string hoy = momento.substr(0, 10);

  Contestacion ultima = Pedir(s, Get(reg + "?usuario=ana&solo_ultima_entrada=1&correcciones_pendientes=1", c));
  EXPECT_EQ(Valor(ultima.cuerpo, "id"), id);
  EXPECT_EQ(Valor(ultima.cuerpo, "activo"), "t");
  EXPECT_EQ(Valor(ultima.cuerpo, "proyecto"), "Alpha");
  EXPECT_NE(Valor(ultima.cuerpo, "segundos"), "(ninguno)");  // open entry: seconds worked
  EXPECT_EQ(Valor(ultima.cuerpo, "correcciones_pendientes"), "0");

  Contestacion nota = Pedir(s, Post("cgi-bin/tarvik/anotaciones", {{"usuario", "ana"}, {"texto", "Reunión"}}, c));
  EXPECT_EQ(Valor(nota.cuerpo, "tipo"), "anotacion");
  const std::string id_nota = Valor(nota.cuerpo, "id");
  // A listing from today onward with breaks and annotations, so it should hold the new clocking
  // and the new note exactly once each.
  const std::string mes = reg + "?usuario=ana&finicio=" + hoy + "&descansos=1&anotaciones=1";
  Contestacion listado = Pedir(s, Get(mes, c));
  EXPECT_EQ(Veces(listado.cuerpo, "<id>" + id + "</id>"), 1) << listado.cuerpo;
  EXPECT_EQ(Veces(listado.cuerpo, "<texto>Reunión</texto>"), 1);
  // Without anotaciones=1 a listing holds clockings only; a later period holds nothing.
  EXPECT_EQ(Veces(Pedir(s, Get(reg + "?usuario=ana&finicio=" + hoy, c)).cuerpo, "<tipo>anotacion"), 0);
  EXPECT_EQ(Veces(Pedir(s, Get(reg + "?usuario=ana&finicio=9999-01-01", c)).cuerpo, "<entrada>"), 0);
  // A period that is not a date (here "%20" encoded twice) is refused, not misread.
  Contestacion mal = Pedir(s, Get(reg + "?usuario=ana&finicio=" + hoy + "&ffinal=2099-01-01%252000:00:00", c));
  EXPECT_EQ(Valor(mal.cuerpo, "error"), "1");
  EXPECT_EQ(Veces(mal.cuerpo, "<entrada>"), 0);

  const std::string cola = "&source=Windows&version=1.7.0";
  // The first deletion succeeds and removes the note from the listing; a second deletion of the
  // same id reports an error.
  EXPECT_EQ(Valor(Pedir(s, Borrar("usuario=ana&id=" + id_nota + cola, c)).cuerpo, "error"), "0");
  EXPECT_EQ(Veces(Pedir(s, Get(mes, c)).cuerpo, "Reunión"), 0);
  Contestacion otra_vez = Pedir(s, Borrar("usuario=ana&id=" + id_nota + cola, c));
  EXPECT_EQ(Valor(otra_vez.cuerpo, "error"), "1");
  // A clocking is not an annotation: the deletion leaves it.
  EXPECT_EQ(Valor(Pedir(s, Borrar("usuario=ana&id=" + id + cola, c)).cuerpo, "error"), "1");

  Contestacion proyecto = Pedir(s, Post("cgi-bin/tarvik/proyectos", {{"usuario", "ana"}, {"proyecto", "Beta"}}, c));
  EXPECT_EQ(Valor(proyecto.cuerpo, "nombre"), "Beta");
  EXPECT_EQ(Veces(Pedir(s, Get("cgi-bin/tarvik/proyectos?usuario=ana", c)).cuerpo, "<nombre>Beta</nombre>"), 1);
  // The same name again, in any case, is refused.
  EXPECT_EQ(Valor(Pedir(s, Post("cgi-bin/tarvik/proyectos", {{"usuario", "ana"}, {"proyecto", "BETA"}}, c)).cuerpo,
                  "error"),
            "1");

  // Clocking out with activo "f" closes the entry, so the last entry no longer reports worked
  // seconds.
  Pedir(s, Post(reg, {{"usuario", "ana"}, {"activo", "f"}}, c));
  ultima = Pedir(s, Get(reg + "?usuario=ana&solo_ultima_entrada=1", c));
  EXPECT_EQ(Valor(ultima.cuerpo, "activo"), "f");
  EXPECT_EQ(Valor(ultima.cuerpo, "segundos"), "(ninguno)");
}

TEST(ServicioPrueba, FirmaDeMesConCodigoSms) {
  ServicioPrueba s;
  const std::string c = Entrar(s);
  const std::string firma = "cgi-bin/tarvik/firma";
  const Campos mes = {{"usuario", "ana"}, {"mes", "5"}, {"anyo", "2026"}};
  // Each call sends the month's three fields plus one extra field and returns the reply's error
  // element.
  auto con = [&](const char* campo, const char* valor) {
    Campos f = mes;
    f.emplace_back(campo, valor);
    return Valor(Pedir(s, Post(firma, f, c)).cuerpo, "error");
  };
  EXPECT_EQ(con("codigo", "123456"), "1");  // no code was asked for that month
  // Asks for a code to be sent to this mobile number. After that, a wrong code is refused and the
  // right one is accepted, so the order of these calls matters.
  EXPECT_EQ(con("movil_firma", "600111222"), "0");
  EXPECT_EQ(con("codigo", "000000"), "1");
  EXPECT_EQ(con("codigo", "123456"), "0");
  // A May period whose end is "2026-06-01 00:00:00", with %20 decoding to the space; the signature
  // shows up with its month and mobile number.
  Contestacion mayo = Pedir(s, Get("cgi-bin/tarvik/registro?usuario=ana&finicio=2026-05-01&ffinal=2026-06-01%2000:00:00", c));
  EXPECT_EQ(Valor(mayo.cuerpo, "mes"), "2026-05") << mayo.cuerpo;
  EXPECT_EQ(Valor(mayo.cuerpo, "movil"), "600111222");
  Contestacion abril = Pedir(s, Get("cgi-bin/tarvik/registro?usuario=ana&finicio=2026-04-01&ffinal=2026-05-01%2000:00:00", c));
  EXPECT_EQ(Valor(abril.cuerpo, "firma"), "(ninguno)");
}

TEST(ServicioPrueba, LaPaginaSabeSiSuTokenSeEntrego) {
  ServicioPrueba s;
  const std::string c = Entrar(s);
  const std::string token = Valor(Pedir(s, Get("cgi-bin/tarvik/tvtoken?usuario=ana", c)).cuerpo, "token");
  // The token handed out is 16 characters, the same length as the made-up one used below for the
  // unknown case.
  ASSERT_EQ(token.size(), 16u);
  EXPECT_NE(Pedir(s, Get("web/panel?principal=ana&tvtoken=" + token, "")).cuerpo.find("token: valido"),
            std::string::npos);
  EXPECT_NE(Pedir(s, Get("web/panel?principal=ana&tvtoken=0123456789abcdef", "")).cuerpo.find("token: desconocido"),
            std::string::npos);
}

// A fresh service, so the request log holds only the two logins sent here.
TEST(ServicioPrueba, GzipSoloCuandoSePide) {
  ServicioPrueba s;
  Pedido con = Login();
  con.acepta = "gzip";
  Contestacion comprimida = Pedir(s, con);
  ASSERT_GE(comprimida.cuerpo.size(), 2u);
  // 0x1f 0x8b are the two magic bytes that open every gzip stream.
  EXPECT_EQ(static_cast<unsigned char>(comprimida.cuerpo[0]), 0x1f);
  EXPECT_EQ(static_cast<unsigned char>(comprimida.cuerpo[1]), 0x8b);
  EXPECT_NE(comprimida.cabeceras.find("Content-Encoding: gzip"), std::string::npos);
  EXPECT_EQ(Valor(Descomprimir(comprimida.cuerpo), "error"), "0");

  Contestacion llana = Pedir(s, Login());
  EXPECT_EQ(llana.cuerpo.rfind("<?xml", 0), 0u);
  EXPECT_EQ(llana.cabeceras.find("Content-Encoding"), std::string::npos);

  auto p = s.Peticiones();
  ASSERT_EQ(p.size(), 2u);
  // The log keeps each request's Accept-Encoding, and the empty string when none was sent.
  EXPECT_EQ(p[0].accept_encoding, "gzip");
  EXPECT_EQ(p[1].accept_encoding, "");
}

// Fallar(route, mode) makes the service misbehave on that route until it is called again with an
// empty mode. An optional port limits the failure to one of the two ports.
TEST(ServicioPrueba, ModosDeFalloPorTipoYPuerto) {
  ServicioPrueba s;
  struct Caso {
    const char* modo;
    CURLcode codigo;
    long estado;
    const char* error;  // what the reply's "error" element reads
  };
  const Caso casos[] = {
      {"cerrar", CURLE_GOT_NOTHING, 0, ""},
      {"500", CURLE_OK, 500, "(ninguno)"},
      {"basura", CURLE_OK, 200, "(no es XML)"},
      {"rechazar", CURLE_OK, 200, "1"},  // a POST, refused with its reason
      {"lento", CURLE_OPERATION_TIMEDOUT, 0, ""},  // last: the slow login below needs it
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.modo);
    s.Fallar("login", k.modo);
    Pedido p = Login();
    // A time-out below the service's 10 s slowness, so "lento" shows up as a client time-out and
    // not as a slow success.
    p.espera = kBajoLaLentitud;
    Contestacion r = Pedir(s, p);
    EXPECT_EQ(r.codigo, k.codigo);
    // Cases with estado 0 got no HTTP reply, so their body is not checked.
    if (k.estado) {
      EXPECT_EQ(r.estado, k.estado);
      EXPECT_FALSE(r.cuerpo.empty());
      EXPECT_EQ(Valor(r.cuerpo, "error"), k.error);
    }
  }

  // A slow kind holds up neither the other kinds nor its own other requests.
  std::thread lento([&] {
    Pedido p = Login();
    p.espera = kBajoLaLentitud;
    EXPECT_EQ(Pedir(s, p).codigo, CURLE_OPERATION_TIMEDOUT);
  });
  // Polls, within a scaled bound, until the request log holds five entries, then sends the other
  // request while the slow login is still held.
  const auto limite = std::chrono::steady_clock::now() + Holgura(std::chrono::seconds(5));
  while (s.Peticiones().size() < 5 && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  Pedido otro = Get("cgi-bin/tarvik/horarios?usuario=ana", "");
  otro.espera = kBajoLaLentitud;
  // An unrelated route still answers at once, here with its no-session message, while the slow
  // login hangs.
  EXPECT_EQ(Valor(Pedir(s, otro).cuerpo, "msgerr"), "Sesión no iniciada");
  lento.join();

  s.Fallar("login", "rechazar");
  // Under "rechazar" the login reply carries this reason.
  EXPECT_EQ(Valor(Pedir(s, Login()).cuerpo, "msgerr"), "Fichaje fuera de plazo");
  // Only what would store something is refused.
  s.Fallar("horarios", "rechazar");
  // The horarios GET stores nothing, so "rechazar" leaves it alone and it still gets the
  // no-session reply.
  EXPECT_EQ(Valor(Pedir(s, otro).cuerpo, "msgerr"), "Sesión no iniciada");
  s.Fallar("horarios", "");

  s.Fallar("login", "");
  EXPECT_EQ(Valor(Pedir(s, Login()).cuerpo, "error"), "0");

  // One port only: the primary closes, the secondary answers.
  s.Fallar("login", "cerrar", ServicioPrueba::Puerto::primario);
  // The primary port drops the connection, while the same login on the secondary port succeeds.
  EXPECT_EQ(Pedir(s, Login()).codigo, CURLE_GOT_NOTHING);
  Pedido segunda = Login();
  segunda.secundario = true;
  EXPECT_EQ(Valor(Pedir(s, segunda).cuerpo, "error"), "0");
  auto registradas = s.Peticiones();
  ASSERT_FALSE(registradas.empty());
  EXPECT_TRUE(registradas.back().secundario);
  // The closed request on the primary port was logged too, just before the secondary one.
  EXPECT_FALSE(registradas[registradas.size() - 2].secundario);
}

TEST(ServicioPrueba, RegistraCadaPeticionConSusCamposEnOrden) {
  ServicioPrueba s;
  const std::string c = Entrar(s);
  // Includes a repeated name and characters that need escaping; the log must hand them back in
  // this order and unchanged.
  const Campos campos = {{"version", "1.7.0"}, {"usuario", "ana"}, {"accion", "proponer"},
                         {"texto", "motivo: a&b=c ñ"}, {"usuario", "ana"}, {"anotacion_id", "7"},
                         {"source", "Windows"}};
  Pedir(s, Post("cgi-bin/tarvik/aborrados", campos, c));
  const std::string cuerpo = "usuario=ana&id=7&source=Windows&version=1.7.0";
  Pedir(s, Borrar(cuerpo, c));
  Pedir(s, Get("cgi-bin/tarvik/registro?usuario=ana&finicio=2026-01-01&ffinal=2026-02-01%2000:00:00", c));
  // A control call after the three requests. The count of four below is the login plus those
  // three, which shows that control calls are not logged.
  s.Fallar("registro", "");  // control requests are not recorded

  auto p = s.Peticiones();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].ruta, "/cgi-bin/tarvik/login");
  EXPECT_EQ(p[0].cookie, "");
  EXPECT_EQ(p[1].metodo, "POST");
  EXPECT_EQ(p[1].ruta, "/cgi-bin/tarvik/aborrados");
  EXPECT_EQ(p[1].campos, campos);
  EXPECT_EQ(p[1].cookie, c);
  // A POST's logged body is the raw multipart text, boundaries and part headers included.
  EXPECT_NE(p[1].cuerpo.find("Content-Disposition: form-data; name=\"anotacion_id\""), std::string::npos);
  EXPECT_EQ(p[2].metodo, "DELETE");
  EXPECT_EQ(p[2].ruta, "/cgi-bin/tarvik/anotaciones");
  EXPECT_EQ(p[2].cuerpo, cuerpo);
  EXPECT_TRUE(p[2].campos.empty());
  EXPECT_EQ(p[3].metodo, "GET");
  EXPECT_EQ(p[3].consulta, "usuario=ana&finicio=2026-01-01&ffinal=2026-02-01%2000:00:00");
  EXPECT_EQ(p[3].cuerpo, "");
}

TEST(ServicioPrueba, SoloEscuchaEn127001) {
  ServicioPrueba s;
  const int puertos[] = {std::stoi(s.Url().substr(18)), std::stoi(s.UrlSecundaria().substr(18)),
                         std::stoi(s.UrlProxy().substr(17))};
  // /proc/net/tcp: "sl local_address rem_address st ..." with hex address:port, st 0A = listening.
  auto oyentes = [](const char* fichero, int puerto) {
    std::ifstream f(fichero);
    std::string linea, sl, local, remota, st;
    std::vector<std::string> r;
    std::getline(f, linea);
    // Reads the first four columns of each row; getline then discards the rest of it.
    while (f >> sl >> local >> remota >> st) {
      std::getline(f, linea);
      size_t dos = local.find(':');
      // The port is hexadecimal, so base 16 is used; 3039 parses to 12345.
      if (st == "0A" && std::stoi(local.substr(dos + 1), nullptr, 16) == puerto) r.push_back(local.substr(0, dos));
    }
    return r;
  };
  for (int puerto : puertos) {
    EXPECT_EQ(oyentes("/proc/net/tcp", puerto), std::vector<std::string>{"0100007F"}) << puerto;
    EXPECT_TRUE(oyentes("/proc/net/tcp6", puerto).empty()) << puerto;
  }
  // Nothing answers on the machine's other addresses.
  ifaddrs* lista = nullptr;
  ASSERT_EQ(getifaddrs(&lista), 0);
  for (ifaddrs* i = lista; i; i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    sockaddr_in a = *reinterpret_cast<sockaddr_in*>(i->ifa_addr);
    if ((ntohl(a.sin_addr.s_addr) >> 24) == 127) continue;
    a.sin_port = htons(static_cast<uint16_t>(puertos[0]));
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    // A connection to the primary port on any other IPv4 address of the machine must fail.
    EXPECT_NE(connect(sock, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << i->ifa_name;
    close(sock);
  }
  freeifaddrs(lista);
}

TEST(ServicioPrueba, EscenarioPropioAjustesYPdf) {
  // A scenario with a single account, whose flags come back in the login reply and whose two
  // records fall on yesterday.
  ServicioPrueba s(R"({"cuentas": [{"usuario": "eva", "password": "clave1", "real_id": "eva.r",
      "cuenta": {"puede_firma": true, "canal": 3},
      "registros": [{"momento": "hoy-1 09:00:00", "activo": "t"}, {"momento": "hoy-1 17:00:00", "activo": "f"}]}]})");
  // The built-in account ana does not exist in this scenario.
  EXPECT_EQ(Valor(Pedir(s, Login()).cuerpo, "error"), "1");
  Contestacion eva = Pedir(s, Login("eva", "clave1"));
  EXPECT_EQ(Valor(eva.cuerpo, "real_id"), "eva.r");
  EXPECT_EQ(Valor(eva.cuerpo, "puede_firma"), "t");
  EXPECT_EQ(Valor(eva.cuerpo, "canal"), "3");
  const std::string c = CookieDe(eva);

  // The scenario's "hoy-1" is yesterday by the service's clock.
  const time_t ts = std::stoll(Valor(eva.cuerpo, "timestamp_actual")) - 86400;
  char ayer[16];
  // localtime uses the test process's time zone, which has to match the service's for the two days
  // to agree.
  strftime(ayer, sizeof ayer, "%Y-%m-%d", localtime(&ts));
  Contestacion listado = Pedir(s, Get("cgi-bin/tarvik/registro?usuario=eva.r&finicio=" + std::string(ayer), c));
  EXPECT_EQ(Veces(listado.cuerpo, "<momento>" + std::string(ayer) + " "), 2) << listado.cuerpo;

  const std::string pdf = "cgi-bin/tarvik/pdf_registro?periodo=mes_anterior&usuario=eva.r";
  Contestacion informe = Pedir(s, Get(pdf, c));
  // Checked as a PDF: it starts with "%PDF-", holds the "%%EOF" marker and is served as
  // application/pdf.
  EXPECT_EQ(informe.cuerpo.rfind("%PDF-", 0), 0u);
  EXPECT_NE(informe.cuerpo.find("%%EOF"), std::string::npos);
  EXPECT_NE(informe.cabeceras.find("application/pdf"), std::string::npos);
  EXPECT_EQ(Valor(Pedir(s, Get(pdf, "")).cuerpo, "msgerr"), "Sesión no iniciada");

  const wxString ini = CarpetaUsuarioPrueba() + "ajustes.ini";
  // The settings file written by the service, once loaded, points the client at both URLs and at
  // the CA file.
  s.EscribirAjustes(ini);
  Ajustes::Cargar({ini});
  EXPECT_EQ(Ajustes::Get().Texto("servicio/primario"), s.Url());
  EXPECT_EQ(Ajustes::Get().Texto("servicio/secundario"), s.UrlSecundaria());
  EXPECT_EQ(Ajustes::Get().Texto("servicio/ca"), s.FicheroCA());
}

// The demo's scenario file loads and its account has data in every list the client asks for.
TEST(ServicioPrueba, EscenarioDeLaDemo) {
  ServicioPrueba s(LeerFichero(wxString(TARVIK_FUENTES) + "/tests/servicio/escenario_demo.json"));
  Contestacion demo = Pedir(s, Login("demo", "demo1234"));
  ASSERT_EQ(Valor(demo.cuerpo, "error"), "0") << demo.cuerpo;
  // Help > "Show user account" shows only a 9-character account number.
  EXPECT_FALSE(TextoCuentaPrincipal(wxString::FromUTF8(Valor(demo.cuerpo, "principal"))).empty()) << demo.cuerpo;
  const std::string c = CookieDe(demo);
  const std::string u = "?usuario=demo";
  // Whole listings are counted by their element tags, so the counts depend on the demo scenario's
  // contents.
  EXPECT_GT(Veces(Pedir(s, Get("cgi-bin/tarvik/registro" + u + "&finicio=&anotaciones=1", c)).cuerpo, "<entrada>"), 100);
  EXPECT_EQ(Veces(Pedir(s, Get("cgi-bin/tarvik/proyectos" + u, c)).cuerpo, "<proyecto>"), 3);
  EXPECT_GT(Veces(Pedir(s, Get("cgi-bin/tarvik/horarios" + u, c)).cuerpo, "<entrada>"), 0);
  EXPECT_EQ(Veces(Pedir(s, Get("cgi-bin/tarvik/vacaciones" + u, c)).cuerpo, "<dia_custom>"), 1);
  EXPECT_EQ(Valor(Pedir(s, Get("cgi-bin/tarvik/registro" + u + "&solo_ultima_entrada=1&correcciones_pendientes=1", c)).cuerpo,
                  "correcciones_pendientes"),
            "1");
}

// With a data file, a restarted service still has what requests changed, and its scenario's
// own records only for the days after the last save (no record twice).
const char* const kEscenarioGuardado = R"({"cuentas": [{"usuario": "ana", "password": "secreto",
    "registros": [{"momento": "hoy-3 09:00:00", "activo": "t"}, {"momento": "hoy-1 09:00:00", "activo": "t"},
                  {"momento": "hoy-2 11:00:00", "tipo": "anotacion", "texto": "Vieja"}]}]})";

// "YYYY-MM-DD" of the day `dias` away from the service's clock in a reply.
std::string DiaDe(const Contestacion& r, int dias) {
  // dias * 86400 shifts the service's own clock; -1 gives yesterday's local date.
  const time_t ts = std::stoll(Valor(r.cuerpo, "timestamp_actual")) + dias * 86400;
  char dia[16];
  strftime(dia, sizeof dia, "%Y-%m-%d", localtime(&ts));
  return dia;
}

TEST(ServicioPrueba, ConFicheroDeDatosUnReinicioConservaLoGuardado) {
  const std::string datos = std::string(CarpetaUsuarioPrueba().utf8_str()) + "datos.json";
  const std::string reg = "cgi-bin/tarvik/registro";
  std::string id, hace3;
  {
    // The first service lives only in this block. It is destroyed before the second one starts on
    // the same data file.
    ServicioPrueba s(kEscenarioGuardado, datos);
    const std::string c = Entrar(s);
    Contestacion entrada = Pedir(s, Post(reg, {{"usuario", "ana"}, {"activo", "t"}}, c));
    id = Valor(entrada.cuerpo, "id");
    hace3 = DiaDe(entrada, -3);
    Pedir(s, Post("cgi-bin/tarvik/anotaciones", {{"usuario", "ana"}, {"texto", "Nueva"}}, c));
    Contestacion todo = Pedir(s, Get(reg + "?usuario=ana&finicio=" + hace3 + "&anotaciones=1", c));
    // Takes the text before "<texto>Vieja"; the last <id>…</id> in that prefix belongs to the old
    // annotation. The 4 skips the length of "<id>".
    const std::string vieja = todo.cuerpo.substr(0, todo.cuerpo.find("<texto>Vieja"));
    const std::string id_vieja = vieja.substr(vieja.rfind("<id>") + 4, vieja.rfind("</id>") - vieja.rfind("<id>") - 4);
    ASSERT_EQ(Valor(Pedir(s, Borrar("usuario=ana&id=" + id_vieja, c)).cuerpo, "error"), "0");
    Pedir(s, Post("cgi-bin/tarvik/proyectos", {{"usuario", "ana"}, {"proyecto", "Beta"}}, c));
  }
  ServicioPrueba s(kEscenarioGuardado, datos);
  const std::string c = Entrar(s);
  Contestacion todo = Pedir(s, Get(reg + "?usuario=ana&finicio=" + hace3 + "&anotaciones=1", c));
  EXPECT_EQ(Veces(todo.cuerpo, "<id>" + id + "</id>"), 1) << todo.cuerpo;
  EXPECT_EQ(Veces(todo.cuerpo, "<texto>Nueva</texto>"), 1);
  EXPECT_EQ(Veces(todo.cuerpo, "Vieja"), 0);
  // Four entries in all: the scenario's two clockings, the new clocking and the new note, with the
  // old note deleted.
  EXPECT_EQ(Veces(todo.cuerpo, "<entrada>"), 4) << "the scenario's records came back a second time";
  EXPECT_EQ(Veces(Pedir(s, Get("cgi-bin/tarvik/proyectos?usuario=ana", c)).cuerpo, "<nombre>Beta</nombre>"), 1);
  // Records stored after the restart get ids of their own.
  Contestacion otra = Pedir(s, Post(reg, {{"usuario", "ana"}, {"activo", "f"}}, c));
  EXPECT_EQ(Veces(Pedir(s, Get(reg + "?usuario=ana&finicio=" + hace3 + "&anotaciones=1", c)).cuerpo,
                  "<id>" + Valor(otra.cuerpo, "id") + "</id>"),
            1);
}

TEST(ServicioPrueba, ConFicheroDeDatosDeOtroDiaElEscenarioLlenaSoloLosDiasSiguientes) {
  const std::string datos = std::string(CarpetaUsuarioPrueba().utf8_str()) + "datos.json";
  std::string hace3, hace2, ayer;
  {
    // A throwaway service without a data file, used only to read its clock for the three dates.
    ServicioPrueba s(kEscenarioGuardado);
    Contestacion r = Pedir(s, Login());
    hace3 = DiaDe(r, -3);
    hace2 = DiaDe(r, -2);
    ayer = DiaDe(r, -1);
  }
  // Saved two days ago: the employee had corrected the entry of three days ago to 10:00.
  EscribirFichero(datos, R"({"dia": ")" + hace2 + R"(", "cuentas": {"ana": {"registros": [
      {"id": 40, "momento": ")" + hace3 + R"( 10:00:00", "activo": "t"}], "proyectos": ["Web"]}}})");
  ServicioPrueba s(kEscenarioGuardado, datos);
  const std::string c = Entrar(s);
  Contestacion todo = Pedir(s, Get("cgi-bin/tarvik/registro?usuario=ana&finicio=" + hace3 + "&anotaciones=1", c));
  EXPECT_EQ(Veces(todo.cuerpo, "<momento>" + hace3 + " 10:00:00"), 1) << todo.cuerpo;
  EXPECT_EQ(Veces(todo.cuerpo, "<momento>" + hace3 + " 09:00:00"), 0);
  EXPECT_EQ(Veces(todo.cuerpo, "Vieja"), 0);
  EXPECT_EQ(Veces(todo.cuerpo, "<momento>" + ayer + " 09:00:00"), 1);
  EXPECT_EQ(Veces(todo.cuerpo, "<id>40</id>"), 1);
  // Only the saved entry and the scenario's record for yesterday remain. The scenario's records up
  // to the save day are not added again.
  EXPECT_EQ(Veces(todo.cuerpo, "<entrada>"), 2);
}

TEST(ServicioPrueba, TerminaCuandoMuereQuienLoArranco) {
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    // Starts the service and dies without stopping it.
    close(tubo[0]);
    pid_t pid = -1;
    try {
      // Never deleted, so no destructor stops the service. If construction throws, pid stays -1
      // and the parent's assertion fails.
      ServicioPrueba* s = new ServicioPrueba;
      pid = s->Pid();
    } catch (...) {
    }
    // _exit skips the exit handlers and destructors copied from the test process into the child.
    if (write(tubo[1], &pid, sizeof pid) != sizeof pid) _exit(2);
    _exit(0);
  }
  close(tubo[1]);
  pid_t servicio = -1;
  ASSERT_EQ(read(tubo[0], &servicio, sizeof servicio), static_cast<ssize_t>(sizeof servicio));
  close(tubo[0]);
  waitpid(hijo, nullptr, 0);
  ASSERT_GT(servicio, 0);

  // Gone, or a zombie waiting for its new parent to reap it.
  auto vivo = [servicio] {
    // The third field of /proc/<pid>/stat is the state; "Z" is a zombie, counted here as gone.
    std::ifstream f("/proc/" + std::to_string(servicio) + "/stat");
    std::string pid, nombre, estado;
    return f >> pid >> nombre >> estado && estado != "Z";
  };
  const auto limite = std::chrono::steady_clock::now() + Holgura(std::chrono::seconds(10));
  while (vivo() && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(vivo());
  // Kills the service only if it outlived the bound, so it does not linger after a failing run.
  if (vivo()) kill(servicio, SIGKILL);
}
