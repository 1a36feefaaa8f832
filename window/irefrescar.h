// How the tray icon asks the main window to bring itself back.
#pragma once

class IRefrescar {
 public:
  virtual ~IRefrescar() = default;
  /// Shows, restores and raises the main window.
  virtual void Refrescar() = 0;
};
