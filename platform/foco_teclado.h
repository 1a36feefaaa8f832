// Where a window's keyboard focus is, as the desktop's toolkit has it. wxWidgets keeps its own
// record, which still names a control that the toolkit took the focus from when it was disabled
// (a dialog waiting for a reply), so it cannot tell that nothing of the window has the focus.
#pragma once

class wxWindow;

/// The focus of `control`'s top-level window is on `control` or inside it (a date picker holds a
/// text field of its own).
bool FocoDelTecladoEn(const wxWindow* control);
