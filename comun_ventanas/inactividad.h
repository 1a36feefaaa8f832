// The application sends idle events only to the windows that ask for them (the clock's tick
// would otherwise reach every control of the record lists).
#pragma once
#include <wx/window.h>

/// Asks idle events for the toolkit's combo controls inside `control` (a date picker's combo
/// gives the focus back to its text on an idle event). Called once the control is built.
void RecibirInactividadEnCombos(wxWindow* control);
