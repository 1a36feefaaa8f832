/*
 * Works out, once per process, the factor that scales every test wait: from TARVIK_FACTOR_ESPERA
 * when it is valid, otherwise from the sanitizer the build was compiled with.
 */
#include "comun/espera.h"

#include <cstdlib>

#ifndef __has_feature
// GCC has no __has_feature, and it marks its sanitizers with __SANITIZE_* macros instead. Defining
// it as 0 keeps the #if lines valid on GCC.
#define __has_feature(x) 0
#endif

namespace {

int FactorDeLaCompilacion() {
#if defined(__SANITIZE_THREAD__) || __has_feature(thread_sanitizer)
  return 5;
#elif defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
  return 3;
#else
  return 1;
#endif
}

}  // namespace

int FactorEspera() {
  static const int factor = [] {
    if (const char* v = std::getenv("TARVIK_FACTOR_ESPERA")) {
      char* fin = nullptr;
      const long n = std::strtol(v, &fin, 10);
      // Only a whole-number value from 1 to 100 is accepted: "7" gives 7, while "7x", "0" and
      // "150" fall back to the build's factor.
      if (fin != v && *fin == '\0' && n > 0 && n <= 100) return static_cast<int>(n);
    }
    return FactorDeLaCompilacion();
  }();
  return factor;
}
