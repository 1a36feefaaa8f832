// Annotations: adding one through its dialog, deleting one (after a confirmation) or proposing
// its deletion to the administrators with a reason, and the replies to the three requests.
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "app/log.h"
#include "comun_ventanas/traducir.h"
#include "dialogs/tanotacion.h"
#include "service/codigo_evento.h"
#include "service/lector_respuesta.h"
#include "window/lista_registros.h"
#include "window/tarvik.h"

// Stops with an error when the account lacks annotation permission. The dialog is built on the
// first call and kept, so later calls reuse it. The text goes in the eighth argument of the
// request with id 0. RespuestaAnotacion reads the reply.
void TTarvik::OnAddAnotacionMenu(wxCommandEvent&) {
  manda_printf("OnAddAnotacionMenu\n");
  if (!estado.cuenta.usar_anotaciones) {
    AvisarError(Traducir("ERROR: No tiene permiso para añadir anotaciones"), _("Error"));
    return;
  }
  if (!dialogoAnotacion) dialogoAnotacion = new TAnotacion(this, this);
  if (dialogoAnotacion->ShowModal() != wxID_OK) return;
  const wxString texto = dialogoAnotacion->GetTexto();
  const wxString usuario = UsuarioFilaActual();
  // An empty text, or no user for the current row, ends here without any notice.
  if (texto.empty() || usuario.empty()) return;
  // When TryLock refuses the CT_ANOTACION lock, nothing is sent.
  if (!TryLock(CT_ANOTACION)) return;
  manda_printf("lanzarHiloServicioWebTarvik: anotacion (CT_ANOTACION, %d)\n", __LINE__);
  lanzarHiloServicioWebTarvik(usuario, "", "", mac, "", "", "", texto, "", "", 0, true);
}

void TTarvik::OnBorrarAnotacion(wxCommandEvent& event) {
  manda_printf("TTarvik::OnBorrarAnotacion()\n");
  const FilaRegistro* fila = FilaDelBoton(event, BotonFila::borrar_anotacion);
  // A click not matched to a row, or a row whose id is 0, ends here before the confirmation box.
  if (!fila || fila->id == 0) return;
  const int id = fila->id;  // the list may be emptied while the box is open
  manda_printf("id = %d\n", id);
  if (!Confirmar(Traducir("Confirme que quiere eliminar la anotación."))) return;
  const wxString usuario = UsuarioFilaActual();
  if (!TryLock(CT_BORRAR_ANOTACION)) return;
  manda_printf("lanzarHiloServicioWebTarvik: eliminar anotacion id:%d (CT_BORRAR_ANOTACION, %d)\n", id, __LINE__);
  // The eighth argument carries the "ELIMINAR_ANOTACION" marker instead of a text, and the last
  // argument carries the row's id. RespuestaBorrarAnotacion reads the reply.
  lanzarHiloServicioWebTarvik(usuario, "", "", mac, "", "", "", "ELIMINAR_ANOTACION", "", "", id, true);
}

void TTarvik::OnProponerEliminarAnotacion(wxCommandEvent& event) {
  manda_printf("TTarvik::OnProponerEliminarAnotacion()\n");
  const FilaRegistro* fila = FilaDelBoton(event, BotonFila::proponer_eliminar_anotacion);
  if (!fila || fila->id == 0) return;
  const int id = fila->id;
  manda_printf("id = %d\n", id);
  const wxString motivo =
      wxGetTextFromUser(_("Enter the reason to delete the annotation (it will arrive at admin(s)):"),
                        _("Enter the reason:"), wxEmptyString, nullptr);
  // Cancelling the text box also returns an empty string, so cancelling gives the same error as
  // leaving the reason blank.
  if (motivo.empty()) {
    AvisarError(_("ERROR: You have to enter a reason to delete the annotation"), _("Error"));
    return;
  }
  const wxString usuario = UsuarioFilaActual();
  if (!TryLock(CT_PROPONER_ELIMINAR_ANOTACION)) return;
  manda_printf("lanzarHiloServicioWebTarvik: eliminar anotacion id:%d (CT_PROPONER_ELIMINAR_ANOTACION, %d)\n", id,
               __LINE__);
  // The reason goes in the tenth argument, the "PROPONER_ELIMINAR_ANOTACION" marker in the eighth,
  // and the row's id in the last.
  lanzarHiloServicioWebTarvik(usuario, "", "", mac, "", "", "", "PROPONER_ELIMINAR_ANOTACION", "", motivo, id, true);
}

// Each annotation in the reply needs a momento of at least 19 characters. For "YYYY-MM-DD
// hh:mm:ss", fecha is the first 10 characters, "YYYY-MM-DD". Hora is the 9 characters from index
// 10, " hh:mm:ss", which keeps the separator in front.
void TTarvik::RespuestaAnotacion(const RespuestaServicio& r) {
  manda_printf("CT_ANOTACION, anotaciones.size() = %ld\n", static_cast<long>(r.anotaciones.size()));
  // The annotation stored goes into the Month, Today and Week lists at once, without a listing.
  const std::pair<TipoLista, const char*> destinos[] = {
      {TipoLista::mes, "mes"}, {TipoLista::hoy, "hoy"}, {TipoLista::semana, "semana"}};
  TerminarListas();  // after the rows of a long listing still being put
  int n = 0;
  for (const Registro& a : r.anotaciones) {
    // A shorter momento is logged and skipped, and it does not count towards n.
    if (a.momento.size() < 19) {
      manda_printf_error("momento '%s' no valido, no ponemos la anotacion (%d)\n", a.momento.c_str(), __LINE__);
      continue;
    }
    ++n;
    const std::string fecha = a.momento.substr(0, 10), hora = a.momento.substr(10, 9);
    for (const auto& [tipo, nombre] : destinos) {
      const ListaRegistros d = Lista(tipo);
      // Each of the three lists is reached through Lista(tipo), and its open-day flag is cleared
      // after each placement.
      AbrirDiaEnLista(d.lista, *d.dia_abierto, *d.cabecera, fecha, nombre);
      ponerAnotacion(d.lista, a.id, fecha, hora, a.texto, a.dispositivo);
      *d.dia_abierto = false;
    }
    // The month titles and the layout are redone once per placed annotation, not once at the end.
    ponerTitulosMeses();
    manda_printf("insertamos anotacion %d y hacemos un monton de refresh y layouts\n", n);
    MaquetarListas(true);
  }
  // The notice appears even when no annotation was placed, for an empty reply or when every
  // momento was too short.
  Informar(Traducir("Anotación añadida al registro mensual"), Traducir("Anotación añadida"));
  manda_printf("fin CT_ANOTACION\n");
}

void TTarvik::RespuestaBorrarAnotacion() {
  manda_printf("CT_BORRAR_ANOTACION\n");
  LanzarHilos();  // the lists come again without the deleted row
  const wxString eliminada = Traducir("Anotación eliminada");
  Informar(eliminada, eliminada);
}

void TTarvik::RespuestaProponerEliminarAnotacion() {
  manda_printf("CT_PROPONER_ELIMINAR_ANOTACION\n");
  // The lists are requested again, the same way as after a deletion.
  LanzarHilos();
  const wxString enviada = _("Annotation deletion sent to admin(s). Waiting for approval.");
  Informar(enviada, enviada);
}
