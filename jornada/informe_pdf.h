// The monthly PDF reports the service sends: what a reply must start with to be one, and the
// file name offered when saving it.
#pragma once
#include <ctime>
#include <wx/string.h>

/// True when the file starts like a PDF document ("%PDF-"). An error page or an XML reply in its
/// place is not offered for saving.
bool EsDocumentoPdf(const wxString& fichero);

/// "registro_<month>_<year>.pdf" in the catalog's language ("report_december_2020.pdf") for the
/// month the report kind names (the current month, the previous one, or the one before), counted
/// from `ahora_servicio` (the service's clock) in local time. The month's name is the catalog's
/// ("january" .. "december"), in lower case.
wxString NombreInformePdf(int evento, time_t ahora_servicio);

/// The folder a report is offered to be saved in: the user's documents folder, else the home folder.
wxString CarpetaInformesPdf();
