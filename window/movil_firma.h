// The mobile number of a month's signing, as typed or as the service keeps it ("+34600111222",
// "600 111 222"): the blanks go, a leading "+" stays, and the rest must be digits.
#pragma once
#include <wx/string.h>
#include <wx/valtext.h>

struct MovilFirma {
  enum Estado { valido, corto, no_valido };
  Estado estado = no_valido;
  wxString numero;  ///< what is sent when valid: a leading "+" and the digits
};

/// Reads a number; fewer than 9 digits is too short.
MovilFirma LeerMovilFirma(const wxString& escrito);

/// The field's filter: digits, blanks and "+" can be typed; the whole text is left to
/// LeerMovilFirma, so a number kept by the service in another form is not refused by the field.
class ValidadorMovil : public wxTextValidator {
 public:
  ValidadorMovil();
  wxObject* Clone() const override { return new ValidadorMovil(*this); }
  bool Validate(wxWindow* padre) override;
};
