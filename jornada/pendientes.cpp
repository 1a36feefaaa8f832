/*
 * Both answers rest on one seven-byte comparison of the account's start date against a month key.
 */
#include "jornada/pendientes.h"

#include <cstring>

namespace {

// At most the seven bytes "YYYY-MM" of the start date against the month.
bool AltaNoPosterior(const std::string& alta, const std::string& mes) {
  // An empty alta ends at once and sorts before any digit; a start within the month itself
  // compares equal, so that month counts.
  return std::strncmp(alta.c_str(), mes.c_str(), 7) <= 0;
}

}  // namespace

bool MesPorFirmar(const std::string& mes, bool puede_firma, const std::string& alta,
                  const std::map<std::string, wxString>& firmas_por_mes) {
  return puede_firma && AltaNoPosterior(alta, mes) && firmas_por_mes.count(mes) == 0;
}

bool CampanaVisible(bool notificaciones_admin, int correcciones, bool puede_firma, size_t meses_firmados,
                    const std::string& alta, const std::string& mes_anterior_anterior) {
  return notificaciones_admin || correcciones > 0 ||
         (puede_firma && meses_firmados < 2 && AltaNoPosterior(alta, mes_anterior_anterior));
}
