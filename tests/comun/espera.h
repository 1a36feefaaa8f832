// How long tests wait for the program. Each wait ends as soon as its condition holds; its limit
// only decides when to give up, and it grows with the factor of this build and machine: the
// sanitizer builds run several times slower, and a loaded machine slower still.
#pragma once
#include <chrono>

/// 1 in a plain build, 3 under AddressSanitizer (or UndefinedBehaviorSanitizer), 5 under
/// ThreadSanitizer; TARVIK_FACTOR_ESPERA (a positive whole number) replaces it.
int FactorEspera();

/// A wait's limit scaled by the factor.
template <class Rep, class Period>
std::chrono::duration<Rep, Period> Holgura(std::chrono::duration<Rep, Period> limite) {
  return limite * FactorEspera();
}
/// The same for limits given in milliseconds.
inline int HolguraMs(int limite_ms) { return limite_ms * FactorEspera(); }

/// How long, before the factor, a peer that a test starts itself (the test service, an X
/// server, a private bus, a stand-in, the sound server) may take to be ready. Each such wait
/// ends once the peer is ready, or has died, so on a quiet machine the limit costs nothing; at a
/// load of 30 on 8 cores the test service took over 20 s to start.
constexpr int kArranqueMs = 2 * 60 * 1000;
/// That limit scaled by the factor.
inline std::chrono::milliseconds LimiteArranque() { return std::chrono::milliseconds(HolguraMs(kArranqueMs)); }
