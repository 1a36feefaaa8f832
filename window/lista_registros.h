// A record list: one window that holds its rows as plain descriptions and draws only those in
// view, so that a month of thousands of clockings costs no more than its text.
#pragma once
#include <string>
#include <vector>
#include <wx/bitmap.h>
#include <wx/vscroll.h>

class wxDC;

/// What a row of a record list is.
enum class TipoFila { cabecera, hora, anotacion, puntos, descanso, trabajado };

/// The button at the end of a row, by what it asks for.
enum class BotonFila { ninguno, corregir_registro, corregir_horario, borrar_anotacion, proponer_eliminar_anotacion };

/// One row as its builder describes it. Texts are drawn as they are (an "&" is a character).
struct FilaRegistro {
  TipoFila tipo = TipoFila::puntos;
  /// The header's date, the clocking's label, the annotation's hour, the break or worked time.
  wxString texto;
  wxString nota;                     ///< the annotation's text, wrapped at 250 pixels
  const wxBitmap* icono = nullptr;   ///< arrow, annotation or break picture; shared, never owned
  wxString enlace;                   ///< the location link's address; empty: no link
  BotonFila boton = BotonFila::ninguno;
  const wxBitmap* icono_boton = nullptr;
  int id = 0;          ///< the clocking's or annotation's id
  std::string fecha;   ///< the row's day ("YYYY-MM-DD")
};

/// A button pressed in a list (the event's int is the row); a link opened (its string is the address).
wxDECLARE_EVENT(EVT_BOTON_FILA, wxCommandEvent);
wxDECLARE_EVENT(EVT_ENLACE_FILA, wxCommandEvent);

/// The one-pixel light-grey long-dash line of a separator row, across `rect`'s width.
struct TLineaPuntos {
  static void Dibujar(wxDC& dc, const wxRect& rect);
};

class TListaRegistros : public wxVScrolledWindow {
 public:
  explicit TListaRegistros(wxWindow* padre);

  void Anadir(FilaRegistro fila);
  /// Room for `mas` rows more, so that a listing's rows are not moved while it adds them.
  void Reservar(size_t mas) { filas.reserve(filas.size() + mas); }
  void Vaciar();
  /// Takes the buttons off every row (the rows stay): they belonged to an employee signed out.
  void QuitarBotones();
  size_t NumeroFilas() const { return filas.size(); }
  /// Null when there is no such row.
  const FilaRegistro* Fila(size_t n) const { return n < filas.size() ? &filas[n].fila : nullptr; }
  /// The label of the location links and the tooltip of the buttons, in the window's language.
  void PonerTextos(const wxString& enlace, const wxString& consejo_boton);

  /// Where a row and its parts are now, in the list's client coordinates (empty when it is
  /// scrolled out of view or has no such part).
  wxRect RectanguloFila(size_t n) const;
  wxRect RectanguloBoton(size_t n) const;
  wxRect RectanguloEnlace(size_t n) const;
  /// The row keys move over (-1: none).
  int FilaActual() const { return actual; }

  bool SetFont(const wxFont& fuente) override;
  bool AcceptsFocus() const override { return true; }

 private:
  struct Medida {
    FilaRegistro fila;
    int alto = 0;
    std::vector<wxString> lineas;  ///< of the annotation's text
  };
  enum class Parte { nada, boton, enlace };

  wxCoord OnGetRowHeight(size_t fila) const override;
  void Medir();
  void MedirFila(Medida& m) const;
  std::vector<wxString> Partir(const wxString& texto, int ancho) const;
  int TopeFila(size_t n) const;  ///< relative to the first row in view; -1 when out of view
  int AnchoFilas() const;        ///< the client width the scrollbar never covers
  wxRect Boton(const Medida& m, const wxRect& fila) const;
  wxRect Enlace(const Medida& m, const wxRect& fila) const;
  Parte ParteEn(const wxPoint& p, int* fila) const;
  void Dibujar(wxDC& dc, const Medida& m, const wxRect& r, size_t n);

  /// The scrolling follows the rows added since it last did: once per batch of rows, not per row.
  void Sincronizar() const;
  void OnPaint(wxPaintEvent& e);
  void OnRueda(wxMouseEvent& e);
  void OnPulsar(wxMouseEvent& e);
  void OnSoltar(wxMouseEvent& e);
  void OnMover(wxMouseEvent& e);
  void OnSalir(wxMouseEvent& e);
  void OnTecla(wxKeyEvent& e);
  void OnFoco(wxFocusEvent& e);
  void Activar(size_t n, Parte parte);
  void MoverActual(int fila);

  std::vector<Medida> filas;
  wxFont negrita, cursiva;
  int alto_texto = 0, alto_negrita = 0, alto_cursiva = 0;
  wxString texto_enlace, consejo;
  wxSize enlace_tamano, boton_tamano;
  wxColour color_enlace = wxColour(0x1b, 0x6a, 0xcb);
  wxColour color_texto;  ///< a label's
  int resto_rueda = 0;
  mutable bool sincronizacion_pedida = false;
  int actual = -1;
  int encima = -1, pulsada = -1;
  Parte parte_encima = Parte::nada, parte_pulsada = Parte::nada;
};

/// Appends a separator row.
void ponerLineaPuntos(TListaRegistros* lista);
/// Empties a list.
void LimpiarSizer(TListaRegistros* lista);
