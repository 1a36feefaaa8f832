// Keys typed through the X server, where what they do is the toolkit's own: Escape with a date
// picker's calendar open, and Tab in the hours balance's grid, in each language. These tests run on
// an X server of their own (tests/CMakeLists.txt): on a shared one, another test program's window
// may take the keyboard.
#include <algorithm>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <wx/combo.h>
#include <wx/uiaction.h>

#include "comun/idioma_prueba.h"
#include "dialogos_ayuda_prueba.h"
#include "dialogs/tresumen_horas.h"
#include "dialogs/tsolicitud_correccion.h"
#include "filas_prueba.h"
#include "lectura_prueba.h"

namespace {

struct Idioma {
  wxLanguage lenguaje;
  const char* nombre;
};
const Idioma kIdiomas[] = {{wxLANGUAGE_SPANISH, "es"}, {wxLANGUAGE_ENGLISH_US, "en"}, {wxLANGUAGE_FRENCH, "fr"}};

/// The calendar a date picker opens: the popup of the toolkit's combo inside it.
wxWindow* CalendarioDe(wxDatePickerCtrl* picker) {
  for (wxWindow* hijo : picker->GetChildren())
    if (auto* combo = dynamic_cast<wxComboCtrl*>(hijo)) return combo->GetPopupControl()->GetControl();
  return nullptr;
}

class TeclasReales : public PruebaLectura {
 protected:
  /// A new main window in this language (the dialogs go with it), Ana signed in.
  void EnIdioma(const Idioma& idioma) {
    Cerrar();
    locale.reset();  // a locale gives the previous one back when it goes: never two at once
    locale = std::make_unique<IdiomaPrueba>(idioma.lenguaje);
    ASSERT_TRUE(locale->CargarCatalogo());
    Abrir();
    HacerActual();
    Entrar();
    lanzador->peticiones.clear();
    v->eventos_en_curso.clear();
  }
  void TearDown() override {
    PruebaLectura::TearDown();
    locale.reset();
  }

  /// The hours balance from the menu, its reply read, with the keyboard; `pasos` runs on it.
  void ConResumenHoras(const std::function<void(wxDialog*)>& pasos) {
    TecladoEnLaVentana();
    ElegirMenu(v, "Hours balance");
    Recibir(CT_RESUMEN_HORAS,
            "<error>0</error><establecidas>576000</establecidas><ordinarias>540000</ordinarias><extra>90061</extra>");
    TResumenHoras* d = TResumenHoras::Existente();
    // Without a window manager, the dialog shown again does not always take the keyboard from the
    // main window (once in nine shows, measured); a click on it would give it.
    d->Raise();
    ASSERT_TRUE(EsperarTeclas([&] { return TecladoEn(d); }));
    pasos(d);
  }
  /// The correction dialog of a record row's pencil, shown modally as the program shows it, with
  /// the keyboard; `pasos` runs inside its modal loop, which is ended if they leave it open.
  void ConCorreccion(const std::function<void(wxDialog*)>& pasos) {
    v->estado.registros[5] = Registro{5, "2026-03-10 09:00:00", "", true, 0, "", "", "", ""};
    wxCommandEvent lapiz = EventoFila(v->hoyLista, FilaConBoton(v->hoyLista, BotonFila::corregir_registro, 5));
    TSolicitudCorreccion* d = TSolicitudCorreccion::GetInstancia(v, v);
    TecladoEnLaVentana();
    d->CallAfter([&, d] {
      if (EsperarTeclas([&] { return TecladoEn(d) || (d->IsShownOnScreen() && TecladoEn(v)); }))
        pasos(d);
      else
        ADD_FAILURE() << "the correction dialog never had the keyboard";
      if (d->IsModal()) d->EndModal(wxID_ABORT);
    });
    // Shown for real: the guard against unexpected boxes would answer it unseen.
    cajas_inesperadas.Unregister();
    v->OnModificarRegistro(lapiz);
    cajas_inesperadas.Register();
  }

  /// The main window has the keyboard, as it has when its menu or a row's pencil was clicked.
  void TecladoEnLaVentana() {
    v->Raise();
    ASSERT_TRUE(EsperarTeclas([&] { return TecladoEn(v); }));
  }

  std::unique_ptr<IdiomaPrueba> locale;
  wxUIActionSimulator teclas;
};

}  // namespace

// With a date's calendar open, Escape closes that calendar and the keyboard is back on the date; a
// second Escape closes the dialog, as Escape does when no calendar was opened.
TEST_F(TeclasReales, EscapeConElCalendarioAbiertoCierraSoloElCalendario) {
  struct Caso {
    const char* nombre;
    bool correccion;  ///< the correction dialog, else the hours balance
    std::function<wxDatePickerCtrl*(wxDialog*)> fecha;  ///< the date whose calendar opens; null for none
  };
  const auto resumen = [](wxDialog* d) { return static_cast<TResumenHoras*>(d); };
  const Caso casos[] = {
      {"hours balance, from", false, [=](wxDialog* d) { return resumen(d)->desdePicker; }},
      {"hours balance, to", false, [=](wxDialog* d) { return resumen(d)->hastaPicker; }},
      {"hours balance, no calendar", false, nullptr},
      {"correction", true, [](wxDialog* d) { return static_cast<TSolicitudCorreccion*>(d)->fechaPicker; }},
      {"correction, no calendar", true, nullptr},
  };
  for (const Idioma& idioma : kIdiomas) {
    SCOPED_TRACE(idioma.nombre);
    EnIdioma(idioma);
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nombre);
      const auto pasos = [&](wxDialog* d) {
        if (c.fecha) {
          wxDatePickerCtrl* fecha = c.fecha(d);
          wxWindow* calendario = CalendarioDe(fecha);
          fecha->SetFocus();
          ASSERT_TRUE(EsperarTeclas([&] { return FocoEn(fecha); }));
          teclas.Char(WXK_DOWN, wxMOD_ALT);
          ASSERT_TRUE(EsperarTeclas([&] { return calendario->IsShownOnScreen(); })) << "Alt+Down opened no calendar";
          teclas.Char(WXK_ESCAPE);
          ASSERT_TRUE(EsperarTeclas([&] { return !calendario->IsShownOnScreen() || !d->IsShown(); }));
          EXPECT_FALSE(calendario->IsShownOnScreen()) << "the calendar stayed on screen";
          ASSERT_TRUE(d->IsShown()) << "Escape closed the dialog instead of its calendar";
          ASSERT_TRUE(EsperarTeclas([&] { return TecladoEn(d) && FocoEn(fecha); }));
        }
        teclas.Char(WXK_ESCAPE);
        EXPECT_TRUE(EsperarTeclas([&] { return !d->IsShown(); })) << "Escape left the dialog open";
      };
      c.correccion ? ConCorreccion(pasos) : ConResumenHoras(pasos);
    }
    // Closed by Escape, the correction dialog ended with Cancel and sent nothing.
    EXPECT_EQ(TSolicitudCorreccion::GetInstancia(v, v)->GetReturnCode(), wxID_CANCEL);
    const std::vector<int> eventos = lanzador->Eventos();
    EXPECT_EQ(std::count(eventos.begin(), eventos.end(), CT_SOLICITUD_CORRECCION), 0);
  }
}

// Tab from "Request" enters the grid; from either of its columns Tab goes on to the next control
// (round to the first date) and Shift+Tab back to "Request", the grid's cell staying where it was.
TEST_F(TeclasReales, TabYMayusTabSalenDeLaTablaDeHoras) {
  struct Caso {
    const char* nombre;
    int columna;
    int modificador;
    std::function<wxWindow*(TResumenHoras*)> destino;
  };
  const auto primera_fecha = [](TResumenHoras* d) -> wxWindow* { return d->desdePicker; };
  const auto solicitar = [](TResumenHoras* d) -> wxWindow* { return d->solicitarButton; };
  const Caso casos[] = {
      {"Tab from the names", 0, wxMOD_NONE, primera_fecha},
      {"Tab from the figures", 1, wxMOD_NONE, primera_fecha},
      {"Shift+Tab from the names", 0, wxMOD_SHIFT, solicitar},
      {"Shift+Tab from the figures", 1, wxMOD_SHIFT, solicitar},
  };
  for (const Idioma& idioma : kIdiomas) {
    SCOPED_TRACE(idioma.nombre);
    EnIdioma(idioma);
    ConResumenHoras([&](wxDialog* dialogo) {
      auto* d = static_cast<TResumenHoras*>(dialogo);
      wxGrid* tabla = d->resultadoGrid;
      ASSERT_GE(tabla->GetNumberRows(), 2);
      for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        d->solicitarButton->SetFocus();
        ASSERT_TRUE(EsperarTeclas([&] { return FocoEn(d->solicitarButton); }));
        teclas.Char(WXK_TAB);
        ASSERT_TRUE(EsperarTeclas([&] { return FocoEn(tabla); })) << "Tab from Request did not enter the grid";
        tabla->SetGridCursor(1, 0);
        if (c.columna == 1) {
          teclas.Char(WXK_RIGHT);
          ASSERT_TRUE(EsperarTeclas([&] { return tabla->GetGridCursorCol() == 1; }));
        }
        teclas.Char(WXK_TAB, c.modificador);
        // Until the focus leaves, or the grid's own Tab has moved its cell.
        EsperarTeclas([&] { return !FocoEn(tabla) || tabla->GetGridCursorCol() != c.columna; });
        EXPECT_TRUE(FocoEn(c.destino(d))) << "the keyboard stayed in the grid";
        EXPECT_EQ(tabla->GetGridCursorCol(), c.columna);
        EXPECT_EQ(tabla->GetGridCursorRow(), 1);
      }
    });
  }
}
