// Which request kinds are background queries: their failures are not the user's business.
#pragma once

/// True exactly for the record, schedule, calendar, project and colleague queries the window
/// sends on its own (CT_ULTIMA, CT_LISTAR, CT_LISTAR_HOY, ...).
bool esEventoDeConsulta(int evento);
