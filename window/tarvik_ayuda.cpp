// The Help menu's dialogs: the device identity (and its request to the administrators), the
// technical support that unlocks the remote log, and About.
#include "app/carpetas.h"
#include "app/log.h"
#include "app/version.h"
#include "dialogs/tabout.h"
#include "dialogs/tdialogo_soporte.h"
#include "dialogs/tmostrar_id.h"
#include "service/codigo_evento.h"
#include "window/tarvik.h"

// Turns a wxString into a UTF-8 const char* for the printf-style log calls. The buffer only lasts
// until the end of the full expression.
#define UTF8(s) static_cast<const char*>((s).utf8_str())

void TTarvik::OnMostrarID(wxCommandEvent&) {
  manda_printf("TTarvik::OnMostrarID(event)\n");
  // Built once and kept, then shown without blocking the window. Raise brings it to the front when
  // it is already open.
  if (!dialogoMostrarID) dialogoMostrarID = new TMostrarID(this, this);
  dialogoMostrarID->Show();
  dialogoMostrarID->Raise();
}

void TTarvik::EnviarIDAdmins() {
  manda_printf("TTarvik::EnviarIDAdmins(mac=%s)\n", UTF8(mac));
  if (!TryLock(CT_ENVIAR_DISPOSITIVO)) return;
  manda_printf("lanzarHiloServicioWebTarvik: enviar_dispositivo (CT_ENVIAR_DISPOSITIVO, %d)\n", __LINE__);
  // The "enviar_dispositivo" marker goes in the sixth argument with the mac, under the current
  // row's user. The send only happens if the CT_ENVIAR_DISPOSITIVO lock is taken.
  lanzarHiloServicioWebTarvik(UsuarioFilaActual(), "", "", mac, "", "enviar_dispositivo", "", "", "", "", 0, true);
}

void TTarvik::OnSoporte(wxCommandEvent&) {
  manda_printf("OnSoporte\n");
  if (!dialogoSoporte) dialogoSoporte = new TDialogSoporte(this);
  const int modal = dialogoSoporte->ShowModal();
  // A positive codigo_salida from the dialog takes the place of ShowModal's return value.
  const int resultado = dialogoSoporte->codigo_salida > 0 ? dialogoSoporte->codigo_salida : modal;
  if (resultado != wxID_OK) return;
  // Only an OK result reaches this point, and the version and paths are written to the log.
  manda_printf("Datos:\n");
  manda_printf("Version = %s\n", kVersionTarvik);
  manda_printf("GetExecutablePath() = %s\n", UTF8(GetExecutablePath()));
  manda_printf("GetResourcesPath() = %s\n", UTF8(GetResourcesPath()));
  manda_printf("GetPreferencesPath() = %s\n", UTF8(GetPreferencesPath()));
}

void TTarvik::OnAbout(wxCommandEvent&) {
  // Built on the stack on every call, so nothing is kept between openings.
  TAbout about(this);
  about.ShowModal();
}
