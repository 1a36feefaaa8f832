// How long a month listing takes: a reply of 500 clockings read and put into the Today, Week and
// Month lists of a real main window (on the virtual display), as the reply reader does it.
// Prints the figure; exits with 1 when the median is over the limit.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

#include "app/carpetas.h"
#include "app/reloj.h"
#include "arranque_medida.h"
#include "comun/entorno.h"
#include "comun/lanzador_grabador.h"
#include "pantalla_prueba.h"
#include "service/codigo_evento.h"
#include "window/tarvik.h"

namespace {

constexpr int kFichajes = 500;
constexpr double kLimiteMs = 50.0;
constexpr int kVueltas = 9;

class Ventana : public TTarvik {
 public:
  explicit Ventana(ServiciosVentana s) : TTarvik("aa:bb:cc:dd:ee:ff", wxLANGUAGE_ENGLISH_US, std::move(s)) {}
  using TTarvik::OnThreadServicioCompletion;
};

std::string Documento(const std::string& elementos) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<respuesta><error>0</error>" + elementos + "</respuesta>\n";
}

// 25 days of March with ten shifts of half an hour each, every clocking with a location and a
// project (the heaviest rows), and each day's break and set hours.
std::string ListadoDelMes() {
  std::string e;
  char linea[512];
  int id = 1;
  for (int dia = 1; dia <= 25; ++dia) {
    for (int i = 0; i < kFichajes / 25; ++i) {
      std::snprintf(linea, sizeof linea,
                    "<entrada><id>%d</id><momento>2026-03-%02d %02d:%02d:00</momento><activo>%s</activo>"
                    "<geo>40.41%02d,-3.70%02d</geo><proyecto>Obra %d</proyecto><dispositivo>pc-1</dispositivo></entrada>",
                    id, dia, 7 + i / 2, i % 2 ? 30 : 0, i % 2 ? "f" : "t", i, dia, i % 3 + 1);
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
  double respuesta = 0;  ///< the reply handled: read, counted, the first rows put
  double total = 0;      ///< until the last row is in and the replaced rows are destroyed
  double tanda = 0;      ///< the longest batch done while the loop is idle
};

double Desde(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

Medida Medir(Ventana* v, const std::string& listado) {
  const wxString fichero = GetPreferencesPath() + "respuesta_ana_1_77.tmp";
  EscribirFichero(fichero, listado);
  Medida m;
  const auto inicio = std::chrono::steady_clock::now();
  Completar(v, CT_LISTAR, fichero);
  m.respuesta = Desde(inicio);
  for (bool queda = true; queda;) {
    const auto t = std::chrono::steady_clock::now();
    queda = v->SeguirConstruyendo();
    m.tanda = std::max(m.tanda, Desde(t));
  }
  m.total = Desde(inicio);
  wxTheApp->ProcessPendingEvents();
  return m;
}

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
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
  wxTheApp->ProcessPendingEvents();

  const std::string listado = ListadoDelMes();
  const Medida primera = Medir(v, listado);  // into empty lists
  std::vector<double> respuesta, total, tanda;
  for (int i = 0; i < kVueltas; ++i) {  // replacing the rows shown
    const Medida m = Medir(v, listado);
    respuesta.push_back(m.respuesta);
    total.push_back(m.total);
    tanda.push_back(m.tanda);
  }
  const size_t filas = v->mesListaSizer->GetItemCount();
  const double mediana = Mediana(respuesta);
  std::printf("month listing of %d clockings (%zu rows in the Month list), median of %d refreshes:\n", kFichajes, filas,
              kVueltas);
  std::printf("  reply handled in %.1f ms (first listing %.1f ms; limit %.0f ms)\n", mediana, primera.respuesta,
              kLimiteMs);
  std::printf("  all rows in after %.1f ms (first listing %.1f ms), idle batches of at most %.1f ms\n", Mediana(total),
              primera.total, *std::max_element(tanda.begin(), tanda.end()));
  const bool bien = std::max(primera.respuesta, mediana) <= kLimiteMs;
  delete v;
  wxTheApp->OnExit();
  wxEntryCleanup();
  return bien ? 0 : 1;
}
