/*
 * Routes the tray icon's menu choices and mouse clicks to the main window. Restore, from the menu
 * or a click on the icon, shows and de-iconizes the window, removes the icon and asks for a
 * refresh. Exit hands over to the ISalir interface.
 */
#include "app/systray.h"

#include <wx/intl.h>

#include "app/log.h"

wxBEGIN_EVENT_TABLE(TSystray, wxTaskBarIcon)
  EVT_MENU(ID_SYSTRAY_RESTAURAR, TSystray::OnMenuRestore)
  EVT_MENU(ID_SYSTRAY_SALIR, TSystray::OnMenuExit)
  EVT_TASKBAR_LEFT_DCLICK(TSystray::OnLeftButtonDClick)
  // GTK reports activating the status icon as a left-button press; a double-click may never come.
  EVT_TASKBAR_LEFT_DOWN(TSystray::OnLeftButtonDClick)
wxEND_EVENT_TABLE()

TSystray::TSystray(wxTopLevelWindow* ventanaPrincipal, ISalir* salir, IRefrescar* refrescar)
    : ventanaPrincipal(ventanaPrincipal), salir(salir), refrescar(refrescar) {}

TSystray::~TSystray() = default;

wxMenu* TSystray::CreatePopupMenu() {
  wxMenu* menu = new wxMenu;
  menu->Append(ID_SYSTRAY_RESTAURAR, _("Restore"), wxEmptyString);
  menu->Append(ID_SYSTRAY_SALIR, _("Exit app"), wxEmptyString);
  return menu;
}

void TSystray::OnMenuRestore(wxCommandEvent&) {
  manda_printf("TSystray::OnMenuRestore()\n");
  Restaurar();
}

void TSystray::OnLeftButtonDClick(wxTaskBarIconEvent&) {
  manda_printf("TSystray::OnLeftButtonDClick()\n");
  Restaurar();
}

void TSystray::OnMenuExit(wxCommandEvent&) {
  manda_printf("TSystray::OnMenuExit()\n");
  salir->Salir(false);
}

// The icon stands for the window only while it is hidden, so it is removed once the window shows
// again. The refresh goes last, when the window is visible; "systray" and the line number tell the
// refresher who asked.
void TSystray::Restaurar() {
  ventanaPrincipal->Show();
  ventanaPrincipal->Iconize(false);
  RemoveIcon();
  refrescar->Refrescar("systray", __LINE__);
}
