// The closing steps after every reply that was read: the start/stop button, the project choice,
// the records notebook or its warning, the View menu, the month pages' signing state and the bell.
#include "app/log.h"
#include "service/lector_respuesta.h"
#include "window/tarvik.h"

void TTarvik::CierreRespuesta(int evento, const RespuestaServicio& r) {
  const DatosCuenta& c = estado.cuenta;
  if (r.resultado) empezar->Enable(!(c.es_el_admin && !c.admin_puede_fichar));
  if (proyectoChoice->IsShown() && (!c.usar_proyectos || empezar->GetLabel() == _("STOP WORK"))) proyectoChoice->Hide();
  CambiarEstadoCuenta(r);
  if (r.resultado) {
    OpcionesVer();
    ActualizarFirmaMeses(evento, r);
    ReglaCampana();
  }
  manda_printf("fin TTarvik::OnThreadServicioCompletion(), ievent = %d, resultado = %s\n", evento,
               r.resultado ? "TRUE" : "FALSE");
}

// An account state other than "ok" hides the records behind a warning; "ok" brings them back.
void TTarvik::CambiarEstadoCuenta(const RespuestaServicio& r) {
  const DatosCuenta& c = estado.cuenta;
  if (!r.hay_estado_cuenta || !c.puedeVerRegistros || c.estado_cuenta == r.estado_cuenta_anterior) return;
  manda_printf("hay_estado_cuenta=true, estado_cuenta=%s, registrosNotebook->IsShown()=%s\n", c.estado_cuenta.c_str(),
               registrosNotebook->IsShown() ? "true" : "false");
  const bool bloqueada = !c.estado_cuenta.empty() && c.estado_cuenta != "ok";
  manda_printf(bloqueada ? "quitamos registrosNotebook y ponemos registrosError\n"
                         : "quitamos registrosError y ponemos registrosNotebook\n");
  wxWindow* fuera = bloqueada ? static_cast<wxWindow*>(registrosNotebook) : registrosError;
  wxWindow* dentro = bloqueada ? static_cast<wxWindow*>(registrosError) : registrosNotebook;
  if (trabajoSizer->GetItem(fuera)) trabajoSizer->Detach(fuera);
  if (fuera->IsShown()) fuera->Hide();
  if (!trabajoSizer->GetItem(dentro)) {
    // Right below the start/stop button, where the notebook sits in the layout.
    size_t posicion = 0;
    while (posicion < trabajoSizer->GetItemCount() && trabajoSizer->GetItem(posicion)->GetWindow() != empezar)
      ++posicion;
    posicion = std::min(posicion + 1, trabajoSizer->GetItemCount());
    trabajoSizer->Insert(posicion, dentro, 1, wxEXPAND | wxALL,
                         5);
  }
  dentro->Show();
  trabajoSizer->Layout();
  trabajoPanel->Layout();
  loginPanel->Layout();
  principalSizer->Layout();
  Refresh();
}

void TTarvik::OpcionesVer() {
  const DatosCuenta& c = estado.cuenta;
  manda_printf("miramos opciones de visualizacion (puedeVerCalendario:%d, puedeVerHorarios:%d, puedeVerRegistro:%d):\n",
               c.puedeVerCalendario ? 1 : 0, c.puedeVerHorarios ? 1 : 0, c.puedeVerRegistros ? 1 : 0);
  manda_printf(c.puedeVerCalendario ? "activamos Ver > Calendario\n" : "desactivamos Ver > Calendario\n");
  calendarioMenuItem->Enable(c.puedeVerCalendario);
  manda_printf(c.puedeVerHorarios ? "activamos Ver > Horarios\n" : "desactivamos Ver > Horarios\n");
  horariosMenuItem->Enable(c.puedeVerHorarios);
  manda_printf(c.puedeVerRegistros ? "activamos Ver > Resumen de horas\n" : "desactivamos Ver > Resumen de horas\n");
  resumenHorasMenuItem->Enable(c.puedeVerRegistros);
}
