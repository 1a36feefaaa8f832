// The service sends every value as text; these are the conversions the reply reader applies.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

/// A flag is true only for the exact text "t" (not "true", "1" or "T").
inline bool FlagDe(const std::string& valor) { return valor == "t"; }

/// The signed decimal number at the start of the text (leading blanks and one sign allowed),
/// read up to the first non-digit; 0 when the text does not start with a number. Clamped to int.
int EnteroDe(const std::string& valor);
/// The same from byte `desde` on; 0 when the text is shorter.
int EnteroDe(const std::string& valor, size_t desde);
/// The same as EnteroDe, in 64 bits (timestamps past 2038).
int64_t Entero64De(const std::string& valor);

/// The most seconds a worked-time counter holds, either sign: more than any period can hold (a
/// billion seconds are 31 years), and far enough from the int limits that adding to it cannot
/// overflow.
constexpr int kMaxSegundosContador = 1000000000;
/// A number of seconds from the service (worked, to fulfil, a break), as EnteroDe reads it,
/// clamped to what a counter holds.
int SegundosDe(const std::string& valor);

/// `n` clamped to the int range.
int AjustarAInt(int64_t n);

/// At most `max_bytes` bytes of a UTF-8 text, cut before a character that would not fit whole.
std::string CortarUtf8(const std::string& valor, size_t max_bytes);

/// "HH:MM:SS" as seconds of the day: the two digits at 0, 3 and 6; a missing part counts 0.
int SegundosDelDia(const std::string& hora);
/// "HH:MM" as seconds of the day: hours from the start, minutes from the fourth character on.
int SegundosHoraMinuto(const std::string& hora);
