// Texts the operating system gives about this computer.
#pragma once
#include <wx/string.h>

/// The computer's host name; empty when the system gives none.
wxString NombreEquipo();
/// Name of the time zone in force now (the daylight-time name while it applies); empty when
/// the system's time-zone state cannot be read.
wxString ZonaHoraria();
