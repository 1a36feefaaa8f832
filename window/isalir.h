// How the tray icon and the application object ask the main window to quit.
#pragma once

class ISalir {
 public:
  virtual ~ISalir() = default;
  /// Quits the program; a forced quit asks no questions.
  virtual void Salir(bool forzado) = 0;
};
