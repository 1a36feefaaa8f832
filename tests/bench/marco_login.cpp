// The fair floor of the start-up benchmark: a frame with the client's first window as it opens
// without saved logins in English (the login panel with one employee row, the menu bar), the
// same controls, texts and sizes, and no logic at all. It draws what the client draws.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Adds one labelled text box as a row: a 90-pixel label centred vertically, then a text control
// with proportion 1 that takes the rest of the width, both with 2-pixel borders; the row stretches
// across the parent sizer.
void Fila(wxWindow* panel, wxSizer* sizer, const wxString& etiqueta, long estilo) {
  auto* fila = new wxBoxSizer(wxHORIZONTAL);
  auto* label = new wxStaticText(panel, wxID_ANY, etiqueta, wxDefaultPosition, wxSize(90, -1), 0);
  label->Wrap(-1);
  fila->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  fila->Add(new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, estilo), 1, wxALL, 2);
  sizer->Add(fila, 0, wxEXPAND | wxALL, 2);
}

void PanelLogin(wxFrame* marco, wxSizer* principal) {
  // Scrolls only vertically; the scroll rate set next is what lets a wxScrolledWindow scroll at
  // all, in steps of 5 pixels.
  auto* panel = new wxScrolledWindow(marco, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
  panel->SetScrollRate(5, 5);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxHyperlinkCtrl(panel, wxID_ANY, "No account? Sign up",
                                 "https://example.invalid/alta.php?from=app&app=tarvik&source=desktop"),
             0, wxALL | wxALIGN_CENTER_HORIZONTAL, 2);
  sizer->Add(new wxStaticLine(panel, wxID_ANY), 0, wxEXPAND | wxALL, 5);
  Fila(panel, sizer, "User:", wxTE_PROCESS_ENTER);
  Fila(panel, sizer, "Password:", wxTE_PASSWORD | wxTE_PROCESS_ENTER);
  // Marked as the default button and given a 150-pixel minimum width.
  auto* entrar = new wxButton(panel, wxID_ANY, "Sign in");
  entrar->SetDefault();
  entrar->SetMinSize(wxSize(150, -1));
  sizer->Add(entrar, 0, wxALIGN_CENTER | wxALL, 2);
  sizer->Add(new wxStaticLine(panel, wxID_ANY), 0, wxEXPAND | wxALL, 5);
  auto* anadir = new wxButton(panel, wxID_ANY, " Add employee ");
  // Created but hidden: a sizer gives hidden windows no space, so the panel lays out as with a
  // single employee row.
  anadir->Hide();
  sizer->Add(anadir, 0, wxALIGN_RIGHT | wxALL, 5);
  panel->SetSizer(sizer);
  // Laid out and then fitted to its contents, then added with proportion 1 and wxEXPAND so it
  // fills the frame's sizer.
  panel->Layout();
  sizer->Fit(panel);
  principal->Add(panel, 1, wxEXPAND | wxALL, 0);
}

// Builds a menu from labels in order: an empty string becomes a separator, any other an item with
// a generated id, where text after a tab is shown as its accelerator.
wxMenu* Menu(std::initializer_list<const char*> opciones) {
  auto* menu = new wxMenu;
  for (const char* o : opciones) {
    if (*o) menu->Append(wxID_ANY, o);
    else menu->AppendSeparator();
  }
  return menu;
}

// Four menus (User, View, Options, Help) go into one bar, which the frame takes over.
void Menus(wxFrame* marco) {
  auto* barra = new wxMenuBar;
  barra->Append(Menu({"Update\tF5", "", "Add annotation", "Add manual sign (web)", "", "Change password (web)", "",
                      "Change or add user", "Forget data", "Exit app\tAlt-F4"}),
                "User");
  barra->Append(Menu({"Schedules", "Working calendar", "Hours balance"}), "&View");
  barra->Append(Menu({"Preferences"}), "Options");
  barra->Append(Menu({"Wiki\tF1", "Contact us", "Technical Support", "Show device ID", "Show user account", "",
                      "Check for upgrades", "About..."}),
                "Help");
  marco->SetMenuBar(barra);
}

class MarcoLogin : public wxApp {
 public:
  // Builds the 424 by 551 frame, lays out the login panel, adds the menu bar, centres the frame on
  // screen and shows it; returning true keeps the program running.
  bool OnInit() override {
    auto* marco = new wxFrame(nullptr, wxID_ANY, "Tarvik", wxDefaultPosition, wxSize(424, 551));
    auto* principal = new wxBoxSizer(wxVERTICAL);
    PanelLogin(marco, principal);
    marco->SetSizer(principal);
    marco->Layout();
    Menus(marco);
    marco->Centre(wxBOTH);
    marco->Show();
    return true;
  }
};

}  // namespace

// Provides the program's entry point, which creates MarcoLogin and runs its OnInit.
wxIMPLEMENT_APP(MarcoLogin);
