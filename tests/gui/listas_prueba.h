// Window tests of the record lists: a fixed clock and zone, reply elements of records, and what a
// list shows.
#pragma once
#include <string>
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/hyperlink.h>

#include "app/reloj.h"
#include "comun/hora_local.h"
#include "lectura_prueba.h"
#include "window/lista_registros.h"

/// The texts of a list in order: static texts and links, and "---" for a separator; the rows of
/// the day blocks a listing puts them in count as the list's.
inline std::vector<std::string> Textos(wxWindow* lista) {
  std::vector<std::string> textos;
  for (wxWindow* w : lista->GetChildren()) {
    if (dynamic_cast<TLineaPuntos*>(w)) textos.push_back("---");
    else if (auto* t = dynamic_cast<wxStaticText*>(w)) textos.push_back(t->GetLabel().utf8_string());
    else if (dynamic_cast<wxPanel*>(w))
      for (const std::string& t : Textos(w)) textos.push_back(t);
  }
  return textos;
}
template <class T>
std::vector<T*> Hijos(wxWindow* lista) {
  std::vector<T*> hijos;
  for (wxWindow* w : lista->GetChildren()) {
    if (auto* h = dynamic_cast<T*>(w)) hijos.push_back(h);
    else if (dynamic_cast<wxPanel*>(w))
      for (T* h : Hijos<T>(w)) hijos.push_back(h);
  }
  return hijos;
}

class PruebaListas : public PruebaLectura {
 protected:
  void SetUp() override {
    ZonaMadrid();
    FijarReloj(MomentoLocal(2026, 3, 10, 12));
    PruebaLectura::SetUp();
  }
  void TearDown() override {
    PruebaLectura::TearDown();
    FijarRelojParaPruebas(nullptr);
  }
  static void FijarReloj(time_t t) {
    FijarRelojParaPruebas([t] { return t; });
  }

  /// An "entrada" element of a clocking (activo "t" or "f") with any further children.
  static std::string Fichaje(int id, const char* momento, bool activo, const std::string& mas = "") {
    return "<entrada><id>" + std::to_string(id) + "</id><momento>" + momento + "</momento><activo>" +
           (activo ? "t" : "f") + "</activo>" + mas + "</entrada>";
  }
  static std::string Anotacion(int id, const char* momento, const char* texto, const char* dispositivo = "pc") {
    return "<entrada><id>" + std::to_string(id) + "</id><momento>" + momento + "</momento><tipo>anotacion</tipo><texto>" +
           texto + "</texto><dispositivo>" + dispositivo + "</dispositivo></entrada>";
  }

};
