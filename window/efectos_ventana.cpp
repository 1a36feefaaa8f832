// What reading a reply changes on the screen and around it, at the element that asks for it:
// the annotation menu item, the PDF and signing buttons, the request links of the dialogs, the
// forced automation preferences, the row's user name and the service's error boxes.
#include <wx/msgdlg.h>

#include "app/log.h"
#include "app/preferencias.h"
#include "service/codigo_evento.h"
#include "window/tarvik.h"

#define UTF8(s) static_cast<const char*>((s).utf8_str())

void TTarvik::UsarAnotaciones(bool usar) {
  // Taken out, the item stays alive for when the account may use annotations again.
  if (usar) {
    if (!anotacionMenuItem->GetMenu()) usuarioMenu->Insert(2, anotacionMenuItem);
  } else if (anotacionMenuItem->GetMenu() == usuarioMenu) {
    usuarioMenu->Remove(anotacionMenuItem);
  }
}

// The current month's button appears only while the account is suspended; the layout makes it
// disabled, and once shown it asks for the report.
void TTarvik::MostrarPdfMesActual(bool mostrar) {
  if (mostrar) mesPdfButton->Enable();
  mesPdfButton->Show(mostrar);
}

void TTarvik::PuedeDescargarPdf(bool puede, bool suspendido) {
  if (puede && suspendido) MostrarPdfMesActual(true);
  if (!puede) MostrarPdfMesActual(false);
  mesSizer->Layout();
  mesAnteriorPdfButton->Show(puede);
  mesAnteriorSizer->Layout();
  mesAnteriorAnteriorPdfButton->Show(puede);
  mesAnteriorAnteriorSizer->Layout();
}

void TTarvik::Suspendido(bool suspendido, bool puede_descargar_pdf, bool puede_firma) {
  solicitudes_habilitadas = !suspendido;
  if (puede_descargar_pdf) MostrarPdfMesActual(suspendido);
  if (puede_firma) {
    if (suspendido) mesFirmadoLabel->Hide();
    mesFirmarButton->Show(suspendido);
  }
  mesSizer->Layout();
}

void TTarvik::ForzarAutomatizacion(bool forzar) {
  if (TPreferencias* p = Preferencias()) forzar ? p->ForzarAutomatizacion() : p->LiberarAutomatizacion();
}

void TTarvik::ForzarAutomatizacionPantalla(bool forzar) {
  if (TPreferencias* p = Preferencias())
    forzar ? p->ForzarAutomatizacionPantalla() : p->LiberarAutomatizacionPantalla();
}

void TTarvik::PonerUsuarioFila(const wxString& real_id) {
  if (fila_actual < 0 || static_cast<size_t>(fila_actual) >= filas_login.size()) return;
  filas_login[fila_actual].usuario_text->ChangeValue(real_id);
  // The employee choice names the rows as they are signed in.
  if (static_cast<unsigned>(fila_actual) < empleadoChoice->GetCount()) empleadoChoice->SetString(fila_actual, real_id);
}

bool TTarvik::PreguntarEnviarNuevoID(const wxString& texto, const wxString& titulo) {
  return PreguntarSiNo(texto, titulo);
}

void TTarvik::EnviarNuevaMACAdmins(const wxString& mac_nueva, const wxString& mac_vieja) {
  manda_printf("TTarvik::EnviarNuevaMACAdmins(mac=%s, mac_anterior=%s)\n", UTF8(mac_nueva), UTF8(mac_vieja));
  if (!TryLock(CT_ENVIAR_DISPOSITIVO)) return;
  manda_printf("lanzarHiloServicioWebTarvik: enviar_dispositivo (CT_ENVIAR_DISPOSITIVO, %d)\n", __LINE__);
  lanzarHiloServicioWebTarvik(UsuarioFilaActual(), "", "", mac_nueva, mac_vieja, "enviar_dispositivo", "", "", "", "",
                              0, true);
}

void TTarvik::MostrarErrorServicio(const wxString& texto, const wxString& titulo) {
  if (evento_leido == CT_EMPEZAR || evento_leido == CT_TERMINAR)
    AvisarError(texto + "\n\n" + _("The signing was not recorded."), titulo);
  else
    AvisarError(texto, titulo);
}
