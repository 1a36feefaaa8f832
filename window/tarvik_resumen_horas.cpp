// The hours balance: the View menu command and the request for the period the dialog shows.
// The reply's rows reach the dialog from the reply reader.
#include <wx/msgdlg.h>

#include "app/log.h"
#include "dialogs/tresumen_horas.h"
#include "jornada/periodo_horas.h"
#include "service/codigo_evento.h"
#include "window/tarvik.h"

void TTarvik::OnVerResumenHoras(wxCommandEvent&) {
  manda_printf("OnVerResumenHoras\n");
  if (AvisarSiCuentaEnDeuda()) return;
  PedirResumenHoras();
}

void TTarvik::PedirResumenHoras() {
  manda_printf("TTarvik::PedirResumenHoras()\n");
  TResumenHoras* dialogo = TResumenHoras::GetInstancia(this, this, estado.seg_corregidos);
  if (!dialogo) return;
  dialogo->AmpliarHastaHoy(estado.seg_corregidos);
  const wxString desde = dialogo->GetFechaDesde(), hasta = dialogo->GetFechaHasta();
  dialogo->Show();
  if (!PeriodoValido(desde.ToStdString(), hasta.ToStdString())) {
    manda_printf("TTarvik::PedirResumenHoras(): periodo %s .. %s no valido\n", static_cast<const char*>(desde.utf8_str()),
                 static_cast<const char*>(hasta.utf8_str()));
    wxMessageDialog d(dialogo, _("The end of the period is before its start."), _("Error"), wxOK | wxICON_ERROR);
    d.ShowModal();
    return;
  }
  dialogo->Deshabilitar();
  // Already in flight: the dialog waits, disabled, for the reply already awaited.
  if (!TryLock(CT_RESUMEN_HORAS)) return;
  manda_printf("lanzarHiloServicioWebTarvik: resumen_horas (CT_RESUMEN_HORAS, %d)\n", __LINE__);
  lanzarHiloServicioWebTarvik(UsuarioFilaActual(), "", "", mac, "", "resumen_horas", desde, "", hasta, "", 0, true);
}

void TTarvik::ResumenHorasSinFilas() {
  // The reply that would have enabled it will not come: the dialog must not stay greyed out.
  if (TResumenHoras* dialogo = TResumenHoras::Existente()) dialogo->Habilitar();
}
