// The months of the service's calendar that the bell, the month signing and the correction
// dialog work with, and what the bell offers. Plain functions of the service's time.
#pragma once
#include <ctime>
#include <map>
#include <string>
#include <vector>
#include <wx/string.h>

#include "service/datos_cuenta.h"

/// Menu id of the bell's current-month sign item (the other items have fixed ids).
constexpr int ID_MENU_FIRMAR_MES_ACTUAL = 31278;

struct MesServicio {
  int anyo = 0;
  int mes = 0;  ///< 1..12
  /// "%04d-%02d"
  std::string Clave() const;
};

/// The month `atras` months before the one of `servicio` (local calendar), 0..2.
MesServicio MesDesplazado(time_t servicio, int atras);

/// The translation of the month's name as a sentence writes it (key "january"), as the signing
/// prompts name it: lower case in Spanish and French, capitalised in English.
wxString NombreMesMinusculas(int mes);

/// The bell menu's item ids in their order: pending corrections, administrator notifications,
/// then the months that can be signed (the current month only while the account is suspended).
std::vector<int> OpcionesCampana(const DatosCuenta& cuenta, int correcciones,
                                 const std::map<std::string, wxString>& firmas_por_mes, time_t servicio);

/// The page parameters of the request to delete the clocking `id` of day `fecha` (YYYY-MM-DD),
/// by its month against the service's month; empty when `fecha` holds no month.
wxString ParametrosBorradoFichaje(const std::string& fecha, int id, time_t servicio);

/// One signing family: the current month (0), last month (1) or the month before last (2).
struct FamiliaFirma {
  int atras;
  int firmar1, firmar2, listar;  ///< request kinds
  const char* tipo1;
  const char* tipo2;
  const char* tipo_listar;
  int max_movil, max_codigo;  ///< longest text of each prompt; 0 = no limit
  const char* linea1;
  const char* linea2;
};
/// The family of a signing or listing kind, or of a month back 0..2; null when none.
const FamiliaFirma* FamiliaDeEvento(int evento);
const FamiliaFirma& FamiliaDeMes(int atras);
