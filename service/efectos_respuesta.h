// What reading a reply does outside plain data: menus, buttons, dialogs, preferences and the
// login row. The main window implements it; the reader calls it at the element that asks for it,
// so the order of the document is kept.
#pragma once
#include <wx/string.h>

#include "service/registros.h"

class IEfectosRespuesta {
 public:
  virtual ~IEfectosRespuesta() = default;

  /// usar_anotaciones: put "Add annotation" back into the user menu (true) or take it out.
  virtual void UsarAnotaciones(bool usar_anotaciones) = 0;
  /// puede_descargar_pdf_reporte: show or hide the PDF buttons; `suspendido` as it stands now.
  virtual void PuedeDescargarPdf(bool puede_descargar_pdf_reporte, bool suspendido) = 0;
  /// suspendido: enable or disable the request links and the current month's PDF and Sign
  /// buttons; the other two flags as they stand now.
  virtual void Suspendido(bool suspendido, bool puede_descargar_pdf_reporte, bool puede_firma) = 0;
  /// forzar_automatizacion: force (true) or release the power automation preferences.
  virtual void ForzarAutomatizacion(bool forzar) = 0;
  /// forzar_automatizacion_pantalla: the same for the screen automation.
  virtual void ForzarAutomatizacionPantalla(bool forzar) = 0;
  /// real_id: the current login row's user text becomes the service's real user id.
  virtual void PonerUsuarioFila(const wxString& real_id) = 0;
  /// A custom day type with tipo > 0, for the calendar legend.
  virtual void AnadirDiaCustom(const DiaCustom& dia) = 0;
  /// The device is refused and its id changed: Yes/No question; true to send the new id.
  virtual bool PreguntarEnviarNuevoID(const wxString& texto, const wxString& titulo) = 0;
  /// Sends the new device id to the administrators.
  virtual void EnviarNuevaMACAdmins(const wxString& mac, const wxString& mac_anterior) = 0;
  /// The service's error text in an error box (OK button).
  virtual void MostrarErrorServicio(const wxString& texto, const wxString& titulo) = 0;
};
