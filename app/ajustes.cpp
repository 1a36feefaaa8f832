/*
 * Keeps the program's settings as one text per known key, in the order of a fixed table that gives
 * each key a type and a built-in default. Leer starts from every default and overlays each
 * readable ini file in turn, checking each value against its key's type. Cargar makes such a
 * result current under a mutex and keeps every object it ever loaded alive. Get hands out the
 * current object, loading the standard files on first use. Texto, Entero and Bytes find the key's
 * row in the table and convert the stored text.
 */
#include "app/ajustes.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <wx/filefn.h>
#include <wx/wxcrt.h>

#include "app/carpetas.h"
#include "app/fichero_ini.h"
#include "app/log.h"

enum class TipoAjuste { texto, url_base, url, entero, hex, codigo };

// One row of the key table; a row's position is also the index of its value in Ajustes::valores.
struct Ajustes::Entrada {
  const char* clave;
  TipoAjuste tipo;
  size_t bytes;  // for hex keys: how many bytes
  const char* defecto;
  long minimo = 0;  // for integers: the range the value must fall in
  long maximo = 0;
};

namespace {

// Every known key with its built-in default. ajustes.ini and the README list the same.
const Ajustes::Entrada kAjustes[] = {
    {"servicio/primario", TipoAjuste::url_base, 0, "https://tarvik.plenzar.example/"},
    {"servicio/secundario", TipoAjuste::url_base, 0, "https://tarvik2.plenzar.example:8443/"},
    {"servicio/ca", TipoAjuste::texto, 0, ""},
    {"servicio/espera_conexion", TipoAjuste::entero, 0, "15", 1, 120},
    {"servicio/espera_total", TipoAjuste::entero, 0, "30", 1, 600},
    {"actualizacion/version", TipoAjuste::url, 0,
     "http://versiones.plenzar.example/cgi-bin/sonvira2/apiversion?producto=tarvik"},
    {"actualizacion/paquete", TipoAjuste::url, 0,
     "https://www.plenzar.example/sonvira2/private/tarvik/tarvik.zip"},
    {"diagnostico/host", TipoAjuste::texto, 0, "quimbel.plenzar.example"},
    {"diagnostico/puerto", TipoAjuste::entero, 0, "5000", 1, 65535},
    {"diagnostico/clave", TipoAjuste::hex, 24, "2535596ec77379fdccdfc1649f06e6085d20323ae651cd83"},
    {"diagnostico/codigo_a", TipoAjuste::codigo, 0, "652945"},
    {"diagnostico/codigo_b", TipoAjuste::codigo, 0, "971678"},
    {"diagnostico/semilla", TipoAjuste::entero, 0, "482917", 0, 999999},
    {"claves/login", TipoAjuste::hex, 16, "c2913f7a604d8e1b172f5ac4b86ed093"},
    {"claves/soporte", TipoAjuste::texto, 0, ""},
    {"web/principal", TipoAjuste::texto, 0, "www.plenzar.example"},
    {"web/formularios", TipoAjuste::texto, 0, "formularios.plenzar.example"},
    {"web/producto", TipoAjuste::texto, 0, "www.tarvik.example"},
    {"web/wiki_sonvira", TipoAjuste::texto, 0, "wiki.sonvira.example"},
    {"web/wiki_dalbeno", TipoAjuste::texto, 0, "wiki.dalbeno.example"},
    {"web/mapa", TipoAjuste::texto, 0, "www.google.com"},
    {"cuentas/no_recordar", TipoAjuste::texto, 0, ""},
};
// Number of rows, which is also the size of every valores vector built by Leer.
constexpr size_t kNumAjustes = sizeof(kAjustes) / sizeof(kAjustes[0]);

// Guards both actuales and the list returned by Cargados.
std::mutex cerrojo_ajustes;
Ajustes* actuales = nullptr;
// Every object ever loaded, the current one last. A reload never frees the previous one (other
// threads may still hold a reference to it) but keeps it here; this list is never destroyed, so
// that nothing is freed under a thread still running at exit.
std::vector<std::unique_ptr<Ajustes>>& Cargados() {
  // Allocated on the heap and never deleted, so no static destructor runs on it at exit.
  static auto* cargados = new std::vector<std::unique_ptr<Ajustes>>;
  return *cargados;
}

// Linear search by exact key text; -1 for a key not in the table, which the readers turn into an
// empty value.
int Indice(const char* clave) {
  for (size_t i = 0; i < kNumAjustes; ++i)
    if (std::strcmp(kAjustes[i].clave, clave) == 0) return static_cast<int>(i);
  return -1;
}

// The text must hold exactly two hex digits per byte, for example 32 digits for a 16-byte key.
bool EsHex(const wxString& v, size_t bytes) {
  if (v.length() != bytes * 2) return false;
  for (wxUniChar c : v)
    if (!wxIsxdigit(c)) return false;
  return true;
}

bool EsUrl(const wxString& v) { return v.StartsWith("http://") || v.StartsWith("https://"); }

// Empty text is refused, as are non-numbers and numbers outside the range; both bounds are
// inclusive, so diagnostico/puerto accepts 1 through 65535.
bool EsEnteroEntre(const wxString& v, long minimo, long maximo) {
  long n;
  return !v.empty() && v.ToLong(&n) && n >= minimo && n <= maximo;
}

// Exactly six decimal digits: the unlock codes are compared as such texts.
bool EsCodigo(const wxString& v) {
  if (v.length() != 6) return false;
  for (wxUniChar c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

// A value of the wrong form is logged and replaced by the default.
wxString Validar(const Ajustes::Entrada& e, wxString v) {
  // Trimmed first, so surrounding spaces in the file neither fail a check nor end up in the value.
  v.Trim(true).Trim(false);
  bool ok = true;
  switch (e.tipo) {
    case TipoAjuste::texto: break;
    case TipoAjuste::url: ok = EsUrl(v); break;
    case TipoAjuste::url_base:
      ok = EsUrl(v);
      if (ok && !v.EndsWith("/")) v += "/";
      break;
    case TipoAjuste::entero: ok = EsEnteroEntre(v, e.minimo, e.maximo); break;
    case TipoAjuste::codigo: ok = EsCodigo(v); break;
    case TipoAjuste::hex: ok = EsHex(v, e.bytes); break;
  }
  // An invalid value yields the built-in default, not an earlier file's value, so a bad line in
  // the per-user file also overrides a valid one in the shipped file.
  if (!ok) {
    manda_printf_error("[Ajustes] valor no valido para %s, usamos el de por defecto (%d)\n", e.clave,
                       __LINE__);
    return e.defecto;
  }
  return v;
}

}  // namespace

// Order matters: Leer lets the later file win, so the per-user file overrides the shipped one.
std::vector<wxString> Ajustes::FicherosEstandar() {
  return {GetResourcesPath() + "ajustes.ini", GetPreferencesPath() + "ajustes.ini"};
}

Ajustes Ajustes::Leer(const std::vector<wxString>& ficheros) {
  Ajustes nuevos;
  // Every key starts at its default, so a key that no file sets, or that no file exists for, still
  // has a value.
  for (size_t i = 0; i < kNumAjustes; ++i) nuevos.valores.emplace_back(kAjustes[i].defecto);
  for (const wxString& f : ficheros) {
    std::map<wxString, wxString> leidos;
    // A missing or unparsable file is skipped entirely and leaves the values from earlier files
    // untouched.
    if (!wxFileExists(f) || !LeerFicheroIni(f, leidos)) continue;
    for (size_t i = 0; i < kNumAjustes; ++i) {
      const auto v = leidos.find(kAjustes[i].clave);
      if (v != leidos.end()) nuevos.valores[i] = Validar(kAjustes[i], v->second);
    }
  }
  return nuevos;
}

void Ajustes::Cargar(const std::vector<wxString>& ficheros) {
  // The files are read before the lock is taken; only the switch of the current object is done
  // under it.
  auto nuevos = std::make_unique<Ajustes>(Leer(ficheros));
  // The previous object stays in Cargados, so references returned earlier by Get stay valid after
  // a reload.
  std::lock_guard<std::mutex> l(cerrojo_ajustes);
  actuales = nuevos.get();
  Cargados().push_back(std::move(nuevos));
}

const Ajustes& Ajustes::Get() {
  {
    std::lock_guard<std::mutex> l(cerrojo_ajustes);
    if (actuales) return *actuales;
  }
  // Loads the standard files outside the lock, since Cargar takes the same mutex; two first calls
  // at the same time may each load, and the later load becomes current.
  Cargar(FicherosEstandar());
  std::lock_guard<std::mutex> l(cerrojo_ajustes);
  return *actuales;
}

wxString Ajustes::Texto(const char* clave) const {
  int i = Indice(clave);
  return i < 0 ? wxString() : valores[i];
}

long Ajustes::Entero(const char* clave) const {
  long n = 0;
  // An unknown key gives empty text, which does not parse; for known integer keys Validar has
  // already ensured a number in range.
  Texto(clave).ToLong(&n);
  return n;
}

std::vector<unsigned char> Ajustes::Bytes(const char* clave) const {
  std::vector<unsigned char> r;
  wxString h = Texto(clave);
  // Each pair of hex digits becomes one byte, so "0aff" gives {0x0a, 0xff}; a trailing odd digit
  // is not read.
  for (size_t i = 0; i + 1 < h.length(); i += 2) {
    unsigned long b = 0;
    h.Mid(i, 2).ToULong(&b, 16);
    r.push_back(static_cast<unsigned char>(b));
  }
  return r;
}

wxString Ajustes::Defecto(const char* clave) {
  int i = Indice(clave);
  // Reads the table directly, so it does not depend on any loaded file.
  return i < 0 ? wxString() : wxString(kAjustes[i].defecto);
}
