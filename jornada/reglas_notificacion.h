// The reminders of the 5-minute tick: working on a day off or in an hourly permission, not
// started within a schedule slot, still working after the schedule. Plain logic: the window
// shows what it returns.
#pragma once
#include <ctime>
#include <vector>
#include <wx/string.h>

#include "service/datos_cuenta.h"
#include "service/registros.h"

struct SituacionNotificaciones {
  const DatosCuenta& cuenta;
  const std::vector<DiaVacaciones>& dias_vacaciones;
  const std::vector<Horario>& horarios;
  const std::vector<Franja>& franjas;
  time_t ahora;  ///< the local clock plus the service's correction
  bool trabajando;
  int segundos_hoy;  ///< worked today
  int segundos_a_cumplir_hoy;
  int descanso_hoy;
};

/// The text of the reminder due now (translated), empty for none. Every decision is logged.
wxString ComprobarNotificaciones(const SituacionNotificaciones& s);

/// The reminder of working on a non-working day of this type.
wxString TextoTrabajandoEnDiaLibre(int tipo);
