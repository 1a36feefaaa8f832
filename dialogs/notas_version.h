// The release notes shown by the About dialog, in the interface language.
#pragma once
#include <wx/string.h>

/// Newest release first; each one a header "[dd/mm/yyyy] Version x.y.z", its lines starting
/// with "- ", and a blank line after it.
wxString NotasVersion();
