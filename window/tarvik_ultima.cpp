// The last-entry reply (is the employee working?) and the bell of pending corrections,
// notifications and signings.
#include <wx/msgdlg.h>

#include "app/log.h"
#include "comun_ventanas/traducir.h"
#include "jornada/fechas.h"
#include "jornada/pendientes.h"
#include "service/lector_respuesta.h"
#include "window/tarvik.h"

void TTarvik::RespuestaUltima(const RespuestaServicio& r) {
  if (!r.resultado) return;
  manda_printf("CT_ULTIMA\n");
  const bool trabajaba = trabajando;
  const DatosCuenta& c = estado.cuenta;
  franjas = r.franjas;

  // Asked before a clocking whose reply is already shown: the service answered with the state from
  // before it. The next refresh brings the current one.
  if (fichajes_al_pedir_ultima != fichajes_aplicados) {
    manda_printf("CT_ULTIMA pedida antes del ultimo fichaje, no cambiamos el estado de trabajo (%d)\n", __LINE__);
    estado.segundos_entrada_abierta = 0;  // as the clocking left it
    ReglaCampana();
    manda_printf("fin CT_ULTIMA\n");
    return;
  }

  if (r.trabajando) {
    if (!c.puedeVerCrono && !r.entradas.empty()) segundosHoy = r.entradas.back().segundos;
    ActualizarContadores();
    empezar->SetLabel(_("STOP WORK"));
    empezar->Enable();
    bienvenidaLabel->SetLabel(c.puedeVerCrono ? _("Worked time") : wxString());
    if (proyectoChoice->IsShown()) proyectoChoice->Hide();
    proyectoLabel->SetLabelText(wxString::FromUTF8(r.ult_proyecto));
    proyectoLabel->Show(!r.ult_proyecto.empty());
    empezar->SetBackgroundColour(wxColour(240, 72, 62));
    autoempezar_pendiente = false;
    trabajando = true;
    if (!trabajaba) {
      AvisarCambioTrabajo(_("TRABAJANDO"));
      ActualizarIconos();
    }
  } else {
    MostrarNoTrabajando();
    if (c.usar_proyectos && !proyectoChoice->IsShown()) {
      if (proyectoChoice->GetCount() > 0) proyectoChoice->SetSelection(0);
      proyectoChoice->Show();
    }
    if (proyectoLabel->IsShown()) proyectoLabel->Hide();
    if (c.usar_proyectos) {
      wxCommandEvent eleccion(wxEVT_CHOICE, 0);
      OnProyectoSeleccionado(eleccion);
    }
    trabajando = false;
    // The clock shows the day's worked time as the listing counted it, whichever reply came last.
    ActualizarContadores();
    if (trabajaba) {
      AvisarCambioTrabajo(_("NO TRABAJANDO"));
      ActualizarIconos();
    }
    if (autoempezar_pendiente) {
      if (c.permitir_autoempezar_desktop) {
        autoempezar_pendiente = false;
        EmpezarTrabajo();
      } else {
        // Stays pending: the box comes back with the next reply that finds the employee not working.
        AvisarError(Traducir("ERROR: Su administrador ha prohibido la opción de empezar trabajo automáticamente al "
                             "arrancar la aplicación"),
                    Traducir("Prohibido empezar automáticamente"));
      }
    }
  }
  ReglaCampana();
  manda_printf("fin CT_ULTIMA\n");
}

// The clock is the counters' to set: a text put here would hide the worked time of a listing
// read before.
void TTarvik::MostrarNoTrabajando() {
  estado.segundos_entrada_abierta = 0;
  empezar->SetLabel(_("START WORK"));
  bienvenidaLabel->SetLabel(_("Click to start work"));
  empezar->SetBackgroundColour(wxColour(53, 170, 71));
}

void TTarvik::ReglaCampana() {
  const DatosCuenta& c = estado.cuenta;
  const std::string mes = ClaveMes(DiaLocal(AhoraServicio()), 2);
  if (CampanaVisible(c.notificaciones_admin, estado.correcciones, c.puede_firma, estado.firmas_por_mes.size(), c.alta,
                     mes)) {
    manda_printf("correcciones = %d, puede_firma = %d, firmas_por_mes.size() = %ld (%d)\n", estado.correcciones,
                 c.puede_firma ? 1 : 0, static_cast<long>(estado.firmas_por_mes.size()), __LINE__);
    MostrarCampana();
  } else {
    OcultarCampana();
  }
}

// The bell sits at the end of the welcome line, balanced by a spacer of its size at the start.
void TTarvik::MostrarCampana() {
  manda_printf("TTarvik::MostrarCampana()\n");
  if (campanaButton->IsShown()) return;
  campanaButton->Show();
  bienvenidaSizer->Insert(0, 20, 20, 0, 0, 0);
  if (bienvenidaSizer->GetItem(campanaButton)) bienvenidaSizer->Detach(campanaButton);
  bienvenidaSizer->Add(campanaButton, 0, 0, 0);
  bienvenidaSizer->Layout();
}

void TTarvik::OcultarCampana() {
  manda_printf("TTarvik::OcultarCampana()\n");
  if (!campanaButton->IsShown()) return;
  if (bienvenidaSizer->GetItemCount() > 0 && bienvenidaSizer->GetItem(static_cast<size_t>(0))->IsSpacer())
    bienvenidaSizer->Remove(0);
  campanaButton->Hide();
  bienvenidaSizer->Layout();
}
