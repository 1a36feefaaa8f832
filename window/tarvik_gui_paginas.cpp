// The five record pages of the main window's notebook.
#include "window/tarvik_gui.h"

#include <wx/wrapsizer.h>

#include "window/lista_registros.h"

namespace {

wxFont FuentePagina(int puntos, wxFontStyle estilo) {
  return wxFont(puntos, wxFONTFAMILY_DEFAULT, estilo, wxFONTWEIGHT_NORMAL, false, wxEmptyString);
}

// A head button at its designed size, or larger where its label and the theme's padding need it.
wxButton* BotonCabecera(wxWindow* pagina, const wxString& texto, const wxSize& tamano) {
  wxButton* b = new wxButton(pagina, wxID_ANY, texto, wxDefaultPosition, tamano, wxBU_EXACTFIT);
  b->SetFont(FuentePagina(10, wxFONTSTYLE_NORMAL));
  wxSize minimo = tamano;
  minimo.IncTo(b->GetBestSize());
  b->SetMinSize(minimo);
  return b;
}

}  // namespace

void TTarvikGUI::CrearPaginas() {
  CrearPagina({&hoyPanel, &hoySizer, &hoyCabeceraSizer, &hoyTrabajadoLabel, &hoyStatsButton, nullptr, nullptr,
               &hoyLista, nullptr, nullptr},
              TipoPagina::periodo, _("Today"));
  CrearPagina({&semanaPanel, &semanaSizer, &semanaCabeceraSizer, &semanaTrabajadoLabel, &semanaStatsButton, nullptr,
               nullptr, &semanaLista, nullptr, nullptr},
              TipoPagina::periodo, _("Week"));
  CrearPagina({&mesPanel, &mesSizer, &mesCabeceraSizer, &mesTrabajadoLabel, &mesStatsButton, &mesPdfButton,
               &mesFirmarButton, &mesLista, &mesFirmadoLabel, &mesFirmadoEmpresaLabel},
              TipoPagina::mes_actual, _("Month"));
  CrearPagina({&mesAnteriorPanel, &mesAnteriorSizer, &mesAnteriorCabeceraSizer, &mesAnteriorTrabajadoLabel,
               &mesAnteriorStatsButton, &mesAnteriorPdfButton, &mesAnteriorFirmarButton, &mesAnteriorLista,
               &mesAnteriorFirmadoLabel, &mesAnteriorFirmadoEmpresaLabel},
              TipoPagina::mes_pasado, _("Last month"));
  CrearPagina({&mesAnteriorAnteriorPanel, &mesAnteriorAnteriorSizer, &mesAnteriorAnteriorCabeceraSizer,
               &mesAnteriorAnteriorTrabajadoLabel, &mesAnteriorAnteriorStatsButton, &mesAnteriorAnteriorPdfButton,
               &mesAnteriorAnteriorFirmarButton, &mesAnteriorAnteriorLista, &mesAnteriorAnteriorFirmadoLabel,
               &mesAnteriorAnteriorFirmadoEmpresaLabel},
              TipoPagina::mes_pasado, _("Previous month"));
}

void TTarvikGUI::CrearPagina(const MiembrosPagina& m, TipoPagina tipo, const wxString& titulo) {
  const bool mes = tipo != TipoPagina::periodo;
  wxPanel* pagina = *m.panel =
      new wxPanel(registrosNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  wxBoxSizer* sizer = *m.sizer = new wxBoxSizer(wxVERTICAL);

  // Head: worked time, then the buttons pushed to the right. Where a long text leaves them no room
  // they go to a second line instead of being squeezed below their own size.
  wxBoxSizer* cabecera = *m.cabecera = new wxWrapSizer(wxHORIZONTAL, 0);
  TEtiquetaContador* trabajado = *m.trabajado =
      new TEtiquetaContador(pagina, _("You have worked 0 hours, 0 minutes and 0 seconds"));
  cabecera->Add(trabajado, 0, wxEXPAND | wxALL, 5);
  cabecera->Add(0, 0, 1, wxEXPAND, 5);

  // The buttons stay together on one line, all of its height.
  wxBoxSizer* botones = new wxBoxSizer(wxHORIZONTAL);
  wxBitmapButton* stats = *m.stats =
      new wxBitmapButton(pagina, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
  stats->SetToolTip(_("Projects stats"));
  stats->Hide();
  botones->Add(stats, 0, wxEXPAND | wxALL, 1);

  if (mes) {
    wxButton* pdf = *m.pdf = BotonCabecera(pagina, _("PDF"), wxSize(42, 22));
    pdf->SetToolTip(_("Download PDF report"));
    if (tipo == TipoPagina::mes_actual)
      pdf->Disable();
    else
      pdf->Hide();
    botones->Add(pdf, 0, wxEXPAND | wxALL, 1);

    wxButton* firmar = *m.firmar = BotonCabecera(pagina, _("Sign"), wxSize(50, 22));
    firmar->Hide();
    botones->Add(firmar, 0, wxEXPAND | wxALL, 1);
  }
  cabecera->Add(botones, 0, wxEXPAND, 0);
  sizer->Add(cabecera, 0, wxEXPAND, 5);

  // The record list, filled at run time.
  TListaRegistros* lista = *m.lista = new TListaRegistros(pagina);
  lista->SetBackgroundColour(wxColour(252, 252, 252));
  sizer->Add(lista, 1, wxEXPAND | wxALL, 5);

  // The signing state below the list; the logic writes and shows these.
  if (mes) {
    const wxString firmado = tipo == TipoPagina::mes_actual ? _("Sign") : _("Report signed...");
    wxStaticText** textos[] = {m.firmado, m.firmado_empresa};
    for (size_t i = 0; i < 2; ++i) {
      wxStaticText* t = *textos[i] = new wxStaticText(pagina, wxID_ANY, i == 0 ? firmado : _("Report signed..."),
                                                      wxDefaultPosition, wxDefaultSize, 0);
      t->Wrap(-1);
      t->SetFont(FuentePagina(wxNORMAL_FONT->GetPointSize(), wxFONTSTYLE_ITALIC));
      t->Hide();
      sizer->Add(t, 0, wxALL, 5);
    }
  }

  pagina->SetSizer(sizer);
  pagina->Layout();
  sizer->Fit(pagina);
  // Today, the first page, starts selected.
  registrosNotebook->AddPage(pagina, titulo, registrosNotebook->GetPageCount() == 0);
}
