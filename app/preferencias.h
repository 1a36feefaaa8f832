// The user's preferences: the Preferences dialog is also the store of the current values.
// Each value is the state of one control; between runs it is kept in a small file of the per-user
// folder (mostly flag files whose presence is the value). Files are read when the dialog is built
// and whenever edits are dropped, and written only when the user accepts. GUI thread only.
#pragma once
#include <wx/string.h>

#include "app/vpreferencias.h"

/// The proxy kept in proxy.dat: the protocol's label, the address and the port, one a line.
struct ProxyGuardado {
  wxString protocolo;
  wxString direccion;
  int puerto = 0;
};
/// Reads proxy.dat (any encoding); false when it is missing, has fewer than three lines or its
/// port is not 1 to 65535.
bool LeerProxyGuardado(const wxString& ruta, ProxyGuardado& proxy);

class TPreferencias : public VPreferencias {
 public:
  /// The process-wide store and dialog, built (hidden, loaded from the files) on the first call
  /// with that parent; later calls return it unchanged.
  static TPreferencias* GetInstancia(wxWindow* parent);
  /// Deletes the process-wide instance, if any (the main window does it when it is destroyed).
  static void DestruirInstancia();

  ~TPreferencias() override;

  /// Shown, the dialog comes to the front with the keyboard, on the page it shows when it was
  /// hidden (its first control, or the one last used there): Escape then cancels and Enter accepts
  /// here, not in the window behind.
  bool Show(bool show = true) override;

  bool GetAutoEmpezar() const { return autoEmpezar->GetValue(); }
  bool GetAutoTerminar() const { return autoTerminar->GetValue(); }
  bool GetAutoReanudar() const { return autoReanudar->GetValue(); }
  bool GetAutoSuspender() const { return autoSuspender->GetValue(); }
  bool GetAutoReanudarPantalla() const { return autoReanudarPantalla->GetValue(); }
  bool GetAutoSuspenderPantalla() const { return autoSuspenderPantalla->GetValue(); }
  bool GetSonidoNotificacion() const { return sonidoNotificacion->GetValue(); }
  bool GetMinimizarSystray() const { return minimizarSystray->GetValue(); }
  bool GetRecordarEmpleado() const { return recordarEmpleado->GetValue(); }
  bool GetComprobarNuevasVersionesInicio() const { return comprobarNuevasVersionesInicio->GetValue(); }
  bool GetActualizarSilenciosamente() const { return actualizarSilenciosamente->GetValue(); }

  /// Proxy URL for the request worker ("socks5://host:1080"); empty without a proxy.
  /// Reads the controls, so an unsaved edit in the open dialog counts at once.
  wxString GetProxyURL() const;

  /// Selects the language radio for a wxLanguage: English (U.S.), French, else Spanish.
  void SetIdioma(int lenguaje);

  /// Sets every control from the preference files.
  void CargarPreferencias();
  /// Sets the six automation boxes from their files.
  void CargarAutomatizacion();
  /// Writes or removes every preference file from the controls.
  void GuardarPreferencias();

  /// The service imposes start/stop at application start/close and at suspend/resume: the four
  /// boxes are ticked and locked until the release. No file changes.
  void ForzarAutomatizacion();
  void LiberarAutomatizacion();
  /// The same for the two screen on/off boxes.
  void ForzarAutomatizacionPantalla();
  void LiberarAutomatizacionPantalla();

 protected:
  void OnClose(wxCloseEvent& event) override;
  void OnProxyProtocolo(wxCommandEvent& event) override;
  void OnAceptar(wxCommandEvent& event) override;
  void OnCancelar(wxCommandEvent& event) override;

 private:
  explicit TPreferencias(wxWindow* parent);

  /// A check box kept as a flag file; an inverted flag's file turns a default-on box off.
  struct Bandera {
    wxCheckBox* casilla;
    wxString fichero;
    bool invertida;
  };
  void CargarBandera(const Bandera& b);
  void GuardarBandera(const Bandera& b);
  void CargarProxy();
  /// Ticks and locks, or unlocks and reloads, the automation boxes [desde, hasta).
  void Forzar(int desde, int hasta);
  void Liberar(int desde, int hasta);

  // In the order of the table of preferences.
  Bandera automatizacion[6];
  // In the order they are saved.
  Bandera comportamiento[5];
  wxString fich_proxy;
  wxString fich_idioma;

  static TPreferencias* instancia;
};
