// How a month listing grows: replies of 500 and of 5,000 clockings read and put into the Today,
// Week and Month lists of a real main window shown on the virtual display, with the Month page in
// front, as the reply reader does it, until the Month list has painted. Prints the figures; exits
// with 1 when 5,000 clockings take over 2 s to show, any stretch of work on the GUI thread takes
// over 50 ms, or the process's private memory is over 100 MB.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include <wx/app.h>

#include "app/carpetas.h"
#include "app/reloj.h"
#include "arranque_medida.h"
#include "comun/entorno.h"
#include "comun/lanzador_grabador.h"
#include "pantalla_prueba.h"
#include "service/codigo_evento.h"
#include "window/tarvik.h"

namespace {

constexpr double kLimiteTotalMs = 2000.0;  // 5,000 clockings all shown
constexpr double kLimiteTramoMs = 50.0;    // the longest the window may stop answering
constexpr long kLimiteMemoriaKb = 100 * 1024;
constexpr int kVueltas = 5;

class Ventana : public TTarvik {
 public:
  explicit Ventana(ServiciosVentana s) : TTarvik("aa:bb:cc:dd:ee:ff", wxLANGUAGE_ENGLISH_US, std::move(s)) {}
  using TTarvik::OnThreadServicioCompletion;
};

std::string Documento(const std::string& elementos) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<respuesta><error>0</error>" + elementos + "</respuesta>\n";
}

// 25 days of March with as many shifts of half an hour each, every clocking with a location and a
// project (the heaviest rows), and each day's break and set hours.
std::string ListadoDelMes(int fichajes) {
  std::string e;
  char linea[512];
  int id = 1;
  const int por_dia = fichajes / 25;
  for (int dia = 1; dia <= 25; ++dia) {
    for (int i = 0; i < por_dia; ++i) {
      const int minuto = i * 720 / por_dia;  // spread over twelve hours from 07:00
      std::snprintf(linea, sizeof linea,
                    "<entrada><id>%d</id><momento>2026-03-%02d %02d:%02d:%02d</momento><activo>%s</activo>"
                    "<geo>40.41%02d,-3.70%02d</geo><proyecto>Obra %d</proyecto><dispositivo>pc-1</dispositivo></entrada>",
                    id, dia, 7 + minuto / 60, minuto % 60, i % 60, i % 2 ? "f" : "t", i % 100, dia, i % 3 + 1);
      e += linea;
      ++id;
    }
    std::snprintf(linea, sizeof linea,
                  "<descanso><fecha>2026-03-%02d</fecha><segundos>1800</segundos></descanso>"
                  "<horas_establecidas><fecha>2026-03-%02d</fecha><segundos>28800</segundos></horas_establecidas>",
                  dia, dia);
    e += linea;
  }
  return Documento(e);
}

void Completar(Ventana* v, int evento, const wxString& fichero) {
  wxCommandEvent e(wxEVT_COMMAND_ENTER, ID_THREAD_SERVICIO);
  e.SetInt(evento);
  e.SetString(fichero);
  e.SetExtraLong(1);
  v->OnThreadServicioCompletion(e);
}

struct Medida {
  bool pintada = false;  ///< the Month list did paint within the measure
  double respuesta = 0;  ///< the reply handled: read, counted, rows put
  double total = 0;      ///< until every row is in and the Month list has painted
  double tramo = 0;      ///< the longest stretch of work on the GUI thread
};

double Desde(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

Medida Medir(Ventana* v, const std::string& listado) {
  const wxString fichero = GetPreferencesPath() + "respuesta_ana_1_77.tmp";
  EscribirFichero(fichero, listado);
  Medida m;
  int pinturas = 0;
  auto contar = [&pinturas](wxPaintEvent& e) {
    ++pinturas;
    e.Skip();
  };
  v->mesLista->Bind(wxEVT_PAINT, contar);
  const auto inicio = std::chrono::steady_clock::now();
  Completar(v, CT_LISTAR, fichero);
  m.respuesta = Desde(inicio);
  m.tramo = m.respuesta;
  // What the loop does next: the list's scrolling catches up with its rows, and it paints at the
  // display's next frame. Each turn of the loop is a stretch of work; the waits between are not.
  v->mesLista->Refresh();
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // A long listing puts the rest of its rows on the next turns: all are in when none is left
  // and the list has painted after the last.
  while ((pinturas == 0 || v->HayFilasPendientes()) && std::chrono::steady_clock::now() < limite) {
    if (v->HayFilasPendientes()) pinturas = 0;
    const auto vuelta = std::chrono::steady_clock::now();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    m.tramo = std::max(m.tramo, Desde(vuelta));
  }
  m.total = Desde(inicio);
  v->mesLista->Unbind(wxEVT_PAINT, contar);
  m.pintada = pinturas > 0;
  return m;
}

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The process's dirty private pages: what it has written of its own, without the file pages
// (libraries, fonts) that happen to be mapped by nobody else.
long MemoriaPrivadaKb() {
  std::ifstream f("/proc/self/smaps_rollup");
  std::string clave;
  long kb = 0;
  while (f >> clave) {
    if (clave == "Private_Dirty:") {
      f >> kb;
      return kb;
    }
    f.ignore(4096, '\n');
  }
  return -1;
}

struct Resultado {
  bool pintada = false;
  Medida primera, mediana;
  long memoria_kb = 0;
};

Resultado MedirListado(Ventana* v, int fichajes) {
  const std::string listado = ListadoDelMes(fichajes);
  Resultado r;
  r.primera = Medir(v, listado);  // into lists emptied by an empty listing
  std::vector<double> respuesta, total, tramo;
  r.pintada = r.primera.pintada;
  for (int i = 0; i < kVueltas; ++i) {  // replacing the rows shown
    const Medida m = Medir(v, listado);
    r.pintada = r.pintada && m.pintada;
    respuesta.push_back(m.respuesta);
    total.push_back(m.total);
    tramo.push_back(m.tramo);
  }
  r.mediana.respuesta = Mediana(respuesta);
  r.mediana.total = Mediana(total);
  r.mediana.tramo = *std::max_element(tramo.begin(), tramo.end());
  r.mediana.tramo = std::max(r.mediana.tramo, r.primera.tramo);
  r.memoria_kb = MemoriaPrivadaKb();
  std::printf("month listing of %d clockings (%zu rows in the Month list), median of %d refreshes:\n", fichajes,
              v->mesLista->NumeroFilas(), kVueltas);
  std::printf("  reply handled in %.1f ms (first listing %.1f ms)\n", r.mediana.respuesta, r.primera.respuesta);
  std::printf("  all rows shown after %.1f ms (first listing %.1f ms; limit %.0f ms for 5,000)\n", r.mediana.total,
              r.primera.total, kLimiteTotalMs);
  std::printf("  longest stretch on the GUI thread %.1f ms (limit %.0f ms)\n", r.mediana.tramo, kLimiteTramoMs);
  std::printf("  private memory after the listing %.1f MB (limit %.0f MB)\n", r.memoria_kb / 1024.0,
              kLimiteMemoriaKb / 1024.0);
  if (!r.pintada) std::printf("  the Month list did not paint: no figure is valid\n");
  std::fflush(stdout);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (!ArrancarMedida(&argc, argv)) return 2;
  const time_t ahora = MomentoLocal(2026, 3, 31, 18);
  FijarRelojParaPruebas([ahora] { return ahora; });

  auto* v = VentanaMedida<Ventana>();
  const wxString login = GetPreferencesPath() + "respuesta_ana_0_77.tmp";
  EscribirFichero(login, Documento("<puede_ver_registros>t</puede_ver_registros><puede_ver_crono>t</puede_ver_crono>"
                                   "<mostrar_horas_extra>t</mostrar_horas_extra><puede_corregir>t</puede_corregir>"));
  Completar(v, CT_LOGIN, login);
  v->SetSize(wxSize(420, 700));
  v->Show();
  v->registrosNotebook->SetSelection(2);
  // Shown and laid out on the display before anything is measured.
  for (int i = 0; i < 50 && v->mesLista->GetClientSize().y < 300; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }

  bool bien = true;
  for (int fichajes : {500, 5000}) {
    const Resultado r = MedirListado(v, fichajes);
    bien = bien && r.pintada && r.mediana.tramo <= kLimiteTramoMs && r.memoria_kb <= kLimiteMemoriaKb;
    if (fichajes == 5000) bien = bien && std::max(r.primera.total, r.mediana.total) <= kLimiteTotalMs;
  }
  delete v;
  wxTheApp->OnExit();
  wxEntryCleanup();
  return bien ? 0 : 1;
}
