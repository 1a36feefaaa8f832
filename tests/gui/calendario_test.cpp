// The Working calendar: the month shown with each non-working day in its day type's colour,
// taken from the main window at every month shown, its links, and the Legend with the custom
// day types that the calendar replies bring.
#include <gtest/gtest.h>

#include "horarios_prueba.h"

namespace {

class Calendario : public PruebaHorarios {
 protected:
  /// The calendar moved to a month (as its arrows do) and coloured for it.
  void IrA(int anyo, wxDateTime::Month mes) {
    dialogo->calendario->SetDate(wxDateTime(1, mes, anyo));
    wxCalendarEvent e(dialogo->calendario, dialogo->calendario->GetDate(), wxEVT_CALENDAR_PAGE_CHANGED);
    dialogo->calendario->ProcessWindowEvent(e);
  }
  /// The background of a day; an invalid colour when the day is plain.
  wxColour Fondo(int dia) const {
    wxCalendarDateAttr* a = dialogo->calendario->GetAttr(dia);
    if (!a) return wxColour();
    EXPECT_EQ(a->GetTextColour(), *wxWHITE) << dia;
    return a->HasBackgroundColour() ? a->GetBackgroundColour() : wxColour();
  }
  static std::string Custom(int tipo, const char* nombre, const char* color) {
    return "<dia_custom><cstm_tipo>" + std::to_string(tipo) + "</cstm_tipo><cstm_nombre>" + nombre +
           "</cstm_nombre><cstm_color>" + color + "</cstm_color></dia_custom>";
  }
  static std::string Dia(const char* dia, int tipo, bool siguientes = false) {
    return std::string("<entrada><dia>") + dia + "</dia><siguientes>" + (siguientes ? "1" : "0") +
           "</siguientes><itipo>" + std::to_string(tipo) + "</itipo></entrada>";
  }

  TVacaciones* dialogo = nullptr;
};

}  // namespace

TEST_F(Calendario, MesConFestivosVacacionesYTipoPropio) {
  Recibir(CT_VACACIONES, "<error>0</error>" + Custom(1001, "Formación", "#00ff00") + Custom(1002, "Sin color", "") +
                             Dia("2026-03-02", 0) + Dia("2026-03-10", 1) + Dia("2026-03-15", 1001) +
                             Dia("2020-03-19", 0, true) + Dia("2025-03-20", 1) + Dia("2026-03-21", 11) +
                             Dia("2026-03-22", 9) + Dia("2026-03-23", -3) + Dia("2026-03-24", 1002) +
                             Dia("2026-03-25", 1003) + Dia("2026-03-45", 1) + Dia("2026-03-00", 1) +
                             Dia("2026-03", 1) + Dia("2026-04-30", 2) + Dia("2026-03-26", 5) + Dia("2026-03-26", 66));
  dialogo = VerCalendario();
  ASSERT_NE(dialogo, nullptr);
  EXPECT_TRUE(dialogo->IsShown());
  EXPECT_FALSE(dialogo->IsModal());
  EXPECT_TRUE(ConFoco(dialogo->calendario));
  IrA(2026, wxDateTime::Mar);

  EXPECT_EQ(Fondo(2), wxColour(219, 68, 55));
  EXPECT_EQ(Fondo(10), wxColour(98, 195, 116));
  EXPECT_EQ(Fondo(15), wxColour(0, 255, 0));
  EXPECT_EQ(Fondo(19), wxColour(219, 68, 55));  // yearly
  EXPECT_FALSE(Fondo(20).IsOk());               // another year's
  EXPECT_FALSE(Fondo(21).IsOk());               // a type without colour
  EXPECT_EQ(Fondo(22), wxColour(140, 140, 15));
  EXPECT_EQ(Fondo(23), wxColour(217, 217, 217));
  EXPECT_FALSE(Fondo(24).IsOk());  // a custom type without a colour
  EXPECT_FALSE(Fondo(25).IsOk());  // a custom type the account does not have
  EXPECT_EQ(Fondo(26), wxColour(32, 80, 255));  // the later entry of a day wins
  EXPECT_FALSE(Fondo(30).IsOk());
  EXPECT_FALSE(Fondo(31).IsOk());
  EXPECT_TRUE(Registrado("mes_seleccionado = 3"));
  EXPECT_TRUE(Registrado("anyo_seleccionado = 2026"));

  // The next month asks the main window again: its data of now.
  v->dias_vacaciones.push_back({"2026-04-06", false, 8});
  IrA(2026, wxDateTime::Apr);
  EXPECT_EQ(Fondo(6), wxColour(153, 0, 51));
  EXPECT_EQ(Fondo(30), wxColour(102, 102, 102));
  EXPECT_FALSE(Fondo(2).IsOk());
  EXPECT_FALSE(Fondo(10).IsOk());
  IrA(2031, wxDateTime::Mar);
  EXPECT_EQ(Fondo(19), wxColour(219, 68, 55));
  EXPECT_FALSE(Fondo(2).IsOk());

  // A month without days, and a February whose list names days it does not have.
  v->dias_vacaciones = {{"2026-02-29", false, 1}, {"2026-02-31", false, 1}, {"2026-02-28", false, -2}};
  IrA(2026, wxDateTime::Feb);
  EXPECT_EQ(Fondo(28), wxColour(0, 153, 204));
  v->dias_vacaciones.clear();
  IrA(2026, wxDateTime::Feb);
  for (int d = 1; d <= 31; ++d) EXPECT_FALSE(Fondo(d).IsOk()) << d;
}

TEST_F(Calendario, LeyendaConLosTiposPropios) {
  Recibir(CT_VACACIONES, "<error>0</error>" + Custom(1001, "Formación", "#00ff00") + Custom(0, "Cero", "#000000"));
  Recibir(CT_VACACIONES, "<error>0</error>" + Custom(1001, "Formación", "#ff0000"));  // again: nothing new
  dialogo = VerCalendario();
  LeyendaEsperada leyenda;
  wxHyperlinkEvent e(dialogo->mostrarLeyendaLink, dialogo->mostrarLeyendaLink->GetId(), "");
  wxTEST_DIALOG(dialogo->OnMostrarLeyenda(e), leyenda);
  EXPECT_TRUE(leyenda.foco_en_cerrar);
  ASSERT_EQ(leyenda.filas.size(), 14u);
  EXPECT_EQ(leyenda.filas[0], std::make_pair(std::string("Holidays"), wxColour(219, 68, 55)));
  EXPECT_EQ(leyenda.filas[10], std::make_pair(std::string("Family member's operation"), wxColour(156, 156, 15)));
  EXPECT_EQ(leyenda.filas[12], std::make_pair(std::string("Family member's illness"), wxColour(99, 99, 0)));
  EXPECT_EQ(leyenda.filas[13], std::make_pair(std::string("Formación"), wxColour(0, 255, 0)));

  // The fifteenth entry no longer fits seven rows of two: the grid grows a row.
  TLeyenda* l = TLeyenda::GetInstancia(nullptr);
  EXPECT_EQ(l->tiposSizer->GetRows(), 7);
  Recibir(CT_VACACIONES, "<error>0</error>" + Custom(1002, "Guardia", "red") + Custom(1003, "Raro", "no-color") +
                             Custom(1004, "Vacío", ""));
  EXPECT_EQ(l->Custom(), 4);
  EXPECT_EQ(l->tiposSizer->GetRows(), 9);
  wxWindow* raro = l->tiposSizer->GetItem(15)->GetWindow();
  EXPECT_EQ(raro->GetLabel(), "Raro");
  EXPECT_NE(raro->GetForegroundColour(), *wxWHITE);  // no white text on the dialog's own colour
  EXPECT_EQ(l->tiposSizer->GetItem(14)->GetWindow()->GetBackgroundColour(), wxColour(255, 0, 0));
  const wxSize minimo = l->GetSizer()->GetMinSize();
  EXPECT_GE(l->GetClientSize().y, minimo.y);
}

// The legend a calendar reply made belongs to the main window, which gets the keyboard when the
// legend closes: the calendar takes it back, and Escape closes the calendar again.
TEST_F(Calendario, TrasLaLeyendaElCalendarioRecuperaElTeclado) {
  Recibir(CT_VACACIONES, "<error>0</error>" + Custom(1001, "Formación", "#00ff00"));
  dialogo = VerCalendario();
  wxHyperlinkEvent e(dialogo->mostrarLeyendaLink, dialogo->mostrarLeyendaLink->GetId(), "");
  wxTEST_DIALOG(dialogo->OnMostrarLeyenda(e), LeyendaEsperada(true));
  EXPECT_TRUE(TecladoEn(dialogo));
  EXPECT_TRUE(ConFoco(dialogo->calendario));
  PulsarEscape(dialogo->calendario);
  EXPECT_FALSE(dialogo->IsShown());
}

TEST_F(Calendario, EnlaceDeSolicitudDeCambios) {
  dialogo = VerCalendario();
  EXPECT_EQ(dialogo->solicitarCambiosLink->GetURL(), v->url_solicitud_vacaciones);
  EXPECT_NE(v->url_solicitud_vacaciones.Find("accion=solicitar_vacaciones"), wxNOT_FOUND);
  wxHyperlinkEvent e(dialogo->solicitarCambiosLink, dialogo->solicitarCambiosLink->GetId(), "");
  dialogo->OnSolicitarVacaciones(e);
  EXPECT_EQ(v->params_url, "accion=solicitar_vacaciones");
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_TVTOKEN});
  EXPECT_TRUE(abridor->direcciones.empty());

  Recibir(CT_RELOGIN, "<error>0</error><suspendido>t</suspendido>");
  VerCalendario();
  EXPECT_FALSE(dialogo->solicitarCambiosLink->IsEnabled());
  dialogo->Close();
  EXPECT_FALSE(dialogo->IsShown());
  EXPECT_EQ(VerCalendario(), dialogo);  // kept for the run
}
