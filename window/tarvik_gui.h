// Layout of the main clock window: every control, sizer and menu, wired to virtual handlers
// that only skip the event. The logic class derives from it, overrides the handlers and decides
// at run time what is shown, enabled and written.
#pragma once
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "comun_ventanas/ficheros_recursos.h"
#include "comun_ventanas/manejador_defecto.h"
#include "window/etiqueta_contador.h"
#include "window/lista_registros.h"

class TTarvikGUI : public wxFrame {
 public:
  TTarvikGUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = _("Tarvik"),
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(424, 551),
             long style = wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL);
  ~TTarvikGUI() override;

  /// Builds the work panel (`trabajoPanel` and everything in it) and wires its controls; the
  /// constructor leaves it out so that the login panel shows sooner. Only the first call builds.
  void CompletarVentana();

  /// The frame is painted under every label that changes: the theme's font and colours are asked
  /// for once.
  wxVisualAttributes GetDefaultAttributes() const override {
    if (!atributos_frame.font.IsOk()) atributos_frame = wxFrame::GetDefaultAttributes();
    return atributos_frame;
  }

  // Members in creation order; the window hierarchy owns them all.
  wxBoxSizer* principalSizer;

  wxScrolledWindow* loginPanel;
  wxBoxSizer* loginSizer;
  wxHyperlinkCtrl* altaLink;
  wxStaticLine* loginLinea1;
  wxBoxSizer* usuarioSizer;
  wxStaticText* usuarioLabel;
  wxTextCtrl* usuarioText;
  wxBoxSizer* passwordSizer;
  wxStaticText* passwordLabel;
  wxTextCtrl* passwordText;
  wxButton* loginButton;
  wxStaticLine* loginLinea2;
  wxButton* anadirEmpleadoButton;
  /// A line over either panel while a change of employee waits for a clocking; the logic puts it
  /// at the top of `principalSizer` only while it shows.
  wxStaticText* cambioEsperaLabel;

  wxPanel* trabajoPanel = nullptr;  ///< null until CompletarVentana()
  wxBoxSizer* trabajoSizer;
  wxChoice* empleadoChoice;
  wxBoxSizer* bienvenidaSizer;
  wxStaticText* bienvenidaLabel;
  wxBitmapButton* campanaButton;
  TEtiquetaContador* cronoLabel;
  wxChoice* proyectoChoice;
  wxStaticText* proyectoLabel;
  wxButton* empezar;
  wxStaticText* listasEstadoLabel;  ///< shown while the last listing of a list failed
  wxNotebook* registrosNotebook;

  wxPanel* hoyPanel;
  wxBoxSizer* hoySizer;
  wxBoxSizer* hoyCabeceraSizer;
  TEtiquetaContador* hoyTrabajadoLabel;
  wxBitmapButton* hoyStatsButton;
  TListaRegistros* hoyLista;

  wxPanel* semanaPanel;
  wxBoxSizer* semanaSizer;
  wxBoxSizer* semanaCabeceraSizer;
  TEtiquetaContador* semanaTrabajadoLabel;
  wxBitmapButton* semanaStatsButton;
  TListaRegistros* semanaLista;

  wxPanel* mesPanel;
  wxBoxSizer* mesSizer;
  wxBoxSizer* mesCabeceraSizer;
  TEtiquetaContador* mesTrabajadoLabel;
  wxBitmapButton* mesStatsButton;
  wxButton* mesPdfButton;
  wxButton* mesFirmarButton;
  TListaRegistros* mesLista;
  wxStaticText* mesFirmadoLabel;
  wxStaticText* mesFirmadoEmpresaLabel;

  wxPanel* mesAnteriorPanel;
  wxBoxSizer* mesAnteriorSizer;
  wxBoxSizer* mesAnteriorCabeceraSizer;
  TEtiquetaContador* mesAnteriorTrabajadoLabel;
  wxBitmapButton* mesAnteriorStatsButton;
  wxButton* mesAnteriorPdfButton;
  wxButton* mesAnteriorFirmarButton;
  TListaRegistros* mesAnteriorLista;
  wxStaticText* mesAnteriorFirmadoLabel;
  wxStaticText* mesAnteriorFirmadoEmpresaLabel;

  wxPanel* mesAnteriorAnteriorPanel;
  wxBoxSizer* mesAnteriorAnteriorSizer;
  wxBoxSizer* mesAnteriorAnteriorCabeceraSizer;
  TEtiquetaContador* mesAnteriorAnteriorTrabajadoLabel;
  wxBitmapButton* mesAnteriorAnteriorStatsButton;
  wxButton* mesAnteriorAnteriorPdfButton;
  wxButton* mesAnteriorAnteriorFirmarButton;
  TListaRegistros* mesAnteriorAnteriorLista;
  wxStaticText* mesAnteriorAnteriorFirmadoLabel;
  wxStaticText* mesAnteriorAnteriorFirmadoEmpresaLabel;

  wxStaticText* registrosError;

  // The menus, and the menu items whose state the logic changes; the other items are not kept.
  wxMenuBar* menuBar;
  wxMenu* usuarioMenu;
  wxMenuItem* anotacionMenuItem;
  wxMenu* verMenu;
  wxMenuItem* horariosMenuItem;
  wxMenuItem* calendarioMenuItem;
  wxMenuItem* resumenHorasMenuItem;
  wxMenu* opcionesMenu;
  wxMenu* ayudaMenu;

 protected:
  /// Runs once, right after CompletarVentana() has built the work panel.
  virtual void VentanaCompletada() {}

  virtual void OnActivate(wxActivateEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnClose(wxCloseEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnIconize(wxIconizeEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnLoginClick(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnAddEmpleado(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnCambiarUsuarioSeleccionado(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnCampanaClick(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnProyectoSeleccionado(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void empezarOnButtonClick(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnStatsProyectosHoy(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnStatsProyectosSemana(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnStatsProyectosMes(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnPdfReporteMesActual(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnFirmar(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnStatsProyectosMesAnterior(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnPdfReporteMesAnterior(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnStatsProyectosMesAnteriorAnterior(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnPdfReporteMesAnteriorAnterior(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnActualizar(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnAddAnotacionMenu(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnNuevoFichaje(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnCambiarPassword(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnCambiarOAnadirUsuario(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnOlvidarDatos(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnSalir(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnVerHorarios(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnVerVacaciones(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnVerResumenHoras(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnPreferencias(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnWiki(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnSocial(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnSoporte(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnMostrarID(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnMostrarPrincipal(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnComprobarActualizaciones(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnAbout(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  /// A row's button, or its location link, pressed in one of the record lists.
  virtual void OnBotonFila(wxCommandEvent& event) { ManejadorPorDefecto(event); }
  virtual void OnEnlaceFila(wxCommandEvent& event) { ManejadorPorDefecto(event); }

 private:
  using Manejador = void (TTarvikGUI::*)(wxCommandEvent&);
  // One control event and the handler it runs; wiring and unwiring walk the same list.
  struct ConexionControl {
    wxWindow* fuente;
    wxEventTypeTag<wxCommandEvent> tipo;
    Manejador manejador;
  };

  void CrearPanelLogin();
  void CrearPanelTrabajo();
  void CrearPaginas();
  void CrearMenus();
  void ConectarEventos();
  std::vector<ConexionControl> ConexionesLogin() const;
  std::vector<ConexionControl> ConexionesTrabajo() const;

  // Where one record page's members go; the month-only ones are null on Today and Week.
  struct MiembrosPagina {
    wxPanel** panel;
    wxBoxSizer** sizer;
    wxBoxSizer** cabecera;
    TEtiquetaContador** trabajado;
    wxBitmapButton** stats;
    wxButton** pdf;
    wxButton** firmar;
    TListaRegistros** lista;
    wxStaticText** firmado;
    wxStaticText** firmado_empresa;
  };
  enum class TipoPagina { periodo, mes_actual, mes_pasado };
  void CrearPagina(const MiembrosPagina& m, TipoPagina tipo, const wxString& titulo);

  wxMenuItem* Opcion(wxMenu* menu, int id, const wxString& texto, const char* atajo, Manejador manejador,
                     const wxString& ayuda = wxEmptyString);

  mutable wxVisualAttributes atributos_frame;
};
