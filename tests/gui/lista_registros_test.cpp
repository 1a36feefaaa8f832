// The record list as the user handles it: where a click lands (on a row's button, between rows,
// on a scrolled list, on a list emptied meanwhile), the buttons' tooltip, the location link, the
// keys, the rows' heights, and the room it keeps for its scrollbar.
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include "comun/espera.h"
#include "comun/foco.h"
#include "comun_ventanas/traducir.h"
#include "dialogs/tsolicitud_correccion.h"
#include "listas_prueba.h"

namespace {

const char* const kCuenta =
    "<puede_ver_registros>t</puede_ver_registros><puede_ver_crono>t</puede_ver_crono>"
    "<mostrar_horas_extra>t</mostrar_horas_extra><puede_corregir>t</puede_corregir>";

class ListaRegistros : public PruebaListas {
 protected:
  void SetUp() override {
    PruebaListas::SetUp();
    Entrar(kCuenta);
    v->SetSize(wxSize(420, 600));
  }
  /// A delete-confirmation box for annotation `id`, answered No: the click reached its row.
  CajaEsperada Confirmacion() const {
    return CajaEsperada(Traducir("Confirme que quiere eliminar la anotación."), Traducir("Atención"), wxID_NO);
  }
  /// Annotations 1..n in the Month list, each a row with its delete button.
  void Anotaciones(int n) {
    for (int id = 1; id <= n; ++id)
      v->ponerAnotacion(v->mesLista, id, "2026-03-10", " 10:00:00", "Nota " + std::to_string(id), "pc");
    MostrarLista(v->mesLista);
  }
  bool Pulsada(int id) { return Registrado("id = " + std::to_string(id)); }
};

/// The correction dialog a pencil opens, cancelled: whether the list showed a tooltip meanwhile.
class ConsejoConElDialogo : public wxExpectModalBase<TSolicitudCorreccion, ConsejoConElDialogo> {
 public:
  explicit ConsejoConElDialogo(TListaRegistros* lista) : lista(lista) {}
  mutable bool abierto = false, con_consejo = false;

 protected:
  int OnInvoked(TSolicitudCorreccion*) const override {
    abierto = true;
    con_consejo = lista->GetToolTip() != nullptr;
    return wxID_CANCEL;
  }

 private:
  TListaRegistros* lista;
};

}  // namespace

TEST_F(ListaRegistros, ElClicDaEnElBotonDeSuFilaYSoloEnEl) {
  Anotaciones(3);
  TListaRegistros* l = v->mesLista;
  wxTEST_DIALOG(ASSERT_TRUE(ClicBoton(l, 1)), Confirmacion());
  EXPECT_TRUE(Pulsada(2));
  EXPECT_FALSE(Pulsada(1) || Pulsada(3));

  // On the row but off its button, on the line between two rows' buttons, below the last row:
  // nothing (a box would fail the test).
  const wxRect boton = l->RectanguloBoton(0);
  ClicEn(l, wxPoint(boton.x - 20, boton.y + boton.height / 2));
  ClicEn(l, wxPoint(boton.x + boton.width / 2, l->RectanguloFila(1).y));  // the top edge of row 1, its button centred below
  ClicEn(l, wxPoint(boton.x + boton.width / 2, l->RectanguloFila(2).GetBottom() + 5));
  EXPECT_FALSE(Pulsada(1) || Pulsada(3));

  // Pressed on a button and released off it: the press is called off, as a button's.
  wxMouseEvent abajo(wxEVT_LEFT_DOWN);
  abajo.SetPosition(Centro(l->RectanguloBoton(2)));
  l->ProcessWindowEvent(abajo);
  wxMouseEvent arriba(wxEVT_LEFT_UP);
  arriba.SetPosition(Centro(l->RectanguloBoton(0)));
  l->ProcessWindowEvent(arriba);
  EXPECT_FALSE(Pulsada(1) || Pulsada(3));
}

// Scrolled down, the rows in view are hit where they are drawn.
TEST_F(ListaRegistros, EnUnaListaDesplazadaSePulsaLaFilaQueSeVe) {
  Anotaciones(60);
  TListaRegistros* l = v->mesLista;
  ASSERT_LT(l->GetVisibleRowsEnd(), 40u);
  l->ScrollToRow(40);
  ASSERT_EQ(l->GetVisibleRowsBegin(), 40u);
  EXPECT_TRUE(l->RectanguloBoton(10).IsEmpty());  // out of view
  EXPECT_EQ(l->RectanguloFila(40).y, 0);
  wxTEST_DIALOG(ASSERT_TRUE(ClicBoton(l, 42)), Confirmacion());
  EXPECT_TRUE(Pulsada(43));
  EXPECT_FALSE(Pulsada(3));
}

// A list emptied (or filled anew) under the pointer: a click where a button was, or the release
// of a press begun before, reaches no row.
TEST_F(ListaRegistros, UnaListaVaciadaNoPulsaLoQueYaNoEsta) {
  Anotaciones(2);
  TListaRegistros* l = v->mesLista;
  const wxPoint donde = Centro(l->RectanguloBoton(1));
  LimpiarSizer(l);
  ClicEn(l, donde);
  EXPECT_FALSE(Pulsada(2));

  Anotaciones(2);
  wxMouseEvent abajo(wxEVT_LEFT_DOWN);
  abajo.SetPosition(donde);
  l->ProcessWindowEvent(abajo);
  LimpiarSizer(l);
  v->ponerFechaRegistro(l, "2026-03-10");
  v->ponerHoraRegistro(l, 7, "2026-03-10", " 08:00:00", true, "", "");
  wxMouseEvent arriba(wxEVT_LEFT_UP);
  arriba.SetPosition(donde);
  l->ProcessWindowEvent(arriba);
  EXPECT_FALSE(Pulsada(2));
  EXPECT_FALSE(Registrado("TTarvik::OnModificarRegistro()"));
}

// The location opens through the window's page opener, at the address the row was built with;
// without a browser the user is told.
TEST_F(ListaRegistros, ElEnlaceAbreElMapaDeSuFichaje) {
  TListaRegistros* l = v->hoyLista;
  v->ponerHoraRegistro(l, 7, "2026-03-10", " 08:00:00", true, "40.4,-3.7", "");
  v->ponerHoraRegistro(l, 8, "2026-03-10", " 09:00:00", false, "1 2&q=x#", "");
  MostrarLista(l);
  const wxRect enlace = l->RectanguloEnlace(1);
  ASSERT_FALSE(enlace.IsEmpty());
  EXPECT_LT(enlace.GetRight(), l->RectanguloBoton(1).x);  // the link, then the pencil
  ClicEn(l, Centro(enlace));
  ASSERT_EQ(abridor->direcciones.size(), 1u);
  EXPECT_EQ(abridor->direcciones[0], "https://www.google.com/maps/search/?api=1&query=1%202%26q%3Dx%23");
  EXPECT_TRUE(l->GetCursor().IsOk());  // the hand over the link

  abridor->hay_navegador = false;
  wxTEST_DIALOG(ClicEn(l, Centro(l->RectanguloEnlace(0))),
                CajaEsperada("The web page could not be opened", "ERROR in Tarvik", wxID_OK));
  EXPECT_EQ(abridor->direcciones.back(), "https://www.google.com/maps/search/?api=1&query=40.4,-3.7");
  EXPECT_FALSE(Registrado("TTarvik::OnModificarRegistro()"));
}

// Over a button the tooltip asks for a correction; anywhere else there is none. Pressed, the
// button's tooltip goes: neither over the dialog it opens nor after it while the pointer stays
// there, until the pointer comes onto a button again.
TEST_F(ListaRegistros, ElConsejoSoloSobreElBoton) {
  TListaRegistros* l = v->hoyLista;
  v->estado.registros[7] = Registro{7, "2026-03-10 08:00:00", "", true, 0, "", "", "", ""};
  v->ponerHoraRegistro(l, 7, "2026-03-10", " 08:00:00", true, "", "");
  MostrarLista(l);
  auto mover = [&](const wxPoint& p) {
    wxMouseEvent e(wxEVT_MOTION);
    e.SetPosition(p);
    l->ProcessWindowEvent(e);
  };
  const wxPoint lapiz = Centro(l->RectanguloBoton(0));
  mover(lapiz);
  EXPECT_EQ(l->GetToolTipText(), U8("Solicitar corrección"));
  mover(wxPoint(5, 5));
  EXPECT_EQ(l->GetToolTip(), nullptr);

  mover(lapiz);
  ASSERT_NE(l->GetToolTip(), nullptr);
  ConsejoConElDialogo dialogo(l);
  wxTEST_DIALOG(ClicEn(l, lapiz), dialogo);
  EXPECT_TRUE(dialogo.abierto);
  EXPECT_FALSE(dialogo.con_consejo);
  mover(lapiz);
  EXPECT_EQ(l->GetToolTip(), nullptr);
  mover(wxPoint(5, 5));
  mover(lapiz);
  EXPECT_EQ(l->GetToolTipText(), U8("Solicitar corrección"));
}

namespace {

/// Where GTK shows a tooltip now (its window's top left corner on the screen), if anywhere.
std::optional<wxPoint> ConsejoEnPantalla() {
  std::optional<wxPoint> donde;
  GList* ventanas = gtk_window_list_toplevels();
  for (GList* i = ventanas; i; i = i->next) {
    GtkWidget* w = GTK_WIDGET(i->data);
    if (std::string(G_OBJECT_TYPE_NAME(w)) != "GtkTooltipWindow" || !gtk_widget_get_mapped(w)) continue;
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(w), &x, &y);
    donde = wxPoint(x, y);
  }
  g_list_free(ventanas);
  return donde;
}

/// Two rows of `lista` whose buttons are 80 to 160 pixels apart, a hand's straight move between them.
std::pair<size_t, size_t> LapicesSeparados(const TListaRegistros* lista) {
  const std::vector<size_t> filas = FilasConBoton(lista);
  for (size_t a : filas)
    for (size_t b : filas) {
      const int d = Centro(lista->RectanguloBoton(b)).y - Centro(lista->RectanguloBoton(a)).y;
      if (d >= 80 && d <= 160) return {a, b};
    }
  return {0, 0};
}

}  // namespace

// The pointer moved straight from one pencil to another and back, through the X server as a hand
// moves it: the tooltip on screen goes with it, to where it showed under the first one, and never
// stays behind over a pencil the pointer left.
TEST_F(ListaRegistros, DeUnLapizAOtroElConsejoSigueAlPuntero) {
  Recibir(CT_LISTAR, "<error>0</error>" + Fichaje(1, "2026-03-09 09:00:00", true) +
                         Fichaje(2, "2026-03-09 17:00:00", false) + Fichaje(3, "2026-03-10 08:00:00", true) +
                         Fichaje(4, "2026-03-10 09:00:00", false) + Fichaje(5, "2026-03-10 10:00:00", true) +
                         Fichaje(6, "2026-03-10 11:00:00", false));
  const auto hasta = [](const std::function<bool()>& hecho) {
    const auto limite = std::chrono::steady_clock::now() + Holgura(std::chrono::seconds(20));
    while (!hecho() && std::chrono::steady_clock::now() < limite) wxTheApp->Yield(true);
    return hecho();
  };
  const auto donde = [] {
    const std::optional<wxPoint> p = ConsejoEnPantalla();
    return p ? wxString::Format("tooltip at %d,%d", p->x, p->y).ToStdString() : std::string("no tooltip");
  };
  wxUIActionSimulator puntero;
  const wxPoint al_empezar = wxGetMousePosition();  // given back at the end, for the next test
  for (TListaRegistros* l : {v->hoyLista, v->semanaLista}) {
    SCOPED_TRACE(l == v->hoyLista ? "Today" : "Week");
    MostrarLista(l);
    v->Raise();
    puntero.MouseMove(v->ClientToScreen(wxPoint(5, 5)));
    ASSERT_TRUE(hasta([] { return !ConsejoEnPantalla(); })) << donde();
    const auto [a, b] = LapicesSeparados(l);
    ASSERT_NE(a, b);
    const wxPoint sobre_a = l->ClientToScreen(Centro(l->RectanguloBoton(a)));
    const wxPoint sobre_b = l->ClientToScreen(Centro(l->RectanguloBoton(b)));
    puntero.MouseMove(sobre_a);
    ASSERT_TRUE(hasta([] { return ConsejoEnPantalla().has_value(); }));
    const wxPoint junto = *ConsejoEnPantalla() - sobre_a;  // where GTK puts it for the pointer
    for (const wxPoint& destino : {sobre_b, sobre_a}) {
      SCOPED_TRACE(wxString::Format("pointer at %d,%d", destino.x, destino.y).ToStdString());
      puntero.MouseMove(destino);
      EXPECT_TRUE(hasta([&] { return ConsejoEnPantalla() == destino + junto; }))
          << donde() << ", expected at " << (destino + junto).x << "," << (destino + junto).y;
    }
    EXPECT_EQ(l->GetToolTipText(), U8("Solicitar corrección"));
  }
  puntero.MouseMove(v->ClientToScreen(wxPoint(5, 5)));
  EXPECT_TRUE(hasta([] { return !ConsejoEnPantalla(); })) << donde();
  puntero.MouseMove(al_empezar);
}

// The keys move a current row, kept in view, and Enter or Space press its button, or open its
// link when it has none; a row with neither does nothing.
TEST_F(ListaRegistros, ConElTecladoSeRecorreYSePulsa) {
  TListaRegistros* l = v->mesLista;
  EXPECT_TRUE(l->AcceptsFocusFromKeyboard());  // a Tab stop, as its row buttons were
  Recibir(CT_ULTIMA, "<error>0</error><puede_corregir>f</puede_corregir>");
  v->ponerFechaRegistro(l, "2026-03-10");                                               // 0
  v->ponerHoraRegistro(l, 7, "2026-03-10", " 08:00:00", true, "40.4,-3.7", "");         // 1: link, no button
  for (int id = 1; id <= 40; ++id)                                                       // 2..41
    v->ponerAnotacion(l, id, "2026-03-10", " 10:00:00", "Nota", "pc");
  MostrarLista(l);
  l->SetFocus();
  for (int i = 0; i < 20 && !FocoEn(l); ++i) wxTheApp->Yield(true);
  EXPECT_TRUE(FocoEn(l));
  Tecla(l, WXK_HOME);
  EXPECT_EQ(l->FilaActual(), 0);
  Tecla(l, WXK_RETURN);  // a header: nothing
  Tecla(l, WXK_DOWN);
  EXPECT_EQ(l->FilaActual(), 1);
  Tecla(l, WXK_SPACE);
  ASSERT_EQ(abridor->direcciones.size(), 1u);
  EXPECT_EQ(abridor->direcciones[0], "https://www.google.com/maps/search/?api=1&query=40.4,-3.7");
  Tecla(l, WXK_DOWN);
  wxTEST_DIALOG(Tecla(l, WXK_RETURN), Confirmacion());
  EXPECT_TRUE(Pulsada(1));

  Tecla(l, WXK_END);
  EXPECT_EQ(l->FilaActual(), 41);
  EXPECT_TRUE(l->IsRowVisible(41));
  EXPECT_FALSE(l->RectanguloFila(41).IsEmpty());
  EXPECT_LE(l->RectanguloFila(41).GetBottom(), l->GetClientSize().y);  // whole
  // A page is the rows in view but one, so that one row stays in sight.
  const int pagina = std::max(1, static_cast<int>(l->GetVisibleRowsEnd() - l->GetVisibleRowsBegin()) - 1);
  Tecla(l, WXK_PAGEUP);
  EXPECT_EQ(l->FilaActual(), 41 - pagina);
  EXPECT_TRUE(l->IsRowVisible(l->FilaActual()));
  Tecla(l, WXK_UP);
  Tecla(l, WXK_HOME);
  EXPECT_EQ(l->GetVisibleRowsBegin(), 0u);
  Tecla(l, WXK_UP);  // not above the first
  EXPECT_EQ(l->FilaActual(), 0);
  Tecla(l, WXK_PAGEDOWN);
  EXPECT_GT(l->FilaActual(), 0);
  EXPECT_TRUE(l->IsRowVisible(l->FilaActual()));
}

// Each row keeps the height its controls gave it: a clocking 29 pixels, a separator 11, an
// annotation as many lines as its text takes at 250 pixels; a larger font makes them taller.
TEST_F(ListaRegistros, CadaFilaConSuAltura) {
  TListaRegistros* l = v->hoyLista;
  v->ponerHoraRegistro(l, 7, "2026-03-10", " 08:00:00", true, "", "");
  ponerLineaPuntos(l);
  v->ponerAnotacion(l, 1, "2026-03-10", " 10:00:00", "Corta", "pc");
  v->ponerAnotacion(l, 2, "2026-03-10", " 11:00:00",
                    "Comida con el cliente para revisar el proyecto de la obra nueva en la calle mayor", "pc");
  v->ponerFechaRegistro(l, "2026-03-10");
  MostrarLista(l);
  EXPECT_EQ(l->RectanguloFila(0).height, 29);
  EXPECT_EQ(l->RectanguloFila(1).height, 11);
  const int corta = l->RectanguloFila(2).height, larga = l->RectanguloFila(3).height;
  EXPECT_GT(larga, corta);
  EXPECT_GE(larga, 3 * l->GetCharHeight());  // three lines
  const int cabecera = l->RectanguloFila(4).height;
  wxFont grande = l->GetFont();
  grande.SetPointSize(grande.GetPointSize() * 2);
  l->SetFont(grande);
  EXPECT_GT(l->RectanguloFila(4).height, cabecera);
  EXPECT_EQ(Textos(l).back(), "Tuesday, 10th March");
}

// The pictures of the rows' buttons are whole: nothing of them reaches the picture's edge, where a
// stroke looks cut off, and each fits inside its button.
TEST_F(ListaRegistros, LasImagenesDeLosBotonesSeVenEnteras) {
  TListaRegistros* l = v->mesLista;
  v->ponerHoraRegistro(l, 7, "2026-03-10", " 08:00:00", true, "", "");
  Anotaciones(1);
  for (size_t n : {0u, 1u}) {
    const FilaRegistro& f = *l->Fila(n);
    SCOPED_TRACE(f.boton == BotonFila::corregir_registro ? "pencil" : "bin");
    ASSERT_TRUE(f.icono_boton && f.icono_boton->IsOk());
    const wxImage imagen = f.icono_boton->ConvertToImage();
    const int ancho = imagen.GetWidth(), alto = imagen.GetHeight();
    int en_el_borde = 0;
    for (int x = 0; x < ancho; ++x)
      for (int y = 0; y < alto; ++y)
        if ((x == 0 || y == 0 || x == ancho - 1 || y == alto - 1) && !imagen.IsTransparent(x, y)) ++en_el_borde;
    EXPECT_EQ(en_el_borde, 0);
    const wxRect boton = l->RectanguloBoton(n);
    EXPECT_GE(boton.width, ancho);
    EXPECT_GE(boton.height, alto);
  }
}

// A list that scrolls: GTK's scrollbar, drawn over the rows, widens to its full width when the
// pointer nears it; the pencils and bins at the rows' right end stay clear of it, whole and pressable.
TEST_F(ListaRegistros, LosBotonesDelFinalDeLaFilaQuedanFueraDeLaBarra) {
  TListaRegistros* l = v->mesLista;
  v->ponerHoraRegistro(l, 7, "2026-03-10", " 08:00:00", true, "40.4,-3.7", "Obra 1");
  Anotaciones(40);
  ASSERT_LT(l->GetVisibleRowsEnd(), l->GetRowCount()) << "the list does not scroll";
  const int barra = l->GetSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, l);
  for (size_t n = l->GetVisibleRowsBegin(); n < l->GetVisibleRowsEnd(); ++n) {
    SCOPED_TRACE(n);
    const wxRect boton = l->RectanguloBoton(n);
    ASSERT_FALSE(boton.IsEmpty());
    EXPECT_LE(boton.GetRight(), barra - 1);
    EXPECT_GE(boton.x, 0);
  }
  EXPECT_LT(l->RectanguloEnlace(0).GetRight(), l->RectanguloBoton(0).x);
  wxTEST_DIALOG(ASSERT_TRUE(ClicBoton(l, 2)), Confirmacion());
  EXPECT_TRUE(Pulsada(2));
}

// The first listings may be read before the toolkit has laid the new work panel out (quick replies
// on a busy machine): their lists already scroll, and their heads show the account's buttons,
// while the pages keep the size they were fitted to when built. Nothing may then be laid out
// smaller than it can be drawn (GTK would warn of a negative size).
TEST_F(ListaRegistros, ListadosAntesDeColocarseLaVentanaNoDejanNadaSinSitio) {
  const std::string cuenta = "<puede_firma>t</puede_firma><puede_descargar_pdf_reporte>t</puede_descargar_pdf_reporte>"
                             "<usar_proyectos>t</usar_proyectos><alta>2025-01-01</alta>";
  std::string listado = "<error>0</error>", anterior = "<error>0</error>";
  char momento[20];
  for (int id = 1; id <= 40; ++id) {
    snprintf(momento, sizeof momento, "2026-03-%02d %02d:%02d:00", id <= 20 ? 9 : 10, 7 + (id - 1) % 20 / 2,
             id % 2 * 30);
    listado += Fichaje(id, momento, id % 2 == 1);
    snprintf(momento, sizeof momento, "2026-02-%02d 09:00:00", 1 + id % 28);
    anterior += Fichaje(100 + id, momento, true);
  }
  v->SetSize(wxSize(424, 551));  // the window's own size
  Recibir(CT_PROYECTOS, "<error>0</error><usar_proyectos>t</usar_proyectos><proyecto><nombre>Web</nombre></proyecto>");
  Recibir(CT_LISTAR, listado + cuenta);
  Recibir(CT_LISTAR_ANTERIOR, anterior + cuenta);
  wxTheApp->ProcessPendingEvents();  // the lists take their rows: their scrollbars show
  ASSERT_GT(v->hoyLista->GetRowCount(), 20u);
  ASSERT_GT(v->mesAnteriorLista->GetRowCount(), 20u);

  // Each page in turn until its list is painted: GTK paints a list only once it has laid it out. The
  // wait asks nothing of the list's own least height, the very thing that keeps it out of trouble.
  testing::internal::CaptureStderr();
  const auto limite = std::chrono::steady_clock::now() + Holgura(std::chrono::seconds(10));
  std::vector<TListaRegistros*> sin_pintar;
  for (TListaRegistros* l :
       {v->hoyLista, v->semanaLista, v->mesLista, v->mesAnteriorLista, v->mesAnteriorAnteriorLista}) {
    bool pintada = false;
    auto anotar = [&pintada](wxPaintEvent& e) {
      pintada = true;
      e.Skip();
    };
    l->Bind(wxEVT_PAINT, anotar);
    v->registrosNotebook->SetSelection(v->registrosNotebook->FindPage(l->GetParent()));
    while (!pintada && std::chrono::steady_clock::now() < limite) wxTheApp->Yield(true);
    l->Unbind(wxEVT_PAINT, anotar);
    if (!pintada) sin_pintar.push_back(l);
  }
  const std::string salida = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(sin_pintar.empty()) << sin_pintar.size() << " lists were never laid out";
  EXPECT_GT(v->mesAnteriorAnteriorLista->GetClientSize().y, v->mesAnteriorAnteriorLista->GetMinSize().y)
      << "the window was never laid out";
  EXPECT_EQ(salida.find("Gtk-CRITICAL"), std::string::npos) << salida;
  EXPECT_EQ(salida.find("Gtk-WARNING"), std::string::npos) << salida;
}
