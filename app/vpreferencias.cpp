/*
 * Builds the Preferences dialog: a notebook with Automatization, Behaviour, Proxy and Language
 * pages, and an Accept and Cancel row below it. The constructor loads no settings; every check box
 * starts at the toolkit's default, and the proxy choice starts on "No proxy" with address and port
 * disabled. Four events are bound to virtual handlers, so a derived class gets them by overriding,
 * and the destructor unbinds the same four.
 */
#include "app/vpreferencias.h"

#include <initializer_list>

VPreferencias::VPreferencias(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style) {
  // Holds the notebook, which grows with the dialog, and the button row; it becomes the dialog's
  // sizer once both are added.
  sizerPrincipal = new wxBoxSizer(wxVERTICAL);
  notebook = new wxNotebook(this, wxID_ANY);

  // Each page's panel is a child of the notebook and its controls are children of the panel, so
  // the toolkit destroys them with the dialog.
  panelAutomatizacion = new wxPanel(notebook, wxID_ANY);
  sizerAutomatizacion = new wxBoxSizer(wxVERTICAL);
  autoEmpezar = new wxCheckBox(panelAutomatizacion, wxID_ANY,
                               _("Start work automatically when the application starts"));
  autoTerminar = new wxCheckBox(panelAutomatizacion, wxID_ANY,
                                _("Stop work automatically when the application is closed"));
  autoReanudar = new wxCheckBox(panelAutomatizacion, wxID_ANY,
                                _("Start work automatically on return from hibernation/suspend"));
  autoSuspender = new wxCheckBox(panelAutomatizacion, wxID_ANY,
                                 _("Stop work automatically when hibernating/suspending PC"));
  autoReanudarPantalla = new wxCheckBox(
      panelAutomatizacion, wxID_ANY, _("Start work automatically when the screen is on after going off"));
  autoSuspenderPantalla = new wxCheckBox(panelAutomatizacion, wxID_ANY,
                                         _("Stop work automatically when the screen goes off"));
  // The six boxes are stacked in this order, each with a 5-pixel border.
  for (wxCheckBox* c : {autoEmpezar, autoTerminar, autoReanudar, autoSuspender, autoReanudarPantalla,
                        autoSuspenderPantalla})
    sizerAutomatizacion->Add(c, 0, wxALL, 5);
  panelAutomatizacion->SetSizer(sizerAutomatizacion);
  // Passing true selects this page, so the dialog opens on Automatization; the other pages pass
  // false.
  notebook->AddPage(panelAutomatizacion, _("Automatization"), true);

  panelComportamiento = new wxPanel(notebook, wxID_ANY);
  wxBoxSizer* sizerComportamiento = new wxBoxSizer(wxVERTICAL);
  sonidoNotificacion = new wxCheckBox(panelComportamiento, wxID_ANY, _("Play sound on notifications"));
  minimizarSystray = new wxCheckBox(panelComportamiento, wxID_ANY, _("Minimize to system tray on close"));
  recordarEmpleado = new wxCheckBox(panelComportamiento, wxID_ANY,
                                    _("Remember employee(s) after closing the application"));
  comprobarNuevasVersionesInicio = new wxCheckBox(
      panelComportamiento, wxID_ANY, _("Check for a new application version on startup"));
  actualizarSilenciosamente = new wxCheckBox(panelComportamiento, wxID_ANY,
                                             _("Apply upgrades automatically (only Windows)"));
  for (wxCheckBox* c : {sonidoNotificacion, minimizarSystray, recordarEmpleado,
                        comprobarNuevasVersionesInicio, actualizarSilenciosamente})
    sizerComportamiento->Add(c, 0, wxALL, 5);
  panelComportamiento->SetSizer(sizerComportamiento);
  notebook->AddPage(panelComportamiento, _("Behaviour"), false);

  panelProxy = new wxPanel(notebook, wxID_ANY);
  // Three rows of label and control. Column 1 can grow, so the fields widen with the dialog while
  // the labels keep their width.
  wxFlexGridSizer* rejillaProxy = new wxFlexGridSizer(3, 2, 0, 0);
  rejillaProxy->AddGrowableCol(1);
  rejillaProxy->SetFlexibleDirection(wxBOTH);
  etiquetaProtocolo = new wxStaticText(panelProxy, wxID_ANY, _("Protocol:"));
  // Protocol names are stored as shown in proxy.dat, so only "No proxy" is translated.
  const wxString protocolos[] = {_("No proxy"), "HTTP", "HTTPS", "SOCKS v4", "SOCKS v4a", "SOCKS v5",
                                 "SOCKS v5h"};
  // A selection index is a position in protocolos: 0 is "No proxy", 1 is "HTTP" and so on up to 6,
  // "SOCKS v5h".
  proxyProtocolo = new wxChoice(panelProxy, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                WXSIZEOF(protocolos), protocolos);
  proxyProtocolo->SetSelection(0);
  etiquetaDireccion = new wxStaticText(panelProxy, wxID_ANY, _("Direction:"));
  proxyDireccion = new wxTextCtrl(panelProxy, wxID_ANY, wxEmptyString);
  // Disabled to match selection 0. Nothing in this constructor enables them again; that is left to
  // the handler bound to the choice.
  proxyDireccion->Enable(false);
  etiquetaPuerto = new wxStaticText(panelProxy, wxID_ANY, _("Port:"));
  // The range 1 to 65535 is that of a TCP port, and 1080 is the starting value.
  proxyPuerto = new wxSpinCtrl(panelProxy, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxSP_ARROW_KEYS, 1, 65535, 1080);
  proxyPuerto->Enable(false);
  rejillaProxy->Add(etiquetaProtocolo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  rejillaProxy->Add(proxyProtocolo, 0, wxEXPAND | wxALL, 5);
  rejillaProxy->Add(etiquetaDireccion, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  rejillaProxy->Add(proxyDireccion, 0, wxEXPAND | wxALL, 5);
  rejillaProxy->Add(etiquetaPuerto, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  rejillaProxy->Add(proxyPuerto, 0, wxEXPAND | wxALL, 5);
  panelProxy->SetSizer(rejillaProxy);
  notebook->AddPage(panelProxy, _("Proxy"), false);

  panelIdioma = new wxPanel(notebook, wxID_ANY);
  wxBoxSizer* sizerIdioma = new wxBoxSizer(wxVERTICAL);
  // wxRB_GROUP starts a group, and the next two buttons join it, so only one of the three
  // languages can be selected at a time.
  idiomaEspanol = new wxRadioButton(panelIdioma, wxID_ANY, _("Spanish"), wxDefaultPosition,
                                    wxDefaultSize, wxRB_GROUP);
  idiomaIngles = new wxRadioButton(panelIdioma, wxID_ANY, _("English"));
  idiomaFrances = new wxRadioButton(panelIdioma, wxID_ANY, _("French"));
  avisoReinicio = new wxStaticText(panelIdioma, wxID_ANY,
                                   _("(Restart the application if you change the language)"));
  for (wxRadioButton* r : {idiomaEspanol, idiomaIngles, idiomaFrances}) sizerIdioma->Add(r, 0, wxALL, 5);
  // A wider border than the buttons' 5 pixels sets the notice apart.
  sizerIdioma->Add(avisoReinicio, 0, wxALL, 10);
  panelIdioma->SetSizer(sizerIdioma);
  notebook->AddPage(panelIdioma, _("Language"), false);

  sizerPrincipal->Add(notebook, 1, wxEXPAND | wxALL, 5);
  wxBoxSizer* sizerBotones = new wxBoxSizer(wxHORIZONTAL);
  // The standard ids give Enter and Escape their usual meaning in a dialog.
  botonAceptar = new wxButton(this, wxID_OK, _("Accept"));
  botonAceptar->SetDefault();
  botonCancelar = new wxButton(this, wxID_CANCEL, _("Cancel"));
  sizerBotones->Add(botonAceptar, 0, wxALL, 5);
  sizerBotones->Add(botonCancelar, 0, wxALL, 5);
  // Added with proportion 0, so only the notebook takes extra height and the buttons stay at the
  // bottom right.
  sizerPrincipal->Add(sizerBotones, 0, wxALIGN_RIGHT, 5);

  SetSizer(sizerPrincipal);
  // Layout comes first, so that Centre places the dialog by its laid-out size.
  Layout();
  Centre(wxBOTH);

  // Handlers are bound to the emitting control, and the button events then pass on to the dialog
  // when a handler skips.
  Bind(wxEVT_CLOSE_WINDOW, &VPreferencias::OnClose, this);
  proxyProtocolo->Bind(wxEVT_CHOICE, &VPreferencias::OnProxyProtocolo, this);
  botonAceptar->Bind(wxEVT_BUTTON, &VPreferencias::OnAceptar, this);
  botonCancelar->Bind(wxEVT_BUTTON, &VPreferencias::OnCancelar, this);
}

// Each Unbind names the same event type, method and handler object as its Bind; an Unbind that
// differs in any of them removes nothing.
VPreferencias::~VPreferencias() {
  Unbind(wxEVT_CLOSE_WINDOW, &VPreferencias::OnClose, this);
  proxyProtocolo->Unbind(wxEVT_CHOICE, &VPreferencias::OnProxyProtocolo, this);
  botonAceptar->Unbind(wxEVT_BUTTON, &VPreferencias::OnAceptar, this);
  botonCancelar->Unbind(wxEVT_BUTTON, &VPreferencias::OnCancelar, this);
}
