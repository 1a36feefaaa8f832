// The schedules, calendar and legend dialogs in Spanish, English and French: their texts, every
// control at its best size at least, Escape closing each one.
#include <gtest/gtest.h>

#include "comun/idioma_prueba.h"
#include "horarios_prueba.h"

namespace {

// Fixture for the language tests: the window can be rebuilt after a catalogue is loaded, and one
// schedule slot is made the same way for every language.
class HorariosIdiomas : public PruebaHorarios {
 protected:
  // Called once the language's catalogue is loaded, so that the window is made again and its texts
  // are taken in that language before the test reads them.
  void Reabrir() {
    Cerrar();
    Abrir();
    HacerActual();
    Entrar();
  }
  // A Wednesday slot (day 3, which row 0 shows as the weekday) from 30600 s to 50400 s, i.e. 08:30
  // to 14:00, with the given date, break and shift name.
  static Horario Franja(const char* fecha, int descanso, const char* turno) {
    Horario h;
    h.dia = 3;
    h.inicio = 30600;
    h.final = 50400;
    h.fecha = fecha;
    h.descanso = descanso;
    h.nombre_turno = turno;
    h.color_turno = "#3366cc";
    h.rep_id = 1;
    return h;
  }
};

}  // namespace

TEST_F(HorariosIdiomas, TextosYTamanosEnLosTresIdiomas) {
  struct Caso {
    wxLanguage lenguaje;
    const char* horarios;
    const char* dia;
    const char* miercoles;
    const char* tipo;
    const char* calendario;
    const char* leyenda;
    const char* cerrar;
    const char* deuda;
  };
  const Caso casos[] = {
      {wxLANGUAGE_SPANISH, "Horarios", "Día", "Miércoles", "Horario flexible", "Calendario laboral", "Leyenda", "Cerrar",
       "ATENCIÓN: su cuenta tiene un pago pendiente. Contacte con su administrador."},
      {wxLANGUAGE_ENGLISH_US, "Schedules", "Day", "Wednesday", "Flexible schedule", "Working calendar", "Legend",
       "Close", "WARNING: your account has a pending payment. Contact your administrator."},
      {wxLANGUAGE_FRENCH, "Horaires", "Jour", "Mercredi", "Horaire flexible", "Calendrier de travail", "Légende",
       "Fermer", "ATTENTION : votre compte a un paiement en attente. Contactez votre administrateur."},
  };
  // Each language closes the window before its locale is set, and closes it again at the end while
  // that locale still lives.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.horarios);
    Cerrar();
    IdiomaPrueba locale(c.lenguaje);
    ASSERT_TRUE(locale.CargarCatalogo());
    Reabrir();

    // The long shift name and the 1800 s break bring in the shift and break columns, and the dated
    // second slot adds a date cell, so every column is checked for width.
    v->horarios = {Franja("", 1800, "Turno de mañana largo"), Franja("2026-03-10", 0, "")};
    THorarios* h = VerHorarios();
    EXPECT_EQ(h->GetTitle(), U8(c.horarios));
    EXPECT_EQ(h->horariosGrid->GetColLabelValue(THorarios::kDia), U8(c.dia));
    EXPECT_EQ(h->horariosGrid->GetCellValue(0, THorarios::kDia), U8(c.miercoles));
    EXPECT_EQ(h->tipoHorarioLink->GetLabel(), U8(c.tipo));
    CabeEntero(h);
    // Every column label and cell text fits its column.
    wxGrid* g = h->horariosGrid;
    // Each visible or hidden column is checked against its label and every cell, so a translation
    // longer than the English one must widen the column.
    for (int col = 0; col < THorarios::kColumnas; ++col) {
      const int ancho = g->GetColSize(col);
      EXPECT_GE(ancho, g->GetTextExtent(g->GetColLabelValue(col)).x) << col;
      for (int fila = 0; fila < g->GetNumberRows(); ++fila)
        EXPECT_GE(ancho, g->GetTextExtent(g->GetCellValue(fila, col)).x) << col << " " << fila;
    }

    TVacaciones* cal = VerCalendario();
    EXPECT_EQ(cal->GetTitle(), U8(c.calendario));
    CabeEntero(cal);
    // A custom day is added before the checks so the legend also has a row with a long name that
    // must fit.
    TLeyenda* l = TLeyenda::GetInstancia(cal);
    l->AddDiaCustom(U8("Formación continua"), "#00aa00");
    EXPECT_EQ(l->GetTitle(), U8(c.leyenda));
    EXPECT_EQ(l->cerrarButton->GetLabel(), U8(c.cerrar));
    CabeEntero(l);

    v->estado.cuenta.estado_cuenta = "deuda";
    // The debt warning is expected under the language's own translation of "Error", not the
    // English title.
    wxTEST_DIALOG(EXPECT_TRUE(v->AvisarSiCuentaEnDeuda()), CajaEsperada(U8(c.deuda), wxGetTranslation("Error"), wxID_OK));
    v->estado.cuenta.estado_cuenta = "ok";
    Cerrar();
  }
}

TEST_F(HorariosIdiomas, EscapeCierraCadaDialogo) {
  THorarios* h = VerHorarios();
  ASSERT_TRUE(h->IsShown());
  PulsarEscape(h->horariosGrid->GetGridWindow());
  EXPECT_FALSE(h->IsShown());

  TVacaciones* cal = VerCalendario();
  ASSERT_TRUE(cal->IsShown());
  PulsarEscape(cal->calendario);
  EXPECT_FALSE(cal->IsShown());
  EXPECT_EQ(TVacaciones::GetInstancia(v, v), cal);  // hidden, not destroyed

  // The legend presses its Close button, which ends it with code 4.
  TLeyenda* l = TLeyenda::GetInstancia(cal);
  l->Show();
  PulsarEscape(l->cerrarButton);
  EXPECT_FALSE(l->IsShown());
  EXPECT_EQ(l->GetReturnCode(), 4);

  // Other keys are left to the controls.
  h = VerHorarios();
  wxKeyEvent k(wxEVT_CHAR_HOOK);
  k.m_keyCode = WXK_DOWN;
  // An arrow key sent as a char hook must not be taken as a close.
  h->horariosGrid->GetGridWindow()->GetEventHandler()->ProcessEvent(k);
  EXPECT_TRUE(h->IsShown());
}
