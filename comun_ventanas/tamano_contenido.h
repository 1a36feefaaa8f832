// A window opens at the size it was given, or larger where its contents need more room (longer
// texts in another language, a larger font): it is never smaller than what it holds.
#pragma once
#include <wx/toplevel.h>
#include <wx/sizer.h>

inline void AgrandarHastaContenido(wxTopLevelWindow* dialogo) {
  dialogo->Layout();
  const wxSize contenido = dialogo->GetSizer()->ComputeFittingWindowSize(dialogo);
  dialogo->SetMinSize(contenido);
  wxSize tamano = dialogo->GetSize();
  tamano.IncTo(contenido);
  dialogo->SetSize(tamano);
  dialogo->Layout();
}
