// The version endpoint's reply and what the client does with it; no display, no network.
#pragma once
#include <string>

/// What a version body says.
struct CuerpoVersion {
  /// False for a body that is not a version reply: nothing more is done.
  bool valido = false;
  /// Dotted versions ("1.7.1"); both empty when the body is not a version reply.
  std::string ultima, minima;
};

/// Reads a body (any bytes). A version reply is a run of digits (the latest version), one
/// white-space character, a run of digits (the minimum), then at most white space ("171 170\n");
/// each digit is one component and at most 16 digits of a run are taken.
CuerpoVersion AnalizarCuerpoVersion(const std::string& cuerpo);

enum class DecisionVersion {
  nada,               ///< up to date
  demasiado_antigua,  ///< below the minimum: ask, and end the program unless the user updates
  nueva_sin_mostrar,  ///< newer exists, but at start-up the user does not want to be asked
  actualizar,         ///< newer exists and silent updates are on: update without asking
  preguntar_nueva,    ///< newer exists: ask whether to update
};

/// The comparisons, as byte texts, of the versions with `actual`, in their fixed order.
DecisionVersion DecidirVersion(const CuerpoVersion& cuerpo, const char* actual, bool inicio,
                               bool comprobar_al_inicio, bool silencioso);
