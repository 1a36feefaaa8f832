/*
 * Builds and damages update packages and programs for tests. EscribirZip writes entries through
 * the toolkit's zip stream; the other zip helpers read the whole file, patch its bytes and write
 * it back. Those helpers find the end record by taking it to be the last 22 bytes, so they accept
 * only an archive with no trailing comment. The three helpers at the end return bytes: a program
 * that fails to start, a truncated real program, and a shell script that records how it was
 * called.
 */
#include "comun/zip_prueba.h"

#include <algorithm>
#include <elf.h>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "comun/entorno.h"

void EscribirZip(const wxString& ruta, const std::vector<EntradaZip>& entradas) {
  wxFFileOutputStream fichero(ruta);
  wxZipOutputStream zip(fichero);
  for (const EntradaZip& e : entradas) {
    // PutNextEntry takes ownership of the entry, so it is not deleted here.
    auto* entrada = new wxZipEntry(wxString::FromUTF8(e.nombre));
    entrada->SetSystemMadeBy(wxZIP_SYSTEM_UNIX);
    if (e.tipo == EntradaZip::Tipo::carpeta) entrada->SetIsDir(true);
    entrada->SetMode(e.modo);
    const unsigned tipo = e.tipo == EntradaZip::Tipo::carpeta ? S_IFDIR
                          : e.tipo == EntradaZip::Tipo::enlace ? S_IFLNK
                                                               : S_IFREG;
    // The high 16 bits carry the Unix type and mode, such as S_IFREG|0644 for a plain file; the
    // low-byte 0x10 is set only for folders, as the DOS directory flag.
    entrada->SetExternalAttributes((static_cast<wxUint32>(tipo | e.modo) << 16) |
                                   (e.tipo == EntradaZip::Tipo::carpeta ? 0x10 : 0));
    if (!zip.PutNextEntry(entrada)) throw std::runtime_error("EscribirZip: PutNextEntry");
    // A link's target is written as its data, the way Unix zips store symlinks.
    if (e.tipo != EntradaZip::Tipo::carpeta) zip.Write(e.datos.data(), e.datos.size());
  }
  if (!zip.Close() || !fichero.Close()) throw std::runtime_error("EscribirZip: Close");
}

void CambiarBytes(const wxString& ruta, const std::string& de, const std::string& a) {
  if (de.size() != a.size()) throw std::runtime_error("CambiarBytes: lengths differ");
  std::string datos = LeerFichero(ruta);
  size_t veces = 0;
  // The search resumes after the replacement, so a replacement that contains `de` is not matched
  // again. The replacement has the same length, which leaves every offset in the zip unchanged.
  for (size_t i = datos.find(de); i != std::string::npos; i = datos.find(de, i + a.size()), ++veces)
    datos.replace(i, de.size(), a);
  if (veces == 0) throw std::runtime_error("CambiarBytes: not found");
  EscribirFichero(ruta, datos);
}

namespace {

uint32_t Leer16(const std::string& d, size_t i) {
  return static_cast<unsigned char>(d.at(i)) | static_cast<unsigned char>(d.at(i + 1)) << 8;
}
uint32_t Leer32(const std::string& d, size_t i) { return Leer16(d, i) | Leer16(d, i + 2) << 16; }
void Poner16(std::string& d, size_t i, uint32_t v) {
  d.at(i) = static_cast<char>(v & 0xff);
  d.at(i + 1) = static_cast<char>(v >> 8 & 0xff);
}

void Anadir(std::string& d, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) d += static_cast<char>(v >> (8 * i) & 0xff);
}

}  // namespace

void AcortarDirectorioCentral(const wxString& ruta, size_t entradas) {
  std::string datos = LeerFichero(ruta);
  if (datos.size() < 22 || Leer32(datos, datos.size() - 22) != 0x06054b50)
    throw std::runtime_error("AcortarDirectorioCentral: no end record last");
  // In the end record, offset 16 holds where the central directory starts, 8 and 10 hold the entry
  // counts, and 12 holds the directory's size.
  const size_t fin = datos.size() - 22, inicio = Leer32(datos, fin + 16);
  size_t tam = 0;
  for (size_t i = 0; i < entradas; ++i)
    tam += 46 + Leer16(datos, inicio + tam + 28) + Leer16(datos, inicio + tam + 30) + Leer16(datos, inicio + tam + 32);
  Poner16(datos, fin + 8, static_cast<uint32_t>(entradas));
  Poner16(datos, fin + 10, static_cast<uint32_t>(entradas));
  // The 32-bit size is written as two 16-bit halves.
  Poner16(datos, fin + 12, static_cast<uint32_t>(tam & 0xffff));
  Poner16(datos, fin + 14, static_cast<uint32_t>(tam >> 16));
  EscribirFichero(ruta, datos);
}

void OtroDirectorioZip64(const wxString& ruta, const std::string& de, const std::string& a) {
  if (de.size() != a.size()) throw std::runtime_error("OtroDirectorioZip64: lengths differ");
  std::string datos = LeerFichero(ruta);
  if (datos.size() < 22 || Leer32(datos, datos.size() - 22) != 0x06054b50)
    throw std::runtime_error("OtroDirectorioZip64: no end record last");
  const size_t fin = datos.size() - 22, tam = Leer32(datos, fin + 12), entradas = Leer16(datos, fin + 10);
  // The copy is inserted at fin, which is where the old end record began, so the Zip64 record
  // below names fin as the copy's offset.
  std::string copia = datos.substr(Leer32(datos, fin + 16), tam);
  const size_t i = copia.find(de);
  if (i == std::string::npos) throw std::runtime_error("OtroDirectorioZip64: not found");
  copia.replace(i, de.size(), a);
  // The Zip64 end record (made by and needed: 4.5, one disk), then its locator.
  std::string z64;
  Anadir(z64, 0x06064b50, 4);
  // The size of the rest of the record: 44 bytes after this field.
  Anadir(z64, 44, 8);
  Anadir(z64, 45, 2);
  Anadir(z64, 45, 2);
  Anadir(z64, 0, 4);
  Anadir(z64, 0, 4);
  Anadir(z64, entradas, 8);
  Anadir(z64, entradas, 8);
  Anadir(z64, tam, 8);
  Anadir(z64, fin, 8);
  Anadir(z64, 0x07064b50, 4);
  Anadir(z64, 0, 4);
  // The locator points at the Zip64 end record, which follows the copy.
  Anadir(z64, fin + copia.size(), 8);
  Anadir(z64, 1, 4);
  datos.insert(fin, copia + z64);
  EscribirFichero(ruta, datos);
}

std::string ElfQueNoArranca(bool otra_maquina, const std::string& resto) {
  Elf64_Ehdr propia{};
  std::ifstream f("/proc/self/exe", std::ios::binary);
  if (!f.read(reinterpret_cast<char*>(&propia), sizeof propia) || propia.e_ident[EI_CLASS] != ELFCLASS64)
    throw std::runtime_error("ElfQueNoArranca: this program is not a 64-bit ELF");
  // Without otra_maquina, only the 16 identification bytes come before resto, so the header is cut
  // short.
  if (!otra_maquina) return std::string(reinterpret_cast<const char*>(propia.e_ident), EI_NIDENT) + resto;
  // Only what a header needs, so that no byte of it means anything to a shell.
  Elf64_Ehdr h{};
  std::copy(std::begin(propia.e_ident), std::end(propia.e_ident), h.e_ident);
  h.e_type = propia.e_type;
  // An x86-64 build claims AArch64 instead, and any other machine claims x86-64; either way the
  // header names a machine other than this one.
  h.e_machine = propia.e_machine == EM_X86_64 ? EM_AARCH64 : EM_X86_64;
  h.e_version = EV_CURRENT;
  // The one program header is declared to start right after this 64-byte header, which is where
  // resto begins.
  h.e_phoff = h.e_ehsize = sizeof h;
  h.e_phentsize = sizeof(Elf64_Phdr);
  h.e_phnum = 1;
  return std::string(reinterpret_cast<const char*>(&h), sizeof h) + resto;
}

std::string ProgramaCortado(size_t bytes) {
  const std::string entero = LeerFichero("/usr/bin/true");
  // At least one byte is always cut off.
  if (entero.size() <= bytes) throw std::runtime_error("ProgramaCortado: /usr/bin/true is not longer than that");
  return entero.substr(0, bytes);
}

std::string InstaladorMarcador(const wxString& marcador) {
  // The script writes to a .tmp file and then renames it, so a test that waits for the marker
  // never reads a half-written file.
  return "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + std::string(marcador.utf8_str()) + ".tmp'\nmv '" +
         std::string(marcador.utf8_str()) + ".tmp' '" + std::string(marcador.utf8_str()) + "'\n";
}
