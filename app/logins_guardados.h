// The saved logins: up to 100 user-name and password pairs, one encrypted file per slot in the
// per-user folder. A value object: the constructor reads every slot file; GUI thread only.
#pragma once
#include <wx/string.h>

#include "app/cifrador_aes.h"

class LoginsGuardados {
 public:
  static constexpr int kSlots = 100;

  /// Loads every slot file, setting up the login cipher for the first one found.
  LoginsGuardados();

  /// The slot's user name; empty for a slot outside 0..99.
  wxString ObtenerUsuario(int slot) const;
  /// The slot's password; empty for a slot outside 0..99.
  wxString ObtenerPassword(int slot) const;
  /// True when the slot's file was found on load or written on save.
  bool Guardado(int slot) const;
  /// Stores both texts in the slot and writes its file; a slot outside 0..99 is ignored.
  void Guardar(int slot, const wxString& usuario, const wxString& password);
  /// Empties the slot and deletes its file; a slot outside 0..99 is ignored.
  void Borrar(int slot);

  /// The slot's file: tarvik_W.pwd for slot 0, tarvik_n_W.pwd for slot n (W = login name).
  static wxString RutaFichero(int slot);

 private:
  wxString usuario[kSlots];
  wxString password[kSlots];
  bool guardado[kSlots] = {};
  /// Set up at its first use: with no saved login, starting the program needs no cipher at all.
  CifradorAESLogin& Cifrador();
  CifradorAESLogin cifrador;
  bool cifrador_listo = false;
};
