// A shared library loaded at its first use instead of before main: the program's start does not
// wait for it (libcurl alone brings some thirty libraries). Each library of this kind has a file
// of stand-ins with the names of the functions the program calls (diferida_*_linux.cpp); the first
// call loads the library by its soname and every call goes on to the library's own function.
// A program that also links the library itself (the tests do, for calls of their own) has its
// calls (and any call of the library to its own entry points) go through the stand-ins too; each
// still ends in the library's function.
#pragma once
#include <atomic>
#include <mutex>

class BibliotecaDiferida {
 public:
  /// `soname` and `nombre` are literals; `nombre` only names the library in the log.
  BibliotecaDiferida(const char* soname, const char* nombre) : soname(soname), nombre(nombre) {}

  /// The library's function `simbolo`, loading the library on the first call; null (after one
  /// log line for the library and one per missing function) when it cannot be had.
  void* Funcion(const char* simbolo);
  /// Whether the library has been loaded (nothing of it is needed to clean up otherwise).
  bool Cargada();

  /// Function `simbolo` of `b` as the type of `F`, a declaration of the library's header.
  template <class F>
  static F* De(BibliotecaDiferida& b, const char* simbolo, F*) {
    return reinterpret_cast<F*>(b.Funcion(simbolo));
  }

 private:
  void Cargar();

  const char* soname;
  const char* nombre;
  std::once_flag una_vez;
  void* handle = nullptr;
  std::atomic<bool> cargada{false};
};

/// The library's own `funcion`, resolved once: null where the library or the function is missing.
#define FUNCION_DIFERIDA(biblioteca, funcion)                                                   \
  ([]() {                                                                                        \
    static auto* const real =                                                                    \
        BibliotecaDiferida::De(biblioteca, #funcion, static_cast<decltype(&funcion)>(nullptr)); \
    return real;                                                                                 \
  }())
