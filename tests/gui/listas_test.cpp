// The record lists of the main window filled from listing replies, their rows, the clocking
// appended after a clock-in or clock-out, the worked time and the page titles.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include "comun/idioma_prueba.h"
#include "listas_prueba.h"

namespace {

using Listas = PruebaListas;

const char* const kCuenta =
    "<puede_ver_registros>t</puede_ver_registros><puede_ver_crono>t</puede_ver_crono>"
    "<mostrar_horas_extra>t</mostrar_horas_extra><puede_corregir>t</puede_corregir>";

}  // namespace

// Tuesday 2026-03-10: the month starts with the exit of a shift begun in February, Monday has a
// break, set hours and an annotation, and the employee works since 08:00 today.
TEST_F(Listas, ListadoDelMesSobreElFinDeMesYFichajeNuevo) {
  Entrar(kCuenta);
  Recibir(CT_LISTAR,
          std::string("<error>0</error>") + Fichaje(1, "2026-02-28 22:00:00", true) +
              Fichaje(2, "2026-03-01 06:00:00", false) + Fichaje(3, "2026-03-09 09:00:00", true) +
              Anotacion(9, "2026-03-09 12:00:00", "Comida") + Fichaje(4, "2026-03-09 17:00:00", false) +
              Fichaje(5, "2026-03-10 08:00:00", true, "<segundos>14400</segundos>") +
              "<descanso><fecha>2026-03-09</fecha><segundos>1800</segundos></descanso>"
              "<horas_establecidas><fecha>2026-03-09</fecha><segundos>25200</segundos></horas_establecidas>");

  EXPECT_EQ(Textos(v->mesLista),
            (std::vector<std::string>{"Sunday, 1st March", "  06:00:00", "---", " Work hours: 6:00:00",
                                      "Monday, 9th March", "  09:00:00", "---", " 12:00:00", "Comida", "---",
                                      "  17:00:00", "---", "Break: -0:30:00", "---",
                                      " Set hours: 7:00:00 - Extra hours: 0:30:00", "Tuesday, 10th March",
                                      "  08:00:00"}));
  EXPECT_EQ(Textos(v->hoyLista), (std::vector<std::string>{"Tuesday, 10th March", "  08:00:00"}));
  EXPECT_EQ(v->segundosMes, 21600 + 28800 + 14400);
  EXPECT_EQ(v->segundosSemana, 28800 + 14400);
  EXPECT_EQ(v->segundosHoy, 14400);
  EXPECT_EQ(v->descanso_mes, 1800);
  EXPECT_EQ(v->mesTrabajadoLabel->GetLabel(), "Worked = 17:30:00");
  EXPECT_EQ(v->semanaTrabajadoLabel->GetLabel(), "Worked = 11:30:00");
  EXPECT_EQ(v->cronoLabel->GetLabel(), "04:00:00");
  EXPECT_TRUE(v->listas_construidas);

  // The exit answered at 13:00 goes under today's header, after a separator, in the three lists.
  const size_t en_mes = Textos(v->mesLista).size();
  v->meterFechaNueva(6, "2026-03-10 13:00:00", false, "Obra 1");
  EXPECT_EQ(Textos(v->hoyLista),
            (std::vector<std::string>{"Tuesday, 10th March", "  08:00:00", "---", "  13:00:00     Obra 1"}));
  EXPECT_EQ(Textos(v->mesLista).size(), en_mes + 2);
  EXPECT_EQ(Textos(v->semanaLista).back(), "  13:00:00     Obra 1");

  // The next listing rebuilds the lists from scratch.
  Recibir(CT_LISTAR, "<error>0</error>" + Fichaje(5, "2026-03-10 08:00:00", true) + Fichaje(6, "2026-03-10 13:00:00", false));
  EXPECT_EQ(Textos(v->mesLista), (std::vector<std::string>{"Tuesday, 10th March", "  08:00:00", "---", "  13:00:00"}));
  EXPECT_EQ(v->descanso_mes, 0);
  EXPECT_EQ(v->segundosMes, 18000);
}

// Before any listing there is nothing to append to; an empty listing leaves headers to the next
// clocking; a garbled moment is never put.
TEST_F(Listas, FichajeNuevoAntesDeListarYTrasUnListadoVacio) {
  Entrar(kCuenta);
  v->meterFechaNueva(1, "2026-03-10 08:00:00", true, "");
  EXPECT_TRUE(Textos(v->hoyLista).empty());
  EXPECT_TRUE(Registrado("No hay registro, salimos"));

  Recibir(CT_LISTAR, "<error>0</error>" + Fichaje(1, "2026-03-09 08:00:00", true) + Fichaje(2, "2026-03-09 09:00:00", false));
  Recibir(CT_LISTAR, "<error>0</error>");
  EXPECT_TRUE(Textos(v->mesLista).empty());
  v->meterFechaNueva(3, "2026-03-10 08:00:00", true, "");
  EXPECT_EQ(Textos(v->mesLista), (std::vector<std::string>{"Tuesday, 10th March", "  08:00:00"}));
  v->meterFechaNueva(4, "2026-03-10 08:", false, "");
  v->meterFechaNueva(5, "", false, "");
  EXPECT_EQ(Textos(v->mesLista).size(), 2u);
}

TEST_F(Listas, FilaDeFichajeConProyectoLocalizacionYCorreccion) {
  Entrar(kCuenta);
  v->ponerHoraRegistro(v->hoyLista, 7, "2026-01-01", " 08:00:00", true, "40.4,-3.7", "Obra 1");
  v->ponerHoraRegistro(v->hoyLista, 8, "2025-12-31", " 17:00:00", false, "", "");
  v->ponerHoraRegistroAnterior(v->hoyLista, 9, "2026-02-01", " 09:00:00", true, "1 2&q=x#", "");
  EXPECT_EQ(Textos(v->hoyLista), (std::vector<std::string>{"  08:00:00     Obra 1", "  17:00:00", "  09:00:00"}));

  const TListaRegistros* hoy = v->hoyLista;
  EXPECT_EQ(FilasConEnlace(hoy), (std::vector<size_t>{0, 2}));
  EXPECT_EQ(hoy->Fila(0)->enlace, "https://www.google.com/maps/search/?api=1&query=40.4,-3.7");
  // The service's text cannot add to the address.
  EXPECT_EQ(hoy->Fila(2)->enlace, "https://www.google.com/maps/search/?api=1&query=1%202%26q%3Dx%23");
  EXPECT_EQ(hoy->Fila(0)->icono, &v->Imagen(fich_flecha_verde));
  EXPECT_EQ(hoy->Fila(1)->icono, &v->Imagen(fich_flecha_roja));

  // On 2026-03-10 the clockings from 2026-01-01 on may be corrected; the row knows its clocking.
  EXPECT_EQ(FilasConBoton(hoy, BotonFila::corregir_registro), (std::vector<size_t>{0, 2}));
  EXPECT_EQ(hoy->Fila(0)->id, 7);
  EXPECT_EQ(hoy->Fila(2)->id, 9);
  EXPECT_EQ(hoy->Fila(2)->icono_boton, &v->Imagen(fich_pencil));
  MostrarLista(v->hoyLista);
  ASSERT_TRUE(ClicBoton(v->hoyLista, 2));
  EXPECT_TRUE(Registrado("TTarvik::OnModificarRegistro()"));
  EXPECT_EQ(v->hoyLista->GetToolTip(), nullptr);  // pressed: its tooltip goes, the pointer still over it

  Recibir(CT_ULTIMA, "<error>0</error><puede_corregir>f</puede_corregir>");
  v->ponerHoraRegistroAnteriorAnterior(v->mesLista, 10, "2026-03-09", " 08:00:00", true, "", "");
  EXPECT_TRUE(FilasConBoton(v->mesLista).empty());
}

TEST_F(Listas, AnotacionesDelEmpleadoYDelAdministrador) {
  Entrar(kCuenta);
  v->ponerAnotacion(v->hoyLista, 20, "2026-03-10", " 10:00:00", "Propia", "pc-1");
  v->ponerAnotacion(v->hoyLista, 21, "2026-03-10", " 11:00:00", "Del jefe", "ADMIN");
  v->ponerAnotacion(v->hoyLista, 22, "2026-03-10", " 12:00:00", "Casi", "admin");
  EXPECT_EQ(FilasConBoton(v->hoyLista, BotonFila::borrar_anotacion), (std::vector<size_t>{0, 2}));
  EXPECT_EQ(FilasConBoton(v->hoyLista, BotonFila::proponer_eliminar_anotacion), (std::vector<size_t>{1}));
  EXPECT_EQ(v->hoyLista->Fila(1)->id, 21);
  EXPECT_EQ(v->hoyLista->Fila(1)->icono, &v->Imagen(fich_anotacion));
  EXPECT_EQ(v->hoyLista->Fila(1)->icono_boton, &v->Imagen(fich_basura));
  // The administrator's asks for a reason (cancelled here), the others for a confirmation.
  MostrarLista(v->hoyLista);
  wxTEST_DIALOG(ClicBoton(v->hoyLista, 1), TextoEsperado("Enter the reason:", "", wxID_CANCEL),
                CajaEsperada("ERROR: You have to enter a reason to delete the annotation", "Error", wxID_OK));
  EXPECT_TRUE(Registrado("TTarvik::OnProponerEliminarAnotacion()"));
  EXPECT_FALSE(Registrado("TTarvik::OnBorrarAnotacion()"));
  wxTEST_DIALOG(ClicBoton(v->hoyLista, 2),  // the comparison is exact
                CajaEsperada(wxString::FromUTF8("Confirme que quiere eliminar la anotación."), wxString::FromUTF8("Atención"),
                             wxID_NO));
  EXPECT_TRUE(Registrado("TTarvik::OnBorrarAnotacion()"));
}

// "&" in the service's texts is a character, not the mark of a keyboard shortcut: each row and
// label shows it as it came (a label's text read back from the toolkit).
TEST_F(Listas, LosTextosDelServicioSeMuestranConSuAmpersand) {
  const auto mostrado = [](wxStaticText* t) { return std::string(gtk_label_get_text(GTK_LABEL(t->GetHandle()))); };
  Entrar(kCuenta);
  v->ponerAnotacion(v->hoyLista, 20, "2026-03-10", " 10:00:00", "Tom & Jerry", "pc-1");
  v->ponerHoraRegistro(v->hoyLista, 7, "2026-03-10", " 08:00:00", true, "", "R&D");
  EXPECT_EQ(Textos(v->hoyLista), (std::vector<std::string>{" 10:00:00", "Tom & Jerry", "  08:00:00     R&D"}));

  Recibir(CT_ULTIMA, "<error>0</error><entrada><id>8</id><momento>2026-03-10 08:00:00</momento><activo>t</activo>"
                     "<proyecto>I+D&amp;i</proyecto></entrada>");
  EXPECT_EQ(mostrado(v->proyectoLabel), "I+D&i");
  Recibir(CT_EMPEZAR, "<error>0</error><entrada><id>9</id><momento>2026-03-10 12:00:00</momento><activo>t</activo>"
                      "<proyecto>R&amp;D</proyecto></entrada>");
  EXPECT_EQ(mostrado(v->proyectoLabel), "R&D");
}

TEST_F(Listas, FilaDeTiempoTrabajado) {
  Entrar(std::string(kCuenta) + "<nombre_horas_extra>complementarias</nombre_horas_extra>");
  v->estado.descansos_por_fecha = {{"2026-03-02", 1800}, {"2026-03-03", 1800}};
  v->estado.horas_establecidas_por_fecha = {{"2026-03-02", 28800}};
  v->ponerTiempoTrabajado(v->mesLista, "2026-03-02", 32400, 2);
  v->ponerTiempoTrabajado(v->mesLista, "2026-03-03", 3000, 2);  // break not taken off
  v->ponerTiempoTrabajado(v->mesLista, "2025-12-31", 3600, 1);
  EXPECT_EQ(Textos(v->mesLista),
            (std::vector<std::string>{"---", "Break: -0:30:00", "---", " Set hours: 8:00:00 - Additional hours: 0:30:00",
                                      "---", " Work hours: 0:50:00", "---", " Work hours: 1:00:00"}));
  EXPECT_EQ(v->descanso_mes, 1800);
  EXPECT_EQ(v->descanso_semana, 0);
  EXPECT_EQ(v->mesLista->Fila(1)->tipo, TipoFila::descanso);
  EXPECT_EQ(v->mesLista->Fila(1)->icono, &v->Imagen(fich_descanso));
  EXPECT_EQ(v->mesLista->Fila(3)->tipo, TipoFila::trabajado);  // drawn in italics
  // Days from 2026-01-01 on get the schedule-correction button, with their day.
  const std::vector<size_t> botones = FilasConBoton(v->mesLista, BotonFila::corregir_horario);
  ASSERT_EQ(botones, (std::vector<size_t>{3, 5}));
  EXPECT_EQ(v->mesLista->Fila(5)->fecha, "2026-03-03");

  Recibir(CT_ULTIMA, "<error>0</error><mostrar_horas_extra>f</mostrar_horas_extra>");
  v->ponerTiempoTrabajado(v->hoyLista, "2026-03-02", 32400, 0);
  EXPECT_EQ(Textos(v->hoyLista), (std::vector<std::string>{"---", "Break: -0:30:00", "---", " Work hours: 8:30:00"}));
  EXPECT_TRUE(FilasConBoton(v->hoyLista).empty());

  // A new login takes off the buttons of the employee before: the rows stay until the next
  // listing, their buttons would correct that employee's records for this one.
  Entrar(kCuenta);
  EXPECT_TRUE(FilasConBoton(v->mesLista).empty());
  EXPECT_EQ(Textos(v->mesLista).size(), 8u);
  wxCommandEvent viejo = EventoFila(v->mesLista, 5);
  v->OnBotonFila(viejo);
  EXPECT_FALSE(Registrado("fecha = 2026-03-03"));
}

TEST_F(Listas, VaciarUnaLista) {
  Entrar(kCuenta);
  LimpiarSizer(v->semanaLista);
  EXPECT_TRUE(Registrado("sizer->GetItemCount() = 0"));
  v->ponerFechaRegistro(v->semanaLista, "2026-03-10");
  v->ponerAnotacion(v->semanaLista, 1, "2026-03-10", " 10:00:00", "x", "pc");
  ponerLineaPuntos(v->semanaLista);
  LimpiarSizer(v->semanaLista);
  EXPECT_TRUE(Registrado("sizer->GetItemCount() = 3"));
  EXPECT_EQ(v->semanaLista->NumeroFilas(), 0u);
  EXPECT_TRUE(v->semanaLista->GetChildren().empty());
}

TEST_F(Listas, TitulosDeLosMeses) {
  FijarReloj(MomentoLocal(2026, 1, 15));
  Entrar("<puede_firma>t</puede_firma><alta>2025-06-01</alta>"
         "<firma><mes>2025-12</mes><fecha>2026-01-03 10:00</fecha></firma>");
  v->ponerTitulosMeses();
  EXPECT_EQ(v->registrosNotebook->GetPageText(2), "January");
  EXPECT_EQ(v->registrosNotebook->GetPageText(3), "December");
  EXPECT_EQ(v->registrosNotebook->GetPageText(4), "November*");
  Recibir(CT_ULTIMA, "<error>0</error><suspendido>t</suspendido>");
  v->ponerTitulosMeses();
  EXPECT_EQ(v->registrosNotebook->GetPageText(2), "January*");
  EXPECT_EQ(v->registrosNotebook->GetPageText(0), "Today");
}

TEST_F(Listas, ListadosDeLosMesesAnteriores) {
  Entrar(kCuenta);
  Recibir(CT_LISTAR_ANTERIOR, "<error>0</error>" + Fichaje(1, "2026-02-27 09:00:00", true) +
                                  Fichaje(2, "2026-02-27 17:00:00", false) + Fichaje(3, "2026-02-28 22:00:00", true) +
                                  "<horas_establecidas><fecha>2026-02-27</fecha><segundos>1</segundos>"
                                  "<segundos_compensados>600</segundos_compensados></horas_establecidas>");
  EXPECT_EQ(v->segundosMesAnterior, 28800 + 7199 - 600);
  EXPECT_EQ(Textos(v->mesAnteriorLista).front(), "Friday, 27th February");
  EXPECT_EQ(Textos(v->mesAnteriorLista).back(), " Work hours: 1:59:59");
  EXPECT_TRUE(v->listado_mes_anterior);
  EXPECT_TRUE(Textos(v->mesLista).empty());  // the other lists are not touched

  Recibir(CT_LISTAR_ANTERIOR_ANTERIOR, "<error>0</error>" + Fichaje(4, "2026-01-05 09:00:00", true) +
                                           Fichaje(5, "2026-01-05 10:00:00", false));
  EXPECT_EQ(v->segundosMesAnteriorAnterior, 3600);
  EXPECT_EQ(v->mesAnteriorAnteriorTrabajadoLabel->GetLabel(), "Worked = 01:00:00");

  // A refused listing changes nothing.
  Recibir(CT_LISTAR_ANTERIOR_ANTERIOR, "<error>1</error>");
  EXPECT_EQ(v->segundosMesAnteriorAnterior, 3600);
  EXPECT_FALSE(Textos(v->mesAnteriorAnteriorLista).empty());
}

// Records with garbled or missing moments are skipped, odd seconds are survived.
TEST_F(Listas, RespuestasConDatosRotos) {
  Entrar(kCuenta);
  Recibir(CT_LISTAR, "<error>0</error>" + Fichaje(1, "2026-03-0x 09:00:00", true) + Fichaje(2, "", false) +
                         "<entrada><id>3</id><activo>t</activo></entrada>" +
                         Fichaje(4, "2026-03-09 09:00:00", true) + Fichaje(5, "2026-03-09 08:00:00", false) +
                         Fichaje(6, "2026-03-10 08:00:00", true, "<segundos>99999999999999</segundos>") +
                         Anotacion(7, "2026-03-09 25:99", "rota"));
  EXPECT_EQ(Textos(v->mesLista),
            (std::vector<std::string>{"Monday, 9th March", "  09:00:00", "---", "  08:00:00", "---",
                                      " Work hours: 0:00:00", "Tuesday, 10th March", "  08:00:00"}));
  // The pair backwards adds nothing; the huge open shift counts no more than the month so far.
  EXPECT_EQ(v->segundosMes, (9 * 24 + 12) * 3600);
  EXPECT_FALSE(v->mesTrabajadoLabel->GetLabel().empty());
}

TEST_F(Listas, ContadoresYFinAutomaticoDelDia) {
  Entrar(std::string(kCuenta) + "<auto_terminar>t</auto_terminar>");
  v->estado.segundos_a_cumplir_hoy = 28800;
  v->estado.segundos_a_cumplir_mes = 100000;
  v->estado.descanso_hoy = 1800;
  v->segundosHoy = 31800;
  v->segundosMes = 30000;
  v->ActualizarContadores();
  EXPECT_EQ(v->cronoLabel->GetLabel(), "08:50:00");
  EXPECT_EQ(v->hoyTrabajadoLabel->GetLabel(), "Extra hours = 00:20:00");
  EXPECT_EQ(v->mesTrabajadoLabel->GetLabel(), "Worked = 08:20:00 - Remaining = 19:26:40");

  // While working, the day's end asks for the records and the state again.
  v->trabajando = true;
  v->UnlockAll();
  const size_t antes = lanzador->peticiones.size();
  v->segundosHoy = 30600 - 60;  // a minute still to go
  v->ActualizarContadores();
  EXPECT_EQ(lanzador->peticiones.size(), antes);
  v->segundosHoy = 30600;  // 28800 worked once the break is off
  v->ActualizarContadores();
  EXPECT_EQ(EventosDesde(antes), (std::vector<int>{CT_LISTAR, CT_ULTIMA}));

  Recibir(CT_ULTIMA, "<error>0</error><puede_ver_crono>f</puede_ver_crono>");
  v->ActualizarContadores();
  EXPECT_EQ(v->cronoLabel->GetLabel(), "");
  EXPECT_EQ(v->mesTrabajadoLabel->GetLabel(), "");
}

TEST_F(Listas, TextosEnLosTresIdiomas) {
  struct Caso {
    wxLanguage lenguaje;
    const char* cabecera;
    const char* trabajado;
    const char* fila;
    const char* pagina;
    const char* boton;
  };
  const Caso casos[] = {
      {wxLANGUAGE_SPANISH, "Domingo, 1 de marzo", "Trabajado = 06:00:00 - Restante = 02:20:00",
       " Horas establecidas: 5:00:00 - Horas extra: 1:00:00", "Marzo", "TERMINAR DE TRABAJAR"},
      {wxLANGUAGE_ENGLISH_US, "Sunday, 1st March", "Worked = 06:00:00 - Remaining = 02:20:00",
       " Set hours: 5:00:00 - Extra hours: 1:00:00", "March", "STOP WORK"},
      {wxLANGUAGE_FRENCH, "dimanche 1 mars", "Travaillé = 06:00:00 - Restant = 02:20:00",
       " Heures prévues: 5:00:00 - Heures supplémentaires: 1:00:00", "Mars", "ARRÊTER LE TRAVAIL"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pagina);
    Cerrar();
    IdiomaPrueba locale(c.lenguaje);
    ASSERT_TRUE(locale.CargarCatalogo());
    Abrir();
    v->idioma = c.lenguaje;
    Entrar(std::string(kCuenta) + "<puede_ver_crono>t</puede_ver_crono>");
    v->estado.segundos_a_cumplir_mes = 30000;
    Recibir(CT_LISTAR, "<error>0</error>" + Fichaje(1, "2026-02-28 22:00:00", true) +
                           Fichaje(2, "2026-03-01 06:00:00", false) +
                           "<horas_establecidas><fecha>2026-03-01</fecha><segundos>18000</segundos></horas_establecidas>");
    const std::vector<std::string> mes = Textos(v->mesLista);
    ASSERT_EQ(mes.size(), 4u);
    EXPECT_EQ(mes[0], c.cabecera);
    EXPECT_EQ(mes[3], c.fila);
    EXPECT_EQ(v->mesTrabajadoLabel->GetLabel().utf8_string(), c.trabajado);
    EXPECT_EQ(v->registrosNotebook->GetPageText(2).utf8_string(), c.pagina);
    Recibir(CT_ULTIMA, "<error>0</error>" + Fichaje(3, "2026-03-10 08:00:00", true));
    EXPECT_EQ(v->empezar->GetLabel().utf8_string(), c.boton);
  }
}

// A long month's counters are whole at once and its rows follow a stretch at a time while the
// loop turns; a clocking or an annotation answered meanwhile goes after every listed row, an
// empty listing leaves nothing still to come, and the next listing rebuilds the same list.
TEST_F(Listas, UnMesLargoSePoneATandas) {
  FijarReloj(MomentoLocal(2026, 3, 31, 18));
  Entrar(kCuenta);
  constexpr size_t kFichajes = 25 * 40;
  std::string elementos = "<error>0</error>";
  int id = 0;
  char momento[32];
  for (int dia = 1; dia <= 25; ++dia) {
    for (int i = 0; i < 40; ++i) {  // twenty shifts of ten minutes from 08:00
      std::snprintf(momento, sizeof momento, "2026-03-%02d %02d:%02d:00", dia, 8 + i / 6, i % 6 * 10);
      elementos += Fichaje(++id, momento, i % 2 == 0);
    }
    std::snprintf(momento, sizeof momento, "2026-03-%02d", dia);
    elementos += std::string("<descanso><fecha>") + momento + "</fecha><segundos>600</segundos></descanso>";
  }
  auto filas = [](const TListaRegistros* lista) {
    size_t n = 0;
    for (const std::string& t : Textos(lista)) n += t.rfind("  ", 0) == 0;  // clocking rows start with two blanks
    return n;
  };
  auto dar_vueltas = [this] {
    for (int i = 0; i < 100 && v->HayFilasPendientes(); ++i) wxTheApp->ProcessPendingEvents();
  };
  TListaRegistros* lista = v->mesLista;
  Recibir(CT_LISTAR, elementos);
  EXPECT_EQ(v->segundosMes, 25 * 20 * 600);
  EXPECT_EQ(v->descanso_mes, 25 * 600);  // counted once
  EXPECT_EQ(v->mesTrabajadoLabel->GetLabel(), "Worked = 79:10:00");
  EXPECT_TRUE(v->HayFilasPendientes());
  EXPECT_LT(filas(v->mesLista), kFichajes);
  dar_vueltas();
  EXPECT_FALSE(v->HayFilasPendientes());
  EXPECT_EQ(filas(v->mesLista), kFichajes);
  EXPECT_EQ(v->descanso_mes, 25 * 600);  // the rows put later count no break again

  Recibir(CT_LISTAR, elementos);
  v->meterFechaNueva(9999, "2026-03-31 17:00:00", true, "");
  EXPECT_EQ(filas(v->mesLista), kFichajes + 1);
  EXPECT_EQ(Textos(v->mesLista).back(), "  17:00:00");
  Recibir(CT_LISTAR, elementos);
  wxTEST_DIALOG(Recibir(CT_ANOTACION, "<error>0</error>" + Anotacion(9998, "2026-03-31 16:00:00", "Nota")),
                CajaEsperada(U8("Anotación añadida al registro mensual"), U8("Anotación añadida"), wxID_OK));
  EXPECT_EQ(filas(v->mesLista), kFichajes);
  EXPECT_EQ(Textos(v->mesLista).back(), "Nota");

  Recibir(CT_LISTAR, elementos);
  Recibir(CT_LISTAR, "<error>0</error>");
  dar_vueltas();
  EXPECT_EQ(v->mesLista->NumeroFilas(), 0u);

  Recibir(CT_LISTAR, elementos);
  dar_vueltas();
  EXPECT_EQ(v->mesLista, lista);
  EXPECT_EQ(filas(v->mesLista), kFichajes);
  EXPECT_EQ(v->descanso_mes, 25 * 600);
  EXPECT_EQ(v->mesPanel->GetChildren().size(), 2u + 3u + 2u);  // head texts and buttons, the list, the signing texts
}
