/*
 * Draws the record list itself on a virtual scrolled window. Each FilaRegistro is kept in filas
 * with its measured height, and with its wrapped note lines for annotation rows; painting, hit
 * testing and keyboard moves all sum those heights. Added rows reach the scroller's row count only
 * through Sincronizar, which Anadir queues once per batch and which every method reading the
 * visible rows also calls first. Button and link rectangles inside a row are worked out on demand.
 * Activating one by mouse or key raises EVT_BOTON_FILA or EVT_ENLACE_FILA with the row index.
 */
#include "window/lista_registros.h"

#include <algorithm>
#include <utility>
#include <wx/bmpbuttn.h>
#include <wx/dcbuffer.h>
#include <wx/hyperlink.h>
#include <wx/pen.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include "app/log.h"
#include "platform/zona_consejo.h"

// Both events carry the row index in their int; the link event also carries the row's link in its
// string.
wxDEFINE_EVENT(EVT_BOTON_FILA, wxCommandEvent);
wxDEFINE_EVENT(EVT_ENLACE_FILA, wxCommandEvent);

namespace {

// The rows keep the spacing the toolkit's own controls had in the list: the borders below are
// those of the controls in their row, the fixed heights those the controls were given.
constexpr int kAltoControl = 23;
// Width that an annotation's note wraps to.
constexpr int kAnchoNota = 250;
constexpr int kBordeHora = 3, kBordeAnotacion = 5, kBordeTrabajado = 2, kBordePuntos = 5;
constexpr int kBordeLineaCabecera = 3, kBordeTextoCabecera = 4;
// The toolkit's separator line: two pixels of its border colour over the list's background.
constexpr int kGrosorLineaCabecera = 2;
const wxColour kColorLineaCabecera(0xe3, 0xe3, 0xe3);
// A page not yet shown keeps the size it was fitted to when built, whatever its head shows since (the
// account's buttons take it a second line). Its list's minimum leaves it room for that line and for
// the list's scrollbar; smaller, GTK is handed buttons and scrollbars of negative content sizes.
constexpr int kFilasMinimas = 4;

// A missing or unloaded bitmap takes no width, so a row without an icon starts its text right
// after the borders.
int AnchoIcono(const wxBitmap* b) { return b && b->IsOk() ? b->GetWidth() : 0; }

void DibujarCentrado(wxDC& dc, const wxBitmap* b, const wxRect& r) {
  if (!b || !b->IsOk()) return;
  // Integer halves: a 16-pixel bitmap in a 23-pixel rect sits 3 pixels in.
  dc.DrawBitmap(*b, r.x + (r.width - b->GetWidth()) / 2, r.y + (r.height - b->GetHeight()) / 2, true);
}

void LineaCabecera(wxDC& dc, int y, int ancho) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(kColorLineaCabecera));
  // Inset by one border at each end: on a 200-pixel row the line is 194 wide.
  dc.DrawRectangle(kBordeLineaCabecera, y, ancho - 2 * kBordeLineaCabecera, kGrosorLineaCabecera);
}

}  // namespace

void TLineaPuntos::Dibujar(wxDC& dc, const wxRect& rect) {
  // A one-pixel dashed grey line along the rect's top edge; the rect's height is not used.
  dc.SetPen(wxPen(*wxLIGHT_GREY, 1, wxPENSTYLE_LONG_DASH));
  dc.DrawLine(rect.x, rect.y, rect.x + rect.width, rect.y);
}

TListaRegistros::TListaRegistros(wxWindow* padre)
    : wxVScrolledWindow(padre, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxFULL_REPAINT_ON_RESIZE) {
  // OnPaint clears and draws everything itself through a buffered DC, so the toolkit is left
  // nothing to erase.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Four hour rows: 4 × (23 + 2 × 3) = 116 pixels.
  SetMinSize(wxSize(-1, kFilasMinimas * (kAltoControl + 2 * kBordeHora)));
  // MedirFila reads these text heights, so they are set before any row can be added.
  Medir();
  Bind(wxEVT_PAINT, &TListaRegistros::OnPaint, this);
  Bind(wxEVT_MOUSEWHEEL, &TListaRegistros::OnRueda, this);
  Bind(wxEVT_LEFT_DOWN, &TListaRegistros::OnPulsar, this);
  Bind(wxEVT_LEFT_DCLICK, &TListaRegistros::OnPulsar, this);
  Bind(wxEVT_LEFT_UP, &TListaRegistros::OnSoltar, this);
  Bind(wxEVT_MOTION, &TListaRegistros::OnMover, this);
  Bind(wxEVT_LEAVE_WINDOW, &TListaRegistros::OnSalir, this);
  Bind(wxEVT_KEY_DOWN, &TListaRegistros::OnTecla, this);
  Bind(wxEVT_SET_FOCUS, &TListaRegistros::OnFoco, this);
  Bind(wxEVT_KILL_FOCUS, &TListaRegistros::OnFoco, this);
  // One tooltip serves every button: it belongs to the button under the pointer, so that moving
  // straight onto another one takes it away from the first.
  LimitarConsejo(this, [this](const wxPoint& p) {
    int n = -1;
    // ParteEn fills in the row that RectanguloBoton needs; away from a button the region is empty.
    return ParteEn(p, &n) == Parte::boton ? RectanguloBoton(static_cast<size_t>(n)) : wxRect();
  });
}

bool TListaRegistros::SetFont(const wxFont& fuente) {
  if (!wxVScrolledWindow::SetFont(fuente)) return false;
  // Every stored height depends on the font's text heights, so each row is measured again before
  // repainting.
  Medir();
  for (Medida& m : filas) MedirFila(m);
  RefreshAll();
  return true;
}

// The sizes of the toolkit's button and link are asked of one of each, made and dropped here:
// the rows then sit where those controls sat.
void TListaRegistros::Medir() {
  const wxFont fuente = GetFont();
  color_texto = wxStaticText::GetClassDefaultAttributes().colFg;
  // Bold and italic copies of the font, used for head rows and worked rows.
  negrita = fuente.Bold();
  cursiva = fuente.Italic();
  // Measuring "Ag" gives a line height that covers both ascenders and descenders.
  GetTextExtent("Ag", nullptr, &alto_texto);
  GetTextExtent("Ag", nullptr, &alto_negrita, nullptr, nullptr, &negrita);
  GetTextExtent("Ag", nullptr, &alto_cursiva, nullptr, nullptr, &cursiva);
  // The padding is measured only while unset or zero, so later font changes keep the first value.
  if (!boton_tamano.IsFullySpecified() || boton_tamano == wxSize(0, 0)) {
    wxBitmapButton boton(this, wxID_ANY, wxBitmap(16, 16), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    boton_tamano = boton.GetBestSize() - wxSize(16, 16);  // the padding around the picture
    boton.Hide();
  }
  // The link is measured only once its text is known; until then enlace_tamano keeps whatever it
  // held.
  if (!texto_enlace.empty()) {
    // The control needs some URL to be built; only its size and colour are taken from it.
    wxHyperlinkCtrl enlace(this, wxID_ANY, texto_enlace, "https://localhost/", wxDefaultPosition, wxDefaultSize,
                           wxHL_ALIGN_LEFT | wxNO_BORDER);
    enlace_tamano = enlace.GetBestSize();
    color_enlace = enlace.GetNormalColour();
    enlace.Hide();
  }
}

void TListaRegistros::PonerTextos(const wxString& enlace, const wxString& consejo_boton) {
  consejo = consejo_boton;
  // The tooltip text is always stored; the list measures again only when the link text changes.
  if (enlace == texto_enlace) return;
  texto_enlace = enlace;
  Medir();
}

std::vector<wxString> TListaRegistros::Partir(const wxString& texto, int ancho) const {
  // As a label wraps: at blanks and line ends, a word longer than the width alone on its line.
  std::vector<wxString> lineas;
  wxString linea;
  auto cabe = [&](const wxString& s) {
    int w = 0;
    GetTextExtent(s, &w, nullptr);
    return w <= ancho;
  };
  size_t i = 0;
  // An empty text gives one empty line; a trailing blank or line end leaves one last empty word.
  while (i <= texto.size()) {
    const size_t fin = texto.find_first_of(" \n", i);
    const wxString palabra = texto.substr(i, fin == wxString::npos ? wxString::npos : fin - i);
    const wxString prueba = linea.empty() ? palabra : linea + " " + palabra;
    // Example: with room for "aa bb" only, "aa bb cc" gives "aa bb" and "cc".
    if (linea.empty() || cabe(prueba)) {
      linea = prueba;
    } else {
      lineas.push_back(linea);
      linea = palabra;
    }
    if (fin == wxString::npos) break;
    // A line end closes the current line: "a\n\nb" gives "a", "" and "b".
    if (texto[fin] == '\n') {
      lineas.push_back(linea);
      linea.clear();
    }
    i = fin + 1;
  }
  lineas.push_back(linea);
  return lineas;
}

void TListaRegistros::MedirFila(Medida& m) const {
  // A row with a loaded button icon is at least as tall as the button: the icon's height plus the
  // measured padding.
  const int alto_boton = m.fila.icono_boton && m.fila.icono_boton->IsOk()
                             ? m.fila.icono_boton->GetHeight() + boton_tamano.y
                             : 0;
  switch (m.fila.tipo) {
    case TipoFila::cabecera:
      // Two separator lines, each with a border above and below, plus text padding: with bold text
      // 15 high, 12 + 4 + 8 + 15 = 39.
      m.alto = 4 * kBordeLineaCabecera + 2 * kGrosorLineaCabecera + 2 * kBordeTextoCabecera + alto_negrita;
      break;
    case TipoFila::hora:
      // The fixed control height plus its borders, 29, unless the button is taller.
      m.alto = std::max(kAltoControl + 2 * kBordeHora, alto_boton);
      break;
    case TipoFila::anotacion:
      m.lineas = Partir(m.fila.nota, kAnchoNota);
      // The note's lines stack at the plain text height, with at least one control height: three
      // lines of 15 give 45, plus 10 of borders, 55.
      m.alto = std::max({kAltoControl, static_cast<int>(m.lineas.size()) * alto_texto}) + 2 * kBordeAnotacion;
      m.alto = std::max(m.alto, alto_boton);
      break;
    case TipoFila::descanso:
      m.alto = std::max(kAltoControl, alto_texto) + 2 * kBordeAnotacion;
      break;
    case TipoFila::trabajado:
      m.alto = std::max(alto_cursiva + 2 * kBordeTrabajado, alto_boton);
      break;
    case TipoFila::puntos:
      // A one-pixel line with five pixels above and below: 11.
      m.alto = 1 + 2 * kBordePuntos;
      break;
  }
}

void TListaRegistros::Anadir(FilaRegistro fila) {
  Medida m;
  m.fila = std::move(fila);
  MedirFila(m);
  filas.push_back(std::move(m));
  // Adding many rows in one handler queues a single Sincronizar, so SetRowCount runs once, after
  // control returns to the event loop.
  if (sincronizacion_pedida) return;
  sincronizacion_pedida = true;
  CallAfter([this] { Sincronizar(); });
}

void TListaRegistros::Sincronizar() const {
  // The flag is cleared first, so a queued call that comes after a direct one finds the counts
  // equal and does nothing.
  sincronizacion_pedida = false;
  if (GetRowCount() == filas.size()) return;
  // The method is const, so it needs a non-const self to change the scroller's count.
  auto* yo = const_cast<TListaRegistros*>(this);
  yo->SetRowCount(filas.size());
}

void TListaRegistros::Vaciar() {
  filas.clear();
  // No row stays current, hovered or pressed, since the old indices would point past the emptied
  // list.
  actual = encima = pulsada = -1;
  parte_encima = parte_pulsada = Parte::nada;
  UnsetToolTip();
  // The scroller is told at once; a Sincronizar still queued then finds both counts at zero.
  SetRowCount(0);
}

void TListaRegistros::QuitarBotones() {
  for (Medida& m : filas) {
    // Each row is measured again without its button, since the button may be what made the row
    // taller.
    m.fila.boton = BotonFila::ninguno;
    m.fila.icono_boton = nullptr;
    MedirFila(m);
  }
  // Button hover and press state is dropped; actual, the keyboard row, stays.
  pulsada = encima = -1;
  UnsetToolTip();
  RefreshAll();
}

// An index the scroller knows but filas lacks gets height 0.
wxCoord TListaRegistros::OnGetRowHeight(size_t fila) const { return fila < filas.size() ? filas[fila].alto : 0; }

// Sums the heights of the visible rows above n. Example: first visible row 5, rows 5 and 6 of 29
// and 39, so n = 7 starts at 68. Gives -1 when n is out of view.
int TListaRegistros::TopeFila(size_t n) const {
  Sincronizar();
  const size_t primera = GetVisibleRowsBegin();
  if (n >= filas.size() || n < primera || n >= GetVisibleRowsEnd()) return -1;
  int y = 0;
  for (size_t i = primera; i < n; ++i) y += filas[i].alto;
  return y;
}

// GTK's overlay scrollbar widens over the rows' right end when the pointer comes near it, right
// where their buttons are: the rows stop short of it so that those stay whole and can be pressed.
int TListaRegistros::AnchoFilas() const {
  const int barra = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  // tapado is the part of the bar's width that the window does not already keep outside its client
  // area: a 15-pixel bar beside the client gives 0, and an overlay bar inside it gives the full
  // 15.
  const int tapado = std::max(0, barra - (GetSize().x - GetClientSize().x));
  return std::max(0, GetClientSize().x - tapado);
}

wxRect TListaRegistros::RectanguloFila(size_t n) const {
  const int y = TopeFila(n);
  if (y < 0) return wxRect();
  // An off-screen row gives an empty rect, and so do its button and link rects.
  return wxRect(0, y, AnchoFilas(), filas[n].alto);
}

wxRect TListaRegistros::Boton(const Medida& m, const wxRect& r) const {
  const wxBitmap* b = m.fila.icono_boton;
  // No button unless the row asks for one and its icon is loaded.
  if (m.fila.boton == BotonFila::ninguno || !b || !b->IsOk()) return wxRect();
  const wxSize t(b->GetWidth() + boton_tamano.x, b->GetHeight() + boton_tamano.y);
  // Right-aligned on the row's last pixel and centred vertically: a 24 × 24 button in a row 200
  // wide and 29 high sits at x 176, 2 pixels down.
  return wxRect(r.GetRight() + 1 - t.x, r.y + (r.height - t.y) / 2, t.x, t.y);
}

wxRect TListaRegistros::Enlace(const Medida& m, const wxRect& r) const {
  if (m.fila.tipo != TipoFila::hora || m.fila.enlace.empty()) return wxRect();
  const wxRect boton = Boton(m, r);
  // The link ends one border short of the button, or of the row's right edge when there is no
  // button.
  const int derecha = (boton.IsEmpty() ? r.GetRight() + 1 : boton.x) - kBordeHora;
  // The link had the rows' fixed control height, whatever its own.
  return wxRect(derecha - enlace_tamano.x, r.y + (r.height - kAltoControl) / 2, enlace_tamano.x, kAltoControl);
}

wxRect TListaRegistros::RectanguloBoton(size_t n) const {
  const wxRect r = RectanguloFila(n);
  // Contains never matches an empty rect, so an off-screen row has no hit parts.
  return r.IsEmpty() ? r : Boton(filas[n], r);
}

wxRect TListaRegistros::RectanguloEnlace(size_t n) const {
  const wxRect r = RectanguloFila(n);
  return r.IsEmpty() ? r : Enlace(filas[n], r);
}

TListaRegistros::Parte TListaRegistros::ParteEn(const wxPoint& p, int* fila) const {
  *fila = -1;
  Sincronizar();
  // VirtualHitTest counts the scrolled-off rows too, so n indexes filas directly.
  const int n = VirtualHitTest(p.y);
  if (n == wxNOT_FOUND || static_cast<size_t>(n) >= filas.size()) return Parte::nada;
  *fila = n;
  // Enlace leaves a border between link and button, so a point falls in one of them at most.
  if (RectanguloBoton(n).Contains(p)) return Parte::boton;
  if (RectanguloEnlace(n).Contains(p)) return Parte::enlace;
  return Parte::nada;
}

void TListaRegistros::OnPaint(wxPaintEvent&) {
  Sincronizar();
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  // The min keeps the indices within filas.
  const size_t fin = std::min(GetVisibleRowsEnd(), filas.size());
  const int ancho = AnchoFilas();
  // Rows are laid down from the client top, starting at the first visible row: the same sums
  // TopeFila makes, so the places drawn and the places hit-tested agree.
  int y = 0;
  for (size_t n = GetVisibleRowsBegin(); n < fin; ++n) {
    const wxRect r(0, y, ancho, filas[n].alto);
    Dibujar(dc, filas[n], r, n);
    y += r.height;
  }
}

void TListaRegistros::Dibujar(wxDC& dc, const Medida& m, const wxRect& r, size_t n) {
  const FilaRegistro& f = m.fila;
  dc.SetTextForeground(color_texto);
  // Each row starts from the plain font and text colour; the link drawing below changes both.
  dc.SetFont(GetFont());
  const int ancho_icono = AnchoIcono(f.icono);
  switch (f.tipo) {
    case TipoFila::cabecera: {
      LineaCabecera(dc, r.y + kBordeLineaCabecera, r.width);
      dc.SetFont(negrita);
      const int y_texto = r.y + 2 * kBordeLineaCabecera + kGrosorLineaCabecera + kBordeTextoCabecera;
      // Border, line, border and padding above the text, then the same in reverse below it, which
      // adds up to the height MedirFila gives.
      dc.DrawText(f.texto, kBordeTextoCabecera, y_texto);
      LineaCabecera(dc, y_texto + alto_negrita + kBordeTextoCabecera + kBordeLineaCabecera, r.width);
      break;
    }
    case TipoFila::hora: {
      DibujarCentrado(dc, f.icono, wxRect(kBordeHora, r.y, ancho_icono, r.height));
      const wxRect enlace = Enlace(m, r);
      const wxRect boton = Boton(m, r);
      const int x = 3 * kBordeHora + ancho_icono;
      // The text ends before the link if there is one, otherwise before the button, otherwise a
      // border from the edge; the clip then takes off one more border.
      const int derecha = !enlace.IsEmpty() ? enlace.x - kBordeHora : !boton.IsEmpty() ? boton.x : r.width - kBordeHora;
      wxDCClipper recorte(dc, wxRect(x, r.y, std::max(0, derecha - kBordeHora - x), r.height));
      dc.DrawText(f.texto, x, r.y + kBordeHora);
      break;
    }
    case TipoFila::anotacion: {
      DibujarCentrado(dc, f.icono, wxRect(kBordeAnotacion, r.y + kBordeAnotacion, ancho_icono, kAltoControl));
      int x = 3 * kBordeAnotacion + ancho_icono;
      dc.DrawText(f.texto, x, r.y + kBordeAnotacion);
      // The note's lines start to the right of the label text, two borders further on.
      x += dc.GetTextExtent(f.texto).x + 2 * kBordeAnotacion;
      int y = r.y + kBordeAnotacion;
      for (const wxString& linea : m.lineas) {
        dc.DrawText(linea, x, y);
        y += alto_texto;
      }
      break;
    }
    case TipoFila::descanso:
      DibujarCentrado(dc, f.icono, wxRect(kBordeAnotacion, r.y + kBordeAnotacion, ancho_icono, kAltoControl));
      dc.DrawText(f.texto, 3 * kBordeAnotacion + ancho_icono, r.y + kBordeAnotacion);
      break;
    case TipoFila::trabajado:
      dc.SetFont(cursiva);
      dc.DrawText(f.texto, kBordeTrabajado, r.y + kBordeTrabajado);
      break;
    case TipoFila::puntos:
      TLineaPuntos::Dibujar(dc, wxRect(kBordePuntos, r.y + kBordePuntos, r.width - 2 * kBordePuntos, 1));
      break;
  }

  // Link and button are drawn after any row's content; Enlace and Boton give empty rects for rows
  // that have neither.
  const wxRect enlace = Enlace(m, r);
  if (!enlace.IsEmpty()) {
    wxFont fuente = GetFont();
    fuente.SetUnderlined(true);
    dc.SetFont(fuente);
    dc.SetTextForeground(color_enlace);
    const wxSize t = dc.GetTextExtent(texto_enlace);
    dc.DrawText(texto_enlace, enlace.x + (enlace.width - t.x) / 2, enlace.y + (enlace.height - t.y) / 2);
  }
  const wxRect boton = Boton(m, r);
  if (!boton.IsEmpty()) {
    // The hover face shows only while the pointer is over this row's button; the pressed look
    // shows only if the press also began there.
    const bool sobre = encima == static_cast<int>(n) && parte_encima == Parte::boton;
    const bool hundido = sobre && pulsada == static_cast<int>(n) && parte_pulsada == Parte::boton;
    // White, as the buttons were given; the toolkit's own button face while the pointer is on it.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(boton);
    if (sobre) wxRendererNative::Get().DrawPushButton(this, dc, boton, hundido ? wxCONTROL_PRESSED : wxCONTROL_CURRENT);
    DibujarCentrado(dc, f.icono_boton, boton);
  }
  // The focus rectangle goes one pixel inside the keyboard row, and only while the list has focus.
  if (HasFocus() && actual == static_cast<int>(n))
    wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(r).Deflate(1), 0);
}

void TListaRegistros::OnRueda(wxMouseEvent& e) {
  // Horizontal wheels and events with no step size go on to other handlers.
  if (e.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || e.GetWheelDelta() <= 0) {
    e.Skip();
    return;
  }
  Sincronizar();
  // A smooth-scrolling touchpad sends fractions of a step: they add up until they make a row.
  resto_rueda += e.GetWheelRotation();
  // Example: with a delta of 120, rotations of 40, 40 and 50 give no step, no step, then one step
  // with 10 left over.
  const int pasos = resto_rueda / e.GetWheelDelta();
  resto_rueda -= pasos * e.GetWheelDelta();
  if (pasos == 0) return;
  const int en_vista = static_cast<int>(GetVisibleRowsEnd() - GetVisibleRowsBegin());
  // A page step moves one row fewer than are in view; otherwise the step is the system's lines per
  // notch, at least one.
  const int por_paso = e.IsPageScroll() ? std::max(1, en_vista - 1) : std::max(1, e.GetLinesPerAction());
  // A positive rotation scrolls up: from row 10, two steps of 3 rows give row 4, and a result
  // below 0 stops at 0.
  const int primera = static_cast<int>(GetVisibleRowsBegin()) - pasos * por_paso;
  ScrollToRow(static_cast<size_t>(std::max(0, primera)));
}

void TListaRegistros::OnPulsar(wxMouseEvent& e) {
  e.Skip();  // the toolkit gives the list the focus
  if (!HasFocus()) SetFocus();
  int n = -1;
  parte_pulsada = ParteEn(e.GetPosition(), &n);
  // A press away from any button or link holds no row, so releasing there activates nothing; the
  // row under the press still becomes current.
  pulsada = parte_pulsada == Parte::nada ? -1 : n;
  if (n >= 0) {
    const int antes = actual;
    actual = n;
    if (antes >= 0) RefreshRow(antes);
    RefreshRow(n);
  }
}

// As a button does: it acts when released over the part it was pressed on.
void TListaRegistros::OnSoltar(wxMouseEvent& e) {
  e.Skip();
  const int antes = pulsada;
  const Parte parte = parte_pulsada;
  pulsada = -1;
  // The press state is cleared first, whatever the release lands on.
  parte_pulsada = Parte::nada;
  if (antes < 0) return;
  RefreshRow(antes);
  int n = -1;
  // Moving off the part before the release cancels the action.
  if (ParteEn(e.GetPosition(), &n) == parte && n == antes) Activar(n, parte);
}

void TListaRegistros::OnMover(wxMouseEvent& e) {
  e.Skip();
  int n = -1;
  const Parte parte = ParteEn(e.GetPosition(), &n);
  const int fila = parte == Parte::nada ? -1 : n;
  // While the pointer stays on the same part of the same row, nothing is repainted and the tooltip
  // is left as it is.
  if (fila == encima && parte == parte_encima) return;
  if (encima >= 0) RefreshRow(encima);
  encima = fila;
  parte_encima = parte;
  if (fila >= 0) RefreshRow(fila);
  // A hand over links only; wxNullCursor brings back the default cursor.
  SetCursor(parte == Parte::enlace ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
  if (parte == Parte::boton)
    SetToolTip(consejo);
  else
    UnsetToolTip();
}

void TListaRegistros::OnSalir(wxMouseEvent& e) {
  e.Skip();
  if (encima >= 0) RefreshRow(encima);
  encima = -1;
  parte_encima = Parte::nada;
  SetCursor(wxNullCursor);
  UnsetToolTip();
}

void TListaRegistros::OnFoco(wxFocusEvent& e) {
  e.Skip();
  // When focus arrives with no current row, the first visible row becomes current so the focus
  // rectangle has a row to mark.
  if (actual < 0 && !filas.empty() && e.GetEventType() == wxEVT_SET_FOCUS) actual = GetVisibleRowsBegin();
  if (actual >= 0) RefreshRow(actual);
}

void TListaRegistros::MoverActual(int fila) {
  if (filas.empty()) return;
  Sincronizar();
  // Clamped to the rows that exist: -3 gives 0, and any index past the end gives the last row.
  fila = std::max(0, std::min(fila, static_cast<int>(filas.size()) - 1));
  const int antes = actual;
  actual = fila;
  if (antes >= 0 && static_cast<size_t>(antes) < filas.size()) RefreshRow(antes);
  // Into view: at the top when above it, as the last whole row when below it.
  const size_t n = static_cast<size_t>(fila);
  if (n < GetVisibleRowsBegin()) {
    ScrollToRow(n);
  } else {
    const int alto = GetClientSize().y;
    size_t primera = n;
    int ocupado = filas[n].alto;
    // Walks up from n while the rows above still fit with it in the client height. If the walk
    // reaches the current top, n is already in view and nothing scrolls.
    while (primera > GetVisibleRowsBegin() && ocupado + filas[primera - 1].alto <= alto)
      ocupado += filas[--primera].alto;
    if (primera > GetVisibleRowsBegin()) ScrollToRow(primera);
  }
  RefreshRow(n);
}

void TListaRegistros::OnTecla(wxKeyEvent& e) {
  // Any modifier, or an empty list, leaves the key to other handlers.
  if (filas.empty() || e.HasAnyModifiers()) {
    e.Skip();
    return;
  }
  Sincronizar();
  // A page key moves one row fewer than are in view, at least one.
  const int en_vista = std::max(1, static_cast<int>(GetVisibleRowsEnd() - GetVisibleRowsBegin()) - 1);
  const int desde = actual < 0 ? static_cast<int>(GetVisibleRowsBegin()) : actual;
  switch (e.GetKeyCode()) {
    // With no current row, the first arrow press only selects the top visible row.
    case WXK_UP: MoverActual(actual < 0 ? desde : desde - 1); break;
    case WXK_DOWN: MoverActual(actual < 0 ? desde : desde + 1); break;
    case WXK_PAGEUP: MoverActual(desde - en_vista); break;
    case WXK_PAGEDOWN: MoverActual(desde + en_vista); break;
    case WXK_HOME: MoverActual(0); break;
    case WXK_END: MoverActual(static_cast<int>(filas.size()) - 1); break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE: {
      // Enter and Space are consumed even when the row has nothing to activate.
      if (actual < 0 || static_cast<size_t>(actual) >= filas.size()) return;
      const FilaRegistro& f = filas[actual].fila;
      // The button takes precedence over the link, as it does in ParteEn.
      if (f.boton != BotonFila::ninguno && f.icono_boton && f.icono_boton->IsOk())
        Activar(actual, Parte::boton);
      else if (f.tipo == TipoFila::hora && !f.enlace.empty())
        Activar(actual, Parte::enlace);
      break;
    }
    default: e.Skip();
  }
}

void TListaRegistros::Activar(size_t n, Parte parte) {
  if (n >= filas.size() || parte == Parte::nada) return;
  // The button's tooltip would stay on screen over what the row opens (a dialog, a box) and after
  // it: it goes now, and comes back once the pointer moves onto a button again.
  UnsetToolTip();
  wxCommandEvent evento(parte == Parte::boton ? EVT_BOTON_FILA : EVT_ENLACE_FILA, GetId());
  evento.SetEventObject(this);
  evento.SetInt(static_cast<int>(n));
  // Only the link event carries a string.
  if (parte == Parte::enlace) evento.SetString(filas[n].fila.enlace);
  // The handler may empty this list (a listing read while its dialog is open).
  ProcessWindowEvent(evento);
}

void ponerLineaPuntos(TListaRegistros* lista) {
  FilaRegistro f;
  // A separator row needs only its type; MedirFila and Dibujar use nothing else.
  f.tipo = TipoFila::puntos;
  lista->Anadir(std::move(f));
}

void LimpiarSizer(TListaRegistros* lista) {
  // The row count is logged before the list is emptied.
  manda_printf("sizer->GetItemCount() = %ld\n", static_cast<long>(lista->NumeroFilas()));
  // An empty list skips Vaciar and its tooltip and scroll resets.
  if (lista->NumeroFilas() == 0) return;
  lista->Vaciar();
}
