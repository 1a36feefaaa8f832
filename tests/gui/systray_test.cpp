// The tray icon: its menu, restoring the main window, and quitting through the window's interface.
#include <gtest/gtest.h>
#include <vector>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/intl.h>

#include "app/carpetas.h"
#include "app/systray.h"
#include "comun/idioma_prueba.h"

namespace {

// Stands in for the window's quit interface and records the forced flag of each call in order, so
// a test can check how many quits were asked for and whether any of them was forced.
struct SalirFalso : ISalir {
  std::vector<bool> llamadas;
  void Salir(bool forzado) override { llamadas.push_back(forzado); }
};

// Counts refresh requests and ignores their arguments; the restore test expects exactly one more
// after each restore, so a skipped or doubled refresh breaks the count.
struct RefrescarFalso : IRefrescar {
  int veces = 0;
  void Refrescar(const char*, int) override { ++veces; }
};

// Loads an ICO file from the icons folder under the resource path; an unreadable file gives an
// icon whose IsOk() is false, which the icon test checks before using it.
wxIcon IconoPrograma(const char* nombre) {
  return wxIcon(GetResourcesPath() + "icons/" + nombre, wxBITMAP_TYPE_ICO);
}

class Systray : public testing::Test {
 protected:
  void SetUp() override {
    ventana = new wxFrame(nullptr, wxID_ANY, "Tarvik");
    // The tray keeps pointers to the two fixture fakes; they are members of this fixture, and
    // TearDown deletes the tray first, so they outlive it.
    systray = new TSystray(ventana, &salir, &refrescar);
  }
  void TearDown() override {
    // The tray goes before the frame it was given, so it never refers to a deleted window.
    delete systray;
    delete ventana;
  }

  // The window hidden to the tray, as the main window leaves it on close.
  void OcultarEnSystray() {
    // Asserting here stops the calling test at once, since the restore and quit checks mean
    // nothing without an installed icon.
    ASSERT_TRUE(systray->SetIcon(IconoPrograma("tarvik.ico"), "Tarvik"));
    ASSERT_TRUE(systray->IsIconInstalled());
    ventana->Hide();
  }

  wxFrame* ventana = nullptr;
  TSystray* systray = nullptr;
  SalirFalso salir;
  RefrescarFalso refrescar;
};

}  // namespace

TEST_F(Systray, MenuConRestaurarYSalir) {
  // Each call builds a new menu that the caller owns; the unique_ptr deletes it when the test
  // ends.
  std::unique_ptr<wxMenu> menu(systray->CreatePopupMenu());
  ASSERT_EQ(menu->GetMenuItemCount(), 2u);
  const wxMenuItem* restaurar = menu->FindItemByPosition(0);
  const wxMenuItem* salir_app = menu->FindItemByPosition(1);
  EXPECT_EQ(restaurar->GetId(), 11001);
  // No catalog is loaded in this test, so the labels are the untranslated keys.
  EXPECT_EQ(restaurar->GetItemLabelText(), "Restore");
  EXPECT_EQ(restaurar->GetHelp(), "");
  EXPECT_EQ(salir_app->GetId(), 11003);
  EXPECT_EQ(salir_app->GetItemLabelText(), "Exit app");
  EXPECT_EQ(salir_app->GetHelp(), "");
}

TEST_F(Systray, MenuTraducidoConLosCatalogos) {
  struct Caso { wxLanguage lenguaje; const char* restaurar; const char* salir; };
  const Caso casos[] = {
      {wxLANGUAGE_SPANISH, "Restaurar", "Salir de la aplicación"},
      {wxLANGUAGE_FRENCH, "Restaurer", "Quitter l'application"},
  };
  for (const Caso& c : casos) {
    IdiomaPrueba locale(c.lenguaje);
    ASSERT_TRUE(locale.CargarCatalogo()) << c.restaurar;
    // The menu is built again inside each iteration, so its labels are looked up while that
    // iteration's language is set.
    std::unique_ptr<wxMenu> menu(systray->CreatePopupMenu());
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), wxString::FromUTF8(c.restaurar));
    EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabelText(), wxString::FromUTF8(c.salir));
  }
}

TEST_F(Systray, RestaurarPorMenuDobleClicOPulsacionDevuelveLaVentana) {
  struct Caso { const char* nombre; wxEventType tipo; };
  const Caso casos[] = {
      {"menu", wxEVT_MENU},
      {"doble clic", wxEVT_TASKBAR_LEFT_DCLICK},
      {"pulsacion", wxEVT_TASKBAR_LEFT_DOWN},  // how GTK reports activating the icon
  };
  // Each restore adds one refresh to the running total: 1, then 2, then 3 after the three cases.
  int esperadas = 0;
  for (const Caso& c : casos) {
    // Hides the window and reinstalls the icon again before every case, because the previous
    // restore showed the window and removed the icon.
    OcultarEnSystray();
    if (c.tipo == wxEVT_MENU) {
      wxCommandEvent e(wxEVT_MENU, ID_SYSTRAY_RESTAURAR);
      systray->ProcessEvent(e);
    } else {
      // Taskbar events carry the tray as their source and are processed synchronously, so the
      // checks below see the result at once.
      wxTaskBarIconEvent e(c.tipo, systray);
      systray->ProcessEvent(e);
    }
    EXPECT_TRUE(ventana->IsShown()) << c.nombre;
    EXPECT_FALSE(ventana->IsIconized()) << c.nombre;
    EXPECT_FALSE(systray->IsIconInstalled()) << c.nombre;
    EXPECT_EQ(refrescar.veces, ++esperadas) << c.nombre;
  }
  // None of the three restore paths may ask the window to quit.
  EXPECT_TRUE(salir.llamadas.empty());
}

TEST_F(Systray, SalirPideALaVentanaQueSalgaSinForzar) {
  OcultarEnSystray();
  wxCommandEvent e(wxEVT_MENU, ID_SYSTRAY_SALIR);
  systray->ProcessEvent(e);
  EXPECT_EQ(salir.llamadas, std::vector<bool>{false});
  EXPECT_EQ(refrescar.veces, 0);
  // Quitting is the window's decision: the tray leaves the window and the icon alone.
  EXPECT_FALSE(ventana->IsShown());
  EXPECT_TRUE(systray->IsIconInstalled());
}

TEST_F(Systray, IconosDelProgramaCarganYSeInstalan) {
  for (const char* nombre : {"tarvik.ico", "tarvik_on.ico"}) {
    const wxIcon icono = IconoPrograma(nombre);
    ASSERT_TRUE(icono.IsOk()) << nombre;
    // The tray scales a larger picture down to its own size; a 16-pixel one it would blow up.
    EXPECT_GE(icono.GetWidth(), 48) << nombre;
    // The window's icon set: every size a desktop asks for.
    const wxIconBundle juego(GetResourcesPath() + "icons/" + nombre, wxBITMAP_TYPE_ICO);
    std::vector<int> lados;
    for (size_t i = 0; i < juego.GetIconCount(); ++i) {
      const wxIcon i_esimo = juego.GetIconByIndex(i);
      EXPECT_EQ(i_esimo.GetWidth(), i_esimo.GetHeight()) << nombre;
      lados.push_back(i_esimo.GetWidth());
    }
    EXPECT_EQ(lados, (std::vector<int>{16, 24, 32, 48, 256})) << nombre;
    EXPECT_TRUE(systray->SetIcon(icono, "Tarvik")) << nombre;
    EXPECT_TRUE(systray->IsIconInstalled()) << nombre;
  }
  EXPECT_TRUE(systray->RemoveIcon());
  EXPECT_FALSE(systray->IsIconInstalled());
}
