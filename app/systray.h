// The notification-area icon that stands for the main window while it is hidden.
// It knows the window only as a toolkit window and reaches its logic through two interfaces.
#pragma once
#include <wx/menu.h>
#include <wx/taskbar.h>
#include <wx/toplevel.h>

#include "window/irefrescar.h"
#include "window/isalir.h"

enum {
  ID_SYSTRAY_RESTAURAR = 11001,
  ID_SYSTRAY_SALIR = 11003,
};

class TSystray : public wxTaskBarIcon {
 public:
  /// None of the three is owned; all must outlive the icon.
  TSystray(wxTopLevelWindow* ventanaPrincipal, ISalir* salir, IRefrescar* refrescar);
  ~TSystray() override;

  /// The tray menu: "Restore" and "Exit app". The caller (normally the toolkit) owns it.
  wxMenu* CreatePopupMenu() override;

 private:
  void OnMenuRestore(wxCommandEvent& event);
  void OnMenuExit(wxCommandEvent& event);
  void OnLeftButtonDClick(wxTaskBarIconEvent& event);
  /// Shows and de-iconizes the window, takes the icon away and lets the window refresh itself.
  void Restaurar();

  wxTopLevelWindow* ventanaPrincipal;
  ISalir* salir;
  IRefrescar* refrescar;

  wxDECLARE_EVENT_TABLE();
};
