// Private memory over a day at rest: a real main window (on the virtual display), signed in and
// working, whose 1-second handler runs 86,400 times on a clock that moves a second each time, the
// toolkit drawing what changed after each tick; the same day for a bare frame rewriting a clock
// label. Prints the dirty private kB of the process before and after each day.
#include <cstdio>
#include <string>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/stattext.h>

#include "app/carpetas.h"
#include "app/reloj.h"
#include "arranque_medida.h"
#include "comun/entorno.h"
#include "comun/lanzador_grabador.h"
#include "pantalla_prueba.h"
#include "service/codigo_evento.h"
#include "window/tarvik.h"

namespace {

constexpr int kSegundosDia = 86400;

class Ventana : public TTarvik {
 public:
  explicit Ventana(ServiciosVentana s) : TTarvik("aa:bb:cc:dd:ee:ff", wxLANGUAGE_ENGLISH_US, std::move(s)) {}
  using TTarvik::OnThreadServicioCompletion;
  using TTarvik::OnTimer;
};

long PrivadaKb() {
  FILE* f = std::fopen("/proc/self/smaps_rollup", "r");
  if (!f) return -1;
  char linea[256];
  long kb = -1;
  while (std::fgets(linea, sizeof linea, f))
    if (std::sscanf(linea, "Private_Dirty: %ld kB", &kb) == 1) break;
  std::fclose(f);
  return kb;
}

void Completar(Ventana* v, int evento, const std::string& respuesta) {
  const wxString fichero = GetPreferencesPath() + wxString::Format("respuesta_ana_%d_77.tmp", evento);
  EscribirFichero(fichero, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<respuesta><error>0</error>" + respuesta +
                               "</respuesta>\n");
  wxCommandEvent e(wxEVT_COMMAND_ENTER, ID_THREAD_SERVICIO);
  e.SetInt(evento);
  e.SetString(fichero);
  e.SetExtraLong(1);
  v->OnThreadServicioCompletion(e);
}

time_t ahora = 0;

// `segundos` ticks; after each the window paints what changed and the loop runs, as between two
// real ticks.
template <typename Tic>
void Segundos(int segundos, wxWindow* ventana, Tic tic) {
  for (int s = 0; s < segundos; ++s) {
    ++ahora;
    tic();
    ventana->Update();
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!ArrancarMedida(&argc, argv)) return 2;
  wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
  wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
  ahora = MomentoLocal(2026, 3, 10, 0);
  FijarRelojParaPruebas([] { return ahora; });

    // The bare frame first: what it leaves behind weighs on the client's figure, not the reverse.
  auto* marco = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(420, 560));
  auto* reloj = new wxStaticText(marco, wxID_ANY, "00:00:00");
  marco->Show();
  auto rotulo = [reloj] { reloj->SetLabel(wxString::Format("%02d:%02d:%02d", int(ahora / 3600 % 24), int(ahora / 60 % 60), int(ahora % 60))); };
  Segundos(3600, marco, rotulo);
  const long marco_antes = PrivadaKb();
  Segundos(kSegundosDia, marco, rotulo);
  const long marco_despues = PrivadaKb();
  marco->Destroy();
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  wxTheApp->ProcessIdle();

  auto* v = VentanaMedida<Ventana>();
  Completar(v, CT_LOGIN,
            "<puede_ver_registros>t</puede_ver_registros><puede_ver_crono>t</puede_ver_crono>"
            "<segundos_a_cumplir>28800</segundos_a_cumplir>");
  Completar(v, CT_LISTAR,
            "<entrada><id>1</id><momento>2026-03-09 09:00:00</momento><activo>t</activo></entrada>"
            "<entrada><id>2</id><momento>2026-03-09 17:00:00</momento><activo>f</activo></entrada>"
            "<entrada><id>3</id><momento>2026-03-10 00:00:00</momento><activo>t</activo></entrada>");
  v->trabajando = true;  // as the last clocking's reply leaves it
  wxTimer t;
  t.Start(1000);
  wxTimerEvent tic(t);
  t.Stop();
  // A first hour settles what the toolkit keeps once (fonts, glyphs, caches); then a day is measured.
  Segundos(3600, v, [v, &tic] { v->OnTimer(tic); });
  const long antes = PrivadaKb();
  Segundos(kSegundosDia, v, [v, &tic] { v->OnTimer(tic); });
  const long despues = PrivadaKb();
  std::printf("private memory over a day of 1-s ticks (kB): client working %ld -> %ld (%+ld), "
              "bare frame with a clock label %ld -> %ld (%+ld)\n",
              antes, despues, despues - antes, marco_antes, marco_despues, marco_despues - marco_antes);
  delete v;
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
