/*
 * Turns typed text into the number to send: blanks are skipped, a "+" is kept only as the first
 * character kept, and any other character ends the reading as no_valido with no number.
 */
#include "window/movil_firma.h"

namespace {

constexpr size_t kDigitosMinimos = 9;

bool EsBlanco(wxUniChar c) { return c == ' ' || c == '\t' || c == 0xA0; }

}  // namespace

MovilFirma LeerMovilFirma(const wxString& escrito) {
  MovilFirma m;
  size_t digitos = 0;
  for (wxUniChar c : escrito) {
    if (EsBlanco(c)) continue;
    if (c == '+' && m.numero.empty()) {
      m.numero += c;
    } else if (c >= '0' && c <= '9') {
      m.numero += c;
      ++digitos;
    } else {
      m.numero.clear();
      return m;
    }
  }
  // "600 111 22" has 8 digits, so it is corto and its number is cleared; a "+" is never counted.
  m.estado = digitos < kDigitosMinimos ? MovilFirma::corto : MovilFirma::valido;
  if (m.estado != MovilFirma::valido) m.numero.clear();
  return m;
}

ValidadorMovil::ValidadorMovil() : wxTextValidator(wxFILTER_INCLUDE_CHAR_LIST) { SetCharIncludes("0123456789 +"); }

bool ValidadorMovil::Validate(wxWindow*) { return true; }
