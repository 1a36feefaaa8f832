/*
 * Holds every release with its date, number and changes as catalog keys, and turns them into the
 * text of the release notes. wxTRANSLATE only marks the keys for extraction; NotasVersion
 * translates them each time it runs, so the text follows the language in force at that moment. The
 * table's order is the order shown.
 */
#include "dialogs/notas_version.h"

#include <initializer_list>
#include <wx/intl.h>

namespace {

// fecha is written dd/mm/yyyy and numero as x.y.z; both are shown untranslated.
struct Version {
  const char* fecha;
  const char* numero;
  std::initializer_list<const char*> cambios;  // catalog keys
};

// Shared keys for the recurring lines, so each is translated once in the catalog.
const char* const kMejoras = wxTRANSLATE("Internal improvements.");
const char* const kErrores = wxTRANSLATE("Bug fixes.");

// Newest first; a new release goes at the top, and its number is expected to match kVersionTarvik.
const Version kVersiones[] = {
    {"04/06/2026", "1.7.0", {kMejoras, kErrores}},
    {"12/03/2026", "1.6.3", {kErrores}},
    {"20/01/2026", "1.6.2", {kMejoras, kErrores}},
    {"25/11/2025", "1.6.1", {kErrores}},
    {"07/10/2025", "1.6.0", {wxTRANSLATE("Notifications from administrators."), kMejoras}},
    {"16/07/2025", "1.5.5", {kErrores}},
    {"03/06/2025", "1.5.4", {kMejoras}},
    {"22/04/2025", "1.5.3", {kErrores}},
    {"11/03/2025", "1.5.2", {kErrores}},
    {"28/01/2025", "1.5.1", {kMejoras, kErrores}},
    {"10/12/2024", "1.5.0", {wxTRANSLATE("Monthly report signing by SMS.")}},
    {"05/11/2024", "1.4.5", {kErrores}},
    {"24/09/2024", "1.4.4", {kMejoras}},
    {"30/07/2024", "1.4.3", {kErrores}},
    {"18/06/2024", "1.4.2", {kErrores}},
    {"14/05/2024", "1.4.1", {kMejoras, kErrores}},
    {"09/04/2024", "1.4.0", {wxTRANSLATE("PDF reports of past months.")}},
    {"27/02/2024", "1.3.6", {kErrores}},
    {"16/01/2024", "1.3.5", {kMejoras}},
    {"28/11/2023", "1.3.4", {kErrores}},
    {"17/10/2023", "1.3.3", {kErrores}},
    {"05/09/2023", "1.3.2", {kMejoras, kErrores}},
    {"20/07/2023", "1.3.1", {kErrores}},
    {"13/06/2023", "1.3.0", {wxTRANSLATE("Projects."), wxTRANSLATE("Location of clockings.")}},
    {"02/05/2023", "1.2.5", {kErrores}},
    {"21/03/2023", "1.2.4", {kMejoras}},
    {"07/02/2023", "1.2.3", {kErrores}},
    {"13/12/2022", "1.2.2", {kErrores}},
    {"08/11/2022", "1.2.1", {kMejoras, kErrores}},
    {"27/09/2022", "1.2.0",
     {wxTRANSLATE("Automatic clock-out on suspend and when the screen turns off."),
      wxTRANSLATE("Reminders when working outside the schedule.")}},
    {"26/07/2022", "1.1.7", {kErrores}},
    {"14/06/2022", "1.1.6", {kMejoras}},
    {"03/05/2022", "1.1.5", {kErrores}},
    {"22/03/2022", "1.1.4", {wxTRANSLATE("Automatic updates.")}},
    {"08/02/2022", "1.1.3", {kErrores}},
    {"14/12/2021", "1.1.2",
     {wxTRANSLATE("Secondary server when the main one cannot be reached."), wxTRANSLATE("Proxy support.")}},
    {"02/11/2021", "1.1.1", {kErrores}},
    {"21/09/2021", "1.1.0", {wxTRANSLATE("Correction requests."), wxTRANSLATE("Annotations.")}},
    {"13/07/2021", "1.0.9", {kErrores}},
    {"01/06/2021", "1.0.8", {wxTRANSLATE("French translation.")}},
    {"20/04/2021", "1.0.7", {kErrores}},
    {"09/03/2021", "1.0.6", {wxTRANSLATE("Working calendar.")}},
    {"26/01/2021", "1.0.5", {wxTRANSLATE("Schedules.")}},
    {"15/12/2020", "1.0.4", {kErrores}},
    {"03/11/2020", "1.0.3", {wxTRANSLATE("Several employees on one computer.")}},
    {"22/09/2020", "1.0.2", {kErrores}},
    {"11/08/2020", "1.0.1", {wxTRANSLATE("Today's, this week's and this month's clockings.")}},
    {"30/06/2020", "1.0.0", {wxTRANSLATE("First version."), wxTRANSLATE("Clock in and clock out with one button.")}},
};

}  // namespace

wxString NotasVersion() {
  wxString notas;
  for (const Version& v : kVersiones) {
    // The separator goes before every release but the first, and each block ends in a newline,
    // which leaves one blank line between releases. With two releases the text is "[d1] Version
    // a\n- x\n\n[d2] Version b\n- y\n".
    if (!notas.empty()) notas += "\n";
    notas += wxString("[") + v.fecha + "] " + _("Version") + " " + v.numero + "\n";
    // The key is looked up here, at call time; a key missing from the catalog comes back as the
    // English key itself.
    for (const char* cambio : v.cambios) notas += "- " + wxGetTranslation(cambio) + "\n";
  }
  return notas;
}
