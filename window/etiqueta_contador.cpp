/*
 * Measures the label's text after each real change and resizes the control only when that extent
 * differs. A font change forgets the last extent, so the next measure always resizes.
 */
#include "window/etiqueta_contador.h"

TEtiquetaContador::TEtiquetaContador(wxWindow* padre, const wxString& texto)
    : wxGenericStaticText(padre, wxID_ANY, texto, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE),
      atributos(wxGenericStaticText::GetDefaultAttributes()) {
  Ajustar();
}

void TEtiquetaContador::SetLabel(const wxString& texto) {
  if (texto == GetLabel()) return;
  wxGenericStaticText::SetLabel(texto);
  Ajustar();
}

bool TEtiquetaContador::SetFont(const wxFont& fuente) {
  if (!wxGenericStaticText::SetFont(fuente)) return false;
  extension = wxDefaultSize;
  Ajustar();
  return true;
}

void TEtiquetaContador::Ajustar() {
  wxSize nueva;
  GetTextExtent(GetLabel(), &nueva.x, &nueva.y);
  if (nueva == extension) return;
  // The constructor and SetFont both leave the extent at none, so their measures resize the label
  // without laying the parent out again.
  const bool primera = extension == wxDefaultSize;
  extension = nueva;
  InvalidateBestSize();
  SetSize(GetBestSize());
  SetMinSize(GetBestSize());
  if (!primera && GetParent()) GetParent()->Layout();
}
