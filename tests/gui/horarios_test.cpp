// The Schedules dialog: the grid the main window writes from the schedule slots (weekly slots,
// dated slots and shifts; the break and shift columns shown only when needed), the schedule
// type, its links, the account in debt, and the per-day schedule correction.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/display.h>

#include "app/reloj.h"
#include "comun_ventanas/traducir.h"
#include "dialogs/tresumen_horas.h"
#include "horarios_prueba.h"

namespace {

// A weekly slot: times are seconds since midnight, so 30600 reads 08:30, and the break is in
// seconds.
Horario Semanal(int dia, int inicio, int final, int descanso = 0) {
  Horario h;
  h.dia = dia;
  h.inicio = inicio;
  h.final = final;
  h.descanso = descanso;
  return h;
}

// Day 3 stays on a dated slot, so a date too short to read falls back to Wednesday, as the
// expected column shows.
Horario Fechado(const char* fecha, int inicio, int final) {
  Horario h = Semanal(3, inicio, final);
  h.fecha = fecha;
  return h;
}

// A shift on 2026-03-10 from 79200 s to 21600 s (22:00 to 06:00), so it crosses midnight.
Horario Turno(const char* nombre, const char* color, int rep_id) {
  Horario h = Fechado("2026-03-10", 79200, 21600);
  h.nombre_turno = nombre;
  h.color_turno = color;
  h.rep_id = rep_id;
  return h;
}

class Horarios : public PruebaHorarios {
 protected:
  wxString Celda(int fila, int columna) const { return dialogo->horariosGrid->GetCellValue(fila, columna); }
  std::vector<std::string> Columna(int columna) const {
    std::vector<std::string> textos;
    for (int f = 0; f < dialogo->horariosGrid->GetNumberRows(); ++f) textos.push_back(Celda(f, columna).utf8_string());
    return textos;
  }
  bool Visible(int columna) const { return dialogo->horariosGrid->IsColShown(columna); }

  // Set by each test from VerHorarios; the helpers above read its grid.
  THorarios* dialogo = nullptr;
};

}  // namespace

TEST_F(Horarios, FranjasSemanalesSinDescansoNiTurno) {
  // Day 1 reads Monday, 7 and 0 both read Sunday, and -1 and 13 read Saturday; 30659 s shows 08:30
  // because its 59 seconds are dropped, and 60 s shows 00:01.
  v->horarios = {Semanal(1, 30600, 50400), Semanal(7, 30659, 36000), Semanal(0, 0, 3600), Semanal(-1, 60, 120),
                 Semanal(13, 3600, 7200)};
  dialogo = VerHorarios();
  ASSERT_NE(dialogo, nullptr);
  EXPECT_TRUE(dialogo->IsShown());
  EXPECT_FALSE(dialogo->IsModal());
  EXPECT_TRUE(ConFoco(dialogo->horariosGrid));
  EXPECT_EQ(Columna(THorarios::kDia),
            (std::vector<std::string>{"Monday", "Sunday", "Sunday", Traducir("Sábado").utf8_string(),
                                      Traducir("Sábado").utf8_string()}));
  EXPECT_EQ(Columna(THorarios::kEntrada), (std::vector<std::string>{"08:30", "08:30", "00:00", "00:01", "01:00"}));
  EXPECT_EQ(Celda(0, THorarios::kSalida), "14:00");
  EXPECT_FALSE(Visible(THorarios::kDescanso));
  EXPECT_FALSE(Visible(THorarios::kTurno));
  EXPECT_TRUE(Visible(THorarios::kDia) && Visible(THorarios::kEntrada) && Visible(THorarios::kSalida));
  EXPECT_EQ(dialogo->tipoHorarioLink->GetLabel(), "Flexible schedule");
  EXPECT_EQ(dialogo->tipoHorarioLink->GetToolTipText(),
            Traducir("Establece un horario indicativo mostrando alertas y notificaciones al usuario si no está "
                     "trabajando. Permite realizar horas extras."));
  // Every slot is written to the log with all its fields, empty ones included.
  EXPECT_TRUE(Registrado("horario { fecha: dia:1 inicio:30600 final:50400 descanso:0 nombre_turno: color_turno: "
                         "rep_id:0 }"));

  // Closed, it is only hidden; chosen again, the grid is written anew from the slots of now.
  dialogo->Close();
  EXPECT_FALSE(dialogo->IsShown());
  v->horarios.resize(2);
  EXPECT_EQ(VerHorarios(), dialogo);
  EXPECT_TRUE(dialogo->IsShown());
  EXPECT_EQ(dialogo->horariosGrid->GetNumberRows(), 2);
}

TEST_F(Horarios, FranjasFechadasYColumnaDeDescanso) {
  v->horarios = {Semanal(2, 28800, 54000, 1800)};
  dialogo = VerHorarios();
  EXPECT_TRUE(Visible(THorarios::kDescanso));
  // A width set by hand must survive the column being hidden on the next writing and shown again
  // on the one after.
  dialogo->horariosGrid->SetColSize(THorarios::kDescanso, 66);  // as the user left it
  v->horarios = {Semanal(2, 28800, 54000)};
  VerHorarios();
  EXPECT_FALSE(Visible(THorarios::kDescanso));

  // "2024-02-29" becomes 29/02/2024, an unreadable "2024-xx-29" is shown as it is, and the 90 s
  // break shows "1": the column counts whole minutes, and dated slots without a break show "0".
  v->horarios = {Fechado("2024-02-29", 32400, 50400), Semanal(2, 28800, 54000, 90), Fechado("2024-xx-29", 0, 60),
                 Fechado("2026-7", 0, 60)};
  VerHorarios();
  EXPECT_EQ(Columna(THorarios::kDia),
            (std::vector<std::string>{"29/02/2024", "Tuesday", "2024-xx-29",
                                      Traducir("Miércoles").utf8_string()}));  // too short for a date: its weekday
  EXPECT_EQ(Columna(THorarios::kDescanso), (std::vector<std::string>{"0", "1", "0", "0"}));
  EXPECT_TRUE(Visible(THorarios::kDescanso));
  EXPECT_EQ(dialogo->horariosGrid->GetColSize(THorarios::kDescanso), 66);  // the width it had before
  EXPECT_FALSE(Visible(THorarios::kTurno));
}

TEST_F(Horarios, TurnosConSuColorYTextoLegible) {
  // The rep_id of 1 on the second shift adds " (inf.)" to its name, and the last weekly slot
  // leaves its shift cell empty.
  v->horarios = {Turno("Noche", "#ffff00", 0), Turno("Tarde", "rgb(255,0,0)", 1), Turno("Mañana", "no es un color", 0),
                 Turno("Sin color", "", 0), Semanal(1, 30600, 50400)};
  dialogo = VerHorarios();
  wxGrid* g = dialogo->horariosGrid;
  EXPECT_TRUE(Visible(THorarios::kTurno));
  EXPECT_FALSE(Visible(THorarios::kDescanso));
  EXPECT_EQ(Columna(THorarios::kTurno), (std::vector<std::string>{"Noche", "Tarde (inf.)", "Mañana", "Sin color", ""}));
  EXPECT_EQ(Celda(0, THorarios::kEntrada), "22:00");
  EXPECT_EQ(Celda(0, THorarios::kSalida), "06:00");

  // The text colour follows the background: black on the yellow, white on the red.
  EXPECT_EQ(g->GetCellBackgroundColour(0, THorarios::kTurno), wxColour(255, 255, 0));
  EXPECT_EQ(g->GetCellTextColour(0, THorarios::kTurno), *wxBLACK);
  EXPECT_EQ(g->GetCellBackgroundColour(1, THorarios::kTurno), wxColour(255, 0, 0));
  EXPECT_EQ(g->GetCellTextColour(1, THorarios::kTurno), *wxWHITE);
  // A colour that cannot be read, or none, leaves the grid's own colours: the name stays readable.
  for (int fila : {2, 3}) {
    EXPECT_EQ(g->GetCellBackgroundColour(fila, THorarios::kTurno), g->GetDefaultCellBackgroundColour()) << fila;
    EXPECT_EQ(g->GetCellTextColour(fila, THorarios::kTurno), g->GetDefaultCellTextColour()) << fila;
  }

  // Written again without shifts: the column goes and no colour stays on the rows of before.
  v->horarios = {Semanal(1, 30600, 50400), Semanal(2, 30600, 50400)};
  // The grid is cut from five rows to two, and the cells that stay must lose the colours of
  // before.
  VerHorarios();
  EXPECT_FALSE(Visible(THorarios::kTurno));
  EXPECT_EQ(g->GetNumberRows(), 2);
  EXPECT_EQ(g->GetCellBackgroundColour(0, THorarios::kTurno), g->GetDefaultCellBackgroundColour());
}

// Strict wins whatever auto_terminar says; without strict, auto_terminar gives semiflexible; with
// neither, the type is flexible when there are slots and none without them.
TEST_F(Horarios, TipoDeHorarioDeLaCuenta) {
  const struct {
    bool estricto, auto_terminar, con_franjas;
    const char* tipo;
    const char* explicacion;
  } casos[] = {
      {true, false, false, "Strict schedule",
       "No permite empezar la jornada antes del inicio del horario y termina automáticamente la jornada. No permite "
       "realizar horas extras."},
      {true, true, true, "Strict schedule", nullptr},
      {false, true, false, "Semiflexible schedule",
       "El usuario puede empezar y terminar antes o después del horario asignado, pero una vez cumpla con las horas "
       "establecidas la jornada se cierra automáticamente. No permite realizar horas extras."},
      {false, false, true, "Flexible schedule", nullptr},
      {false, false, false, "No schedule", "No schedule defined"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    v->estado.cuenta.horario_estricto = c.estricto;
    v->estado.cuenta.auto_terminar = c.auto_terminar;
    v->horarios.clear();
    if (c.con_franjas) v->horarios.push_back(Semanal(1, 30600, 50400));
    dialogo = VerHorarios();
    EXPECT_EQ(dialogo->tipoHorarioLink->GetLabel(), c.tipo);
    if (c.explicacion) {
      EXPECT_EQ(dialogo->tipoHorarioLink->GetToolTipText(), Traducir(c.explicacion));
    }
    EXPECT_EQ(dialogo->horariosGrid->GetNumberRows(), c.con_franjas ? 1 : 0);
  }

  // The type's link explains it in a box and opens no page.
  wxHyperlinkEvent e(dialogo->tipoHorarioLink, dialogo->tipoHorarioLink->GetId(), "");
  wxTEST_DIALOG(dialogo->OnTipoHorario(e), CajaEsperada("No schedule defined", "No schedule", wxID_OK));
  EXPECT_TRUE(lanzador->peticiones.empty());
  EXPECT_TRUE(abridor->direcciones.empty());
}

TEST_F(Horarios, MilesDeFranjasCabenEnLaPantalla) {
  // Odd i gives a weekly slot on day i % 7 and even i a dated shift; row 4999 is day 4999 % 7 = 1,
  // Monday, and row 4998 is a shift dated 10/03/2026.
  for (int i = 0; i < 5000; ++i) v->horarios.push_back(i % 2 ? Semanal(i % 7, i, i + 3600) : Turno("T", "#102030", i % 3));
  dialogo = VerHorarios();
  EXPECT_EQ(dialogo->horariosGrid->GetNumberRows(), 5000);
  EXPECT_EQ(Celda(4999, THorarios::kDia), "Monday");
  EXPECT_EQ(Celda(4998, THorarios::kDia), "10/03/2026");
  // However many rows there are, the whole dialog must sit within the display's usable area.
  const wxRect pantalla = wxDisplay(dialogo).GetClientArea();
  EXPECT_TRUE(pantalla.Contains(dialogo->GetRect())) << dialogo->GetRect().height;
  // Fewer slots again: the dialog shrinks back to its contents.
  v->horarios.resize(3);
  VerHorarios();
  EXPECT_LT(dialogo->GetSize().y, pantalla.height / 2);
}

TEST_F(Horarios, EnlaceDeSolicitudDeCambio) {
  dialogo = VerHorarios();
  // The link holds the request address, but pressing it asks the service for a token instead of
  // opening that address.
  EXPECT_EQ(dialogo->solicitarCambioLink->GetURL(), v->url_solicitud_horarios);
  EXPECT_NE(v->url_solicitud_horarios.Find("accion=solicitar_cambio_horario"), wxNOT_FOUND);
  EXPECT_TRUE(dialogo->solicitarCambioLink->IsEnabled());

  // The page opens through a token request, not through the link's own address.
  wxHyperlinkEvent e(dialogo->solicitarCambioLink, dialogo->solicitarCambioLink->GetId(), "");
  dialogo->OnSolicitarCambioHorario(e);
  EXPECT_EQ(v->params_url, "accion=solicitar_cambio_horario");
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_TVTOKEN});
  EXPECT_TRUE(abridor->direcciones.empty());

  // A suspended account may not ask for changes.
  Recibir(CT_RELOGIN, "<error>0</error><suspendido>t</suspendido>");
  VerHorarios();
  EXPECT_FALSE(dialogo->solicitarCambioLink->IsEnabled());
}

TEST_F(Horarios, CuentaEnDeudaNoVeElDialogo) {
  // A debt reported at relogin makes each of the three View items show the warning and open
  // nothing: no request goes out and no such dialog becomes a child of the window.
  Recibir(CT_RELOGIN, "<error>0</error><estado_cuenta>deuda_pendiente</estado_cuenta>");
  const wxString aviso = "WARNING: your account has a pending payment. Contact your administrator.";
  wxTEST_DIALOG(Elegir(v->horariosMenuItem), CajaEsperada(aviso, "Error", wxID_OK));
  wxTEST_DIALOG(Elegir(v->calendarioMenuItem), CajaEsperada(aviso, "Error", wxID_OK));
  lanzador->peticiones.clear();
  wxTEST_DIALOG(Elegir(v->resumenHorasMenuItem), CajaEsperada(aviso, "Error", wxID_OK));
  EXPECT_TRUE(lanzador->Eventos().empty());
  EXPECT_TRUE(Registrado("OnVerHorarios"));
  for (wxWindow* w : v->GetChildren()) {
    EXPECT_EQ(dynamic_cast<THorarios*>(w), nullptr);
    EXPECT_EQ(dynamic_cast<TVacaciones*>(w), nullptr);
    EXPECT_EQ(dynamic_cast<TResumenHoras*>(w), nullptr);
  }
  // Once paid, the dialogs open.
  Recibir(CT_RELOGIN, "<error>0</error><estado_cuenta>ok</estado_cuenta>");
  EXPECT_FALSE(v->AvisarSiCuentaEnDeuda());
  EXPECT_TRUE(VerHorarios()->IsShown());
}

TEST_F(Horarios, CorreccionDelHorarioDeUnDia) {
  // A fixed clock, reset at the end, so the date of the worked row is judged against the same day
  // on every run.
  FijarRelojParaPruebas([] { return MediodiaLocal(2026, 3, 15); });
  v->estado.cuenta.mostrar_horas_extra = true;
  v->ponerTiempoTrabajado(v->semanaLista, "2026-03-10", 3600, 1);
  // Exactly one row of the week list has the pencil button that asks to correct the schedule.
  const std::vector<size_t> lapices = FilasConBoton(v->semanaLista, BotonFila::corregir_horario);
  ASSERT_EQ(lapices.size(), 1u);
  // Sends the event the list sends when that row's button is pressed, so the window's own handler
  // answers it.
  const auto pulsar = [&] {
    wxCommandEvent e = EventoFila(v->semanaLista, lapices[0]);
    v->semanaLista->ProcessWindowEvent(e);
  };
  pulsar();
  // The request names the row's date, and the page then opens through a token request.
  EXPECT_EQ(v->params_url, "accion=solicitar_hcorreccion_2026-03-10");
  EXPECT_EQ(lanzador->Eventos(), std::vector<int>{CT_TVTOKEN});
  EXPECT_TRUE(Registrado("fecha = 2026-03-10"));

  // Without the right to correct, a box; a row gone with its list, nothing.
  v->estado.cuenta.puede_corregir = false;
  wxTEST_DIALOG(pulsar(), CajaEsperada("ERROR: You are not allowed to modify schedules", "Error", wxID_OK));
  v->estado.cuenta.puede_corregir = true;
  // With the list emptied, lapices[0] no longer names a row, so pressing must send nothing: the
  // count stays at the single request from before.
  LimpiarSizer(v->semanaLista);
  pulsar();
  EXPECT_EQ(lanzador->peticiones.size(), 1u);
  FijarRelojParaPruebas(nullptr);
}
