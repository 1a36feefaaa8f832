// A box that the reply to a dialog's request brings (the service's refusal, a page that does not
// open) shows over that dialog; once it is closed the dialog has the keyboard again, on its first
// control, and Escape closes it. A request of the main window keeps its box over the main window.
#include <functional>
#include <gtest/gtest.h>
#include <wx/hyperlink.h>

#include "dialogos_ayuda_prueba.h"
#include "dialogs/tmostrar_id.h"
#include "dialogs/tresumen_horas.h"
#include "horarios_prueba.h"

namespace {

class TecladoTrasCaja : public PruebaHorarios {
 protected:
  /// A link of a dialog pressed, as a click does.
  static void PulsarEnlace(wxHyperlinkCtrl* enlace) {
    wxHyperlinkEvent e(enlace, enlace->GetId(), enlace->GetURL());
    enlace->GetEventHandler()->ProcessEvent(e);
  }
  static std::string Rechazo() { return "<error>1</error><msgerr>No disponible</msgerr>"; }
};

}  // namespace

TEST_F(TecladoTrasCaja, TrasLaCajaDeSuPeticionCadaDialogoRecuperaElTeclado) {
  v->servidor = "https://127.0.0.1:9/";
  abridor->hay_navegador = false;
  const std::string token = "<error>0</error><token>t0k3n</token><url>https://127.0.0.1:9/web</url>";
  struct Caso {
    const char* nombre;
    std::function<wxWindow*()> pedir;  ///< opens the dialog and sends its request; its first control
    int evento;
    std::string respuesta;
    const char* caja;
  };
  const auto pedir_calendario = [&] {
    TVacaciones* d = VerCalendario();
    PulsarEnlace(d->solicitarCambiosLink);
    return static_cast<wxWindow*>(d->calendario);
  };
  const Caso casos[] = {
      {"device ID refused", [&] {
         ElegirMenu(v, "Show device ID");
         v->dialogoMostrarID->copiarButton->SetFocus();
         PulsarBoton(v->dialogoMostrarID->enviarButton);
         return v->dialogoMostrarID->enviarButton;
       }, CT_ENVIAR_DISPOSITIVO, Rechazo(), "No disponible"},
      {"hours balance refused", [&] {
         ElegirMenu(v, "Hours balance");
         Recibir(CT_RESUMEN_HORAS, "<error>0</error>");
         TResumenHoras* d = TResumenHoras::Existente();
         PulsarBoton(d->solicitarButton);
         return d->desdePicker;
       }, CT_RESUMEN_HORAS, Rechazo(), "No disponible"},
      {"schedules refused", [&] {
         THorarios* d = VerHorarios();
         PulsarEnlace(d->solicitarCambioLink);
         return d->horariosGrid;
       }, CT_TVTOKEN, Rechazo(), "No disponible"},
      {"calendar refused", pedir_calendario, CT_TVTOKEN, Rechazo(), "No disponible"},
      {"calendar page not opened", pedir_calendario, CT_TVTOKEN, token, "The web page could not be opened"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    wxWindow* primero = c.pedir();
    wxWindow* dialogo = wxGetTopLevelParent(primero);
    ASSERT_EQ(lanzador->Eventos().back(), c.evento);
    CajaQueDevuelveElTeclado caja(c.caja);
    wxTEST_DIALOG(Recibir(c.evento, c.respuesta), caja);
    EXPECT_EQ(caja.padre, dialogo);
    EXPECT_TRUE(TecladoEn(dialogo));
    EXPECT_TRUE(FocoEn(primero));
    PulsarEscape(primero);
    EXPECT_FALSE(dialogo->IsShown());
    v->eventos_en_curso.clear();
  }

  // A page the main window asks for while the calendar is open: its box stays over the main window.
  TVacaciones* calendario = VerCalendario();
  PulsarEnlace(calendario->solicitarCambiosLink);
  wxCommandEvent menu;
  v->OnCambiarPassword(menu);
  CajaQueDevuelveElTeclado caja("No disponible");
  wxTEST_DIALOG(Recibir(CT_TVTOKEN, Rechazo()), caja);
  EXPECT_EQ(caja.padre, v);
  EXPECT_FALSE(TecladoEn(calendario));
}
