/*
 * Reads only the directory at the head of an .ico file to learn each image's side. It then
 * decodes, one at a time, only the images at or below a limit into a bundle.
 */
#include "comun_ventanas/iconos_ico.h"

#include <fstream>
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

namespace {

constexpr size_t kCabecera = 6;  // reserved, type (1: icon), count
constexpr size_t kEntrada = 16;  // width, height, ... (a side of 0 means 256)

// A 16-bit little-endian value at byte i; the caller keeps i + 1 inside b.
unsigned Palabra(const std::string& b, size_t i) {
  return static_cast<unsigned char>(b[i]) | static_cast<unsigned char>(b[i + 1]) << 8;
}

}  // namespace

std::vector<int> LadosIco(const std::string& bytes) {
  if (bytes.size() < kCabecera || Palabra(bytes, 0) != 0 || Palabra(bytes, 2) != 1) return {};
  const size_t n = Palabra(bytes, 4);
  // The whole directory must be present: a count of 3 needs at least 6 + 3 × 16 = 54 bytes.
  if (bytes.size() < kCabecera + n * kEntrada) return {};
  std::vector<int> lados;
  for (size_t i = 0; i < n; ++i) {
    const int ancho = static_cast<unsigned char>(bytes[kCabecera + i * kEntrada]);
    lados.push_back(ancho == 0 ? 256 : ancho);
  }
  return lados;
}

wxIconBundle IconosHasta(const wxString& fichero, int lado) {
  std::ifstream f(fichero.fn_str(), std::ios::binary);
  // Room for a header and 255 entries. The resize to the count read lets a shorter file hand
  // LadosIco only its real bytes.
  std::string directorio(kCabecera + 255 * kEntrada, '\0');
  f.read(&directorio[0], static_cast<std::streamsize>(directorio.size()));
  directorio.resize(static_cast<size_t>(f.gcount()));
  wxIconBundle iconos;
  const std::vector<int> lados = LadosIco(directorio);
  for (size_t i = 0; i < lados.size(); ++i) {
    if (lados[i] > lado) continue;
    wxImage imagen;
    // i is the image's position in the directory, which is also the index LoadFile takes, so each
    // side matches the image it describes.
    if (!imagen.LoadFile(fichero, wxBITMAP_TYPE_ICO, static_cast<int>(i))) continue;
    wxIcon icono;
    icono.CopyFromBitmap(wxBitmap(imagen));
    iconos.AddIcon(icono);
  }
  return iconos;
}
