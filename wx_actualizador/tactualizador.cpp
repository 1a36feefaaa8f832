/*
 * Drives one update from the GUI thread. The constructor makes the private folder and starts the
 * download thread. The completion handler extracts a .zip package and hands the installer to a
 * watcher thread, and the installer handler ends the update or reports the failure. Worker threads
 * reach the dialog only through the shared EnlaceDescarga, which the destructor lets go, so events
 * arriving after destruction are dropped. activo lets each handler act only while the update is
 * live; arrancando marks the span in which the installer may be running from the folder.
 */
#include "wx_actualizador/tactualizador.h"

#include <string>
#include <system_error>
#include <thread>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "app/log.h"
#include "wx_actualizador/extraer_zip.h"
#include "wx_actualizador/ids_actualizador.h"
#include "wx_actualizador/instalador.h"
#include "wx_actualizador/peticion_version.h"
#include "wx_actualizador/servicio_web_descarga.h"

#define U8(s) static_cast<const char*>((s).utf8_str())

namespace {
// The process-wide flag read by EnCurso: set by the constructor and cleared only by Acabar.
bool actualizacion_en_curso = false;
}

TActualizador::TActualizador(const wxString& url, bool silent, wxWindow* parent, EntornoActualizador e)
    : TActualizadorGUI(parent, wxID_ANY, _("Updating..."), wxDefaultPosition, wxSize(246, 86)),
      url(url),
      silent(silent),
      entorno(std::move(e)) {
  actualizacion_en_curso = true;
  // A default is put in place here, so later code calls terminar_bucle without checking it.
  if (!entorno.terminar_bucle)
    entorno.terminar_bucle = [] {
      if (wxTheApp) wxTheApp->ExitMainLoop();
    };
  if (!silent) Show();
  // Balanced by the wxEndBusyCursor in Acabar, which activo lets run once.
  wxBeginBusyCursor();
  zipName = GetZipName(url);
  carpeta = CrearCarpetaActualizacion();
  // An empty carpeta gives an empty fichero; its open then fails in the thread, which posts the
  // download error, so the failure is reported through the usual path.
  const wxString fichero = carpeta.empty() ? wxString() : carpeta + wxFILE_SEP_PATH + zipName;
  manda_printf("[TActualizador] url=%s, zipName=%s, carpeta=%s, silent=%d\n", U8(url), U8(zipName), U8(carpeta),
               silent ? 1 : 0);

  Bind(wxEVT_COMMAND_ENTER, &TActualizador::OnThreadDescargaCompletion, this, ID_THREAD_DESCARGA);
  // Progress is bound only when the dialog is shown; in silent mode the thread posts none anyway.
  if (!silent) Bind(wxEVT_COMMAND_ENTER, &TActualizador::OnThreadDescargaProgreso, this, ID_THREAD_DESCARGA_PROGRESO);
  Bind(wxEVT_COMMAND_ENTER, &TActualizador::OnThreadInstalador, this, ID_THREAD_INSTALADOR);

  // The link is shared with every worker thread, so it lives on after this dialog for as long as a
  // thread still holds it.
  enlace = std::make_shared<EnlaceDescarga>(this);
  auto* hilo = new TServicioWebDescarga(url, zipName, fichero, silent, enlace, entorno.segundos_sin_datos,
                                       entorno.max_bytes_paquete, entorno.proxy);
  if (hilo->Run() != wxTHREAD_NO_ERROR) {
    delete hilo;  // never started, so it cannot delete itself
    manda_printf_error("ERROR: no se pudo lanzar el hilo de descarga (%d)\n", __LINE__);
    // Said later, once this object is fully built and the caller has it.
    CallAfter([this] { Fallar(_("Error downloading the file"), _("Error")); });
  }
}

TActualizador::~TActualizador() {
  enlace->Soltar();  // a download still running posts nothing more and stops
  if (activo) {
    // A watched installer may be running from the folder; the watch removes it if it failed.
    if (!arrancando) BorrarCarpetaActualizacion(carpeta);
    Acabar();
  }
}

bool TActualizador::EnCurso() { return actualizacion_en_curso; }

wxString TActualizador::GetZipName(const wxString& url) {
  const wxString ruta = url.BeforeFirst('?');
  const size_t barra = ruta.rfind('/');
  if (barra == wxString::npos) return "actualizador.zip";
  const wxString nombre = ruta.Mid(barra + 1);
  // The package file must be a plain name inside the update's folder.
  if (nombre.empty() || nombre == "." || nombre == "..") return "actualizador.zip";
  return nombre;
}

wxString TActualizador::ExtractZipFiles(const wxString& carpeta, const wxString& archivo) {
  return ExtraerZip(carpeta, archivo);
}

void TActualizador::MostrarMensaje(wxWindow* parent, const wxString& mensaje, const wxString& titulo, bool error) {
  wxMessageDialog d(parent, mensaje, titulo, wxOK | (error ? wxICON_ERROR : wxICON_INFORMATION));
  d.ShowModal();
}

void TActualizador::OnThreadDescargaProgreso(wxCommandEvent& event) {
  const int valor = event.GetInt();
  // Values outside the gauge's range of 0 to 100 are ignored.
  if (valor >= 0 && valor <= 100) gauge->SetValue(valor);
}

void TActualizador::Acabar() {
  // Makes a second call do nothing, so the busy cursor is ended once, and the destructor's call
  // after Fallar has no effect.
  if (!activo) return;
  activo = false;
  actualizacion_en_curso = false;
  wxEndBusyCursor();
}

void TActualizador::Fallar(const wxString& mensaje, const wxString& titulo) {
  Acabar();
  // Nothing of it stays on disk while the box waits for the user (a package may be 500 MB).
  BorrarCarpetaActualizacion(carpeta);
  carpeta.clear();
  // The box is parented to the dialog only while it is shown; in silent mode it goes to the
  // dialog's parent.
  MostrarMensaje(IsShown() ? static_cast<wxWindow*>(this) : GetParent(), mensaje, titulo, true);
  if (!silent) Hide();
}

void TActualizador::OnThreadDescargaCompletion(wxCommandEvent& event) {
  manda_printf("[TActualizador] OnThreadDescargaCompletion(%d)\n", event.GetInt());
  // Events that arrive after the update has failed or finished are ignored.
  if (!activo) return;
  if (event.GetInt() == ID_THREAD_DESCARGA_ERROR) {
    Fallar(_("Error downloading the file"), _("Error"));
    return;
  }
  const wxString paquete = carpeta + wxFILE_SEP_PATH + zipName;
  wxString instalador = zipName;
  // Any name containing .zip is extracted, and the name ExtraerZip returns becomes the installer;
  // any other package, such as setup.run, is started as downloaded.
  if (zipName.Contains(".zip")) {
    instalador = ExtractZipFiles(carpeta, paquete);
    if (instalador.empty()) {
      Fallar(_("ERROR: the downloaded file could not be unzipped."), _("Attention"));
      return;
    }
  }
  Arrancar(carpeta + wxFILE_SEP_PATH + instalador);
}

void TActualizador::Arrancar(const wxString& ruta) {
  manda_printf("[TActualizador] instalador=%s\n", U8(ruta));
  // Plain copies: the thread shares no toolkit string with the GUI thread.
  const std::string ruta_utf8(ruta.utf8_str());
  const std::string carpeta_utf8(carpeta.utf8_str());
  const bool silencioso = silent;
  const std::chrono::milliseconds espera = entorno.espera_arranque;
  // This copy of the shared_ptr keeps the link alive for the thread even if the dialog is
  // destroyed first; its Enviar then drops the event.
  const std::shared_ptr<EnlaceDescarga> destino = enlace;
  // Counted before the thread exists, so a program-end wait cannot miss it; the catch uncounts it
  // when no thread could be made.
  HiloActualizacionEmpieza();
  try {
    std::thread([=] {
      // Blocks this worker, not the GUI thread, for up to espera.
      const long pid = LanzarInstalador(wxString::FromUTF8(ruta_utf8), silencioso, espera);
      // Gone whether or not the dialog is still there to say so.
      if (pid == 0) BorrarCarpetaActualizacion(wxString::FromUTF8(carpeta_utf8));
      auto* e = new wxCommandEvent(wxEVT_COMMAND_ENTER, ID_THREAD_INSTALADOR);
      e->SetExtraLong(pid);
      destino->Enviar(e);
      HiloActualizacionTermina();
    }).detach();
  } catch (const std::system_error&) {
    HiloActualizacionTermina();
    manda_printf_error("ERROR: no se pudo lanzar el hilo del instalador (%d)\n", __LINE__);
    Fallar(_("The update could not be started."), _("Error"));
    return;
  }
  // Set only once the thread is running, so the destructor keeps the folder while the installer
  // may still be starting from it.
  arrancando = true;
}

void TActualizador::OnThreadInstalador(wxCommandEvent& event) {
  const long pid = event.GetExtraLong();
  manda_printf("[TActualizador] OnThreadInstalador, pid=%ld\n", pid);
  if (!activo) return;
  // The watch is over: from here on, the folder is handled by Fallar or left in place.
  arrancando = false;
  if (pid == 0) {
    Fallar(_("The update could not be started."), _("Error"));
    return;
  }
  // On success, the folder is left for the running installer.
  Acabar();
  if (!silent) {
    Hide();
    // The program is ended only in visible mode; a silent update leaves it running.
    entorno.terminar_bucle();
  }
}
