// Device identity: the address of the first usable network adapter, or a generated text kept
// in idisp.dat so that it stays the same from run to run.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <wx/string.h>

#include "platform/adaptadores_red.h"

/// The adapter identity "xx:xx:xx:xx:xx:xx", or a new generated "99:nn:nn:nn:nn:99".
std::string ObtenerMACAdaptador();
/// The same from a given adapter list: the first one that is up, not loopback and has a
/// non-zero address; otherwise a text generated from four draws of `azar` (non-negative, like rand()).
std::string ObtenerMACAdaptador(const std::vector<AdaptadorRed>& adaptadores, const std::function<int()>& azar);
/// Keeps a generated identity stable through idisp.dat; returns the length of an adapter
/// identity (left unchanged), else 0. `mac` is a 64-byte buffer.
int ConservarMACFicticia(char* mac);
/// The same, drawing from `azar` (non-negative, like rand()) when neither the buffer nor
/// idisp.dat holds an identity of the generated form.
int ConservarMACFicticia(char* mac, const std::function<int()>& azar);
/// The previous run's identity ("" when none), after storing the current one in ult_mac.dat.
wxString ObtenerMACAnterior(const wxString& actual);
/// True for a generated identity: at least 7 characters, starts with "99:" and holds ":99".
bool EsMACFicticia(const char* mac);
