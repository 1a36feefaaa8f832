// The version check and the start of the updater.
#include <wx/msgdlg.h>

#include "app/ajustes.h"
#include "app/log.h"
#include "app/preferencias.h"
#include "app/reloj.h"
#include "app/version.h"
#include "window/tarvik.h"
#include "wx_actualizador/cuerpo_version.h"
#include "wx_actualizador/peticion_version.h"
#include "wx_actualizador/tactualizador.h"

namespace {

// The check's questions are fixed texts, not looked up in the catalog.
const char* const kTituloVersion = "Atención";
const char* const kVersionAntigua = "Esta versión del Tarvik es demasiado antigua. ¿Desea descargar una nueva versión?";
const char* const kVersionNueva = "Hay una nueva versión del Tarvik. ¿Desea descargar una nueva versión?";

bool Preguntar(wxWindow* padre, const char* texto, bool si_por_defecto) {
  wxMessageDialog d(padre, wxString::FromUTF8(texto), wxString::FromUTF8(kTituloVersion),
                    wxYES_NO | wxICON_QUESTION | (si_por_defecto ? wxYES_DEFAULT : wxNO_DEFAULT));
  return d.ShowModal() == wxID_YES;
}

}  // namespace

void TTarvik::OnComprobarActualizaciones(wxCommandEvent&) {
  manda_printf("OnComprobarActualizaciones\n");
  CompruebaVersion(false);
}

void TTarvik::CompruebaVersion(bool inicio) {
  manda_printf("TTarvik::CompruebaVersion()\n");
  ++comprobaciones_version_en_curso;
  // At start-up the request, and the network library it loads, wait until the window is on
  // screen: loading it beside the toolkit's own start would delay the window.
  if (inicio) CallAfter([this] { LanzarComprobacionVersion(true); });
  else LanzarComprobacionVersion(false);
}

void TTarvik::LanzarComprobacionVersion(bool inicio) {
  // A version host that does not answer must not freeze the window: the request runs apart.
  const wxString url = Ajustes::Get().Texto("actualizacion/version");
  TPreferencias* p = Preferencias();
  const wxString proxy = p ? p->GetProxyURL() : wxString();
  if (!LanzarHiloVersion(std::string(url.utf8_str()), proxy, inicio, ManejadorHilos())) {
    manda_printf_error("ERROR: no se pudo lanzar el hilo de la version (%d)\n", __LINE__);
    --comprobaciones_version_en_curso;
  }
}

void TTarvik::OnThreadVersion(wxCommandEvent& event) {
  const bool inicio = event.GetExtraLong() != 0;
  const auto resultado = static_cast<ResultadoVersion>(event.GetInt());
  if (resultado == ResultadoVersion::sin_conexion) {
    --comprobaciones_version_en_curso;
    return;
  }
  if (resultado == ResultadoVersion::cuerpo) {
    // Every byte counts: one after a NUL makes it no version reply.
    const wxString texto = event.GetString();
    const wxScopedCharBuffer bytes = texto.To8BitData();
    const CuerpoVersion cuerpo =
        AnalizarCuerpoVersion(bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string());
    if (cuerpo.valido) {
      manda_printf("[TTarvik::CompruebaVersion] ultima=%s, actual=%s, minima=%s\n", cuerpo.ultima.c_str(),
                   kVersionTarvik, cuerpo.minima.c_str());
      TPreferencias* p = Preferencias();
      const bool al_inicio = p ? p->GetComprobarNuevasVersionesInicio() : true;
      const bool silencioso = p ? p->GetActualizarSilenciosamente() : false;
      switch (DecidirVersion(cuerpo, kVersionTarvik, inicio, al_inicio, silencioso)) {
        case DecisionVersion::demasiado_antigua:
          if (Preguntar(this, kVersionAntigua, true)) {
            LanzarActualizador();
          } else {
            // An outdated client must not go on running, also when this is the start-up check.
            manda_printf("[TTarvik::CompruebaVersion] Llamamos a ExitMainLoop() (%d)\n", __LINE__);
            SalirDelBucle();
          }
          break;
        case DecisionVersion::nueva_sin_mostrar:
          manda_printf(
              "[TTarvik::CompruebaVersion] hay nueva version, pero es el inicio y no quieren mostrar el cuadro de "
              "dialogo (%d)\n",
              __LINE__);
          break;
        case DecisionVersion::actualizar:
          LanzarActualizador();
          break;
        case DecisionVersion::preguntar_nueva:
          if (Preguntar(this, kVersionNueva, false)) LanzarActualizador();
          break;
        case DecisionVersion::nada:
          break;
      }
    }
  }
  manda_printf("TTarvik::CompruebaVersion(): fin\n");
  --comprobaciones_version_en_curso;
}

void TTarvik::LanzarActualizador() {
  TPreferencias* p = Preferencias();
  const bool silencioso = p && p->GetActualizarSilenciosamente();
  if (TActualizador::EnCurso()) {
    // Two downloads would share nothing safely; the one under way goes on.
    manda_printf("[TTarvik::LanzarActualizador] ya hay una actualizacion en curso (%d)\n", __LINE__);
    return;
  }
  const wxString url =
      Ajustes::Get().Texto("actualizacion/paquete") + wxString::Format("?t=%ld", static_cast<long>(AhoraSegundos()));
  EntornoActualizador entorno;
  entorno.terminar_bucle = [this] { SalirDelBucle(); };
  if (p) entorno.proxy = p->GetProxyURL();
  auto* actualizador = new TActualizador(url, silencioso, this, std::move(entorno));
  manda_printf("\nactualizador = %p", static_cast<void*>(actualizador));
}
