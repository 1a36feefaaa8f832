// The reply reader: every finished request ends here, on the GUI thread. It releases the request
// kind, handles failed transfers (with the one switch to the secondary address), saves PDF
// reports, reads XML replies into the account state and hands each reply to its kind's branch.
#include <algorithm>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "app/ajustes.h"
#include "app/ficheros_estado.h"
#include "app/log.h"
#include "app/reloj.h"
#include "jornada/informe_pdf.h"
#include "service/codigo_evento.h"
#include "service/completion_servicio.h"
#include "service/ficheros_servicio.h"
#include "service/lector_respuesta.h"
#include "window/tarvik.h"

#define UTF8(s) static_cast<const char*>((s).utf8_str())

namespace {

bool EsEventoPdf(int evento) {
  return evento == CT_PDF_REGISTRO_ACTUAL || evento == CT_PDF_REGISTRO_ANTERIOR ||
         evento == CT_PDF_REGISTRO_ANTERIOR_ANTERIOR;
}

// What a reply of an employee no longer on screen may not touch: the window's menus, buttons,
// preferences and boxes.
class EfectosIgnorados : public IEfectosRespuesta {
 public:
  void UsarAnotaciones(bool) override {}
  void PuedeDescargarPdf(bool, bool) override {}
  void Suspendido(bool, bool, bool) override {}
  void ForzarAutomatizacion(bool) override {}
  void ForzarAutomatizacionPantalla(bool) override {}
  void PonerUsuarioFila(const wxString&) override {}
  void AnadirDiaCustom(const DiaCustom&) override {}
  bool PreguntarEnviarNuevoID(const wxString&, const wxString&) override { return false; }
  void EnviarNuevaMACAdmins(const wxString&, const wxString&) override {}
  void MostrarErrorServicio(const wxString&, const wxString&) override {}
};

}  // namespace

void TTarvik::OnThreadServicioCompletion(wxCommandEvent& event) {
  CompletarVentana();
  const int evento = event.GetInt();
  const bool fichaje = evento == CT_EMPEZAR || evento == CT_TERMINAR;
  if (fichaje) QuitarFichajeEnviado(evento, EnviadaAlSecundario(event, en_secundario));
  {
    // A clocking is answered, yet its outcome is final only once its boxes have been closed and
    // its repeat, with its questions, has gone out: what waits for it waits until then.
    const FichajeEnMano en_mano(fichajes_en_mano, fichaje);
    AtenderCompletion(event);
  }
  if (evento == CT_TERMINAR) ComprobarSalidaPendiente();
  AvisarEstadoEnergia();
  SeguirCambiosAplazados();
}

void TTarvik::QuitarFichajeEnviado(int evento, bool secundario) {
  auto es = [&](const FichajeEnviado& f) { return f.evento == evento && f.secundario == secundario; };
  auto it = std::find_if(fichajes_enviados.begin(), fichajes_enviados.end(), es);
  if (it == fichajes_enviados.end())
    it = std::find_if(fichajes_enviados.begin(), fichajes_enviados.end(),
                      [&](const FichajeEnviado& f) { return f.evento == evento; });
  if (it != fichajes_enviados.end()) fichajes_enviados.erase(it);
}

void TTarvik::AtenderCompletion(wxCommandEvent& event) {
  manda_printf("TTarvik::OnThreadServicioCompletion()\n");
  const wxString fichero = event.GetString();
  const int evento = event.GetInt();
  manda_printf("[TTarvik::OnThreadServicioCompletion] fichero = %s\n", UTF8(fichero));
  // First of all, so that any stage below may send a request of the same kind again.
  Unlock(evento);

  if ((evento == CT_EMPEZAR || evento == CT_TERMINAR) && !empezar->IsEnabled()) {
    manda_printf("[TTarvik::OnThreadServicioCompletion] se activa el boton Empezar\n");
    empezar->Enable();
    proyectoChoice->Enable();
  }

  // A reply sent for another employee than the one now current (chosen since, or whose row was
  // deleted or emptied) belongs to nobody on screen: a login must not sign in the current row
  // with another employee's session nor save a password the service never checked, and no
  // other reply may put its user id, rights, account state or records on the current employee.
  if (FicheroRespuestaDeOtroUsuario(fichero, estado.usuario) ||
      FicheroRespuestaDeOtroUsuario(fichero, UsuarioFilaActual())) {
    if (evento == CT_LOGOUT) {
      LogoutDeOtroEmpleado(fichero, event.GetExtraLong() != 0);
      return;
    }
    manda_printf("[TTarvik::OnThreadServicioCompletion] respuesta de otro usuario, no la usamos (evento=%d, %d)\n",
                 evento, __LINE__);
    BorrarFicheroRespuesta(fichero);
    return;
  }

  if (event.GetExtraLong() == 0) {
    FalloTransporte(evento, fichero, EnviadaAlSecundario(event, en_secundario));
    return;
  }
  if (EsEventoPdf(evento)) {
    RespuestaPdf(evento, fichero);
    return;
  }
  LeerRespuesta(evento, fichero);
}

// The logout of the employee signed out when another was chosen is that employee's by design:
// it signs that row out, and nothing in it is read into the current employee's state.
void TTarvik::LogoutDeOtroEmpleado(const wxString& fichero, bool transferido) {
  manda_printf("[TTarvik::OnThreadServicioCompletion] logout de otro usuario (%d)\n", __LINE__);
  if (transferido) {
    ContextoRespuesta contexto;
    contexto.evento = CT_LOGOUT;
    contexto.ahora = AhoraSegundos();
    contexto.mac = mac;
    contexto.mac_anterior = mac_anterior;
    EstadoCuenta aparte;
    EfectosIgnorados ignorados;
    const RespuestaServicio r = LeerRespuestaServicio(fichero, contexto, aparte, ignorados);
    if (r.resultado && !r.fin_anticipado) RespuestaLogout();
  }
  BorrarFicheroRespuesta(fichero, RegistroBorrado::completo);
}

RespuestaServicio TTarvik::LeerFicheroRespuesta(int evento, const wxString& fichero) {
  ContextoRespuesta contexto;
  contexto.evento = evento;
  contexto.ahora = AhoraSegundos();
  contexto.usuario_fila = UsuarioFilaActual();
  contexto.mac = mac;
  contexto.mac_anterior = mac_anterior;
  const int evento_anterior = evento_leido;
  evento_leido = evento;
  RespuestaServicio r = LeerRespuestaServicio(fichero, contexto, estado, *this);
  evento_leido = evento_anterior;
  return r;
}

void TTarvik::LeerRespuesta(int evento, const wxString& fichero) {
  // For its boxes; a reply handled while one of them waits for its click puts it back.
  struct Respondiendo {
    int& evento;
    const int anterior;
    ~Respondiendo() { evento = anterior; }
  } respondiendo{evento_respondido, evento_respondido};
  evento_respondido = evento;
  const wxString usuario_enviado = estado.usuario;  // real_id may replace it while reading
  // Counted as refused from the start: the box of a refusal waits for a click while the ticks
  // go on, and they must not send the renewal again meanwhile. Its success clears it.
  if (evento == CT_RELOGIN) relogin_rechazado = AhoraSegundos();
  // Shared, so that a long listing's rows still to be put can point into it after this returns.
  const auto compartida = std::make_shared<const RespuestaServicio>(LeerFicheroRespuesta(evento, fichero));
  const RespuestaServicio& r = *compartida;
  // The service's reason, when it sent one, was shown while reading and says so too.
  if ((evento == CT_EMPEZAR || evento == CT_TERMINAR) && !r.resultado) {
    FichajeNoRegistrado(evento);
    // An error page or a body that is no reply says nothing. Alone, the button still tells the
    // truth; but a change of employee or a quit waiting for this clocking would take it away.
    if (!r.fin_anticipado && (!cambios_aplazados.empty() || (saliendo && !salida_decidida)))
      AvisarError(_("The signing was not recorded."), _("ERROR in Tarvik"));
  }
  if (evento == CT_RESUMEN_HORAS && !r.resultado) ResumenHorasSinFilas();
  if (r.fin_anticipado) {
    BorrarFicheroRespuesta(fichero, RegistroBorrado::breve);
    return;
  }
  DespacharRespuesta(evento, compartida, usuario_enviado);

  if (r.resultado && evento != CT_LISTAR_ANTERIOR && evento != CT_LISTAR_ANTERIOR_ANTERIOR) {
    manda_printf("layouts linea %d\n", __LINE__);
    trabajoSizer->Layout();
  }
  BorrarFicheroRespuesta(fichero, RegistroBorrado::completo);
  CierreRespuesta(evento, r);
}

// At most one branch. The first group needs a successful reply (an error reply's data is not the
// account's); the second one decides itself what an unsuccessful reply means.
void TTarvik::DespacharRespuesta(int evento, const std::shared_ptr<const RespuestaServicio>& respuesta,
                                 const wxString& usuario_enviado) {
  const RespuestaServicio& r = *respuesta;
  if (r.resultado) {
    switch (evento) {
      case CT_LOGIN: RespuestaLogin(r, usuario_enviado); return;
      case CT_RELOGIN: RespuestaRelogin(r); return;
      case CT_LOGOUT: RespuestaLogout(); return;
      case CT_HORARIOS:
      case CT_HORARIOS_DAME_SEGS_A_CUMPLIR: RespuestaHorarios(evento, r); return;
      case CT_VACACIONES: RespuestaVacaciones(r); return;
      case CT_PROYECTOS: RespuestaProyectos(r); return;
      case CT_NUEVO_PROYECTO: RespuestaNuevoProyecto(r); return;
      case CT_ANOTACION: RespuestaAnotacion(r); return;
      case CT_SOLICITUD_CORRECCION: RespuestaSolicitudCorreccion(r); return;
      case CT_BORRAR_ANOTACION: RespuestaBorrarAnotacion(); return;
      case CT_PROPONER_ELIMINAR_ANOTACION: RespuestaProponerEliminarAnotacion(); return;
      case CT_ENVIAR_DISPOSITIVO: RespuestaEnviarDispositivo(); return;
      case CT_FIRMAR1_ANTERIOR:
      case CT_FIRMAR1_ANTERIOR_ANTERIOR:
      case CT_FIRMAR1_ACTUAL: RespuestaFirmar1(evento, r); return;
      case CT_COLEGAS: RespuestaColegas(r); return;
      case CT_RESUMEN_HORAS: RespuestaResumenHoras(r); return;
      default: break;
    }
  }
  switch (evento) {
    case CT_FIRMAR2_ANTERIOR:
    case CT_FIRMAR2_ANTERIOR_ANTERIOR:
    case CT_FIRMAR2_ACTUAL: RespuestaFirmar2(evento, r); break;
    case CT_LISTAR_ANTERIOR:
    case CT_LISTAR_ANTERIOR_ANTERIOR: RespuestaListarMesAnterior(evento, respuesta); break;
    case CT_LISTAR:
    case CT_LISTAR_HOY: RespuestaListar(evento, respuesta); break;
    case CT_ULTIMA: RespuestaUltima(r); break;
    case CT_EMPEZAR: RespuestaEmpezar(r); break;
    case CT_TERMINAR: RespuestaTerminar(r); break;
    case CT_TVTOKEN:
    case CT_TVTOKEN_RECARGAR: RespuestaToken(evento, r); break;
    default: break;
  }
}

void TTarvik::FalloTransporte(int evento, const wxString& fichero, bool secundario) {
  manda_printf("[TTarvik::OnThreadServicioCompletion] algo fallo, asi que salimos (GetExtraLong == 0)\n");
  manda_printf("[TTarvik::OnThreadServicioCompletion] ievent=%d, servidor=%s\n", evento, UTF8(servidor));
  BorrarFicheroRespuesta(fichero);
  // Where this request went, not where the window sends now: another request's failure may have
  // made the switch meanwhile. Told by the switch itself, not by the address: both may be one.
  const bool en_primario = !secundario;

  switch (evento) {
    case CT_LOGIN:
      if (!en_primario) break;
      PasarAlServidorSecundario();
      estado.usuario = UsuarioFilaActual();
      manda_printf("lanzarHiloServicioWebTarvik: repetimos el login en el servidor secundario (CT_LOGIN, %d)\n",
                   __LINE__);
      lanzarHiloServicioWebTarvik(estado.usuario, PasswordFilaActual(), "", "", "", "", "", "", "", "", 0, true);
      return;
    case CT_EMPEZAR:
      if (!en_primario) break;
      PasarAlServidorSecundario();
      if (!EmpezarTrabajo()) FichajeNoRegistrado(evento);
      return;
    case CT_TERMINAR:
      if (!en_primario) break;
      PasarAlServidorSecundario();
      if (!SalidaSuspensionAlSecundario() && !TerminarTrabajo(false)) FichajeNoRegistrado(evento);
      return;
    case CT_LISTAR:
      // Repeated once; a second failure is told only by the work panel's notice, never a box:
      // the listing may well be a background refresh.
      if (!en_primario) {
        ListadoFallido(evento);
        return;
      }
      PasarAlServidorSecundario();
      manda_printf("lanzarHiloServicioWebTarvik: repetimos el listado en el servidor secundario (CT_LISTAR, %d)\n",
                   __LINE__);
      lanzarHiloServicioWebTarvik(estado.usuario, "", "", "", "", "", "", "", "", "", 0, true);
      return;
    case CT_LISTAR_HOY:
    case CT_LISTAR_ANTERIOR:
    case CT_LISTAR_ANTERIOR_ANTERIOR:
      ListadoFallido(evento);
      return;
    case CT_ANOTACION:
      break;  // the user is waiting for it: told at once
    case CT_RESUMEN_HORAS:
      ResumenHorasSinFilas();  // silent, like the other queries, but its dialog is not left waiting
      return;
    default:
      return;  // dropped silently; its kind is already released
  }
  if (evento == CT_EMPEZAR || evento == CT_TERMINAR) FichajeNoRegistrado(evento);
  MostrarErrorRed(evento);
}

void TTarvik::FichajeNoRegistrado(int evento) {
  manda_printf("[TTarvik::OnThreadServicioCompletion] el fichaje no se ha registrado (evento=%d), quitamos tocado\n",
               evento);
  tocado = 0;
  segundos_desde_toque = 0;
}

// For the rest of the run: nothing switches back.
void TTarvik::PasarAlServidorSecundario() {
  if (en_secundario) return;
  en_secundario = true;
  servidor = Ajustes::Get().Texto("servicio/secundario");
  manda_printf("[TTarvik::OnThreadServicioCompletion] pasamos al servidor %s\n", UTF8(servidor));
}

void TTarvik::MostrarErrorRed(int evento) {
  manda_printf("[TTarvik::OnThreadServicioCompletion] mostramos error de red\n");
  wxString texto = _("Network Error: server cannot be accessed");
  if (evento == CT_EMPEZAR || evento == CT_TERMINAR) texto += "\n\n" + _("The signing was not recorded.");
  CajaSinRepetir(texto, _("ERROR in Tarvik"), wxOK | wxICON_INFORMATION);
}

void TTarvik::RespuestaPdf(int evento, const wxString& fichero) {
  manda_printf("[TTarvik::OnThreadServicioCompletion] es un PDF\n");
  if (!EsDocumentoPdf(fichero)) {
    // An expired session or a proxy's error page in place of the report: the service's reason is
    // shown when it sent one, the network error otherwise; nothing is offered for saving.
    manda_printf_error("ERROR: la respuesta no es un PDF (%d)\n", __LINE__);
    if (!LeerFicheroRespuesta(evento, fichero).fin_anticipado) MostrarErrorRed();
    BorrarFicheroRespuesta(fichero);
    return;
  }
  const wxString nombre = NombreInformePdf(evento, AhoraSegundos() + estado.seg_corregidos);
  wxFileDialog dialogo(this, _("Save PDF Report"), CarpetaInformesPdf(), nombre, _("PDF Files (*.pdf)|*.pdf"),
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
  if (dialogo.ShowModal() == wxID_CANCEL) {
    manda_printf("[TTarvik::OnThreadServicioCompletion] decidio no guardarlo\n");
  } else {
    // GTK reports the path only of a dialog it has shown; otherwise the one set on it.
    wxString destino = dialogo.GetPath();
    if (destino.empty()) destino = wxFileName(dialogo.GetDirectory(), dialogo.GetFilename()).GetFullPath();
    manda_printf("[TTarvik::OnThreadServicioCompletion] guardamos %s en %s\n", UTF8(fichero), UTF8(destino));
    wxCopyFile(fichero, destino, true);  // a failure is reported by the toolkit
  }
  BorrarFicheroRespuesta(fichero);
}

void TTarvik::OnPdfReporteMesActual(wxCommandEvent&) {
  manda_printf("TTarvik::OnPdfReporteMesActual()\n");
  PedirInformePdf(CT_PDF_REGISTRO_ACTUAL, "pdf_registro_mes_actual");
}

void TTarvik::OnPdfReporteMesAnterior(wxCommandEvent&) {
  manda_printf("TTarvik::OnPdfReporteMesAnterior()\n");
  PedirInformePdf(CT_PDF_REGISTRO_ANTERIOR, "pdf_registro_mes_anterior");
}

void TTarvik::OnPdfReporteMesAnteriorAnterior(wxCommandEvent&) {
  manda_printf("TTarvik::OnPdfReporteMesAnteriorAnterior()\n");
  PedirInformePdf(CT_PDF_REGISTRO_ANTERIOR_ANTERIOR, "pdf_registro_mes_anterior_anterior");
}

void TTarvik::PedirInformePdf(int evento, const char* tipo) {
  if (!TryLock(evento)) return;
  lanzarHiloServicioWebTarvik(UsuarioFilaActual(), "", "", mac, "", tipo, "", "", "", "", 0, true);
}

void TTarvik::BorrarFicheroRespuesta(const wxString& fichero, RegistroBorrado registro) {
  if (fichero.empty() || !wxFileExists(fichero)) return;
  if (registro == RegistroBorrado::breve) manda_printf("Borramos %s\n", UTF8(fichero));
  if (registro == RegistroBorrado::completo)
    manda_printf("[TTarvik::OnThreadServicioCompletion] Borramos %s\n", UTF8(fichero));
  BorrarSiExiste(fichero);
}
