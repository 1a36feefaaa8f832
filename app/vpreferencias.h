// Layout of the Preferences dialog: controls, sizers and event connections only.
// The behaviour lives in the derived TPreferencias; each handler here just lets the event go on.
#pragma once
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Owns no logic. The derived class reads and sets the protected controls and overrides the four
// handlers.
class VPreferencias : public wxDialog {
 public:
  // Without wxCLOSE_BOX or wxSYSTEM_MENU in the default style, the title bar shows no close
  // button, and the dialog ends through Accept or Cancel.
  VPreferencias(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = _("Preferences"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(489, 300),
                long style = wxCAPTION | wxRESIZE_BORDER);
  ~VPreferencias() override;

 protected:
  // All of these are created in the constructor and none is null afterwards. The toolkit owns and
  // destroys them with the dialog.
  wxBoxSizer* sizerPrincipal;
  wxNotebook* notebook;
  wxPanel* panelAutomatizacion;
  wxBoxSizer* sizerAutomatizacion;
  wxCheckBox* autoEmpezar;
  wxCheckBox* autoTerminar;
  wxCheckBox* autoReanudar;
  wxCheckBox* autoSuspender;
  wxCheckBox* autoReanudarPantalla;
  wxCheckBox* autoSuspenderPantalla;
  wxPanel* panelComportamiento;
  wxCheckBox* sonidoNotificacion;
  wxCheckBox* minimizarSystray;
  wxCheckBox* recordarEmpleado;
  wxCheckBox* comprobarNuevasVersionesInicio;
  wxCheckBox* actualizarSilenciosamente;
  wxPanel* panelProxy;
  wxStaticText* etiquetaProtocolo;
  wxChoice* proxyProtocolo;
  wxStaticText* etiquetaDireccion;
  wxTextCtrl* proxyDireccion;
  wxStaticText* etiquetaPuerto;
  wxSpinCtrl* proxyPuerto;
  wxPanel* panelIdioma;
  wxRadioButton* idiomaEspanol;
  wxRadioButton* idiomaIngles;
  wxRadioButton* idiomaFrances;
  wxStaticText* avisoReinicio;
  wxButton* botonAceptar;
  wxButton* botonCancelar;

  // Skip lets the event go on. For a close that is the dialog's default close handling; for the
  // buttons, with ids wxID_OK and wxID_CANCEL, it is the dialog's own handling of those ids.
  virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
  virtual void OnProxyProtocolo(wxCommandEvent& event) { event.Skip(); }
  virtual void OnAceptar(wxCommandEvent& event) { event.Skip(); }
  virtual void OnCancelar(wxCommandEvent& event) { event.Skip(); }
};
