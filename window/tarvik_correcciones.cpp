// Correction requests: the pencil of a clocking row opens the correction dialog filled from that
// clocking, and its answer becomes the correction request.
#include "app/log.h"
#include "dialogs/tsolicitud_correccion.h"
#include "service/codigo_evento.h"
#include "window/tarvik.h"

#define UTF8(s) static_cast<const char*>((s).utf8_str())

namespace {

// What the request builder takes for "leave the clocking's project as it is".
const char* const kNoCambiarProyecto = "*** no cambiar proyecto ***";

}  // namespace

void TTarvik::OnModificarRegistro(wxCommandEvent& event) {
  manda_printf("TTarvik::OnModificarRegistro()\n");
  const DatosCuenta& c = estado.cuenta;
  manda_printf("usar_proyectos = %d\n", c.usar_proyectos ? 1 : 0);
  if (!c.puede_corregir) {
    AvisarError(_("ERROR: You are not allowed to modify signings"), _("Error"));
    return;
  }
  const FilaRegistro* fila = FilaDelBoton(event, BotonFila::corregir_registro);
  if (!fila) return;
  const int id = fila->id;
  manda_printf("id = %d\n", id);
  const auto it = estado.registros.find(id);
  if (it == estado.registros.end()) return;
  const Registro registro = it->second;
  const bool con_fecha = registro.momento.size() >= 19 && registro.momento[10] == ' ';
  const wxString fecha = con_fecha ? wxString::FromUTF8(registro.momento.substr(0, 10)) : wxString();
  const wxString hora = con_fecha ? wxString::FromUTF8(registro.momento.substr(11, 8)) : wxString();
  const wxString proyecto_registro = wxString::FromUTF8(registro.proyecto);
  manda_printf("fecha = %s\n", UTF8(fecha));
  manda_printf("hora = %s\n", UTF8(hora));
  manda_printf("activo = %d\n", registro.activo ? 1 : 0);
  manda_printf("proyecto = %s\n", registro.proyecto.c_str());

  TSolicitudCorreccion* dialogo = TSolicitudCorreccion::GetInstancia(this, this);
  if (!dialogo) return;
  if (!dialogo->SetMomento(fecha, hora)) {
    manda_printf_error("ERROR: momento del registro %d sin fecha y hora validas: %s (%d)\n", id,
                       registro.momento.c_str(), __LINE__);
    AvisarError(_("This signing cannot be corrected: its date and time are not valid."), _("Error"));
    return;
  }
  dialogo->SetTipoFichaje(registro.activo);
  dialogo->id = id;
  dialogo->last_id = estado.last_id;
  dialogo->seg_corregidos = estado.seg_corregidos;
  dialogo->proyectoCombo->Clear();
  for (const wxString& p : lista_proyectos) dialogo->AddProyecto(p);
  if (c.fichar_sin_proyecto) dialogo->AddProyecto(_("Without project"));
  dialogo->SetProyecto(proyecto_registro);
  dialogo->MostrarProyecto(c.usar_proyectos && registro.activo);
  // Only "Request correction" goes on; closing the dialog or asking for the deletion page does not.
  if (dialogo->ShowModal() != wxID_OK) return;

  const wxString usuario = UsuarioFilaActual();
  const wxString nuevo_momento = dialogo->GetMomento();
  const wxString motivo = dialogo->GetMotivo();
  // Nothing chosen (the clocking's project is no longer listed, or an exit's hidden list found
  // nothing): an empty project would clear the clocking's, so it is kept.
  const wxString nuevo_proyecto = c.usar_proyectos && dialogo->HayProyectoElegido() ? dialogo->GetProyecto()
                                                                                    : wxString(kNoCambiarProyecto);
  manda_printf("nuevo_momento = %s\n", UTF8(nuevo_momento));
  manda_printf("nuevo_proyecto = %s\n", UTF8(nuevo_proyecto));
  manda_printf("motivo = %s\n", UTF8(motivo));
  manda_printf("id = %d\n", id);
  if (nuevo_momento.empty() || motivo.empty() || usuario.empty()) return;
  if (!TryLock(CT_SOLICITUD_CORRECCION)) return;
  manda_printf("lanzarHiloServicioWebTarvik: solicitud correccion (CT_SOLICITUD_CORRECCION, %d)\n", __LINE__);
  lanzarHiloServicioWebTarvik(usuario, "", "", mac, "", "", "", motivo, nuevo_momento, nuevo_proyecto, id, true);
}
