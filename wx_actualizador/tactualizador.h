// The updater: shows the download's progress, then extracts the package in a private folder and
// starts its installer. Created by the version check; one update at a time. GUI thread only.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <wx/string.h>

#include "wx_actualizador/extraer_zip.h"
#include "wx_actualizador/instalador.h"
#include "wx_actualizador/tactualizador_gui.h"

class EnlaceDescarga;

/// What the updater uses from outside itself (tests replace them).
struct EntornoActualizador {
  /// Ends the program once the installer runs (not in silent mode); empty: the toolkit's main loop.
  std::function<void()> terminar_bucle;
  /// A transfer that stalls this long is given up.
  long segundos_sin_datos = 60;
  /// A package larger than this is not downloaded: the extraction would not take more.
  uint64_t max_bytes_paquete = kMaxBytesExtraccion;
  /// The user's proxy for the download; empty for none.
  wxString proxy;
  /// How long the installer is watched before it counts as running.
  std::chrono::milliseconds espera_arranque = kEsperaArranqueInstalador;
};

class TActualizador : public TActualizadorGUI {
 public:
  /// Starts downloading `url` at once; `silent` keeps the dialog hidden and the program running.
  TActualizador(const wxString& url, bool silent, wxWindow* parent, EntornoActualizador entorno = {});
  ~TActualizador() override;

  /// An update is under way (downloading or being installed): no other may start.
  static bool EnCurso();

  /// The file name of a package address: after the last "/" before the first "?";
  /// "actualizador.zip" when there is no "/" (or no usable name).
  static wxString GetZipName(const wxString& url);
  /// Extracts the archive into the folder; the last entry's name, "" on failure.
  static wxString ExtractZipFiles(const wxString& carpeta, const wxString& archivo);
  /// An OK box, with the error icon when `error`.
  static void MostrarMensaje(wxWindow* parent, const wxString& mensaje, const wxString& titulo, bool error);

  /// The private folder of this update ("" once it has been removed).
  const wxString& Carpeta() const { return carpeta; }

 protected:
  void OnThreadDescargaCompletion(wxCommandEvent& event);
  void OnThreadDescargaProgreso(wxCommandEvent& event);
  void OnThreadInstalador(wxCommandEvent& event);

 private:
  /// The update failed: tells why, hides, removes the folder.
  void Fallar(const wxString& mensaje, const wxString& titulo);
  void Acabar();
  /// Starts the installer and watches it on a worker thread; the dialog stays until its outcome.
  void Arrancar(const wxString& ruta);

  wxString url;
  wxString zipName;
  bool silent;
  EntornoActualizador entorno;
  wxString carpeta;
  std::shared_ptr<EnlaceDescarga> enlace;
  bool activo = true;
  /// The installer's start is being watched: it may be running from the folder.
  bool arrancando = false;
};
