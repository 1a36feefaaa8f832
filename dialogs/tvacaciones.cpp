/*
 * Keeps a single Working calendar dialog whose calendar control is replaced at construction by a
 * generic one that starts weeks on Monday and steps one month at a time. Each time a month is
 * shown, OnCalendarMonth clears every day, asks the main window for its day list and custom day
 * types, and paints each valid day with the background from ColorTipoDia. Mostrar shows the dialog
 * and colours the month; VaciarYCerrar hides it with no day coloured. The destructor clears the
 * static instancia, so GetInstancia builds a new dialog after this one is gone.
 */
#include "dialogs/tvacaciones.h"

#include "app/log.h"
#include "dialogs/tecla_escape.h"
#include "dialogs/tleyenda.h"
#include "window/tarvik.h"

// Types from 1000 up are looked up only in `custom`, whose UTF-8 colour text is parsed by
// wxColour::Set; a missing entry or unreadable text gives false and the day stays uncoloured.
// Lower types use the fixed table below, and any other value gives false.
bool ColorTipoDia(int tipo, const std::map<int, DiaCustom>& custom, wxColour* color) {
  if (tipo >= 1000) {
    const auto it = custom.find(tipo);
    return it != custom.end() && color->Set(wxString::FromUTF8(it->second.color));
  }
  switch (tipo) {
    case 0: *color = wxColour(219, 68, 55); return true;
    case 1: *color = wxColour(98, 195, 116); return true;
    case 2: *color = wxColour(102, 102, 102); return true;
    case 3: *color = wxColour(194, 106, 50); return true;
    case 4: *color = wxColour(161, 161, 161); return true;
    case 5: *color = *wxBLACK; return true;
    case 6: *color = wxColour(253, 108, 158); return true;
    case 7: *color = wxColour(255, 170, 15); return true;
    case 8: *color = wxColour(153, 0, 51); return true;
    case 9: *color = wxColour(140, 140, 15); return true;
    case 10: *color = wxColour(83, 83, 0); return true;
    case 66: *color = wxColour(32, 80, 255); return true;
    case -2: *color = wxColour(0, 153, 204); return true;
    case -3: *color = wxColour(217, 217, 217); return true;
    default: return false;
  }
}

TVacaciones* TVacaciones::instancia = nullptr;

// The arguments are used only while instancia is null.
TVacaciones* TVacaciones::GetInstancia(TTarvik* parent, ISolicitudURL* solicitud_url) {
  if (!instancia) instancia = new TVacaciones(parent, solicitud_url);
  return instancia;
}

TVacaciones* TVacaciones::Existente() { return instancia; }

TVacaciones::TVacaciones(TTarvik* parent, ISolicitudURL* solicitud_url)
    : VVacaciones(parent, _("Working calendar"), wxSize(394, 238)), ventanaPrincipal(parent),
      solicitudURL(solicitud_url) {
  // Monday first and a button for each of the previous and the next month.
  wxGenericCalendarCtrl* nuevo = new wxGenericCalendarCtrl(
      this, wxID_ANY, calendario->GetDate(), wxDefaultPosition, wxDefaultSize,
      wxCAL_MONDAY_FIRST | wxCAL_SHOW_HOLIDAYS | wxCAL_SEQUENTIAL_MONTH_SELECTION, "CalendarCtrl");
  // The replacement control is bound here by hand; the destructor unbinds the same handler from
  // it.
  nuevo->Bind(wxEVT_CALENDAR_PAGE_CHANGED, &TVacaciones::OnCalendarMonth, this);
  // The new control takes the old one's place in the sizer before the old one is destroyed, so the
  // sizer never refers to a destroyed window.
  principalSizer->Replace(calendario, nuevo);
  calendario->Destroy();
  calendario = nuevo;
  // No day is coloured until Mostrar asks for the month.
  LimpiarDias();
  calendario->Refresh();
  Fit();
}

// The dialog goes with its parent window; the next main window builds a new one.
TVacaciones::~TVacaciones() {
  calendario->Unbind(wxEVT_CALENDAR_PAGE_CHANGED, &TVacaciones::OnCalendarMonth, this);
  if (instancia == this) instancia = nullptr;
}

void TVacaciones::SetURLSolicitud(wxString url) { solicitarCambiosLink->SetURL(url); }

void TVacaciones::HabilitarSolicitud(bool habilitar) { solicitarCambiosLink->Enable(habilitar); }

wxDateTime TVacaciones::FechaMostrada() const { return calendario->GetDate(); }

// Every possible day, 1 to 31, is reset whatever the month's length.
void TVacaciones::LimpiarDias() {
  for (size_t dia = 1; dia <= 31; ++dia) calendario->ResetAttr(dia);
}

void TVacaciones::Mostrar() {
  Fit();
  Show();
  Raise();
  calendario->SetFocus();
  // A page-change event built here reuses OnCalendarMonth to colour the month on display with the
  // days the main window holds now.
  wxCalendarEvent e(calendario, calendario->GetDate(), wxEVT_CALENDAR_PAGE_CHANGED);
  OnCalendarMonth(e);
}

void TVacaciones::VaciarYCerrar() {
  Hide();
  LimpiarDias();
  calendario->Refresh();
}

void TVacaciones::OnCalendarMonth(wxCalendarEvent&) {
  manda_printf("TVacaciones::OnCalendarMonth()\n");
  // Clearing first drops the previous month's colours, whose day numbers are the same as this
  // month's.
  LimpiarDias();
  const std::vector<DiaVacacionesMes> dias = ventanaPrincipal->ObtenerDiasVacaciones();
  const std::map<int, DiaCustom> custom = ventanaPrincipal->ObtenerDiasCustom();
  const wxDateTime fecha = calendario->GetDate();
  // For example, February 2023 gives 28, so a day 30 in the list is skipped below.
  const int dias_mes = wxDateTime::GetNumberOfDays(fecha.GetMonth(), fecha.GetYear());
  for (const DiaVacacionesMes& d : dias) {
    manda_printf("Poniendo dia de vacaciones = %d\n", d.dia);
    // The month has no such day (the calendar would refuse it).
    if (d.dia < 1 || d.dia > dias_mes) continue;
    wxColour fondo;
    if (!ColorTipoDia(d.tipo, custom, &fondo)) continue;
    // White text on the type's colour with no border; the calendar takes ownership of the new
    // attribute.
    calendario->SetAttr(d.dia, new wxCalendarDateAttr(*wxWHITE, fondo, wxNullColour, wxNullFont, wxCAL_BORDER_NONE));
  }
  calendario->Refresh();
}

void TVacaciones::OnSolicitarVacaciones(wxHyperlinkEvent&) {
  // The main window's URL service handles the request, with the calendar as the window it comes
  // from.
  solicitudURL->SolicitarURLDesde(calendario, "accion=solicitar_vacaciones");
}

// The legend may belong to the main window (a calendar reply made it first), which gets the keyboard
// when it closes: the calendar takes it back.
void TVacaciones::OnMostrarLeyenda(wxHyperlinkEvent&) {
  TLeyenda::GetInstancia(this)->Mostrar();
  RecuperarFoco(calendario);
}

// Escape closes the dialog as the title bar's button would; every other key goes on to the default
// handling.
void TVacaciones::OnTecla(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    Close();
    return;
  }
  event.Skip();
}
