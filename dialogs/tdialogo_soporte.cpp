/*
 * Builds the support dialog in code: an explanation, the read-only challenge made when the dialog
 * is built, a masked key field and an OK button. The dialog is sized to at least what its contents
 * need. OK reads the challenge and the key, clears the key field, and compares the key with the
 * support key stored in the settings. A match sets codigo_salida to kClaveSoporte. Any other
 * non-empty key goes with the challenge to the unlock call and resets codigo_salida to 0. Closing,
 * and Escape through the shared helper, end the dialog with Cancel; OK always ends it with OK.
 */
#include "dialogs/tdialogo_soporte.h"

#include <string>
#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ajustes.h"
#include "app/identidad.h"
#include "app/log.h"
#include "dialogs/fin_modal.h"
#include "dialogs/tecla_escape.h"

namespace {

// Longest identity passed on after an unlock attempt; a longer adapter string is cut to its first
// 31 characters.
constexpr size_t kMaxIdentidad = 31;

// The Spanish literals are UTF-8 source text, and reading them as UTF-8 keeps their accented
// letters.
wxString Texto(const char* utf8) { return wxString::FromUTF8(utf8); }

}  // namespace

TDialogSoporte::TDialogSoporte(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, Texto("Soporte Técnico"), wxDefaultPosition, wxSize(253, 256),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog") {
  wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
  wxStaticText* explicacion = new wxStaticText(
      this, wxID_ANY,
      Texto("Esta ventana se debe usar solamente cuando el equipo de soporte técnico se lo pida. El técnico que le "
            "atienda le pedirá la ID, y le proporcionará una clave que usted deberá introducir en el campo "
            "correspondiente; y darle a OK."));
  explicacion->Wrap(223);
  sizer->Add(explicacion, 0, wxEXPAND | wxALL, 10);

  wxFlexGridSizer* campos = new wxFlexGridSizer(2, 2, 5, 5);
  campos->AddGrowableCol(1);
  campos->Add(new wxStaticText(this, wxID_ANY, "ID:"), 0, wxALIGN_CENTER_VERTICAL);
  // The challenge is generated once, here, and stays the same for every showing of the dialog.
  retoText = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(manda_printf_generar_id().c_str()), wxDefaultPosition,
                            wxDefaultSize, wxTE_READONLY);
  campos->Add(retoText, 1, wxEXPAND);
  campos->Add(new wxStaticText(this, wxID_ANY, "Clave:"), 0, wxALIGN_CENTER_VERTICAL);
  // Typed in front of the technician: shown as dots, like any password.
  claveText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
  campos->Add(claveText, 1, wxEXPAND);
  sizer->Add(campos, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  // Not the stock OK button: the toolkit would put its translation in place of "OK".
  okButton = new wxButton(this, wxID_ANY, "OK");
  okButton->SetDefault();
  sizer->Add(okButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

  SetSizer(sizer);
  Layout();
  // The given size, or more where the fonts need it.
  const wxSize contenido = sizer->ComputeFittingWindowSize(this);
  SetMinSize(contenido);
  wxSize tamano = GetSize();
  tamano.IncTo(contenido);
  SetSize(tamano);
  Centre(wxBOTH);

  Bind(wxEVT_CLOSE_WINDOW, &TDialogSoporte::OnCerrar, this);
  okButton->Bind(wxEVT_BUTTON, &TDialogSoporte::OnAceptar, this);
  Bind(wxEVT_CHAR_HOOK, &TDialogSoporte::OnTecla, this);
}

TDialogSoporte::~TDialogSoporte() {
  Unbind(wxEVT_CLOSE_WINDOW, &TDialogSoporte::OnCerrar, this);
  okButton->Unbind(wxEVT_BUTTON, &TDialogSoporte::OnAceptar, this);
  Unbind(wxEVT_CHAR_HOOK, &TDialogSoporte::OnTecla, this);
}

bool TDialogSoporte::Show(bool show) {
  // Only a change from hidden to shown moves the focus; showing an already shown dialog leaves the
  // focus where the user put it.
  const bool nuevo = show && !IsShown();
  const bool hecho = wxDialog::Show(show);
  if (nuevo) EnfocarPrimerControl(claveText);
  return hecho;
}

int TDialogSoporte::ShowModal() {
  // The dialog lives for the whole run: whoever opens it next must not find the last key.
  claveText->Clear();
  return wxDialog::ShowModal();
}

void TDialogSoporte::OnCerrar(wxCloseEvent&) { TerminarDialogo(this, wxID_CANCEL); }

void TDialogSoporte::OnAceptar(wxCommandEvent&) {
  const std::string reto(retoText->GetValue().utf8_str());
  const std::string clave(claveText->GetValue().utf8_str());
  // Cleared before any check, so the typed key is not left in the field whatever the outcome.
  claveText->Clear();
  const std::string propia(Ajustes::Get().Texto("claves/soporte").utf8_str());
  if (clave.empty()) {
    // Nothing typed: what an earlier showing left stands.
  } else if (!propia.empty() && clave == propia) {
    codigo_salida = kClaveSoporte;
  } else {
    const int resultado = manda_printf_desbloquear(clave.c_str(), reto.c_str());
    const std::string identidad = ObtenerMACAdaptador().substr(0, kMaxIdentidad);
    if (!identidad.empty()) manda_printf_poner_mac(identidad.c_str());
    manda_printf("\nConectando a quimbel, app = %s (%d)", static_cast<const char*>(wxTheApp->GetAppName().utf8_str()),
                 resultado);
    codigo_salida = 0;
  }
  TerminarDialogo(this, wxID_OK);
}

void TDialogSoporte::OnTecla(wxKeyEvent& event) { EscapeCierra(this, event); }
