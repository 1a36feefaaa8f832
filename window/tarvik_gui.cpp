/*
 * Builds the main frame in two stages. The constructor makes the login panel, a hidden wait line
 * and the menus, then wires the frame events and the login buttons. The work panel, with its
 * notebook of record pages, is built by the first call to CompletarVentana; every menu command
 * makes that call before its handler runs. Control wiring is kept in two lists of control, event
 * and handler. Construction, CompletarVentana and the destructor all walk the same lists, so an
 * entry added to a list is both bound and unbound. All handlers are virtual, so the derived logic
 * class gets the events.
 */
#include "window/tarvik_gui.h"

#include <wx/font.h>
#include <wx/settings.h>

#include "app/ajustes.h"

TTarvikGUI::TTarvikGUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style) {
  // Default hints set no minimum or maximum size on the frame.
  SetSizeHints(wxDefaultSize, wxDefaultSize);
  principalSizer = new wxBoxSizer(wxVERTICAL);

  CrearPanelLogin();
  // Created but not added to `principalSizer`: the logic puts it in only while it shows.
  cambioEsperaLabel = new wxStaticText(this, wxID_ANY, _("The change of employee waits for the signing in progress."),
                                       wxDefaultPosition, wxDefaultSize, 0);
  cambioEsperaLabel->Hide();

  SetSizer(principalSizer);
  Layout();

  // Done after the login layout, which does not depend on the menus. Each item's binding is made
  // as the item is appended.
  CrearMenus();
  Centre(wxBOTH);

  // Last, because the lists it walks read `loginButton` and `anadirEmpleadoButton`, which must
  // already exist.
  ConectarEventos();
}

void TTarvikGUI::CompletarVentana() {
  // `trabajoPanel` is null until the first build, so any later call, from the logic or from any
  // menu command, returns here at once.
  if (trabajoPanel) return;
  CrearPanelTrabajo();
  // Binding reads pointers that CrearPanelTrabajo and CrearPaginas have just set, so it must come
  // after the build and before the hook.
  for (const ConexionControl& c : ConexionesTrabajo()) c.fuente->Bind(c.tipo, c.manejador, this);
  VentanaCompletada();
}

void TTarvikGUI::CrearPanelLogin() {
  // Scrolls only vertically, 5 pixels per scroll unit, so a short window can still reach the lower
  // login controls.
  loginPanel = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
  loginPanel->SetScrollRate(5, 5);
  loginSizer = new wxBoxSizer(wxVERTICAL);

  const wxString alta = "https://" + Ajustes::Get().Texto("web/producto") +
                        "/alta.php?from=app&app=tarvik&source=desktop";
  altaLink = new wxHyperlinkCtrl(loginPanel, wxID_ANY, _("No account? Sign up"), alta);
  loginSizer->Add(altaLink, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 2);

  loginLinea1 = new wxStaticLine(loginPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
  loginSizer->Add(loginLinea1, 0, wxEXPAND | wxALL, 5);

  usuarioSizer = new wxBoxSizer(wxHORIZONTAL);
  // Both labels get a fixed width of 90, so the user and password fields start at the same x
  // position.
  usuarioLabel = new wxStaticText(loginPanel, wxID_ANY, _("User:"), wxDefaultPosition, wxSize(90, -1), 0);
  usuarioLabel->Wrap(-1);
  usuarioSizer->Add(usuarioLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  usuarioText =
      new wxTextCtrl(loginPanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  usuarioSizer->Add(usuarioText, 1, wxALL, 2);
  loginSizer->Add(usuarioSizer, 0, wxEXPAND | wxALL, 2);

  passwordSizer = new wxBoxSizer(wxHORIZONTAL);
  passwordLabel = new wxStaticText(loginPanel, wxID_ANY, _("Password:"), wxDefaultPosition, wxSize(90, -1), 0);
  passwordLabel->Wrap(-1);
  passwordSizer->Add(passwordLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  passwordText = new wxTextCtrl(loginPanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_PASSWORD | wxTE_PROCESS_ENTER);
  passwordSizer->Add(passwordText, 1, wxALL, 2);
  loginSizer->Add(passwordSizer, 0, wxEXPAND | wxALL, 2);

  loginButton = new wxButton(loginPanel, wxID_ANY, _("Sign in"), wxDefaultPosition, wxDefaultSize, 0);
  // The login button is the default button.
  loginButton->SetDefault();
  loginButton->SetMinSize(wxSize(150, -1));
  loginSizer->Add(loginButton, 0, wxALIGN_CENTER | wxALL, 2);

  loginLinea2 = new wxStaticLine(loginPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
  loginSizer->Add(loginLinea2, 0, wxEXPAND | wxALL, 5);

  anadirEmpleadoButton =
      new wxButton(loginPanel, wxID_ANY, _(" Add employee "), wxDefaultPosition, wxDefaultSize, 0);
  // Hidden here; the logic decides when adding an employee is offered.
  anadirEmpleadoButton->Hide();
  loginSizer->Add(anadirEmpleadoButton, 0, wxALIGN_RIGHT | wxALL, 5);

  loginPanel->SetSizer(loginSizer);
  loginPanel->Layout();
  // Fit sizes the scrolled panel to what the sizer needs before it goes into the frame's sizer.
  loginSizer->Fit(loginPanel);
  principalSizer->Add(loginPanel, 1, wxEXPAND | wxALL, 0);
}

void TTarvikGUI::CrearPanelTrabajo() {
  // Assigned before anything else in the panel. This pointer is what CompletarVentana and the
  // destructor test to learn whether the panel exists.
  trabajoPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  trabajoSizer = new wxBoxSizer(wxVERTICAL);

  wxArrayString sin_empleados;
  empleadoChoice = new wxChoice(trabajoPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, sin_empleados, 0);
  empleadoChoice->SetSelection(0);
  empleadoChoice->Hide();
  trabajoSizer->Add(empleadoChoice, 0, wxEXPAND | wxALL, 5);

  bienvenidaSizer = new wxBoxSizer(wxHORIZONTAL);
  // A fixed 20×20 spacer on the left, and stretch spacers on both sides of the label, centre the
  // welcome text in the space before the bell button.
  bienvenidaSizer->Add(20, 20, 0, 0, 0);
  bienvenidaSizer->Add(0, 0, 1, wxEXPAND, 0);
  bienvenidaLabel = new wxStaticText(trabajoPanel, wxID_ANY, _("Welcome, click to start your working day"),
                                     wxDefaultPosition, wxDefaultSize, 0);
  bienvenidaLabel->Wrap(-1);
  bienvenidaSizer->Add(bienvenidaLabel, 0, wxALIGN_CENTER | wxALL, 5);
  bienvenidaSizer->Add(0, 0, 1, wxEXPAND, 0);
  campanaButton = new wxBitmapButton(trabajoPanel, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxDefaultSize,
                                     wxBU_AUTODRAW);
  campanaButton->SetToolTip(_("There are pending corrections or signings"));
  // The bell starts hidden; the logic shows it when there is something pending.
  campanaButton->Hide();
  bienvenidaSizer->Add(campanaButton, 0, 0, 0);
  trabajoSizer->Add(bienvenidaSizer, 0, wxEXPAND | wxLEFT, 5);

  cronoLabel = new TEtiquetaContador(trabajoPanel, _("00:00:00"));
  cronoLabel->SetFont(wxFont(16, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString));
  trabajoSizer->Add(cronoLabel, 0, wxALIGN_CENTER | wxALL, 5);

  wxArrayString proyectos;
  // Index 0 holds a placeholder entry, and it is the one selected at start.
  proyectos.Add(_("Select project..."));
  proyectoChoice = new wxChoice(trabajoPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, proyectos, 0);
  proyectoChoice->SetSelection(0);
  proyectoChoice->Hide();
  trabajoSizer->Add(proyectoChoice, 0, wxEXPAND | wxALL, 5);

  proyectoLabel = new wxStaticText(trabajoPanel, wxID_ANY, _("Project name"), wxDefaultPosition, wxDefaultSize, 0);
  proyectoLabel->Wrap(-1);
  proyectoLabel->Hide();
  trabajoSizer->Add(proyectoLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

  empezar = new wxButton(trabajoPanel, wxID_ANY, _("START WORK"), wxDefaultPosition, wxSize(-1, 60), 0);
  empezar->SetFont(wxFont(wxNORMAL_FONT->GetPointSize(), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                          wxFONTWEIGHT_BOLD, false, wxEmptyString));
  trabajoSizer->Add(empezar, 0, wxEXPAND | wxALL, 5);

  registrosNotebook = new wxNotebook(trabajoPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
  // The pages must exist before ConexionesTrabajo reads their buttons and lists.
  CrearPaginas();
  // Proportion 1 gives the notebook a share of the spare height. `registrosError` below is added
  // with proportion 1 too.
  trabajoSizer->Add(registrosNotebook, 1, wxEXPAND | wxALL, 5);
  // Right under the lists, like a status line.
  listasEstadoLabel = new wxStaticText(trabajoPanel, wxID_ANY,
                                       _("The records could not be updated: the lists show the last ones received."),
                                       wxDefaultPosition, wxDefaultSize, 0);
  // Hidden at start; shown only after a listing fails.
  listasEstadoLabel->Hide();
  trabajoSizer->Add(listasEstadoLabel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

  registrosError = new wxStaticText(trabajoPanel, wxID_ANY,
                                    _("WARNING: you can't access your reports. Contact your administrator."),
                                    wxDefaultPosition, wxDefaultSize, 0);
  registrosError->Wrap(-1);
  registrosError->SetFont(wxFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Sans"));
  // On GTK themes the system's window colour is all but the panel's own, which would leave the
  // warning unreadable; the window text colour keeps it legible on light and dark themes.
  registrosError->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  // Added with no border, so the warning can fill the panel's width.
  trabajoSizer->Add(registrosError, 1, wxEXPAND | wxALL, 0);

  trabajoPanel->SetSizer(trabajoSizer);
  trabajoPanel->Layout();
  trabajoSizer->Fit(trabajoPanel);
  // Added after `loginPanel` in the same vertical sizer. The logic decides which of the two panels
  // shows.
  principalSizer->Add(trabajoPanel, 1, wxEXPAND | wxALL, 0);
}

// Appends one menu item, adding the untranslated accelerator after a tab if one is given: "Update"
// with "F5" becomes "Update\tF5". It then binds the item by its final id to a lambda that builds
// the work panel before calling the handler. The call goes through a member pointer to a virtual,
// so the derived class's override runs. The item is returned so the caller can keep the ones it
// changes later.
wxMenuItem* TTarvikGUI::Opcion(wxMenu* menu, int id, const wxString& texto, const char* atajo,
                               Manejador manejador, const wxString& ayuda) {
  // The accelerator goes after the translated text, itself untranslated.
  wxString etiqueta = texto;
  if (atajo) etiqueta << '\t' << atajo;
  wxMenuItem* item = new wxMenuItem(menu, id, etiqueta, ayuda, wxITEM_NORMAL);
  menu->Append(item);
  // Bound by the id the item received, so items with automatic ids never share a handler. The
  // menus are there before the work panel, which a command may need.
  menu->Bind(
      wxEVT_MENU,
      [this, manejador](wxCommandEvent& e) {
        CompletarVentana();
        (this->*manejador)(e);
      },
      item->GetId());
  return item;
}

void TTarvikGUI::CrearMenus() {
  menuBar = new wxMenuBar(0);

  usuarioMenu = new wxMenu();
  // Stock ids keep their value; wxID_ANY items get an automatic id, which Opcion reads back from
  // the item.
  Opcion(usuarioMenu, wxID_REFRESH, _("Update"), "F5", &TTarvikGUI::OnActualizar);
  usuarioMenu->AppendSeparator();
  // Only the items stored in members can be changed later by the logic. The other returned items
  // are dropped.
  anotacionMenuItem = Opcion(usuarioMenu, wxID_EDIT, _("Add annotation"), nullptr, &TTarvikGUI::OnAddAnotacionMenu);
  Opcion(usuarioMenu, wxID_ANY, _("Add manual sign (web)"), nullptr, &TTarvikGUI::OnNuevoFichaje);
  usuarioMenu->AppendSeparator();
  Opcion(usuarioMenu, wxID_ANY, _("Change password (web)"), nullptr, &TTarvikGUI::OnCambiarPassword);
  usuarioMenu->AppendSeparator();
  Opcion(usuarioMenu, wxID_ANY, _("Change or add user"), nullptr, &TTarvikGUI::OnCambiarOAnadirUsuario);
  Opcion(usuarioMenu, wxID_ANY, _("Forget data"), nullptr, &TTarvikGUI::OnOlvidarDatos);
  Opcion(usuarioMenu, wxID_EXIT, _("Exit app"), "Alt-F4", &TTarvikGUI::OnSalir);
  menuBar->Append(usuarioMenu, _("User"));

  verMenu = new wxMenu();
  horariosMenuItem = Opcion(verMenu, wxID_ANY, _("Schedules"), nullptr, &TTarvikGUI::OnVerHorarios);
  calendarioMenuItem = Opcion(verMenu, wxID_ANY, _("Working calendar"), nullptr, &TTarvikGUI::OnVerVacaciones);
  resumenHorasMenuItem = Opcion(verMenu, wxID_ANY, _("Hours balance"), nullptr, &TTarvikGUI::OnVerResumenHoras);
  menuBar->Append(verMenu, _("&View"));

  opcionesMenu = new wxMenu();
  Opcion(opcionesMenu, wxID_PREFERENCES, _("Preferences"), nullptr, &TTarvikGUI::OnPreferencias);
  menuBar->Append(opcionesMenu, _("Options"));

  ayudaMenu = new wxMenu();
  Opcion(ayudaMenu, wxID_HELP, _("Wiki"), "F1", &TTarvikGUI::OnWiki, _("Detailed help about the application"));
  Opcion(ayudaMenu, wxID_ANY, _("Contact us"), nullptr, &TTarvikGUI::OnSocial);
  Opcion(ayudaMenu, wxID_ANY, _("Technical Support"), nullptr, &TTarvikGUI::OnSoporte);
  Opcion(ayudaMenu, wxID_ANY, _("Show device ID"), nullptr, &TTarvikGUI::OnMostrarID);
  Opcion(ayudaMenu, wxID_ANY, _("Show user account"), nullptr, &TTarvikGUI::OnMostrarPrincipal);
  ayudaMenu->AppendSeparator();
  Opcion(ayudaMenu, wxID_ANY, _("Check for upgrades"), nullptr, &TTarvikGUI::OnComprobarActualizaciones);
  Opcion(ayudaMenu, wxID_ABOUT, _("About..."), nullptr, &TTarvikGUI::OnAbout);
  menuBar->Append(ayudaMenu, _("Help"));

  SetMenuBar(menuBar);
}

// Read both at construction and in the destructor, so the same pairs are bound and unbound.
std::vector<TTarvikGUI::ConexionControl> TTarvikGUI::ConexionesLogin() const {
  return {
      {loginButton, wxEVT_BUTTON, &TTarvikGUI::OnLoginClick},
      {anadirEmpleadoButton, wxEVT_BUTTON, &TTarvikGUI::OnAddEmpleado},
  };
}

// Reads the work panel's controls, so it gives valid pointers only once CompletarVentana has built
// them. Both of its callers run only after that build. The three sign buttons share OnFirmar, and
// each list appears twice because it sends two row events.
std::vector<TTarvikGUI::ConexionControl> TTarvikGUI::ConexionesTrabajo() const {
  return {
      {empleadoChoice, wxEVT_CHOICE, &TTarvikGUI::OnCambiarUsuarioSeleccionado},
      {campanaButton, wxEVT_BUTTON, &TTarvikGUI::OnCampanaClick},
      {proyectoChoice, wxEVT_CHOICE, &TTarvikGUI::OnProyectoSeleccionado},
      {empezar, wxEVT_BUTTON, &TTarvikGUI::empezarOnButtonClick},
      {hoyStatsButton, wxEVT_BUTTON, &TTarvikGUI::OnStatsProyectosHoy},
      {semanaStatsButton, wxEVT_BUTTON, &TTarvikGUI::OnStatsProyectosSemana},
      {mesStatsButton, wxEVT_BUTTON, &TTarvikGUI::OnStatsProyectosMes},
      {mesPdfButton, wxEVT_BUTTON, &TTarvikGUI::OnPdfReporteMesActual},
      {mesFirmarButton, wxEVT_BUTTON, &TTarvikGUI::OnFirmar},
      {mesAnteriorStatsButton, wxEVT_BUTTON, &TTarvikGUI::OnStatsProyectosMesAnterior},
      {mesAnteriorPdfButton, wxEVT_BUTTON, &TTarvikGUI::OnPdfReporteMesAnterior},
      {mesAnteriorFirmarButton, wxEVT_BUTTON, &TTarvikGUI::OnFirmar},
      {mesAnteriorAnteriorStatsButton, wxEVT_BUTTON, &TTarvikGUI::OnStatsProyectosMesAnteriorAnterior},
      {mesAnteriorAnteriorPdfButton, wxEVT_BUTTON, &TTarvikGUI::OnPdfReporteMesAnteriorAnterior},
      {mesAnteriorAnteriorFirmarButton, wxEVT_BUTTON, &TTarvikGUI::OnFirmar},
      {hoyLista, EVT_BOTON_FILA, &TTarvikGUI::OnBotonFila},
      {semanaLista, EVT_BOTON_FILA, &TTarvikGUI::OnBotonFila},
      {mesLista, EVT_BOTON_FILA, &TTarvikGUI::OnBotonFila},
      {mesAnteriorLista, EVT_BOTON_FILA, &TTarvikGUI::OnBotonFila},
      {mesAnteriorAnteriorLista, EVT_BOTON_FILA, &TTarvikGUI::OnBotonFila},
      {hoyLista, EVT_ENLACE_FILA, &TTarvikGUI::OnEnlaceFila},
      {semanaLista, EVT_ENLACE_FILA, &TTarvikGUI::OnEnlaceFila},
      {mesLista, EVT_ENLACE_FILA, &TTarvikGUI::OnEnlaceFila},
      {mesAnteriorLista, EVT_ENLACE_FILA, &TTarvikGUI::OnEnlaceFila},
      {mesAnteriorAnteriorLista, EVT_ENLACE_FILA, &TTarvikGUI::OnEnlaceFila},
  };
}

// Frame-level events are bound on the frame itself. Both activation events go to the one
// OnActivate.
void TTarvikGUI::ConectarEventos() {
  Bind(wxEVT_ACTIVATE, &TTarvikGUI::OnActivate, this);
  Bind(wxEVT_ACTIVATE_APP, &TTarvikGUI::OnActivate, this);
  Bind(wxEVT_CLOSE_WINDOW, &TTarvikGUI::OnClose, this);
  Bind(wxEVT_ICONIZE, &TTarvikGUI::OnIconize, this);
  for (const ConexionControl& c : ConexionesLogin()) c.fuente->Bind(c.tipo, c.manejador, this);
}

TTarvikGUI::~TTarvikGUI() {
  // The same connections in the same order; the menu bindings go with the menus.
  Unbind(wxEVT_ACTIVATE, &TTarvikGUI::OnActivate, this);
  Unbind(wxEVT_ACTIVATE_APP, &TTarvikGUI::OnActivate, this);
  Unbind(wxEVT_CLOSE_WINDOW, &TTarvikGUI::OnClose, this);
  Unbind(wxEVT_ICONIZE, &TTarvikGUI::OnIconize, this);
  for (const ConexionControl& c : ConexionesLogin()) c.fuente->Unbind(c.tipo, c.manejador, this);
  // The work controls were wired only if the panel was built, and its pointers are valid only
  // then.
  if (trabajoPanel)
    for (const ConexionControl& c : ConexionesTrabajo()) c.fuente->Unbind(c.tipo, c.manejador, this);
}
