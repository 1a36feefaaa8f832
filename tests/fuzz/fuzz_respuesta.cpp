// A reply file of any content, read by the element loop and the record reader for any request
// kind, with a window stand-in that answers the reader's question from the input.
#include <cstring>
#include <string>

#include "comun_fuzz.h"
#include "service/codigo_evento.h"
#include "service/lector_registros.h"
#include "service/lector_respuesta.h"
#include "service/valores_respuesta.h"

namespace {

// The request kind is picked by the control byte's low seven bits modulo the 33 entries; for
// example 0x85 gives 5 % 33 = 5, CT_VACACIONES.
const int kEventos[] = {
    CT_LOGIN, CT_EMPEZAR, CT_TERMINAR, CT_ULTIMA, CT_LISTAR, CT_VACACIONES, CT_HORARIOS, CT_LISTAR_ANTERIOR,
    CT_RELOGIN, CT_ANOTACION, CT_SOLICITUD_CORRECCION, CT_TVTOKEN, CT_PROYECTOS, CT_NUEVO_PROYECTO,
    CT_BORRAR_ANOTACION, CT_LISTAR_HOY, CT_LISTAR_ANTERIOR_ANTERIOR, CT_FIRMAR1_ANTERIOR,
    CT_FIRMAR1_ANTERIOR_ANTERIOR, CT_FIRMAR2_ANTERIOR, CT_FIRMAR2_ANTERIOR_ANTERIOR, CT_LOGOUT, CT_FIRMAR1_ACTUAL,
    CT_FIRMAR2_ACTUAL, CT_PDF_REGISTRO_ACTUAL, CT_PDF_REGISTRO_ANTERIOR, CT_PDF_REGISTRO_ANTERIOR_ANTERIOR,
    CT_COLEGAS, CT_RESUMEN_HORAS, CT_HORARIOS_DAME_SEGS_A_CUMPLIR, CT_TVTOKEN_RECARGAR, CT_ENVIAR_DISPOSITIVO,
    CT_PROPONER_ELIMINAR_ANOTACION};

// The window's side of reading a reply: most effects are ignored, and the two that receive reply
// text check that it fits the element limit.
class EfectosFuzz : public IEfectosRespuesta {
 public:
  explicit EfectosFuzz(bool si) : si(si) {}
  void UsarAnotaciones(bool) override {}
  void PuedeDescargarPdf(bool, bool) override {}
  void Suspendido(bool, bool, bool) override {}
  void ForzarAutomatizacion(bool) override {}
  void ForzarAutomatizacionPantalla(bool) override {}
  void PonerUsuarioFila(const wxString& u) override { COMPROBAR(u.utf8_str().length() <= kMaxBytesTextoElemento); }
  void AnadirDiaCustom(const DiaCustom&) override {}
  // Answers from bit 0 of the control byte, so both branches of the new-identity question get
  // exercised.
  bool PreguntarEnviarNuevoID(const wxString&, const wxString&) override { return si; }
  void EnviarNuevaMACAdmins(const wxString&, const wxString&) override {}
  void MostrarErrorServicio(const wxString& texto, const wxString&) override {
    COMPROBAR(texto.utf8_str().length() <= kMaxBytesTextoElemento);
  }

 private:
  bool si;
};

// Every text taken from an element must fit within kMaxBytesTextoElemento bytes.
bool Cabe(const std::string& s) { return s.size() <= kMaxBytesTextoElemento; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  IniciarFuzz();
  return 0;
}

// The first byte chooses the request kind and the window's answer; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  if (n < 1) return 0;
  const uint8_t control = datos[0];
  const wxString fichero = CarpetaFuzz() + "respuesta_fuzz.tmp";
  EscribirBytes(fichero, datos + 1, n - 1);

  ContextoRespuesta contexto;
  // Bit 7 is masked off here because it separately decides whether the previous identity matches
  // the current one.
  contexto.evento = kEventos[(control & 0x7f) % (sizeof(kEventos) / sizeof(kEventos[0]))];
  contexto.ahora = 1700000000;
  contexto.usuario_fila = "ana";
  contexto.mac = "00:11:22:33:44:55";
  // With bit 7 set the previous identity equals the current one; without it they differ.
  contexto.mac_anterior = (control & 0x80) ? "00:11:22:33:44:55" : "66:77:88:99:aa:bb";
  EstadoCuenta estado;
  EfectosFuzz efectos(control & 1);
  // A reply file of any content must be read without crashing and leave every text within its
  // limit.
  const RespuestaServicio r = LeerRespuestaServicio(fichero, contexto, estado, efectos);

  COMPROBAR(Cabe(r.motivo) && Cabe(r.token) && Cabe(r.url));
  // The account fields must stay strictly below their buffer sizes.
  COMPROBAR(estado.cuenta.estado_cuenta.size() < kBytesEstadoCuenta);
  COMPROBAR(estado.cuenta.huso.size() < kBytesHuso);
  COMPROBAR(estado.cuenta.inicio_semana.size() < kBytesInicioSemana);
  for (const std::string& p : r.proyectos) COMPROBAR(Cabe(p));
  for (const Registro& e : r.entradas) COMPROBAR(Cabe(e.texto) && Cabe(e.proyecto));
  return 0;
}
