// Upper case by the Unicode tables, the same under any C locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "jornada/mayusculas.h"

TEST(Mayusculas, CadaCaracterPorSuMayusculaEnCualquierLocale) {
  struct Caso {
    const char* texto;
    const char* mayusculas;
  };
  const Caso casos[] = {
      {"web ñandú", "WEB ÑANDÚ"},
      {"çàéîõü ÿ", "ÇÀÉÎÕÜ Ÿ"},
      {"αβγ σς", "ΑΒΓ ΣΣ"},
      {"straße", "STRAßE"},  // one character for one: no "SS"
      {"R&D 2026-03 _x_", "R&D 2026-03 _X_"},
      {"ЖУК", "ЖУК"},
      {"", ""},
  };
  const std::string anterior = setlocale(LC_CTYPE, nullptr);
  for (const char* locale : {"C", "C.UTF-8"}) {
    if (!setlocale(LC_CTYPE, locale)) continue;
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(locale) + ": " + c.texto);
      EXPECT_EQ(Mayusculas(wxString::FromUTF8(c.texto)).utf8_string(), c.mayusculas);
    }
  }
  setlocale(LC_CTYPE, anterior.c_str());
}
