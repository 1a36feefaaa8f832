// Event ids of the version check and the updater (command-enter events queued to the GUI thread).
#pragma once

/// The package download ended (int: ID_THREAD_DESCARGA on status 200, else ID_THREAD_DESCARGA_ERROR).
constexpr int ID_THREAD_DESCARGA = 13234;
constexpr int ID_THREAD_DESCARGA_ERROR = 13235;
/// Download progress (int: the percentage done, 0 to 99).
constexpr int ID_THREAD_DESCARGA_PROGRESO = 13252;
/// The installer's start was watched (extra long: its process id once seen running, 0 when it
/// did not start).
constexpr int ID_THREAD_INSTALADOR = 13253;
/// The version request ended (int: ResultadoVersion, string: the body as 8-bit text, extra long:
/// 1 for the start-up check).
constexpr int ID_THREAD_VERSION = 13236;
