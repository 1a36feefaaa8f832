// The bell's menu of pending items and the signing of a month's report: step 1 sends a mobile
// number and the service texts a code to it; step 2 sends the code. Also the signing state of
// the month pages after their listings.
#include <cstring>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/valtext.h>

#include "app/log.h"
#include "app/reloj.h"
#include "comun_ventanas/traducir.h"
#include "jornada/fechas.h"
#include "service/codigo_evento.h"
#include "service/lector_respuesta.h"
#include "window/movil_firma.h"
#include "window/tarvik.h"

// Yields the UTF-8 bytes of a wxString as a C string for the printf-style log calls. utf8_str()
// returns a temporary buffer, so the pointer is good only until the end of the full expression it
// appears in.
#define UTF8(s) static_cast<const char*>((s).utf8_str())

namespace {

// The controls of one month page that show its signing.
struct PaginaFirma {
  // The three month pages each have a sign button, a label with the employee's signature and a
  // label with the company's signature. `panel` is laid out again after any of them is shown or
  // hidden.
  wxButton* firmar;
  wxStaticText* firmado;
  wxStaticText* firmado_empresa;
  wxPanel* panel;
  const char* nombre;  // as the log lines name the month
};

// A prompt for digits only (or, for the mobile number, the validator's characters), of at most
// `maximo` characters (0: no limit).
class PreguntaDigitos : public wxTextEntryDialog {
 public:
  PreguntaDigitos(wxWindow* padre, const wxString& mensaje, const wxString& titulo, const wxString& valor, int maximo,
                  const wxTextValidator& validador = wxTextValidator(wxFILTER_DIGITS))
      : wxTextEntryDialog(padre, mensaje, titulo, valor, wxOK | wxCANCEL | wxCENTRE) {
    // Replaces the dialog's own validator, so the filter applies to every key typed into the
    // field.
    SetTextValidator(validador);
    // A `maximo` of 0 or less sets no limit.
    if (maximo > 0) SetMaxLength(maximo);
  }
};

}  // namespace

// Handles the answer to one page's listing. Only the page that the event's family names is
// updated, and only when the event is that family's listing. A non-empty `r.firma` wins over the
// registration check, and that check wins over the sign button. The company label is decided apart
// from both.
void TTarvik::ActualizarFirmaMeses(int evento, const RespuestaServicio& r) {
  // The order must match `atras`: index 0 is the running month, 1 the month before and 2 the one
  // before that. `familia->atras` indexes this array directly.
  const PaginaFirma paginas[3] = {
      {mesFirmarButton, mesFirmadoLabel, mesFirmadoEmpresaLabel, mesPanel, "mes actual"},
      {mesAnteriorFirmarButton, mesAnteriorFirmadoLabel, mesAnteriorFirmadoEmpresaLabel, mesAnteriorPanel,
       "mes anterior"},
      {mesAnteriorAnteriorFirmarButton, mesAnteriorAnteriorFirmadoLabel, mesAnteriorAnteriorFirmadoEmpresaLabel,
       mesAnteriorAnteriorPanel, "mes anterior anterior"},
  };
  const DatosCuenta& c = estado.cuenta;
  // An account that cannot sign loses the sign controls on all three pages. This happens whatever
  // event arrived, and before the event is checked.
  if (!c.puede_firma) {
    for (const PaginaFirma& p : paginas) {
      p.firmar->Hide();
      p.firmado->Hide();
      p.firmado_empresa->Hide();
      p.panel->Layout();
    }
    manda_printf("[firma] el empleado no puede firmar\n");
    return;
  }
  const FamiliaFirma* familia = FamiliaDeEvento(evento);
  if (!familia || familia->listar != evento) return;  // only a listing of the page's own month
  const PaginaFirma& p = paginas[familia->atras];
  // Uses the same corrected clock as FirmarMes and MenuCampana, so the page, the menu and the
  // request agree on which month `atras` means.
  const std::string mes = MesDesplazado(AhoraSegundos() + estado.seg_corregidos, familia->atras).Clave();

  // The service's signature text is shown as it comes, and the button goes, because there is
  // nothing left to sign.
  if (!r.firma.empty()) {
    p.firmado->SetLabelText(r.firma);
    p.firmado->Show();
    p.firmar->Hide();
    manda_printf("[firma] el %s esta firmado\n", p.nombre);
  } else if (strncmp(c.alta.c_str(), mes.c_str(), 7) > 0) {
    p.firmado->Hide();
    p.firmar->Hide();
    manda_printf("[firma] el %s no estaba dado de alta\n", p.nombre);
  } else {
    // If the first seven characters of the account's `alta` do not sort after the month's key, the
    // month can be signed. It is the past months that get the button by default.
    p.firmado->Hide();
    // The running month can be signed only by a suspended account.
    const bool firmable = familia->atras > 0 || c.suspendido;
    // Show(false) hides the button, so a running month on an account that is not suspended ends
    // with no button and no log line.
    p.firmar->Show(firmable);
    if (firmable) manda_printf("[firma] el %s se puede firmar\n", p.nombre);
  }
  // The company's signature is decided whatever the employee branch chose above. A month can show
  // both labels, or only the company's.
  if (!r.firma_empresa.empty()) {
    p.firmado_empresa->SetLabelText(r.firma_empresa);
    p.firmado_empresa->Show();
    manda_printf("[firma] el %s esta firmado por la empresa\n", p.nombre);
  } else {
    p.firmado_empresa->Hide();
    manda_printf("[firma] el %s no esta firmado por la empresa\n", p.nombre);
  }
  // The Show and Hide calls above change what the page's sizer holds, and the page does not
  // relayout on its own.
  p.panel->Layout();
}

// The menu is rebuilt on each click from the current state, so it never lists an item that has
// stopped applying. With no items, nothing pops up.
void TTarvik::OnCampanaClick(wxCommandEvent&) {
  manda_printf("TTarvik::OnCampanaClick()\n");
  wxMenu menu;
  const int opciones = MenuCampana(menu);
  manda_printf("TTarvik::OnCampanaClick() - opciones = %d\n", opciones);
  if (opciones == 0) return;
  manda_printf("TTarvik::OnCampanaClick() - sacamos el menu popup\n");
  // Places the menu just under the bell. For example, a button at (300, 10) that is 24 high gives
  // (300, 35): its height plus a one-pixel gap.
  const wxPoint posicion = campanaButton->GetPosition() + wxPoint(0, campanaButton->GetSize().GetHeight() + 1);
  // PopupMenu waits until the menu closes, so the local `menu` outlives every use of it.
  PopupMenu(&menu, posicion);
}

// Asks OpcionesCampana which ids apply to the account, pending corrections, signatures per month
// and the service time. It appends one item per recognised id and binds that item to its handler,
// and returns the count. Ids it does not know add nothing, so a 0 return means the menu is empty.
int TTarvik::MenuCampana(wxMenu& menu) {
  const DatosCuenta& c = estado.cuenta;
  // The local clock plus the stored correction, as elsewhere in this file, so the month named in
  // an item is the month FirmarMes will sign.
  const time_t servicio = AhoraSegundos() + estado.seg_corregidos;
  manda_printf("TTarvik::OnCampanaClick() - puede_firma=%d, alta=%s\n", c.puede_firma ? 1 : 0, c.alta.c_str());
  for (const auto& [mes, firma] : estado.firmas_por_mes)
    manda_printf("TTarvik::OnCampanaClick() - firmas_por_mes[%s] = %s\n", mes.c_str(), UTF8(firma));
  for (const auto& [mes, firma] : estado.firmas_empresa_por_mes)
    manda_printf("TTarvik::OnCampanaClick() - firmas_empresa_por_mes[%s] = %s\n", mes.c_str(), UTF8(firma));

  // Binds on the menu by item id rather than on the frame, so the binding lives and dies with this
  // one popup menu.
  auto anadir = [&](int id, const wxString& texto, void (TTarvik::*manejador)(wxCommandEvent&)) {
    menu.Append(id, texto, wxEmptyString, wxITEM_NORMAL);
    menu.Bind(wxEVT_MENU, manejador, this, id);
  };
  const wxString firmar = _("Sign report of ");
  for (int id : OpcionesCampana(c, estado.correcciones, estado.firmas_por_mes, servicio)) {
    switch (id) {
      case ID_MENU_CORRECCIONES_PENDIENTES:
        manda_printf("TTarvik::OnCampanaClick() - anyadimos Ver correcciones pendientes\n");
        anadir(id, Traducir("Ver correcciones pendientes"), &TTarvik::OnCorreccionesPendientesClick);
        break;
      case ID_MENU_NOTIFICACIONES_ADMIN:
        manda_printf("TTarvik::OnCampanaClick() - anyadimos Ver notificaciones de administrador pendientes\n");
        anadir(id, Traducir("Ver notificaciones de administrador pendientes"), &TTarvik::OnNotificacionesAdminPendientesClick);
        break;
      case ID_MENU_FIRMAR_MES_ACTUAL:
        manda_printf("TTarvik::OnCampanaClick() - anyadimos Firmar el registro del mes actual\n");
        // The second argument counts months back from the service time: 0 here, 1 and 2 below.
        // These match the `atras` that each handler passes to FirmarMes.
        anadir(id, firmar + NombreMesEnFrase(MesDesplazado(servicio, 0).mes, idioma), &TTarvik::OnFirmarMesActualClick);
        break;
      case ID_MENU_FIRMAR_MES_ANTERIOR:
        manda_printf("TTarvik::OnCampanaClick() - anyadimos Firmar el registro del mes anterior\n");
        anadir(id, firmar + NombreMesEnFrase(MesDesplazado(servicio, 1).mes, idioma), &TTarvik::OnFirmarMesAnteriorClick);
        break;
      case ID_MENU_FIRMAR_MES_ANTERIOR_ANTERIOR:
        manda_printf("TTarvik::OnCampanaClick() - anyadimos Firmar el registro del mes anterior anterior\n");
        anadir(id, firmar + NombreMesEnFrase(MesDesplazado(servicio, 2).mes, idioma),
               &TTarvik::OnFirmarMesAnteriorAnteriorClick);
        break;
      default:
        break;
    }
  }
  // Counts only what the switch appended, so ids that fell to `default` are not counted.
  return static_cast<int>(menu.GetMenuItemCount());
}

void TTarvik::OnCorreccionesPendientesClick(wxCommandEvent&) {
  manda_printf("TTarvik::OnCorreccionesPendientesClick()\n");
  // The query string is handed to SolicitarURL as it stands.
  SolicitarURL("accion=contestar_solicitud_correcciones");
}

void TTarvik::OnNotificacionesAdminPendientesClick(wxCommandEvent&) {
  manda_printf("TTarvik::OnNotificacionesAdminPendientesClick()\n");
  SolicitarURL("accion=ver_notificaciones&como_admin=1");
}

void TTarvik::OnFirmarMesActualClick(wxCommandEvent&) {
  manda_printf("TTarvik::OnFirmarMesActualClick()\n");
  // Notebook pages 2, 3 and 4 are the running month and the two before it. Each of the three menu
  // handlers brings its month's page forward before the signing dialog opens.
  registrosNotebook->SetSelection(2);
  FirmarMesActual();
}

void TTarvik::OnFirmarMesAnteriorClick(wxCommandEvent&) {
  manda_printf("TTarvik::OnFirmarMesAnteriorClick()\n");
  registrosNotebook->SetSelection(3);
  FirmarMesAnterior();
}

void TTarvik::OnFirmarMesAnteriorAnteriorClick(wxCommandEvent&) {
  manda_printf("TTarvik::OnFirmarMesAnteriorAnteriorClick()\n");
  registrosNotebook->SetSelection(4);
  FirmarMesAnteriorAnterior();
}

// One handler serves all three sign buttons and tells them apart by the object that sent the
// event. An object that is not one of those buttons does nothing.
void TTarvik::OnFirmar(wxCommandEvent& event) {
  manda_printf("TTarvik::OnFirmar()\n");
  auto* boton = dynamic_cast<wxButton*>(event.GetEventObject());
  if (!boton) return;
  if (boton == mesFirmarButton) FirmarMesActual();
  else if (boton == mesAnteriorFirmarButton) FirmarMesAnterior();
  else if (boton == mesAnteriorAnteriorFirmarButton) FirmarMesAnteriorAnterior();
}

void TTarvik::FirmarMesActual() { FirmarMes(0); }
void TTarvik::FirmarMesAnterior() { FirmarMes(1); }
void TTarvik::FirmarMesAnteriorAnterior() { FirmarMes(2); }

// Returns the month recorded when step 1 was sent for this `atras`. A stored `mes` of 0 means none
// was recorded, and the month is then worked out from the clock. Because of this, a month that
// rolls over between the SMS and the code does not change which month steps 2 and 3 name.
MesServicio TTarvik::MesEnFirma(int atras) const {
  const MesServicio& m = meses_en_firma[atras];
  return m.mes != 0 ? m : MesDesplazado(AhoraSegundos() + estado.seg_corregidos, atras);
}

// Step 1 of the signing. It asks for the mobile number, filled in with the account's stored one
// and capped at the family's `max_movil`. A number that is invalid or too short gets an error and
// sends nothing. Otherwise it takes the family's step-1 lock, records the month and sends the
// number with the month key.
void TTarvik::FirmarMes(int atras) {
  const FamiliaFirma& familia = FamiliaDeMes(atras);
  // The month is fixed here, before the dialog opens. A month that ends while the employee types
  // still sends the month the title named.
  const MesServicio mes = MesDesplazado(AhoraSegundos() + estado.seg_corregidos, atras);
  const wxString usuario = UsuarioFilaActual();
  PreguntaDigitos pregunta(this, Traducir("Número de móvil para recibir SMS con el código:"),
                           _("Sign report of ") + NombreMesMinusculas(mes.mes),
                           wxString::FromUTF8(estado.cuenta.movil_firma), familia.max_movil, ValidadorMovil());
  if (pregunta.ShowModal() != wxID_OK) return;
  const MovilFirma leido = LeerMovilFirma(pregunta.GetValue());
  if (leido.estado == MovilFirma::no_valido) {
    AvisarError(Traducir("Este número de móvil no es válido"), _("Error"));
    return;
  }
  if (leido.estado == MovilFirma::corto) {
    AvisarError(Traducir("Este número de móvil es demasiado corto"), _("Error"));
    return;
  }
  const wxString& movil = leido.numero;
  // A step-1 request that is still running holds this lock; the click is then dropped without a
  // message.
  if (!TryLock(familia.firmar1)) return;
  // Must be stored before the request goes out, because RespuestaFirmar1 and later steps read the
  // month back through MesEnFirma.
  meses_en_firma[atras] = mes;
  // The number goes in the fourth argument and the month key in the seventh. Step 2 uses the same
  // slots for the code and the month.
  lanzarHiloServicioWebTarvik(usuario, "", "", movil, "", familia.tipo1, wxString(mes.Clave()), "", "", "", 0, true);
}

// Any answer to step 1 with a known family leads to the code prompt. The content of the answer is
// not read here.
void TTarvik::RespuestaFirmar1(int evento, const RespuestaServicio&) {
  const FamiliaFirma* familia = FamiliaDeEvento(evento);
  if (!familia) return;
  manda_printf("%s", familia->linea1);
  // The code that is about to be typed is attempt 1. RespuestaFirmar2 counts up from this value.
  intentos_firma = 1;
  PedirCodigoFirma(*familia, _("Sign report of ") + NombreMesMinusculas(MesEnFirma(familia->atras).mes));
}

// Asks for the SMS code in a digits-only field capped at the family's `max_codigo`. Cancel sends
// nothing and takes no lock, which leaves the signing where it is. Otherwise it sends the code
// with the step-2 type and the month recorded in step 1.
void TTarvik::PedirCodigoFirma(const FamiliaFirma& familia, const wxString& titulo) {
  PreguntaDigitos pregunta(this, Traducir("Introduzca el código del SMS recibido:"), titulo, wxEmptyString,
                           familia.max_codigo);
  if (pregunta.ShowModal() != wxID_OK) return;
  // Taken only now, so nothing is held while the employee types.
  if (!TryLock(familia.firmar2)) return;
  lanzarHiloServicioWebTarvik(UsuarioFilaActual(), "", "", pregunta.GetValue(), "", familia.tipo2,
                              wxString(MesEnFirma(familia.atras).Clave()), "", "", "", 0, true);
}

// Step 2's answer. On success, the month is listed again so that ActualizarFirmaMeses can show the
// new signature, and the employee is told. On failure, the code is asked for again with the
// attempt number in the title, until the attempts run out.
void TTarvik::RespuestaFirmar2(int evento, const RespuestaServicio& r) {
  const FamiliaFirma* familia = FamiliaDeEvento(evento);
  if (!familia) return;
  manda_printf("%s", familia->linea2);
  const wxString usuario = UsuarioFilaActual();
  const wxString nombre = NombreMesMinusculas(MesEnFirma(familia->atras).mes);
  if (r.resultado) {
    // If a listing for this month is already running, no second one is started. The success
    // message still shows.
    if (TryLock(familia->listar))
      lanzarHiloServicioWebTarvik(usuario, "", "", "", "", familia->tipo_listar, "", "", "", "", 0, true);
    Informar(wxString::Format(Traducir("Registro de %s firmado"), nombre), _("Report signed"));
    return;
  }
  // Three codes for one SMS: the signing starts again from step 1. With no step 1 answered in
  // this run there is no signing to go on with.
  if (intentos_firma <= 0 || intentos_firma >= 3) return;
  ++intentos_firma;
  PedirCodigoFirma(*familia, _("Sign report of ") + nombre + wxString::Format(Traducir(" (intento %d)"), intentos_firma));
}
