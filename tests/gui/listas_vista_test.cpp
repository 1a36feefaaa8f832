// What the record lists show the user beyond their rows: the day header of a clocking made on a
// day the lists do not hold yet, the wheel's step, the notice of a listing that failed, and the
// worked and remaining time of the week and month pages.
#include <gtest/gtest.h>

#include "listas_prueba.h"

namespace {

const char* const kCuenta = "<puede_ver_registros>t</puede_ver_registros><puede_ver_crono>t</puede_ver_crono>";

class ListasVista : public PruebaListas {
 protected:
  // Tuesday 2026-03-10 at 12:00: yesterday 08:00-16:00 with a 30-minute break.
  static std::string ListadoDeAyer() {
    return std::string("<error>0</error>") + Fichaje(1, "2026-03-09 08:00:00", true) +
           Fichaje(2, "2026-03-09 16:00:00", false) +
           "<descanso><fecha>2026-03-09</fecha><segundos>1800</segundos></descanso>";
  }
};

const char* const kNoActualizado = "The records could not be updated: the lists show the last ones received.";

}  // namespace

// The lists were last filled from a listing whose last day is yesterday: today's first clocking
// opens today's header in the three lists instead of joining yesterday's rows, and the next one
// goes under it.
TEST_F(ListasVista, ElPrimerFichajeDeHoyVaBajoLaCabeceraDeHoy) {
  Entrar(kCuenta);
  Recibir(CT_LISTAR, ListadoDeAyer());
  ASSERT_EQ(Textos(v->mesLista).back(), " Work hours: 7:30:00");

  v->meterFechaNueva(3, "2026-03-10 12:00:00", true, "");
  v->meterFechaNueva(4, "2026-03-10 12:30:00", false, "");
  const std::vector<std::string> hoy = {"Tuesday, 10th March", "  12:00:00", "---", "  12:30:00"};
  for (TListaRegistros* lista : {v->mesLista, v->semanaLista}) {
    const std::vector<std::string> textos = Textos(lista);
    ASSERT_GE(textos.size(), hoy.size() + 1);
    EXPECT_EQ(std::vector<std::string>(textos.end() - hoy.size(), textos.end()), hoy);
    EXPECT_EQ(textos[textos.size() - hoy.size() - 1], " Work hours: 7:30:00");  // yesterday's rows stay as they were
  }
  EXPECT_EQ(Textos(v->hoyLista), hoy);

  // A listing read yesterday evening left yesterday's clockings in the Today list as well: after
  // midnight the new clocking gets its own header there too, and an annotation joins it.
  FijarReloj(MomentoLocal(2026, 3, 9, 23));
  Recibir(CT_LISTAR_HOY, "<error>0</error>" + Fichaje(5, "2026-03-09 20:00:00", true));
  ASSERT_EQ(Textos(v->hoyLista), (std::vector<std::string>{"Monday, 9th March", "  20:00:00"}));
  FijarReloj(MomentoLocal(2026, 3, 10, 1));
  v->meterFechaNueva(6, "2026-03-10 01:00:00", false, "");
  EXPECT_EQ(Textos(v->hoyLista), (std::vector<std::string>{"Monday, 9th March", "  20:00:00", "Tuesday, 10th March",
                                                          "  01:00:00"}));
}

// One wheel step moves a list by whole rows (the desktop's lines per step), both ways, and never
// above its top.
TEST_F(ListasVista, LaRuedaDesplazaLaListaPorFilas) {
  Entrar(kCuenta);
  std::string listado = "<error>0</error>";
  int id = 0;
  for (int d = 1; d <= 9; ++d)
    for (const char* tramo : {"08:00:00", "11:00:00", "12:00:00", "15:00:00"}) {
      const std::string momento = wxString::Format("2026-03-%02d %s", d, tramo).utf8_string();
      ++id;
      listado += Fichaje(id, momento.c_str(), id % 2 == 1);
    }
  Recibir(CT_LISTAR, listado);
  v->SetSize(wxSize(400, 600));
  TListaRegistros* lista = v->mesLista;
  MostrarLista(lista);
  ASSERT_GT(lista->NumeroFilas(), lista->GetVisibleRowsEnd() + 10);

  auto rueda = [&](int rotacion) {
    wxMouseEvent e(wxEVT_MOUSEWHEEL);
    e.SetEventObject(lista);
    e.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    e.m_wheelDelta = 120;
    e.m_wheelRotation = rotacion;
    e.m_linesPerAction = 3;
    lista->ProcessWindowEvent(e);
    return lista->GetVisibleRowsBegin();
  };
  EXPECT_EQ(rueda(-120), 3u);  // down one step
  EXPECT_EQ(rueda(-120), 6u);
  EXPECT_EQ(rueda(-60), 6u);  // half a step of a touchpad waits for the other half
  EXPECT_EQ(rueda(-60), 9u);
  EXPECT_EQ(rueda(120), 6u);  // up
  EXPECT_EQ(rueda(3 * 120), 0u);  // not above the top

  // A page step moves by the rows in view; a sideways wheel leaves the rows where they are.
  const size_t en_vista = lista->GetVisibleRowsEnd() - lista->GetVisibleRowsBegin();
  wxMouseEvent pagina(wxEVT_MOUSEWHEEL);
  pagina.SetEventObject(lista);
  pagina.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
  pagina.m_wheelDelta = 120;
  pagina.m_wheelRotation = -120;
  pagina.m_linesPerAction = -1;  // the desktop scrolls a page a step
  lista->ProcessWindowEvent(pagina);
  EXPECT_EQ(lista->GetVisibleRowsBegin(), en_vista - 1);
  wxMouseEvent lado(wxEVT_MOUSEWHEEL);
  lado.SetEventObject(lista);
  lado.m_wheelAxis = wxMOUSE_WHEEL_HORIZONTAL;
  lado.m_wheelDelta = 120;
  lado.m_wheelRotation = -120;
  lista->ProcessWindowEvent(lado);
  EXPECT_EQ(lista->GetVisibleRowsBegin(), en_vista - 1);
}

// A listing that fails, by the network or by the service's refusal, leaves the lists as they
// were and says so in the work panel, without a box; the next listing of that kind clears it.
TEST_F(ListasVista, UnListadoFallidoLoDiceSinQuitarLasFilas) {
  Entrar(kCuenta);
  Recibir(CT_LISTAR, ListadoDeAyer());
  const std::vector<std::string> filas = Textos(v->mesLista);
  ASSERT_FALSE(v->listasEstadoLabel->IsShown());

  struct Caso {
    const char* nombre;
    int evento;
    bool red;  // the transfer failed; else the service refused
    int bueno;  // the listing that clears it
  } casos[] = {
      {"month, network, on the secondary too", CT_LISTAR, true, CT_LISTAR},
      {"month, refused", CT_LISTAR, false, CT_LISTAR},
      {"today, network", CT_LISTAR_HOY, true, CT_LISTAR},
      {"last month, refused", CT_LISTAR_ANTERIOR, false, CT_LISTAR_ANTERIOR},
      {"previous month, network", CT_LISTAR_ANTERIOR_ANTERIOR, true, CT_LISTAR_ANTERIOR_ANTERIOR},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (c.red) {
      Completar(c.evento, Fichero(""), false);
      if (c.evento == CT_LISTAR) {
        EXPECT_FALSE(v->listasEstadoLabel->IsShown());  // tried again on the secondary first
        Completar(c.evento, Fichero(""), false);
      }
    } else {
      Recibir(c.evento, "<error>1</error>");  // no reason given: the reader shows nothing of its own
    }
    EXPECT_TRUE(v->listasEstadoLabel->IsShown());
    wxString aviso = v->listasEstadoLabel->GetLabel();
    aviso.Replace("\n", " ");  // wrapped to the panel's width
    EXPECT_EQ(aviso.utf8_string(), kNoActualizado);
    EXPECT_EQ(Textos(v->mesLista), filas);
    if (c.bueno == CT_LISTAR)
      Recibir(CT_LISTAR, ListadoDeAyer());
    else
      Recibir(c.bueno, "<error>0</error>");
    EXPECT_FALSE(v->listasEstadoLabel->IsShown());
  }

  // Two kinds failed: the notice stays until both worked again.
  Recibir(CT_LISTAR, "<error>1</error>");
  Recibir(CT_LISTAR_ANTERIOR, "<error>1</error>");
  Recibir(CT_LISTAR, ListadoDeAyer());
  EXPECT_TRUE(v->listasEstadoLabel->IsShown());
  Recibir(CT_LISTAR_ANTERIOR, "<error>0</error>");
  EXPECT_FALSE(v->listasEstadoLabel->IsShown());

  // The notice keeps within the panel when the window is made narrower.
  Recibir(CT_LISTAR, "<error>1</error>");
  v->SetSize(wxSize(360, 700));
  for (int i = 0; i < 50 && v->trabajoPanel->GetClientSize().x > 360; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  ASSERT_LE(v->trabajoPanel->GetClientSize().x, 360);
  EXPECT_LE(v->listasEstadoLabel->GetBestSize().x, v->trabajoPanel->GetClientSize().x);
  Recibir(CT_LISTAR, ListadoDeAyer());

  // Another employee signing in starts without the notice of the one before.
  Recibir(CT_LISTAR, "<error>1</error>");
  ASSERT_TRUE(v->listasEstadoLabel->IsShown());
  Entrar(kCuenta);
  EXPECT_FALSE(v->listasEstadoLabel->IsShown());
}

// "Worked" is the period's time without its breaks and "Remaining" what is still due of the time
// to fulfil: together they make the time to fulfil, until it is exceeded.
TEST_F(ListasVista, TrabajadoYRestanteSumanLoDebido) {
  Entrar(std::string(kCuenta) + "<mostrar_horas_extra>t</mostrar_horas_extra>");
  struct Caso {
    const char* nombre;
    int segundos, descanso, a_cumplir;
    const char* linea;
  } casos[] = {
      {"40-h week, 16 h with a 30-min break", 57600, 1800, 144000, "Worked = 15:30:00 - Remaining = 24:30:00"},
      {"160-h month, 88 h with a 30-min break", 316800, 1800, 576000, "Worked = 87:30:00 - Remaining = 72:30:00"},
      {"no break", 57600, 0, 144000, "Worked = 16:00:00 - Remaining = 24:00:00"},
      {"a day shorter than twice its break", 3000, 1800, 144000, "Worked = 00:50:00 - Remaining = 39:10:00"},
      {"fulfilled exactly, net", 145800, 1800, 144000, "Worked = 40:00:00 - Remaining = 00:00:00"},
      {"over, net", 147600, 1800, 144000, "Worked = 40:30:00 - Extra hours = 00:30:00"},
      {"nothing to fulfil", 57600, 1800, 0, "Worked = 15:30:00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    v->segundosSemana = v->segundosMes = c.segundos;
    v->descanso_semana = v->descanso_mes = c.descanso;
    v->estado.segundos_a_cumplir_semana = v->estado.segundos_a_cumplir_mes = c.a_cumplir;
    v->ActualizarContadores();
    EXPECT_EQ(v->semanaTrabajadoLabel->GetLabel().utf8_string(), c.linea);
    EXPECT_EQ(v->mesTrabajadoLabel->GetLabel().utf8_string(), c.linea);
  }
}

// From a listing: the break the day's row takes off is the break the page line takes off, once.
TEST_F(ListasVista, LaLineaDeLaSemanaCuadraConLasFilasDelListado) {
  Entrar(kCuenta);
  v->estado.segundos_a_cumplir_semana = 144000;
  Recibir(CT_LISTAR, ListadoDeAyer());
  EXPECT_EQ(v->semanaTrabajadoLabel->GetLabel().utf8_string(), "Worked = 07:30:00 - Remaining = 32:30:00");
}
