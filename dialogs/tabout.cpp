/*
 * Builds the About dialog's content: a 16 by 16 picture from the about icon, the product and
 * version line, and the release notes scrolled to the top. The dialog is sized to its contents and
 * centred. Showing it afresh puts the focus on the notes, and OK ends it whether it is modal or
 * not.
 */
#include "dialogs/tabout.h"

#include <wx/image.h>
#include <wx/sizer.h>

#include "app/carpetas.h"
#include "app/version.h"
#include "comun_ventanas/ficheros_recursos.h"
#include "dialogs/fin_modal.h"
#include "dialogs/notas_version.h"
#include "dialogs/tecla_escape.h"

TAbout::TAbout(wxWindow* parent) : VAbout(parent, _("About..."), wxSize(370, 247)) {
  // A copy, so the global path stays relative.
  wxFileName icono(fich_icono_about);
  icono.MakeAbsolute(GetResourcesPath());
  // The file holds larger pictures first: the 16 x 16 one, or the first scaled down to it.
  wxImage imagen;
  const int imagenes = wxImage::GetImageCount(icono.GetFullPath(), wxBITMAP_TYPE_ICO);
  // Stops at the first image 16 pixels wide. Otherwise it tries every image in the file.
  for (int i = 0; i < imagenes && !(imagen.IsOk() && imagen.GetWidth() == 16); ++i)
    imagen.LoadFile(icono.GetFullPath(), wxBITMAP_TYPE_ICO, i);
  if (imagen.IsOk()) {
    // An image 16 wide but of another height is rescaled as well.
    if (imagen.GetWidth() != 16 || imagen.GetHeight() != 16) imagen.Rescale(16, 16, wxIMAGE_QUALITY_HIGH);
    iconoBitmap->SetBitmap(wxBitmap(imagen));
  }
  productoLabel->SetLabel(wxString::Format(_("Tarvik, version %s"), kVersionTarvik));
  notasText->ChangeValue(NotasVersion());
  // The caret goes back to the start, so the notes open on the newest release.
  notasText->SetInsertionPoint(0);
  // The given size, or more where a language's texts need it.
  Layout();
  const wxSize contenido = GetSizer()->ComputeFittingWindowSize(this);
  SetMinSize(contenido);
  wxSize tamano = GetSize();
  tamano.IncTo(contenido);
  SetSize(tamano);
  Centre(wxBOTH);
}

bool TAbout::Show(bool show) {
  // Taken before showing, since IsShown changes then. The focus moves only when a hidden dialog
  // appears, not on a repeated Show(true).
  const bool nuevo = show && !IsShown();
  const bool hecho = VAbout::Show(show);
  if (nuevo) EnfocarPrimerControl(notasText);
  return hecho;
}

// TerminarDialogo ends the modal loop or, when the dialog is not modal, keeps the code and hides
// it.
void TAbout::OnOK(wxCommandEvent&) { TerminarDialogo(this, wxID_OK); }
