/*
 * Runs the single correction-request dialog. Before ShowModal, the main window fills it through
 * SetMomento, SetTipoFichaje, the project calls and the id fields; after OK, it reads the moment,
 * the reason and the project. The time picker is added in code beside the date picker. Send ends
 * with OK only when a reason is written. Delete checks that the clocking may be removed, asks the
 * main window for the deletion page and ends with wxID_DELETE. Cancel and close end with Cancel.
 */
#include "dialogs/tsolicitud_correccion.h"

#include <cstdlib>
#include <wx/msgdlg.h>

#include "dialogs/fin_modal.h"
#include "dialogs/tecla_escape.h"

#include "app/log.h"
#include "app/reloj.h"
#include "comun_ventanas/ficheros_recursos.h"
#include "comun_ventanas/traducir.h"
#include "jornada/meses_servicio.h"

TSolicitudCorreccion* TSolicitudCorreccion::instancia = nullptr;

TSolicitudCorreccion* TSolicitudCorreccion::GetInstancia(wxWindow* parent, ISolicitudURL* solicitud_url) {
  if (!instancia) instancia = new TSolicitudCorreccion(parent, solicitud_url);
  return instancia;
}

TSolicitudCorreccion::TSolicitudCorreccion(wxWindow* parent, ISolicitudURL* solicitud_url)
    : VSolicitudCorreccion(parent, _("Request correction"), wxSize(300, 279)), solicitudURL(solicitud_url) {
  horaPicker = new wxTimePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "timectrl");
  // Right under its label "New hour:", before the project line (which is hidden for most
  // accounts), and next to the date for Tab.
  principalSizer->Insert(3, horaPicker, 0, wxEXPAND | wxALL, 5);
  horaPicker->MoveAfterInTabOrder(fechaPicker);
  motivoText->SetHint(_("Mandatory"));
  Fit();
  Layout();
  borrarButton->SetBitmap(wxBitmap(fich_basura.GetFullPath(), wxBITMAP_TYPE_PNG));
}

// The dialog goes with its parent window; the next main window builds a new one.
TSolicitudCorreccion::~TSolicitudCorreccion() {
  if (instancia == this) instancia = nullptr;
}

bool TSolicitudCorreccion::SetMomento(const wxString& f, const wxString& hora) {
  // Another day in the pickers would send the correction for the wrong day.
  wxDateTime momento;
  wxString::const_iterator fin;
  // Both texts must be parsed to their end: a trailing character after a valid date or time
  // refuses the pair and leaves the pickers and `fecha` untouched.
  if (!momento.ParseFormat(f, "%Y-%m-%d", &fin) || fin != f.end()) return false;
  wxDateTime h;
  if (!h.ParseFormat(hora, "%H:%M:%S", &fin) || fin != hora.end()) return false;
  // The time is copied onto the parsed day, so one value carries both parts for the two pickers.
  momento.SetHour(h.GetHour()).SetMinute(h.GetMinute()).SetSecond(h.GetSecond());
  // Kept as the text given, for the deletion parameters built later.
  fecha = f;
  fechaPicker->SetValue(momento);
  horaPicker->SetValue(momento);
  return true;
}

void TSolicitudCorreccion::SetTipoFichaje(bool a) {
  activo = a;
  tipoValorLabel->SetLabel(a ? _("Entry") : _("Exit"));
}

void TSolicitudCorreccion::AddProyecto(const wxString& nombre) { proyectoCombo->Append(nombre); }

void TSolicitudCorreccion::SetProyecto(const wxString& proyecto) {
  if (!proyecto.empty()) {
    // The lookup is case-sensitive. A name not in the list leaves the earlier selection in place,
    // yet the project line is shown anyway.
    const int i = proyectoCombo->FindString(proyecto, true);
    if (i != wxNOT_FOUND) proyectoCombo->SetSelection(i);
    proyectoCombo->Show();
    proyectoLabel->Show();
  } else {
    // With no project, the Without project entry is selected if it is listed, and nothing
    // otherwise; GetProyecto returns empty either way.
    const int sin = proyectoCombo->FindString(_("Without project"), true);
    if (sin != wxNOT_FOUND)
      proyectoCombo->SetSelection(sin);
    else
      proyectoCombo->SetSelection(wxNOT_FOUND);
    proyectoCombo->Hide();
    proyectoLabel->Hide();
  }
  Fit();
  Layout();
}

void TSolicitudCorreccion::MostrarProyecto(bool mostrar) {
  proyectoCombo->Enable(mostrar);
  proyectoCombo->Show(mostrar);
  proyectoLabel->Show(mostrar);
  Fit();
  Layout();
}

wxString TSolicitudCorreccion::GetMomento() const {
  // Joined with a space, in the same formats that SetMomento reads.
  return fechaPicker->GetValue().Format("%Y-%m-%d") + " " + horaPicker->GetValue().Format("%H:%M:%S");
}

wxString TSolicitudCorreccion::GetMotivo() const { return motivoText->GetValue(); }

// Also true for the Without project entry, which GetProyecto turns into an empty text.
bool TSolicitudCorreccion::HayProyectoElegido() const { return proyectoCombo->GetSelection() != wxNOT_FOUND; }

wxString TSolicitudCorreccion::GetProyecto() const {
  const int i = proyectoCombo->GetSelection();
  if (i == wxNOT_FOUND) return wxEmptyString;
  const wxString texto = proyectoCombo->GetString(i);
  return texto == _("Without project") ? wxString() : texto;
}

int TSolicitudCorreccion::ShowModal() {
  // A reason belongs to one clocking: another correction starts without it.
  motivoText->Clear();
  Fit();
  Layout();
  Centre(wxBOTH);
  EnfocarPrimerControl(fechaPicker);
  return VSolicitudCorreccion::ShowModal();
}

void TSolicitudCorreccion::OnCancelarSolicitud(wxCommandEvent&) { Close(); }

void TSolicitudCorreccion::OnCloseSolicitud(wxCloseEvent&) {
  manda_printf("OnCloseSolicitud\n");
  TerminarDialogo(this, wxID_CANCEL);
}

void TSolicitudCorreccion::OnSolicitudClick(wxCommandEvent&) {
  manda_printf("OnSolicitudClick\n");
  if (!GetMotivo().empty()) {
    TerminarDialogo(this, wxID_OK);
    return;
  }
  wxMessageDialog d(this, _("ERROR: Por favor, escriba un motivo de la solicitud"), _("Error"), wxOK | wxICON_ERROR);
  d.ShowModal();
}

void TSolicitudCorreccion::OnSolicitudBorradoClick(wxCommandEvent&) {
  manda_printf("OnSolicitudBorradoClick\n");
  // Both conditions must hold: an older entry, or the latest clocking when it is an exit, can
  // still be deleted.
  if (last_id == id && activo) {
    // The latest clocking is an entry: the working day it opened is still running.
    wxMessageDialog d(this, _("ERROR: para eliminar el fichaje, por favor, primero termine la jornada."), _("Error"),
                      wxOK | wxICON_ERROR);
    d.ShowModal();
    return;
  }
  // The service's time: the local clock plus the correction.
  const time_t servicio = AhoraSegundos() + seg_corregidos;
  const std::string dia(fecha.utf8_str());
  manda_printf("mes=%d, hoy.tm_mon+1=%d\n", dia.size() >= 7 ? atoi(dia.c_str() + 5) : 0,
               MesDesplazado(servicio, 0).mes);
  const wxString params = ParametrosBorradoFichaje(dia, id, servicio);
  // An empty parameter text requests nothing, yet the dialog still ends as a deletion.
  if (!params.empty()) solicitudURL->SolicitarURL(params);
  // Its own end: the main window sends no correction after a deletion request.
  TerminarDialogo(this, wxID_DELETE);
}
