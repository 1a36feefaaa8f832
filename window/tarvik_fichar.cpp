// The start/stop button, the clock-in with its checks, the clock-out (forced when the computer
// is going to sleep, the screen goes off or the program must end), and the suspend and resume
// one-shots.
#include <wx/msgdlg.h>

#include "app/log.h"
#include "app/preferencias.h"
#include "comun_ventanas/traducir.h"
#include "jornada/dias_no_laborables.h"
#include "platform/eventos_sesion.h"
#include "service/codigo_evento.h"
#include "service/lector_respuesta.h"
#include "window/tarvik.h"

namespace {

const char* const kObligarGeo =
    "Su administrador requiere que envíe la geolocalización al fichar. Por favor, fiche desde nuestras apps para "
    "móviles (iOS, Android).";
const char* const kObligarHuella =
    "Su administrador requiere que use un método biométrico (huella dactilar, reconocimiento facial) al fichar. Por "
    "favor, fiche desde nuestras apps para móviles (iOS, Android).";

// The refusal of a press that comes too soon after the last one.
wxString TextoEsperaMinima(int minimo) {
  if (minimo == 60) return Traducir("Debe esperar al menos un minuto para cambiar el estado.");
  if (minimo % 60 == 0)
    return wxString::Format(Traducir("Debe esperar al menos %d minutos para cambiar el estado."), minimo / 60);
  return wxString::Format(Traducir("Debe esperar al menos %d segundos para cambiar el estado."), minimo);
}

}  // namespace

void TTarvik::empezarOnButtonClick(wxCommandEvent&) {
  manda_printf("TTarvik::empezarOnButtonClick()\n");
  const DatosCuenta& cuenta = estado.cuenta;
  if (cuenta.suspendido) {
    wxMessageDialog d(this, Traducir("No puede fichar porque está suspendido"), _("Warning"), wxOK | wxICON_INFORMATION);
    d.ShowModal();
    return;
  }
  // `tocado` stops at 120, so a longer minimum is measured by the seconds since the press.
  const int minimo = cuenta.tiempo_minimo_fichajes;
  if (tocado != 0 && tocado <= minimo && segundos_desde_toque <= minimo) {
    const wxString texto = TextoEsperaMinima(minimo);
    manda_printf("Aviso: %s (tocado=%d)\n", static_cast<const char*>(texto.utf8_str()), tocado);
    wxMessageDialog d(this, texto, _("Warning"), wxOK | wxICON_INFORMATION);
    d.ShowModal();
    return;
  }
  if (trabajando ? TerminarTrabajo(false) : EmpezarTrabajo()) {
    manda_printf("Ponemos tocado a 1\n");
    tocado = 1;
    segundos_desde_toque = 1;
  }
}

bool TTarvik::EmpezarTrabajo() {
  manda_printf("TTarvik::EmpezarTrabajo()\n");
  if (trabajando) return false;
  // Its questions wait for a click: nobody else is put on screen meanwhile.
  const FichajeEnMano en_mano(fichajes_en_mano);
  const DatosCuenta& cuenta = estado.cuenta;
  if (cuenta.obligar_geo) {
    manda_printf("TTarvik::EmpezarTrabajo(): hay obligar_geo, asi que error\n");
    AvisarError(Traducir(kObligarGeo), _("Error"));
    return false;
  }
  if (cuenta.obligar_huella) {
    manda_printf("TTarvik::EmpezarTrabajo(): hay obligar_huella, asi que error\n");
    AvisarError(Traducir(kObligarHuella), _("Error"));
    return false;
  }

  wxString proyecto;
  if (cuenta.usar_proyectos) {
    const int elegido = proyectoChoice->GetSelection();
    const wxString texto = elegido == wxNOT_FOUND ? wxString() : proyectoChoice->GetString(elegido);
    if (elegido == wxNOT_FOUND || texto == _("Select project...") || texto == _("Create new project...")) {
      AvisarError(_("You must select a project before signing"), _("Error"));
      return false;
    }
    if (!cuenta.fichar_sin_proyecto && texto == _("Sign with no project")) {
      AvisarError(_("You cannot sign with no selected project"), _("Error"));
      return false;
    }
    proyecto = texto;  // the request leaves "Sign with no project" out of its form
  }

  if (const std::optional<int> tipo =
          TipoDiaNoLaborable(dias_vacaciones, FechaLocal(AhoraServicio()))) {
    const wxString mensaje = Traducir(MensajeTipoDia(*tipo));
    if (!cuenta.puede_fichar_en_no_laborables) {
      AvisarError(mensaje + ": " + _("you cannot sign"), _("Error"));
      return false;
    }
    // Only an explicit Yes records a clocking on a day off.
    if (!Confirmar(mensaje + Traducir(", ¿está seguro de que quiere fichar?"))) return false;
  }

  DesactivarEmpezar();
  if (TryLock(CT_EMPEZAR)) {
    manda_printf("lanzarHiloServicioWebTarvik: empezar trabajo (CT_EMPEZAR, %d)\n", __LINE__);
    lanzarHiloServicioWebTarvik(estado.usuario, "", "t", mac, "", "", "", "", "", proyecto, 0, true);
    if (LanzamientoFallido(CT_EMPEZAR)) return false;
    ApuntarFichajeEnviado(CT_EMPEZAR);
  }
  return true;
}

bool TTarvik::TerminarTrabajo(bool forzar) {
  manda_printf("TTarvik::TerminarTrabajo(forzar=%s)\n", forzar ? "true" : "false");
  if (!trabajando) return false;
  const FichajeEnMano en_mano(fichajes_en_mano);
  if (estado.cuenta.obligar_geo) {
    if (forzar) {
      manda_printf("TTarvik::TerminarTrabajo(): hay obligar_geo, asi que no hacemos nada\n");
      return false;
    }
    manda_printf("TTarvik::TerminarTrabajo(): hay obligar_geo, asi que error\n");
    AvisarError(Traducir(kObligarGeo), _("Error"));
    return false;
  }
  DesactivarEmpezar();
  if (!forzar) {
    if (!TryLock(CT_TERMINAR)) return true;
    manda_printf("lanzarHiloServicioWebTarvik: terminar trabajo (CT_TERMINAR, %d)\n", __LINE__);
    lanzarHiloServicioWebTarvik(estado.usuario, "", "f", mac, "", "", "", "", "", "", 0, true);
    if (LanzamientoFallido(CT_TERMINAR)) return false;
    ApuntarFichajeEnviado(CT_TERMINAR);
    return true;
  }
  // Sent even while another clock-out is on its way: this one must be done before we go on.
  if (!eventos_en_curso.count(CT_TERMINAR)) TryLock(CT_TERMINAR);
  manda_printf("lanzarHiloServicioWebTarvik: terminar trabajo forzado (CT_TERMINAR, %d)\n", __LINE__);
  // The window is frozen meanwhile, and a suspend waits for it only a few seconds.
  const int espera_anterior = espera_en_este_hilo_ms;
  espera_en_este_hilo_ms = EsperaSalidaForzada();
  lanzarHiloServicioWebTarvik(estado.usuario, "", "f", mac, "", "", "", "", "", "", 0, false);
  espera_en_este_hilo_ms = espera_anterior;
  ApuntarFichajeEnviado(CT_TERMINAR);  // its completion is queued, not read yet
  return true;
}

void TTarvik::ApuntarFichajeEnviado(int evento) {
  fichajes_enviados.push_back({evento, en_secundario});
}

void TTarvik::DesactivarEmpezar() {
  manda_printf("[TTarvik::OnThreadServicioCompletion] se desactiva el boton Empezar\n");
  empezar->Disable();
  proyectoChoice->Disable();
}

void TTarvik::ActivarEmpezar() {
  empezar->Enable();
  proyectoChoice->Enable();
}

// The launcher releases the kind of a request no thread took: no reply will enable the button.
bool TTarvik::LanzamientoFallido(int evento) {
  if (eventos_en_curso.count(evento)) return false;
  ActivarEmpezar();
  return true;
}

void TTarvik::OnSuspender(wxTimerEvent&) {
  CompletarVentana();
  manda_printf("TTarvik::OnSuspender\n");
  if (trabajando) {
    manda_printf("[TTarvik] Esta trabajando, terminamos por suspension\n");
    SalidaPorSuspension();
  }
  // The clock-out has been answered or has failed: the computer may go to sleep.
  AvisarSuspensionAtendida();
}

void TTarvik::OnReanudar(wxTimerEvent&) {
  CompletarVentana();
  manda_printf("TTarvik::OnReanudar\n");
  if (trabajando) return;
  manda_printf("[TTarvik] No esta trabajando\n");
  TPreferencias* p = Preferencias();
  if (p && p->GetAutoReanudar()) {
    manda_printf("quiere autoreanudar\n");
    EmpezarTrabajo();
  }
}

// The service stored the clocking and sends it back as the first record. A refused one changes
// nothing here: the reader has told the user, and the button is usable again.
void TTarvik::RespuestaEmpezar(const RespuestaServicio& r) {
  if (!r.resultado) return;
  manda_printf("CT_EMPEZAR\n");
  if (r.entradas.empty() || r.entradas.front().momento.empty()) {
    manda_printf_error("Momento vacio empezar (%d)\n", __LINE__);
    manda_printf("fin CT_EMPEZAR\n");
    return;
  }
  ++fichajes_aplicados;
  estado.segundos_entrada_abierta = 0;
  empezar->SetLabel(_("STOP WORK"));
  empezar->Enable();
  bienvenidaLabel->SetLabel(estado.cuenta.puedeVerCrono ? _("Worked time") : wxString());
  if (proyectoChoice->IsShown()) proyectoChoice->Hide();
  proyectoLabel->SetLabelText(wxString::FromUTF8(r.ult_proyecto));  // as named, "&" included
  proyectoLabel->Show(!r.ult_proyecto.empty());
  empezar->SetBackgroundColour(wxColour(240, 72, 62));

  const Registro& fichaje = r.entradas.front();
  meterFechaNueva(fichaje.id, fichaje.momento, true, fichaje.proyecto);

  const bool trabajaba = trabajando;
  trabajando = true;
  if (!trabajaba) {
    AvisarCambioTrabajo(_("TRABAJANDO"));
    ActualizarIconos();
  }
  manda_printf("fin CT_EMPEZAR\n");
}

void TTarvik::RespuestaTerminar(const RespuestaServicio& r) {
  if (!r.resultado) return;
  manda_printf("CT_TERMINAR\n");
  if (r.entradas.empty() || r.entradas.front().momento.empty()) {
    manda_printf_error("Momento vacio terminar (%d)\n", __LINE__);
    manda_printf("fin CT_TERMINAR\n");
    return;
  }
  ++fichajes_aplicados;
  estado.segundos_entrada_abierta = 0;
  const int a_cumplir = estado.segundos_a_cumplir_hoy;
  const bool dia_por_acabar = segundosHoy <= 8 * 3600 && (a_cumplir <= 0 || segundosHoy <= a_cumplir);
  empezar->SetLabel(dia_por_acabar ? _("CONTINUE WORK") : _("START WORK"));

  const bool proyectos = estado.cuenta.usar_proyectos;
  if (proyectos && !proyectoChoice->IsShown()) {
    if (proyectoChoice->GetCount() > 0) proyectoChoice->SetSelection(0);
    proyectoChoice->Show();
  }
  if (proyectoLabel->IsShown()) proyectoLabel->Hide();
  if (proyectos) {
    wxCommandEvent eleccion(wxEVT_CHOICE, 0);
    OnProyectoSeleccionado(eleccion);
  }
  bienvenidaLabel->SetLabel(estado.cuenta.puedeVerCrono ? _("Worked time") : _("Click to continue work"));
  empezar->SetBackgroundColour(wxColour(53, 170, 71));

  const Registro& fichaje = r.entradas.front();
  meterFechaNueva(fichaje.id, fichaje.momento, false, fichaje.proyecto);

  if (saliendo) {
    manda_printf("[TTarvik] Llamamos a ExitMainLoop() (%d)\n", __LINE__);
    SalirDelBucle();
  }
  const bool trabajaba = trabajando;
  trabajando = false;
  if (!saliendo && trabajaba) {
    AvisarCambioTrabajo(_("NO TRABAJANDO"));
    ActualizarIconos();
  }
  manda_printf("fin CT_TERMINAR\n");
}
