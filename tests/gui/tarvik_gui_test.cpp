// The main window's layout: what it creates, in which order and state, and where each control
// and menu event ends up.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/stockitem.h>
#include <wx/translation.h>

#include "app/ajustes.h"
#include "app/carpetas.h"
#include "window/tarvik_gui.h"

namespace {

// Records which handler ran and for which source; no handler skips, as in the logic class.
class VentanaGrabadora : public TTarvikGUI {
 public:
  // Completing the window in the constructor gives every test of this fixture the work panel and
  // its wiring; the two-step tests build a plain TTarvikGUI instead.
  VentanaGrabadora() : TTarvikGUI(nullptr) { CompletarVentana(); }
  // Names of the handlers that ran, in order; Entregar clears the list before each delivery.
  std::vector<std::string> llamadas;
  // Source of the last recorded event; shared handlers such as OnFirmar are told apart by it.
  wxObject* origen = nullptr;

 private:
  // e.Skip() is never called, so the event stops at the handler that recorded it and each delivery
  // lists exactly one name.
  void Graba(const char* nombre, wxEvent& e) {
    llamadas.push_back(nombre);
    origen = e.GetEventObject();
  }
// Overrides one virtual handler of the layout class with a recorder; #nombre turns the handler's
// name into the string that gets recorded.
#define GRABA(nombre, Tipo) \
  void nombre(Tipo& e) override { Graba(#nombre, e); }
  // override makes any name here that is not a virtual handler of the base class fail to compile.
  GRABA(OnActivate, wxActivateEvent)
  GRABA(OnClose, wxCloseEvent)
  GRABA(OnIconize, wxIconizeEvent)
  GRABA(OnLoginClick, wxCommandEvent)
  GRABA(OnAddEmpleado, wxCommandEvent)
  GRABA(OnCambiarUsuarioSeleccionado, wxCommandEvent)
  GRABA(OnCampanaClick, wxCommandEvent)
  GRABA(OnProyectoSeleccionado, wxCommandEvent)
  GRABA(empezarOnButtonClick, wxCommandEvent)
  GRABA(OnStatsProyectosHoy, wxCommandEvent)
  GRABA(OnStatsProyectosSemana, wxCommandEvent)
  GRABA(OnStatsProyectosMes, wxCommandEvent)
  GRABA(OnPdfReporteMesActual, wxCommandEvent)
  GRABA(OnFirmar, wxCommandEvent)
  GRABA(OnStatsProyectosMesAnterior, wxCommandEvent)
  GRABA(OnPdfReporteMesAnterior, wxCommandEvent)
  GRABA(OnStatsProyectosMesAnteriorAnterior, wxCommandEvent)
  GRABA(OnPdfReporteMesAnteriorAnterior, wxCommandEvent)
  GRABA(OnActualizar, wxCommandEvent)
  GRABA(OnAddAnotacionMenu, wxCommandEvent)
  GRABA(OnNuevoFichaje, wxCommandEvent)
  GRABA(OnCambiarPassword, wxCommandEvent)
  GRABA(OnCambiarOAnadirUsuario, wxCommandEvent)
  GRABA(OnOlvidarDatos, wxCommandEvent)
  GRABA(OnSalir, wxCommandEvent)
  GRABA(OnVerHorarios, wxCommandEvent)
  GRABA(OnVerVacaciones, wxCommandEvent)
  GRABA(OnVerResumenHoras, wxCommandEvent)
  GRABA(OnPreferencias, wxCommandEvent)
  GRABA(OnWiki, wxCommandEvent)
  GRABA(OnSocial, wxCommandEvent)
  GRABA(OnSoporte, wxCommandEvent)
  GRABA(OnMostrarID, wxCommandEvent)
  GRABA(OnMostrarPrincipal, wxCommandEvent)
  GRABA(OnComprobarActualizaciones, wxCommandEvent)
  GRABA(OnAbout, wxCommandEvent)
  GRABA(OnBotonFila, wxCommandEvent)
  GRABA(OnEnlaceFila, wxCommandEvent)
#undef GRABA
};

struct Borrar {
  // Deletes the window at once with delete, so it is gone when its owning pointer is.
  void operator()(wxWindow* w) const { delete w; }
};

class TarvikGUITest : public testing::Test {
 protected:
  // A fresh recording window for every test, deleted through Borrar when the fixture goes.
  std::unique_ptr<VentanaGrabadora, Borrar> v{new VentanaGrabadora};

  // Queues the event where the toolkit would deliver it and lets the queue run.
  std::vector<std::string> Entregar(wxEvtHandler* destino, wxEvent* e) {
    // Resets both records, so the result holds only what this one delivery did.
    v->llamadas.clear();
    v->origen = nullptr;
    // wxQueueEvent takes ownership of the event, which is why callers pass events made with new
    // and never delete them.
    wxQueueEvent(destino, e);
    // The queued event goes through normal dispatch, event tables and propagation included, as in
    // real use.
    wxTheApp->ProcessPendingEvents();
    return v->llamadas;
  }
};

// Both helpers expect item i to exist; the tests assert the item count before calling them.
wxWindow* VentanaEn(wxSizer* s, size_t i) { return s->GetItem(i)->GetWindow(); }
wxSizer* SizerEn(wxSizer* s, size_t i) { return s->GetItem(i)->GetSizer(); }

TEST_F(TarvikGUITest, FrameYPanelesEnSuSizer) {
  EXPECT_EQ(v->GetTitle(), "Tarvik");
  EXPECT_EQ(v->GetName(), "frame");
  // The frame's designed size, before anything resizes it.
  EXPECT_EQ(v->GetSize(), wxSize(424, 551));
  EXPECT_EQ(v->GetParent(), nullptr);
  EXPECT_FALSE(v->IsShown());  // the logic class decides when to show it
  EXPECT_TRUE(v->HasFlag(wxTAB_TRAVERSAL));
  EXPECT_EQ(v->GetMenuBar(), v->menuBar);

  // Both panels are in the frame's sizer, login first, both shown: the logic picks one.
  ASSERT_EQ(v->GetSizer(), v->principalSizer);
  // Two items, because the fixture's window has already been completed.
  ASSERT_EQ(v->principalSizer->GetItemCount(), 2u);
  EXPECT_EQ(VentanaEn(v->principalSizer, 0), v->loginPanel);
  EXPECT_EQ(VentanaEn(v->principalSizer, 1), v->trabajoPanel);
  EXPECT_TRUE(v->loginPanel->IsShown());
  EXPECT_TRUE(v->trabajoPanel->IsShown());
  // The login panel scrolls vertically only, which is what lets it hold many employee rows.
  EXPECT_TRUE(v->loginPanel->HasFlag(wxVSCROLL));
  EXPECT_FALSE(v->loginPanel->HasFlag(wxHSCROLL));
  EXPECT_EQ(v->loginPanel->GetSizer(), v->loginSizer);
  EXPECT_EQ(v->trabajoPanel->GetSizer(), v->trabajoSizer);
}

TEST_F(TarvikGUITest, PanelLoginConSuPrimeraFila) {
  wxSizer* s = v->loginSizer;
  // Link, line, user row, password row, sign-in button, line, and the add-employee button.
  ASSERT_EQ(s->GetItemCount(), 7u);
  EXPECT_EQ(VentanaEn(s, 0), v->altaLink);
  EXPECT_EQ(VentanaEn(s, 1), v->loginLinea1);
  EXPECT_EQ(SizerEn(s, 2), v->usuarioSizer);
  EXPECT_EQ(SizerEn(s, 3), v->passwordSizer);
  EXPECT_EQ(VentanaEn(s, 4), v->loginButton);
  EXPECT_EQ(VentanaEn(s, 5), v->loginLinea2);
  // The logic takes the last item out while the button is hidden.
  EXPECT_EQ(VentanaEn(s, 6), v->anadirEmpleadoButton);

  // The first employee row: label then text, on both lines.
  EXPECT_EQ(VentanaEn(v->usuarioSizer, 0), v->usuarioLabel);
  EXPECT_EQ(VentanaEn(v->usuarioSizer, 1), v->usuarioText);
  EXPECT_EQ(VentanaEn(v->passwordSizer, 0), v->passwordLabel);
  EXPECT_EQ(VentanaEn(v->passwordSizer, 1), v->passwordText);
  // The first row's labels are 90 pixels wide; rows added later copy this width.
  EXPECT_EQ(v->usuarioLabel->GetSize().GetWidth(), 90);
  EXPECT_EQ(v->passwordLabel->GetSize().GetWidth(), 90);
  EXPECT_TRUE(v->usuarioText->IsEmpty());
  EXPECT_TRUE(v->passwordText->IsEmpty());
  EXPECT_FALSE(v->usuarioText->HasFlag(wxTE_PASSWORD));
  EXPECT_TRUE(v->passwordText->HasFlag(wxTE_PASSWORD));

  // Pressing Enter activates the sign-in button.
  EXPECT_EQ(v->GetDefaultItem(), v->loginButton);
  EXPECT_EQ(v->loginButton->GetMinSize().GetWidth(), 150);

  // Built with the same expression as the layout from the configured "web/producto" host, so the
  // check holds for whatever host is set.
  const wxString alta =
      "https://" + Ajustes::Get().Texto("web/producto") + "/alta.php?from=app&app=tarvik&source=desktop";
  EXPECT_EQ(v->altaLink->GetURL(), alta);
}

TEST_F(TarvikGUITest, PanelTrabajoEnSuOrden) {
  wxSizer* s = v->trabajoSizer;
  // Nine items, top to bottom, in the order checked below.
  ASSERT_EQ(s->GetItemCount(), 9u);
  EXPECT_EQ(VentanaEn(s, 0), v->empleadoChoice);
  EXPECT_EQ(SizerEn(s, 1), v->bienvenidaSizer);
  EXPECT_EQ(VentanaEn(s, 2), v->cronoLabel);
  EXPECT_EQ(VentanaEn(s, 3), v->proyectoChoice);
  EXPECT_EQ(VentanaEn(s, 4), v->proyectoLabel);
  EXPECT_EQ(VentanaEn(s, 5), v->empezar);
  EXPECT_EQ(VentanaEn(s, 6), v->registrosNotebook);
  EXPECT_EQ(VentanaEn(s, 7), v->listasEstadoLabel);
  EXPECT_FALSE(v->listasEstadoLabel->IsShown());
  EXPECT_EQ(VentanaEn(s, 8), v->registrosError);

  // Bell line: fixed spacer, stretch, welcome, stretch, bell (the logic detaches the first and
  // the last of these and puts them back when there is something pending).
  wxSizer* b = v->bienvenidaSizer;
  ASSERT_EQ(b->GetItemCount(), 5u);
  // size_t(0) is spelled out because GetItem also has overloads taking a wxWindow* and a wxSizer*,
  // and a bare 0 would be ambiguous with a null pointer.
  EXPECT_TRUE(b->GetItem(size_t(0))->IsSpacer());
  EXPECT_EQ(b->GetItem(size_t(0))->GetSize(), wxSize(20, 20));
  EXPECT_TRUE(b->GetItem(1)->IsSpacer());
  EXPECT_EQ(b->GetItem(1)->GetProportion(), 1);
  EXPECT_EQ(VentanaEn(b, 2), v->bienvenidaLabel);
  EXPECT_TRUE(b->GetItem(3)->IsSpacer());
  EXPECT_EQ(VentanaEn(b, 4), v->campanaButton);
  // No bitmap at layout time; the logic sets it when there is something pending.
  EXPECT_FALSE(v->campanaButton->GetBitmap().IsOk());

  // No employees yet, and the project choice holds only its placeholder, selected.
  EXPECT_EQ(v->empleadoChoice->GetCount(), 0u);
  ASSERT_EQ(v->proyectoChoice->GetCount(), 1u);
  EXPECT_EQ(v->proyectoChoice->GetString(0), "Select project...");
  EXPECT_EQ(v->proyectoChoice->GetSelection(), 0);

  EXPECT_EQ(v->cronoLabel->GetFont().GetPointSize(), 16);
  EXPECT_EQ(v->empezar->GetSize().GetHeight(), 60);
  // Bold, but at the normal font's size.
  EXPECT_EQ(v->empezar->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(v->empezar->GetFont().GetPointSize(), wxNORMAL_FONT->GetPointSize());
  EXPECT_EQ(v->registrosError->GetFont().GetPointSize(), 11);
}

// Every labelled control: its text is the key (no catalog loaded here), and its initial state.
TEST_F(TarvikGUITest, TextosYEstadoInicialDeCadaControl) {
  // texto and consejo are the expected label and tooltip, visible and activo the expected initial
  // state.
  struct Caso {
    wxWindow* control;
    const char* texto;  // nullptr: a control with no label of its own
    const char* consejo;
    bool visible, activo;
  };
  const Caso casos[] = {
      {v->altaLink, "No account? Sign up", "", true, true},
      {v->usuarioLabel, "User:", "", true, true},
      {v->passwordLabel, "Password:", "", true, true},
      {v->loginButton, "Sign in", "", true, true},
      {v->anadirEmpleadoButton, " Add employee ", "", false, true},
      {v->empleadoChoice, nullptr, "", false, true},
      {v->bienvenidaLabel, "Welcome, click to start your working day", "", true, true},
      {v->campanaButton, nullptr, "There are pending corrections or signings", false, true},
      {v->cronoLabel, "00:00:00", "", true, true},
      {v->proyectoChoice, nullptr, "", false, true},
      {v->proyectoLabel, "Project name", "", false, true},
      {v->empezar, "START WORK", "", true, true},
      {v->registrosError, "WARNING: you can't access your reports. Contact your administrator.", "", true, true},
      {v->hoyTrabajadoLabel, "You have worked 0 hours, 0 minutes and 0 seconds", "", true, true},
      {v->hoyStatsButton, nullptr, "Projects stats", false, true},
      {v->semanaTrabajadoLabel, "You have worked 0 hours, 0 minutes and 0 seconds", "", true, true},
      {v->semanaStatsButton, nullptr, "Projects stats", false, true},
      {v->mesTrabajadoLabel, "You have worked 0 hours, 0 minutes and 0 seconds", "", true, true},
      {v->mesStatsButton, nullptr, "Projects stats", false, true},
      {v->mesPdfButton, "PDF", "Download PDF report", true, false},
      {v->mesFirmarButton, "Sign", "", false, true},
      {v->mesFirmadoLabel, "Sign", "", false, true},
      {v->mesFirmadoEmpresaLabel, "Report signed...", "", false, true},
      {v->mesAnteriorTrabajadoLabel, "You have worked 0 hours, 0 minutes and 0 seconds", "", true, true},
      {v->mesAnteriorStatsButton, nullptr, "Projects stats", false, true},
      {v->mesAnteriorPdfButton, "PDF", "Download PDF report", false, true},
      {v->mesAnteriorFirmarButton, "Sign", "", false, true},
      {v->mesAnteriorFirmadoLabel, "Report signed...", "", false, true},
      {v->mesAnteriorFirmadoEmpresaLabel, "Report signed...", "", false, true},
      {v->mesAnteriorAnteriorTrabajadoLabel, "You have worked 0 hours, 0 minutes and 0 seconds", "", true, true},
      {v->mesAnteriorAnteriorStatsButton, nullptr, "Projects stats", false, true},
      {v->mesAnteriorAnteriorPdfButton, "PDF", "Download PDF report", false, true},
      {v->mesAnteriorAnteriorFirmarButton, "Sign", "", false, true},
      {v->mesAnteriorAnteriorFirmadoLabel, "Report signed...", "", false, true},
      {v->mesAnteriorAnteriorFirmadoEmpresaLabel, "Report signed...", "", false, true},
  };
  // Collects every control's id; the count after the loop shows whether any two share one.
  std::set<int> ids;
  for (const Caso& c : casos) {
    ASSERT_NE(c.control, nullptr);
    // The trace names the case by its label, or by its tooltip when it has no label.
    SCOPED_TRACE(c.texto ? c.texto : c.consejo);
    if (c.texto) {
      EXPECT_EQ(c.control->GetLabel(), wxString::FromUTF8(c.texto));
    }
    // An empty consejo means the control must have no tooltip.
    EXPECT_EQ(c.control->GetToolTipText(), c.consejo);
    EXPECT_EQ(c.control->IsShown(), c.visible);
    EXPECT_EQ(c.control->IsEnabled(), c.activo);
    ids.insert(c.control->GetId());
  }
  // Every control got an id of its own from the toolkit.
  EXPECT_EQ(ids.size(), sizeof(casos) / sizeof(casos[0]));
}

// The five record pages share one shape; the three month pages add PDF, Sign and the signatures.
TEST_F(TarvikGUITest, PaginasDelCuadernoEnSuOrden) {
  struct Pagina {
    const char* titulo;
    wxPanel* panel;
    wxBoxSizer *sizer, *cabecera;
    TEtiquetaContador* trabajado;
    wxBitmapButton* stats;
    wxButton *pdf, *firmar;
    TListaRegistros* lista;
    wxStaticText *firmado, *firmado_empresa;
  };
  const Pagina paginas[] = {
      {"Today", v->hoyPanel, v->hoySizer, v->hoyCabeceraSizer, v->hoyTrabajadoLabel, v->hoyStatsButton, nullptr,
       nullptr, v->hoyLista, nullptr, nullptr},
      {"Week", v->semanaPanel, v->semanaSizer, v->semanaCabeceraSizer, v->semanaTrabajadoLabel,
       v->semanaStatsButton, nullptr, nullptr, v->semanaLista, nullptr, nullptr},
      {"Month", v->mesPanel, v->mesSizer, v->mesCabeceraSizer, v->mesTrabajadoLabel, v->mesStatsButton,
       v->mesPdfButton, v->mesFirmarButton, v->mesLista, v->mesFirmadoLabel,
       v->mesFirmadoEmpresaLabel},
      {"Last month", v->mesAnteriorPanel, v->mesAnteriorSizer, v->mesAnteriorCabeceraSizer,
       v->mesAnteriorTrabajadoLabel, v->mesAnteriorStatsButton, v->mesAnteriorPdfButton,
       v->mesAnteriorFirmarButton, v->mesAnteriorLista, v->mesAnteriorFirmadoLabel,
       v->mesAnteriorFirmadoEmpresaLabel},
      {"Previous month", v->mesAnteriorAnteriorPanel, v->mesAnteriorAnteriorSizer,
       v->mesAnteriorAnteriorCabeceraSizer, v->mesAnteriorAnteriorTrabajadoLabel,
       v->mesAnteriorAnteriorStatsButton, v->mesAnteriorAnteriorPdfButton, v->mesAnteriorAnteriorFirmarButton,
       v->mesAnteriorAnteriorLista, v->mesAnteriorAnteriorFirmadoLabel,
       v->mesAnteriorAnteriorFirmadoEmpresaLabel},
  };
  wxNotebook* n = v->registrosNotebook;
  // Five pages, and the first one is selected.
  ASSERT_EQ(n->GetPageCount(), 5u);
  EXPECT_EQ(n->GetSelection(), 0);
  for (size_t i = 0; i < 5; ++i) {
    const Pagina& p = paginas[i];
    SCOPED_TRACE(p.titulo);
    EXPECT_EQ(n->GetPage(i), p.panel);
    EXPECT_EQ(n->GetPageText(i), p.titulo);
    // -1: no tab carries an image.
    EXPECT_EQ(n->GetPageImage(i), -1);
    EXPECT_EQ(p.panel->GetSizer(), p.sizer);

    // Only the three month pages have a PDF button, so its presence tells them apart.
    const bool mes = p.pdf != nullptr;
    // Month pages hold head, list and the two signature labels; the other two hold head and list
    // only.
    ASSERT_EQ(p.sizer->GetItemCount(), mes ? 4u : 2u);
    EXPECT_EQ(SizerEn(p.sizer, 0), p.cabecera);
    EXPECT_EQ(VentanaEn(p.sizer, 1), p.lista);
    if (mes) {
      EXPECT_EQ(VentanaEn(p.sizer, 2), p.firmado);
      EXPECT_EQ(VentanaEn(p.sizer, 3), p.firmado_empresa);
      EXPECT_TRUE(p.firmado->GetFont().GetStyle() == wxFONTSTYLE_ITALIC);
      // Their designed size, or what their label needs where that is more.
      for (wxButton* b : {p.pdf, p.firmar}) {
        // Each button's minimum is at least what its label needs.
        EXPECT_GE(b->GetMinSize().x, b->GetBestSize().x) << b->GetLabel();
        EXPECT_GE(b->GetMinSize().y, b->GetBestSize().y) << b->GetLabel();
      }
      // ...and at least the designed sizes: 42 by 22 for PDF, 50 wide for Sign.
      EXPECT_GE(p.pdf->GetMinSize().x, 42);
      EXPECT_GE(p.pdf->GetMinSize().y, 22);
      EXPECT_GE(p.firmar->GetMinSize().x, 50);
      EXPECT_EQ(p.pdf->GetFont().GetPointSize(), 10);
    }

    // The text, a spacer, and the buttons together in one box.
    ASSERT_EQ(p.cabecera->GetItemCount(), 3u);
    EXPECT_EQ(VentanaEn(p.cabecera, 0), p.trabajado);
    EXPECT_TRUE(p.cabecera->GetItem(1)->IsSpacer());
    wxSizer* botones = SizerEn(p.cabecera, 2);
    ASSERT_NE(botones, nullptr);
    // Month pages have stats, PDF and Sign together; the other pages have the stats button only.
    ASSERT_EQ(botones->GetItemCount(), mes ? 3u : 1u);
    EXPECT_EQ(VentanaEn(botones, 0), p.stats);
    if (mes) {
      EXPECT_EQ(VentanaEn(botones, 1), p.pdf);
      EXPECT_EQ(VentanaEn(botones, 2), p.firmar);
    }

    // The record list: an empty scrolled window with its own sizer, filled at run time.
    EXPECT_EQ(p.lista->GetParent(), p.panel);
    // Lists start empty; rows come in at run time.
    EXPECT_EQ(p.lista->NumeroFilas(), 0u);
    EXPECT_TRUE(p.lista->GetChildren().empty());
    EXPECT_TRUE(p.lista->HasFlag(wxVSCROLL));
    EXPECT_EQ(p.lista->GetBackgroundColour(), wxColour(252, 252, 252));
  }
}

// A worked-time text too long for the head beside its buttons in the 424-pixel frame: the buttons
// move under it whole (a button squeezed below its own size loses its label and makes GTK warn
// of a negative size).
TEST_F(TarvikGUITest, CabeceraLargaNoAplastaSusBotones) {
  // Back to the designed size and shown, so the toolkit gives the controls real sizes.
  v->SetSize(wxSize(424, 551));
  v->Show();
  // A long French worked-time text, longer than the head can hold beside the buttons.
  v->mesAnteriorTrabajadoLabel->SetLabel("Travaillé = 168:00:00 - Heures supplémentaires = 08:00:00");
  for (wxWindow* w : std::initializer_list<wxWindow*>{v->mesAnteriorStatsButton, v->mesAnteriorPdfButton,
                                                      v->mesAnteriorFirmarButton})
    w->Show();
  // Page 3 is "Last month"; selecting it gives its panel a real size to lay out in.
  v->registrosNotebook->SetSelection(3);
  // The frame is laid out first, because the page's size comes from it.
  v->Layout();
  v->mesAnteriorPanel->Layout();
  const wxSize pagina = v->mesAnteriorPanel->GetClientSize();
  // If the page is at least the text's width plus 130 pixels, the head need not wrap and the test
  // stops, since there would be nothing to check.
  ASSERT_LT(pagina.x, v->mesAnteriorCabeceraSizer->GetItem(size_t(0))->GetMinSizeWithBorder().x + 130)
      << "the text leaves room for the buttons: nothing to check";
  for (wxWindow* w : std::initializer_list<wxWindow*>{v->mesAnteriorTrabajadoLabel, v->mesAnteriorStatsButton,
                                                      v->mesAnteriorPdfButton, v->mesAnteriorFirmarButton}) {
    SCOPED_TRACE(std::string(w->GetLabel().utf8_str()));
    const wxRect r = w->GetRect();
    // Each control keeps at least its minimum size and stays inside the page's width.
    EXPECT_GE(r.width, w->GetEffectiveMinSize().x);
    EXPECT_GE(r.height, w->GetEffectiveMinSize().y);
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.GetRight(), pagina.x);
  }
  // The text stays on the first line; the list below starts under the whole head.
  EXPECT_GT(v->mesAnteriorFirmarButton->GetPosition().y, v->mesAnteriorTrabajadoLabel->GetPosition().y);
  // The list starts no higher than the bottom of the buttons that moved under the text.
  EXPECT_GE(v->mesAnteriorLista->GetPosition().y, v->mesAnteriorFirmarButton->GetRect().GetBottom());
}

constexpr int kAutomatico = 0;  // an id the toolkit chose

struct CasoMenu {
  // The other fields of a separator are not checked.
  const char* etiqueta;  // nullptr: separator
  int id;
  // modificadores holds wxACCEL_ flags, tecla a WXK_ key code.
  int modificadores, tecla;  // tecla 0: no accelerator
  // Name of the recorder expected to run when this item is chosen.
  const char* manejador;
  // An empty string means the item's help is the toolkit's stock help for its id.
  const char* ayuda;
};

struct MenuEsperado {
  wxMenu* menu;
  const char* titulo;
  std::vector<CasoMenu> items;
};

TEST_F(TarvikGUITest, MenusConSusOpcionesAtajosEIds) {
  const MenuEsperado menus[] = {
      {v->usuarioMenu, "User",
       {{"Update\tF5", wxID_REFRESH, wxACCEL_NORMAL, WXK_F5, "OnActualizar", ""},
        {nullptr, wxID_SEPARATOR, 0, 0, nullptr, ""},
        {"Add annotation", wxID_EDIT, 0, 0, "OnAddAnotacionMenu", ""},
        {"Add manual sign (web)", kAutomatico, 0, 0, "OnNuevoFichaje", ""},
        {nullptr, wxID_SEPARATOR, 0, 0, nullptr, ""},
        {"Change password (web)", kAutomatico, 0, 0, "OnCambiarPassword", ""},
        {nullptr, wxID_SEPARATOR, 0, 0, nullptr, ""},
        {"Change or add user", kAutomatico, 0, 0, "OnCambiarOAnadirUsuario", ""},
        {"Forget data", kAutomatico, 0, 0, "OnOlvidarDatos", ""},
        {"Exit app\tAlt-F4", wxID_EXIT, wxACCEL_ALT, WXK_F4, "OnSalir", ""}}},
      {v->verMenu, "&View",
       {{"Schedules", kAutomatico, 0, 0, "OnVerHorarios", ""},
        {"Working calendar", kAutomatico, 0, 0, "OnVerVacaciones", ""},
        {"Hours balance", kAutomatico, 0, 0, "OnVerResumenHoras", ""}}},
      {v->opcionesMenu, "Options", {{"Preferences", wxID_PREFERENCES, 0, 0, "OnPreferencias", ""}}},
      {v->ayudaMenu, "Help",
       {{"Wiki\tF1", wxID_HELP, wxACCEL_NORMAL, WXK_F1, "OnWiki", "Detailed help about the application"},
        {"Contact us", kAutomatico, 0, 0, "OnSocial", ""},
        {"Technical Support", kAutomatico, 0, 0, "OnSoporte", ""},
        {"Show device ID", kAutomatico, 0, 0, "OnMostrarID", ""},
        {"Show user account", kAutomatico, 0, 0, "OnMostrarPrincipal", ""},
        {nullptr, wxID_SEPARATOR, 0, 0, nullptr, ""},
        {"Check for upgrades", kAutomatico, 0, 0, "OnComprobarActualizaciones", ""},
        {"About...", wxID_ABOUT, 0, 0, "OnAbout", ""}}},
  };
  ASSERT_EQ(v->menuBar->GetMenuCount(), 4u);
  // Collects the toolkit-chosen ids; comparing its size with the count shows whether any two items
  // got the same id.
  std::set<int> automaticos;
  size_t automaticos_esperados = 0;
  for (size_t m = 0; m < 4; ++m) {
    const MenuEsperado& e = menus[m];
    SCOPED_TRACE(e.titulo);
    EXPECT_EQ(v->menuBar->GetMenu(m), e.menu);
    EXPECT_EQ(v->menuBar->GetMenuLabel(m), e.titulo);
    // The item count is asserted so positions beyond it are never read.
    ASSERT_EQ(e.menu->GetMenuItemCount(), e.items.size());
    for (size_t i = 0; i < e.items.size(); ++i) {
      const CasoMenu& c = e.items[i];
      wxMenuItem* item = e.menu->FindItemByPosition(i);
      SCOPED_TRACE(c.etiqueta ? c.etiqueta : "separator");
      if (!c.etiqueta) {
        EXPECT_TRUE(item->IsSeparator());
        // Separators are checked for their kind only.
        continue;
      }
      EXPECT_EQ(item->GetItemLabel(), c.etiqueta);
      EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
      // Where none is given, stock items carry the toolkit's own help text.
      EXPECT_EQ(item->GetHelp(), *c.ayuda ? wxString(c.ayuda) : wxGetStockHelpString(item->GetId()));
      if (c.id == kAutomatico) {
        // The test requires every id the toolkit chose to be negative, so they cannot clash with
        // the fixed ids such as wxID_EXIT.
        EXPECT_LT(item->GetId(), 0);
        automaticos.insert(item->GetId());
        ++automaticos_esperados;
      } else {
        EXPECT_EQ(item->GetId(), c.id);
      }
      // GetAccel returns a new entry the caller owns, or null when the label has no accelerator;
      // the unique_ptr deletes it.
      std::unique_ptr<wxAcceleratorEntry> atajo(item->GetAccel());
      if (c.tecla) {
        ASSERT_TRUE(atajo);
        EXPECT_EQ(atajo->GetFlags(), c.modificadores);
        EXPECT_EQ(atajo->GetKeyCode(), c.tecla);
      } else {
        EXPECT_FALSE(atajo);
      }
      // Each item runs its own handler, with automatic ids too.
      EXPECT_EQ(Entregar(e.menu, new wxCommandEvent(wxEVT_MENU, item->GetId())),
                std::vector<std::string>{c.manejador});
    }
  }
  // Equal counts mean that no two toolkit-chosen ids were the same.
  EXPECT_EQ(automaticos.size(), automaticos_esperados);

  // The four items the logic changes at run time are kept.
  EXPECT_EQ(v->anotacionMenuItem, v->usuarioMenu->FindItem(wxID_EDIT));
  // The three View items are kept by position, since their ids are chosen by the toolkit.
  EXPECT_EQ(v->horariosMenuItem, v->verMenu->FindItemByPosition(0));
  EXPECT_EQ(v->calendarioMenuItem, v->verMenu->FindItemByPosition(1));
  EXPECT_EQ(v->resumenHorasMenuItem, v->verMenu->FindItemByPosition(2));
}

TEST_F(TarvikGUITest, CadaControlLlegaASuManejador) {
  struct Caso {
    wxWindow* control;
    wxEventType tipo;
    const char* manejador;
  };
  const Caso casos[] = {
      {v->loginButton, wxEVT_BUTTON, "OnLoginClick"},
      {v->anadirEmpleadoButton, wxEVT_BUTTON, "OnAddEmpleado"},
      {v->empleadoChoice, wxEVT_CHOICE, "OnCambiarUsuarioSeleccionado"},
      {v->campanaButton, wxEVT_BUTTON, "OnCampanaClick"},
      {v->proyectoChoice, wxEVT_CHOICE, "OnProyectoSeleccionado"},
      {v->empezar, wxEVT_BUTTON, "empezarOnButtonClick"},
      {v->hoyStatsButton, wxEVT_BUTTON, "OnStatsProyectosHoy"},
      {v->semanaStatsButton, wxEVT_BUTTON, "OnStatsProyectosSemana"},
      {v->mesStatsButton, wxEVT_BUTTON, "OnStatsProyectosMes"},
      {v->mesPdfButton, wxEVT_BUTTON, "OnPdfReporteMesActual"},
      {v->mesFirmarButton, wxEVT_BUTTON, "OnFirmar"},
      {v->mesAnteriorStatsButton, wxEVT_BUTTON, "OnStatsProyectosMesAnterior"},
      {v->mesAnteriorPdfButton, wxEVT_BUTTON, "OnPdfReporteMesAnterior"},
      {v->mesAnteriorFirmarButton, wxEVT_BUTTON, "OnFirmar"},
      {v->mesAnteriorAnteriorStatsButton, wxEVT_BUTTON, "OnStatsProyectosMesAnteriorAnterior"},
      {v->mesAnteriorAnteriorPdfButton, wxEVT_BUTTON, "OnPdfReporteMesAnteriorAnterior"},
      {v->mesAnteriorAnteriorFirmarButton, wxEVT_BUTTON, "OnFirmar"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.manejador);
    // The source is set as the toolkit would set it, because the shared Sign handler tells the
    // buttons apart by it.
    auto* e = new wxCommandEvent(c.tipo, c.control->GetId());
    e->SetEventObject(c.control);
    EXPECT_EQ(Entregar(c.control, e), std::vector<std::string>{c.manejador});
    // The three Sign buttons share a handler and are told apart by the event's source.
    EXPECT_EQ(v->origen, c.control);
  }
  // Each record list's row buttons and links reach one handler each, told apart by the source.
  for (TListaRegistros* lista : {v->hoyLista, v->semanaLista, v->mesLista, v->mesAnteriorLista,
                                 v->mesAnteriorAnteriorLista}) {
    // Row events carry the list's id and the list as their source.
    auto* boton = new wxCommandEvent(EVT_BOTON_FILA, lista->GetId());
    boton->SetEventObject(lista);
    EXPECT_EQ(Entregar(lista, boton), std::vector<std::string>{"OnBotonFila"});
    EXPECT_EQ(v->origen, lista);
    auto* enlace = new wxCommandEvent(EVT_ENLACE_FILA, lista->GetId());
    enlace->SetEventObject(lista);
    EXPECT_EQ(Entregar(lista, enlace), std::vector<std::string>{"OnEnlaceFila"});
  }
  // Controls without a handler (labels, a plain click event of a record list) stay silent.
  auto* e = new wxCommandEvent(wxEVT_BUTTON, v->hoyLista->GetId());
  // A plain button event on a list matches no entry, and the frame's recorders take nothing.
  EXPECT_TRUE(Entregar(v->hoyLista, e).empty());
}

TEST_F(TarvikGUITest, EventosDelFrame) {
  const int id = v->GetId();
  using Lista = std::vector<std::string>;
  // Window activation and application activation both reach OnActivate.
  EXPECT_EQ(Entregar(v.get(), new wxActivateEvent(wxEVT_ACTIVATE, true, id)), Lista{"OnActivate"});
  EXPECT_EQ(Entregar(v.get(), new wxActivateEvent(wxEVT_ACTIVATE_APP, true, id)), Lista{"OnActivate"});
  EXPECT_EQ(Entregar(v.get(), new wxIconizeEvent(id, true)), Lista{"OnIconize"});
  // The close box and "Exit app" reach different handlers.
  EXPECT_EQ(Entregar(v.get(), new wxCloseEvent(wxEVT_CLOSE_WINDOW, id)), Lista{"OnClose"});
  EXPECT_EQ(Entregar(v->usuarioMenu, new wxCommandEvent(wxEVT_MENU, wxID_EXIT)), Lista{"OnSalir"});
}

// The constructor lays out the login panel only; the work panel and its wiring come with the
// first CompletarVentana(), and only then.
TEST_F(TarvikGUITest, ElPanelDeTrabajoLlegaConCompletarVentana) {
  // Only the constructor runs, so this window stays half built for the checks below.
  std::unique_ptr<TTarvikGUI, Borrar> a_medias(new TTarvikGUI(nullptr));
  EXPECT_EQ(a_medias->trabajoPanel, nullptr);
  ASSERT_EQ(a_medias->principalSizer->GetItemCount(), 1u);
  EXPECT_EQ(VentanaEn(a_medias->principalSizer, 0), a_medias->loginPanel);

  wxPanel* const panel = v->trabajoPanel;
  v->CompletarVentana();  // the fixture's window completed itself already
  // The second call keeps the same panel and adds no second item to the frame's sizer.
  EXPECT_EQ(v->trabajoPanel, panel);
  EXPECT_EQ(v->principalSizer->GetItemCount(), 2u);
  auto* e = new wxCommandEvent(wxEVT_BUTTON, v->empezar->GetId());
  e->SetEventObject(v->empezar);
  EXPECT_EQ(Entregar(v->empezar, e), std::vector<std::string>{"empezarOnButtonClick"});
}

// A handler the logic leaves alone skips the event, so it goes on to the frame as if unhandled.
TEST(TarvikGUIPorDefecto, ManejadoresSinSustituirDejanPasarElEvento) {
  // A plain layout window keeps its default handlers, which skip the event.
  std::unique_ptr<TTarvikGUI, Borrar> v(new TTarvikGUI(nullptr));
  v->CompletarVentana();
  std::vector<int> llegados;
  // Handlers bound on the frame catch command events that propagate up from the controls after a
  // skip.
  v->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) { llegados.push_back(e.GetId()); });
  v->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { llegados.push_back(e.GetId()); });

  auto* e = new wxCommandEvent(wxEVT_BUTTON, v->mesPdfButton->GetId());
  e->SetEventObject(v->mesPdfButton);
  // The PDF button's event is queued to the button itself; it reaches the frame only by
  // propagation.
  wxQueueEvent(v->mesPdfButton, e);
  wxTheApp->ProcessPendingEvents();
  // A menu choice, delivered the way the toolkit delivers one.
  v->usuarioMenu->SendEvent(wxID_EXIT);
  // Both events got through to the frame, in the order they were sent.
  EXPECT_EQ(llegados, (std::vector<int>{v->mesPdfButton->GetId(), wxID_EXIT}));
}

TEST(TarvikGUIRecursos, NombresRelativosQueExistenJuntoAlPrograma) {
  struct Caso {
    // A reference to the layout's global file name, so the test reads its current value.
    const wxFileName& fichero;
    const char* ruta;
  };
  const Caso casos[] = {
      {fich_icono, "icons/tarvik.ico"},
      {fich_icono_on, "icons/tarvik_on.ico"},
      {fich_flecha_roja, "icons/flecha_roja.png"},
      {fich_flecha_verde, "icons/flecha_verde.png"},
      {fich_pencil, "icons/pencil.png"},
      {fich_basura, "icons/basura.png"},
      {fich_campana, "icons/campana.png"},
      {fich_anotacion, "icons/anotacion.png"},
      {fich_descanso, "icons/descanso.png"},
      {fich_stats, "icons/stats_8x8.png"},
      {fich_sonido_notificacion, "sonidos/notificacion.wav"},
      {fich_icono_about, "icons/tarvik.ico"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ruta);
    // The layout names them relative; a main window built earlier in this process has already
    // made them absolute against the resource folder.
    wxFileName f = c.fichero;
    if (f.IsAbsolute()) f.MakeRelativeTo(GetResourcesPath());
    // Relative to the resource folder, and the file must exist there.
    EXPECT_EQ(f.GetFullPath(), c.ruta);
    EXPECT_TRUE(wxFileExists(GetResourcesPath() + f.GetFullPath()));
  }
}

// Texts are looked up when the controls are made; accelerators stay as they are.
TEST(TarvikGUICatalogo, TextosTraducidosAlCrear) {
  // Catalogs are searched under the resource folder's locale directory.
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(GetResourcesPath() + "locale");
  for (const char* idioma : {"es", "fr"}) {
    SCOPED_TRACE(idioma);
    // wxTranslations::Set takes ownership of this object, and the later Set(nullptr) deletes it.
    auto* t = new wxTranslations;
    t->SetLanguage(idioma);
    ASSERT_TRUE(t->AddCatalog("tarvik"));
    wxTranslations::Set(t);
    // Built and completed while the catalog is active, so the texts are translated as the controls
    // are made.
    std::unique_ptr<TTarvikGUI, Borrar> v(new TTarvikGUI(nullptr));
    v->CompletarVentana();
    // The catalog is dropped before the checks, so the labels must already hold the translated
    // text.
    wxTranslations::Set(nullptr);

    const bool es = std::string(idioma) == "es";
    EXPECT_EQ(v->loginButton->GetLabel(), es ? "Entrar" : "Se connecter");
    EXPECT_EQ(v->anadirEmpleadoButton->GetLabel(),
              wxString::FromUTF8(es ? " Añadir empleado " : " Ajouter un employé "));
    EXPECT_EQ(v->registrosNotebook->GetPageText(0), wxString::FromUTF8(es ? "Hoy" : "Aujourd'hui"));
    EXPECT_EQ(v->menuBar->GetMenuLabel(1), es ? "&Ver" : "&Affichage");
    // The translated label keeps its "\tF5" accelerator as it was.
    EXPECT_EQ(v->usuarioMenu->FindItem(wxID_REFRESH)->GetItemLabel(), es ? "Actualizar\tF5" : "Actualiser\tF5");
    EXPECT_EQ(v->usuarioMenu->FindItem(wxID_EXIT)->GetItemLabel(),
              wxString::FromUTF8(es ? "Salir de la aplicación\tAlt-F4" : "Quitter l'application\tAlt-F4"));
  }
}

}  // namespace
