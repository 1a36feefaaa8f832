// Reading and pressing the rows of a record list as the user would: their texts, and the mouse
// and keys sent to the list at a row's place.
#pragma once
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/notebook.h>

#include "window/lista_registros.h"

/// The texts of a list in order: each row's own text ("---" for a separator); an annotation's
/// hour and then its text.
inline std::vector<std::string> Textos(const TListaRegistros* lista) {
  std::vector<std::string> textos;
  for (size_t i = 0; i < lista->NumeroFilas(); ++i) {
    const FilaRegistro& f = *lista->Fila(i);
    if (f.tipo == TipoFila::puntos) {
      textos.push_back("---");
      continue;
    }
    textos.push_back(f.texto.utf8_string());
    if (f.tipo == TipoFila::anotacion) textos.push_back(f.nota.utf8_string());
  }
  return textos;
}

/// The rows (their numbers) that have a button, or of one kind of button.
inline std::vector<size_t> FilasConBoton(const TListaRegistros* lista, BotonFila boton = BotonFila::ninguno) {
  std::vector<size_t> filas;
  for (size_t i = 0; i < lista->NumeroFilas(); ++i) {
    const BotonFila b = lista->Fila(i)->boton;
    if (b != BotonFila::ninguno && (boton == BotonFila::ninguno || b == boton)) filas.push_back(i);
  }
  return filas;
}

/// The rows with a location link.
inline std::vector<size_t> FilasConEnlace(const TListaRegistros* lista) {
  std::vector<size_t> filas;
  for (size_t i = 0; i < lista->NumeroFilas(); ++i)
    if (!lista->Fila(i)->enlace.empty()) filas.push_back(i);
  return filas;
}

/// A row with a button as the builders make it, for handlers tested on their own; its number.
inline size_t FilaConBoton(TListaRegistros* lista, BotonFila boton, int id, const std::string& fecha = "2026-03-10") {
  static const wxBitmap icono(16, 16);
  FilaRegistro f;
  f.tipo = boton == BotonFila::corregir_horario ? TipoFila::trabajado
           : boton == BotonFila::corregir_registro ? TipoFila::hora
                                                   : TipoFila::anotacion;
  f.boton = boton;
  f.icono_boton = &icono;
  f.id = id;
  f.fecha = fecha;
  lista->Anadir(std::move(f));
  return lista->NumeroFilas() - 1;
}

/// The event a list sends when a row's button is pressed.
inline wxCommandEvent EventoFila(TListaRegistros* lista, size_t fila) {
  wxCommandEvent e(EVT_BOTON_FILA, lista->GetId());
  e.SetEventObject(lista);
  e.SetInt(static_cast<int>(fila));
  return e;
}

/// The list's page in front and its rows laid out, so that they have a place on the screen.
inline void MostrarLista(TListaRegistros* lista) {
  if (auto* libro = dynamic_cast<wxNotebook*>(lista->GetParent()->GetParent())) {
    const int pagina = libro->FindPage(lista->GetParent());
    if (pagina != wxNOT_FOUND && libro->GetSelection() != pagina) libro->SetSelection(pagina);
  }
  wxWindow* ventana = wxGetTopLevelParent(lista);
  if (!ventana->IsShown()) ventana->Show();
  ventana->Layout();
  lista->GetParent()->Layout();
  // Until the toolkit has given the page its room: till then the list keeps its least height.
  for (int i = 0; i < 20 && lista->GetClientSize().y <= lista->GetMinSize().y; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  }
  wxTheApp->ProcessPendingEvents();
}

/// A left click (press and release) at `p` of the list.
inline void ClicEn(TListaRegistros* lista, const wxPoint& p) {
  for (wxEventType tipo : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent e(tipo);
    e.SetEventObject(lista);
    e.SetPosition(p);
    e.m_leftDown = tipo == wxEVT_LEFT_DOWN;
    lista->ProcessWindowEvent(e);
  }
}

inline wxPoint Centro(const wxRect& r) { return wxPoint(r.x + r.width / 2, r.y + r.height / 2); }

/// A click on the middle of a row's button; false when it has none in view.
inline bool ClicBoton(TListaRegistros* lista, size_t fila) {
  const wxRect r = lista->RectanguloBoton(fila);
  if (r.IsEmpty()) return false;
  ClicEn(lista, Centro(r));
  return true;
}

/// A key pressed while the list has the focus.
inline void Tecla(TListaRegistros* lista, int codigo) {
  wxKeyEvent e(wxEVT_KEY_DOWN);
  e.SetEventObject(lista);
  e.m_keyCode = codigo;
  lista->ProcessWindowEvent(e);
}
