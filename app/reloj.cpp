/*
 * Gives the system time, or the test clock when one is set; an atomic flag keeps the mutex off the
 * usual path.
 */
#include "app/reloj.h"

#include <atomic>
#include <mutex>

namespace {
std::mutex cerrojo_reloj;
std::function<time_t()> reloj_prueba;
std::atomic<bool> hay_reloj_prueba{false};
}  // namespace

time_t AhoraSegundos() {
  if (hay_reloj_prueba) {
    std::lock_guard<std::mutex> l(cerrojo_reloj);
    // Checked again under the lock, because the clock may have been cleared after the flag was
    // read.
    if (reloj_prueba) return reloj_prueba();
  }
  return time(nullptr);
}

void FijarRelojParaPruebas(std::function<time_t()> reloj) {
  std::lock_guard<std::mutex> l(cerrojo_reloj);
  reloj_prueba = std::move(reloj);
  hay_reloj_prueba = static_cast<bool>(reloj_prueba);
}
