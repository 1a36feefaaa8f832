/*
 * Works out the service's months counted back from the service clock, which bell-menu entries
 * apply, the deletion request parameters for a clocking's month, and the signing family for each
 * of the three months. Month steps go through PrimeroDelMes, so January steps back into the
 * previous year.
 */
#include "jornada/meses_servicio.h"

#include <cstdio>
#include <cstdlib>
#include <wx/intl.h>

#include "jornada/fechas.h"
#include "jornada/pendientes.h"
#include "service/codigo_evento.h"

std::string MesServicio::Clave() const {
  char texto[16];
  snprintf(texto, sizeof texto, "%04d-%02d", anyo, mes);
  return texto;
}

MesServicio MesDesplazado(time_t servicio, int atras) {
  const Dia primero = PrimeroDelMes(DiaLocal(servicio), atras);
  return MesServicio{primero.anyo, primero.mes};
}

wxString NombreMesMinusculas(int mes) {
  static const char* const kNombres[12] = {"january", "february", "march",     "april",   "may",      "june",
                                           "july",    "august",   "september", "october", "november", "december"};
  if (mes < 1 || mes > 12) return wxEmptyString;
  return wxGetTranslation(kNombres[mes - 1]);
}

std::vector<int> OpcionesCampana(const DatosCuenta& cuenta, int correcciones,
                                 const std::map<std::string, wxString>& firmas_por_mes, time_t servicio) {
  std::vector<int> ids;
  if (correcciones > 0) ids.push_back(ID_MENU_CORRECCIONES_PENDIENTES);
  if (cuenta.notificaciones_admin) ids.push_back(ID_MENU_NOTIFICACIONES_ADMIN);
  auto firmable = [&](int atras) {
    // Each month is checked by its "YYYY-MM" key, the month that many back, together with the
    // account's fields and firmas_por_mes.
    return MesPorFirmar(MesDesplazado(servicio, atras).Clave(), cuenta.puede_firma, cuenta.alta, firmas_por_mes);
  };
  // The current month is offered for signing only to a suspended account; the two previous months
  // to any account whose month is signable.
  if (cuenta.suspendido && firmable(0)) ids.push_back(ID_MENU_FIRMAR_MES_ACTUAL);
  if (firmable(1)) ids.push_back(ID_MENU_FIRMAR_MES_ANTERIOR);
  if (firmable(2)) ids.push_back(ID_MENU_FIRMAR_MES_ANTERIOR_ANTERIOR);
  return ids;
}

wxString ParametrosBorradoFichaje(const std::string& fecha, int id, time_t servicio) {
  if (fecha.size() < 7) return wxEmptyString;
  const int m = atoi(fecha.c_str() + 5);
  const int c = MesDesplazado(servicio, 0).mes;
  const char* formato;
  // Two months back with wrap-around: in February December counts, in January November. Any other
  // month, including ones further back, gets the previous-month format: current month 1 and a
  // clocking in 12 gives the previous-month request.
  if (m == c - 2 || (m == 12 && c == 2) || (m == 11 && c == 1))
    formato = "accion=solicitar_borrado_mes_anterior_anterior_%d";
  else if (m == c)
    formato = "accion=solicitar_borrado_mes_%d";
  else
    formato = "accion=solicitar_borrado_mes_anterior_%d";
  return wxString::Format(formato, id);
}

namespace {

const FamiliaFirma kFamilias[3] = {
    {0, CT_FIRMAR1_ACTUAL, CT_FIRMAR2_ACTUAL, CT_LISTAR, "firmar1_mes_actual", "firmar2_mes_actual", "", 0, 0,
     "[firma] CT_FIRMAR1_ACTUAL\n", "[firma] CT_FIRMAR2_ACTUAL\n"},
    {1, CT_FIRMAR1_ANTERIOR, CT_FIRMAR2_ANTERIOR, CT_LISTAR_ANTERIOR, "firmar1_mes_anterior",
     "firmar2_mes_anterior", "mes_anterior", 0, 20, "[firma] CT_FIRMAR1_ANTERIOR\n", "[firma] CT_FIRMAR2_ANTERIOR\n"},
    {2, CT_FIRMAR1_ANTERIOR_ANTERIOR, CT_FIRMAR2_ANTERIOR_ANTERIOR, CT_LISTAR_ANTERIOR_ANTERIOR,
     "firmar1_mes_anterior_anterior", "firmar2_mes_anterior_anterior", "mes_anterior_anterior", 20, 0,
     "[firma] CT_FIRMAR1_ANTERIOR_ANTERIOR\n", "[firma] CT_FIRMAR2_ANTERIOR_ANTERIOR\n"},
};

}  // namespace

const FamiliaFirma* FamiliaDeEvento(int evento) {
  // Linear search over the three families; an event belonging to none gives nullptr.
  for (const FamiliaFirma& f : kFamilias)
    if (evento == f.firmar1 || evento == f.firmar2 || evento == f.listar) return &f;
  return nullptr;
}

// atras is clamped to 0..2, so any value maps to a family.
const FamiliaFirma& FamiliaDeMes(int atras) { return kFamilias[atras < 0 ? 0 : atras > 2 ? 2 : atras]; }
