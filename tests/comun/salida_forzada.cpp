/*
 * Reads a program log to see how a forced clock-out ended. For a suspend, it also reads the retry
 * on the secondary server. LeerSalidaForzada fills a SalidaForzada from the log; SinTiempo,
 * MinimoSinTiempoMs and Describir judge the result and describe it; ComprobarSinTiempo turns that
 * judgement into test expectations.
 */
#include "comun/salida_forzada.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <curl/curl.h>

namespace {

constexpr char kResultado[] = "[TServicioWebTarvik 0x0] curl_easy_perform devuelve ";

// curl's result of the first transfer made on the GUI thread at or after `desde`, and where its
// line ends; kSinResultado when none ended before `hasta`.
int ResultadoDesde(const std::string& log, size_t desde, size_t hasta, size_t* fin) {
  // An `inicio` that was not found returns "no result" without searching, and in that case `hasta`
  // is npos too.
  const size_t i = desde == std::string::npos ? desde : log.find(kResultado, desde);
  if (i == std::string::npos || i >= hasta) return SalidaForzada::kSinResultado;
  *fin = i + sizeof kResultado - 1;
  return static_cast<int>(std::strtol(log.c_str() + *fin, nullptr, 10));
}

std::string Resultado(int r) {
  if (r == SalidaForzada::kSinResultado) return "not ended";
  if (r == CURLE_OK) return "answered";
  return std::string(r == CURLE_OPERATION_TIMEDOUT ? "out of time" : "failed") + " (curl " + std::to_string(r) + ")";
}

}  // namespace

bool SalidaForzada::SinTiempo() const {
  if (primario == CURLE_OPERATION_TIMEDOUT) return true;
  if (!suspension) return false;
  // During a suspend, a primary that failed without a timeout and was then never retried counts as
  // out of time, because the secondary is not tried with less than its minimum time.
  return secundario == CURLE_OPERATION_TIMEDOUT || (primario != CURLE_OK && primario != kSinResultado && !al_secundario);
}

long long SalidaForzada::MinimoSinTiempoMs() const {
  if (!SinTiempo()) return 0;
  if (!suspension) return kSalidaForzadaMs;
  // The secondary is given what is left, and not tried with less than its least.
  if (!al_secundario || secundario == CURLE_OPERATION_TIMEDOUT) return kSalidaSuspensionMs - kMinimoSecundarioMs;
  return kSalidaSuspensionMs - kReservaSecundarioMs;  // the primary's share
}

std::string SalidaForzada::Describir() const {
  std::string s = "primary: " + Resultado(primario);
  if (suspension && primario != CURLE_OK)
    s += al_secundario ? "; secondary: " + Resultado(secundario) : "; secondary: not tried";
  return s;
}

void ComprobarSinTiempo(const SalidaForzada& salida, long long duracion_ms, const std::string& log) {
  std::printf("[   NOTE   ] the clock-out ran out of the program's time for it: %s\n", salida.Describir().c_str());
  // The note is printed on every call, even when the expectations pass, so the log shows how each
  // run ended.
  EXPECT_TRUE(salida.SinTiempo()) << "nothing ran out of time: " << salida.Describir() << "\n" << log;
  EXPECT_GE(duracion_ms, salida.MinimoSinTiempoMs())
      << "given up while there was time for it: " << salida.Describir() << "\n" << log;
}

SalidaForzada LeerSalidaForzada(const std::string& log, bool suspension) {
  SalidaForzada s;
  s.suspension = suspension;
  const size_t inicio = log.find(suspension ? "terminamos por suspension" : "terminar trabajo forzado");
  // A later suspend is not this one's.
  const size_t hasta = inicio == std::string::npos ? inicio : log.find("TTarvik::OnSuspender", inicio);
  size_t fin = 0;
  s.primario = ResultadoDesde(log, inicio, hasta, &fin);
  if (!suspension || s.primario == SalidaForzada::kSinResultado) return s;
  const size_t repeticion = log.find("repetimos la salida de la suspension en el servidor secundario", fin);
  // A retry that was not found is npos, which is never less than `hasta`, so it reads as not
  // tried.
  s.al_secundario = repeticion < hasta;
  if (s.al_secundario) s.secundario = ResultadoDesde(log, repeticion, hasta, &fin);
  return s;
}
