// What the employee still has to see to: the months that can be signed and the bell that
// announces pending corrections, administrator notifications and signings. Plain functions.
#pragma once
#include <map>
#include <string>
#include <wx/string.h>

/// The month "YYYY-MM" can be signed and is not yet: the employee may sign, the account had
/// started by then (`alta` "YYYY-MM-DD"; empty counts as before) and no signature is held for it.
bool MesPorFirmar(const std::string& mes, bool puede_firma, const std::string& alta,
                  const std::map<std::string, wxString>& firmas_por_mes);

/// Whether the bell shows. `mes_anterior_anterior` is "YYYY-MM" of the month two months back.
bool CampanaVisible(bool notificaciones_admin, int correcciones, bool puede_firma, size_t meses_firmados,
                    const std::string& alta, const std::string& mes_anterior_anterior);
