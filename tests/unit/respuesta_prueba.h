// Shared by the reply-reader tests: a fake window that records what the reader asks of it, and
// a helper that writes a reply file and reads it.
#pragma once
#include <sstream>
#include <string>
#include <vector>
#include <wx/string.h>

#include "comun/entorno.h"
#include "service/codigo_evento.h"
#include "service/lector_respuesta.h"

// Records each call as one text line in the order the reader makes it, with booleans written as 1
// or 0 and wx strings as UTF-8, so a test can compare the whole sequence at once.
class EfectosGrabados : public IEfectosRespuesta {
 public:
  // One entry per call. For example, Suspendido(true, false, true) is stored as
  // "Suspendido(1,0,1)".
  std::vector<std::string> llamadas;
  // What PreguntarEnviarNuevoID answers. It is false unless a test sets it, so by default the
  // reader sees the question refused.
  bool responder_si = false;

  void UsarAnotaciones(bool u) override { Anotar("UsarAnotaciones(" + B(u) + ")"); }
  void PuedeDescargarPdf(bool p, bool s) override { Anotar("PuedeDescargarPdf(" + B(p) + "," + B(s) + ")"); }
  void Suspendido(bool s, bool p, bool f) override {
    Anotar("Suspendido(" + B(s) + "," + B(p) + "," + B(f) + ")");
  }
  void ForzarAutomatizacion(bool f) override { Anotar("ForzarAutomatizacion(" + B(f) + ")"); }
  void ForzarAutomatizacionPantalla(bool f) override { Anotar("ForzarAutomatizacionPantalla(" + B(f) + ")"); }
  void PonerUsuarioFila(const wxString& u) override { Anotar("PonerUsuarioFila(" + U(u) + ")"); }
  void AnadirDiaCustom(const DiaCustom& d) override { Anotar("AnadirDiaCustom(" + d.nombre + "," + d.color + ")"); }
  // Both texts are recorded, split by "|", before the canned answer is returned.
  bool PreguntarEnviarNuevoID(const wxString& texto, const wxString& titulo) override {
    Anotar("PreguntarEnviarNuevoID(" + U(texto) + "|" + U(titulo) + ")");
    return responder_si;
  }
  void EnviarNuevaMACAdmins(const wxString& mac, const wxString& anterior) override {
    Anotar("EnviarNuevaMACAdmins(" + U(mac) + "," + U(anterior) + ")");
  }
  void MostrarErrorServicio(const wxString& texto, const wxString& titulo) override {
    Anotar("MostrarErrorServicio(" + U(texto) + "|" + U(titulo) + ")");
  }

 private:
  static std::string B(bool b) { return b ? "1" : "0"; }
  // Converting through utf8_str lets recorded text with accents match the UTF-8 string literals in
  // the tests.
  static std::string U(const wxString& s) { return std::string(s.utf8_str()); }
  void Anotar(const std::string& s) { llamadas.push_back(s); }
};

/// The window's side of one reader call: state, effects and the request's context.
struct Lectura {
  EstadoCuenta estado;
  EfectosGrabados efectos;
  ContextoRespuesta contexto;

  // The current and previous addresses are the same, so by default the reader sees no address
  // change. Tests that want one set mac_anterior themselves.
  Lectura() {
    contexto.evento = CT_LISTAR;
    contexto.ahora = 1700000000;
    contexto.usuario_fila = "ana";
    contexto.mac = "00:11:22:33:44:55";
    contexto.mac_anterior = "00:11:22:33:44:55";
  }

  /// The reply file every test writes.
  static wxString Fichero() { return CarpetaUsuarioPrueba() + "respuesta_prueba.tmp"; }

  /// Reads exactly these bytes as a reply.
  RespuestaServicio LeerBytes(const std::string& contenido, int evento) {
    // Every read overwrites the same file. The event is set only after writing, so the context
    // matches this reply.
    EscribirFichero(Fichero(), contenido);
    contexto.evento = evento;
    // The reader works on this object's estado and efectos. State and recorded calls therefore
    // build up across several reads on one Lectura.
    return LeerRespuestaServicio(Fichero(), contexto, estado, efectos);
  }
  /// Reads a reply whose root holds these elements.
  RespuestaServicio Leer(const std::string& elementos, int evento = CT_LISTAR) {
    // For example, Leer("<x/>") reads the declaration line followed by
    // "<respuesta><x/></respuesta>" and a newline.
    return LeerBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<respuesta>" + elementos + "</respuesta>\n",
                     evento);
  }
};

/// Every field of the account, as one text to compare and to show in a failure.
inline std::string Volcado(const DatosCuenta& c) {
  std::ostringstream s;
  // The flags are streamed as bare 0/1 digits with no separators, so a change in any flag shows as
  // a different digit at its position. The numeric fields that follow carry labels.
  s << c.puedeVerRegistros << c.puedeVerCrono << c.puedeVerHorarios << c.puedeVerCalendario << c.horario_estricto
    << c.auto_terminar << c.mostrar_horas_extra << c.compensar_horas_extra << c.usar_anotaciones << c.obligar_geo
    << c.obligar_huella << c.forzar_automatizacion << c.forzar_automatizacion_pantalla
    << c.permitir_autoempezar_desktop << c.puede_corregir << c.puede_firma << c.puede_recargar
    << c.horas_complementarias << c.notificaciones_horarios << c.notificaciones_terminar << c.notificaciones_admin
    << c.puede_fichar_en_no_laborables << c.suspendido << c.enviar_email_reporte << c.puede_descargar_pdf_reporte
    << c.subir_pdf_reporte_nube << c.puede_cloud << c.puede_modificar_cloud << c.es_admin << c.es_el_admin
    << c.admin_puede_fichar << c.usar_proyectos << c.fichar_sin_proyecto << c.anadir_nuevos_proyectos
    << " num_clouds=" << c.num_clouds << " tiempo_minimo_fichajes=" << c.tiempo_minimo_fichajes
    << " tiempo_gracia=" << c.tiempo_gracia << " max_minutos_diarios=" << c.max_minutos_diarios
    << " max_minutos_semanales=" << c.max_minutos_semanales << " huso=" << c.huso
    << " inicio_semana=" << c.inicio_semana << " estado_cuenta=" << c.estado_cuenta
    << " movil_firma=" << c.movil_firma << " alta=" << c.alta << " principal=" << c.principal.utf8_str()
    << " canal=" << c.canal << " bd=" << c.bd;
  return s.str();
}
