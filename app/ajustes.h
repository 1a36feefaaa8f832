// Settings: every host, port, time-out, key and code the program does not hard-wire.
// Read from ajustes.ini beside the executable, then from ajustes.ini in the per-user folder
// (a later file wins); a missing file or key, a value that does not parse or a number outside its
// range gives the default.
#pragma once
#include <vector>
#include <wx/string.h>

class Ajustes {
 public:
  /// The settings of this run, loaded from the two files on first use.
  static const Ajustes& Get();
  /// Reloads from the given files, in order (tests, and start-up after the folders exist).
  static void Cargar(const std::vector<wxString>& ficheros);
  /// The settings of the given files, in order, without making them this run's.
  static Ajustes Leer(const std::vector<wxString>& ficheros);
  /// The two standard files: the resources' folder (GetResourcesPath), then the per-user folder.
  static std::vector<wxString> FicherosEstandar();

  /// Value of "group/key" as text (the default when absent or invalid; empty for unknown keys).
  wxString Texto(const char* clave) const;
  /// Value of an integer setting.
  long Entero(const char* clave) const;
  /// Value of a hexadecimal key setting, as bytes.
  std::vector<unsigned char> Bytes(const char* clave) const;

  /// The built-in default of "group/key".
  static wxString Defecto(const char* clave);

  struct Entrada;

 private:
  std::vector<wxString> valores;  // same order as the table of known keys
};
