// Projects: the project choice filled from the account's list, what picking an item does to the
// start button, and the creation of a new project.
#include <algorithm>
#include <wx/textdlg.h>

#include "app/log.h"
#include "jornada/mayusculas.h"
#include "service/codigo_evento.h"
#include "service/lector_respuesta.h"
#include "window/tarvik.h"

#define UTF8(s) static_cast<const char*>((s).utf8_str())

namespace {

// Converts each UTF-8 name of the reply into a wxString, keeping the reply's order and any
// duplicates.
wxArrayString TextosProyecto(const std::vector<std::string>& nombres) {
  wxArrayString textos;
  for (const std::string& n : nombres) textos.Add(wxString::FromUTF8(n.data(), n.size()));
  return textos;
}

}  // namespace

// The choice is laid out as index 0 for the prompt, 1..n for lista_proyectos in its order, then
// the optional no-project and create items. RespuestaNuevoProyecto relies on that offset of 1. For
// example, {ALFA, BETA} with both flags gives five entries, with BETA at 2.
void TTarvik::RellenarProyectos() {
  const DatosCuenta& c = estado.cuenta;
  proyectoChoice->Clear();
  proyectoChoice->Append(_("Select project..."));
  for (const wxString& p : lista_proyectos) proyectoChoice->Append(p);
  if (c.fichar_sin_proyecto) proyectoChoice->Append(_("Sign with no project"));
  if (c.anadir_nuevos_proyectos) proyectoChoice->Append(_("Create new project..."));
  // The choice is offered only while the employee is not working.
  if (empezar->GetLabel() != _("STOP WORK")) {
    proyectoChoice->Show();
    if (proyectoLabel->IsShown()) proyectoLabel->Hide();
  }
}

void TTarvik::RespuestaProyectos(const RespuestaServicio& r) {
  manda_printf("CT_PROYECTOS\n");
  const wxArrayString nombres = TextosProyecto(r.proyectos);
  // Replaces the whole list in the reply's order. Only a new project's reply sorts it.
  lista_proyectos.assign(nombres.begin(), nombres.end());
  wxBitmapButton* const stats[] = {hoyStatsButton, semanaStatsButton, mesStatsButton, mesAnteriorStatsButton,
                                   mesAnteriorAnteriorStatsButton};
  if (estado.cuenta.usar_proyectos) {
    RellenarProyectos();
    // A SetSelection call from code sends no selection event, so the start button keeps its
    // current state.
    proyectoChoice->SetSelection(0);
    for (wxBitmapButton* b : stats) b->Show();
    for (wxBoxSizer* s : {hoyCabeceraSizer, semanaCabeceraSizer, mesCabeceraSizer, mesAnteriorCabeceraSizer,
                          mesAnteriorAnteriorCabeceraSizer})
      s->Layout();
  } else {
    // Without projects the names are still kept, but the stats buttons are hidden.
    for (wxBitmapButton* b : stats) b->Hide();
  }
  manda_printf("fin CT_PROYECTOS\n");
}

void TTarvik::RespuestaNuevoProyecto(const RespuestaServicio& r) {
  manda_printf("CT_NUEVO_PROYECTO\n");
  // Only the first name of the reply is used; an empty reply changes nothing.
  if (r.proyectos.empty()) {
    manda_printf("fin CT_NUEVO_PROYECTO\n");
    return;
  }
  const wxString nuevo = wxString::FromUTF8(r.proyectos.front().data(), r.proyectos.front().size());
  lista_proyectos.push_back(nuevo);
  // Sorted with Cmp, which is case-sensitive, so the new name lands among the others in code-point
  // order.
  std::sort(lista_proyectos.begin(), lista_proyectos.end(),
            [](const wxString& a, const wxString& b) { return a.Cmp(b) < 0; });
  if (estado.cuenta.usar_proyectos) {
    RellenarProyectos();
    const auto ultimo = std::find(lista_proyectos.rbegin(), lista_proyectos.rend(), nuevo);
    // For {ALFA, BETA, BETA} and a new BETA, ultimo points at index 2 and rend() - ultimo is 3, so
    // indice is 2 and the selection is 3 once the prompt is counted.
    const int indice = static_cast<int>(lista_proyectos.rend() - ultimo) - 1;  // the last occurrence
    proyectoChoice->SetSelection(1 + indice);
    if (empezar->GetLabel() != _("STOP WORK") && proyectoLabel->IsShown()) proyectoLabel->Hide();
    empezar->Enable();
  }
  manda_printf("fin CT_NUEVO_PROYECTO\n");
}

void TTarvik::OnProyectoSeleccionado(wxCommandEvent&) {
  manda_printf("TTarvik::OnProyectoSeleccionado\n");
  const int seleccion = proyectoChoice->GetSelection();
  // Nothing is selected, so there is nothing to act on.
  if (seleccion == wxNOT_FOUND) return;
  const wxString proyecto = proyectoChoice->GetString(seleccion);
  manda_printf("TTarvik::OnProyectoSeleccionado, proyecto = %s\n", UTF8(proyecto));

  if (proyecto == _("Select project...")) {
    empezar->Disable();
    return;
  }
  if (proyecto == _("Create new project...")) {
    // The button stays disabled until the new project's reply enables it or another item is
    // picked.
    empezar->Disable();
    wxTextEntryDialog dialogo(this, _("Choose a name for the new project"), _("Create new project"),
                              _("NEW PROJECT"), wxOK | wxCANCEL | wxCENTRE);
    if (dialogo.ShowModal() != wxID_OK) {
      proyectoChoice->SetSelection(0);
      return;
    }
    const wxString nombre = Mayusculas(dialogo.GetValue());
    // An empty name leaves the choice on the create item with the button disabled.
    if (nombre.empty()) return;
    // Names are upper-cased here but not always in the service's list: "Gamma" is GAMMA again.
    const auto igual = [&](const wxString& p) { return Mayusculas(p) == nombre; };
    if (std::any_of(lista_proyectos.begin(), lista_proyectos.end(), igual)) {
      AvisarError(_("A project with this name already exists"), _("Error"));
      proyectoChoice->SetSelection(0);
      return;
    }
    // While a creation is still pending nothing is sent; the reply comes back through
    // RespuestaNuevoProyecto.
    if (!TryLock(CT_NUEVO_PROYECTO)) return;
    lanzarHiloServicioWebTarvik(UsuarioFilaActual(), "", "", mac, "", "nuevo_proyecto", "", "", "", nombre, 0, true);
    return;
  }
  // Any real project enables the button, and so does the no-project item when the account allows
  // it.
  const bool sin_proyecto_prohibido = !estado.cuenta.fichar_sin_proyecto && proyecto == _("Sign with no project");
  empezar->Enable(!sin_proyecto_prohibido);
}
