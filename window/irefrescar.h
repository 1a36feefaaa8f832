// How the tray icon and the main window itself ask the main window to lay itself out again.
#pragma once

class IRefrescar {
 public:
  virtual ~IRefrescar() = default;
  /// Re-lays out and repaints the main window; `fichero` (without extension) and `linea` name
  /// the caller and only go to the log.
  virtual void Refrescar(const char* fichero, int linea) = 0;
};
