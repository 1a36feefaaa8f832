// Shared by the layout classes of the main window and of the dialogs.
#pragma once
#include <wx/event.h>

/// The body of every layout handler that the logic has not replaced: the event goes on.
inline void ManejadorPorDefecto(wxEvent& event) { event.Skip(); }
