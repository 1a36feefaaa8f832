// The service's web forms where an employee asks for a change of schedule or of the working
// calendar. The Schedules and Working calendar dialogs link to them.
#pragma once
#include <wx/string.h>

/// "https://<host>/<path>?accion=<accion>&principal=<user>", host and path chosen by the
/// account's channel and database number; the user name is percent-encoded.
wxString URLSolicitud(int canal, int bd, const wxString& usuario, const char* accion);
