// The part of a window that its tooltip speaks for. A window that draws buttons of its own has one
// tooltip for all of them: unless told which part it is about, the toolkit keeps it where it first
// showed for as long as the pointer stays inside the window, over whichever button.
#pragma once
#include <functional>
#include <wx/gdicmn.h>

class wxWindow;

/// From now on the tooltip of `ventana` is about the rectangle `zona` gives for a point of its
/// client area (empty: the whole window). Once the pointer leaves that rectangle the tooltip goes,
/// and shows again at the next one, as it does between two controls.
void LimitarConsejo(wxWindow* ventana, std::function<wxRect(const wxPoint&)> zona);
