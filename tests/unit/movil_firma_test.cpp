// The mobile number of a signing as the service keeps it or the employee types it.
#include <gtest/gtest.h>

#include "window/movil_firma.h"

TEST(MovilFirma, SinBlancosConElMasInicialYSoloDigitos) {
  struct Caso {
    const char* escrito;
    MovilFirma::Estado estado;
    const char* numero;
  };
  const Caso casos[] = {
      {"600111222", MovilFirma::valido, "600111222"},
      {"+34600111222", MovilFirma::valido, "+34600111222"},
      {"600 111 222", MovilFirma::valido, "600111222"},
      {" +34 600\t111 222 ", MovilFirma::valido, "+34600111222"},
      {"60011122", MovilFirma::corto, ""},   // 8 digits
      {"+34 600 11", MovilFirma::corto, ""},  // the "+" is no digit
      {"", MovilFirma::corto, ""},
      {"600+111222", MovilFirma::no_valido, ""},
      {"++34600111222", MovilFirma::no_valido, ""},
      {"600-111-222", MovilFirma::no_valido, ""},
      {"6001112229x", MovilFirma::no_valido, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.escrito);
    const MovilFirma m = LeerMovilFirma(wxString::FromUTF8(c.escrito));
    EXPECT_EQ(m.estado, c.estado);
    EXPECT_EQ(m.numero, c.numero);
  }
}
