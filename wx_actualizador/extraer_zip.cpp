#include "wx_actualizador/extraer_zip.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace {

constexpr uint64_t kMegabyte = 1024 * 1024;
constexpr uint64_t kFactorExtraccion = 20;
void Informar(const wxString& texto) { wxLogError("%s", texto); }

uint32_t Leer16(const unsigned char* p) { return p[0] | p[1] << 8; }
uint32_t Leer32(const unsigned char* p) { return Leer16(p) | Leer16(p + 2) << 16; }

// One entry of the central directory as read here: where its data starts, its name as the
// toolkit gives it, and whether it may be written at all.
struct EntradaCentral {
  uint32_t desplazamiento;
  wxString nombre;
  bool se_escribe;
};

// The toolkit reads a link entry as a plain file and turns an absolute name into a relative one,
// so the archive's central directory is read here too, for the entries never to be written:
// links and special files made on Unix, and stored names that are absolute or hold a NUL or a
// backslash. The toolkit also reads entries on past the size the end record gives, so each of its
// entries must be the next one read here, or the package is not extracted at all.
class DirectorioCentral {
 public:
  // False when there is no readable central directory.
  bool Leer(const wxString& archivo) {
    wxFFile f(archivo, "rb");
    if (!f.IsOpened()) return false;
    const wxFileOffset tam = f.Length();
    if (tam < 22) return false;
    const wxFileOffset cola = tam < 65557 ? tam : 65557;
    std::vector<unsigned char> fin(static_cast<size_t>(cola));
    if (!f.Seek(tam - cola) || f.Read(fin.data(), fin.size()) != fin.size()) return false;
    size_t eocd = fin.size() - 22;
    while (!(fin[eocd] == 'P' && fin[eocd + 1] == 'K' && fin[eocd + 2] == 5 && fin[eocd + 3] == 6)) {
      if (eocd == 0) return false;
      --eocd;
    }
    const uint32_t tam_cd = Leer32(&fin[eocd + 12]);
    const uint32_t pos_cd = Leer32(&fin[eocd + 16]);
    if (static_cast<wxFileOffset>(pos_cd) + tam_cd > tam) return false;
    cd.resize(tam_cd);
    if (!f.Seek(pos_cd) || f.Read(cd.data(), cd.size()) != cd.size()) return false;
    // Walked once first, so that a broken directory is refused before anything is written.
    for (size_t i = 0, n; i + 46 <= cd.size(); i += n)
      if ((n = Largo(i)) == 0) return false;
    return true;
  }

  // The next entry; false after the last one.
  bool Siguiente(wxMBConv& conv, EntradaCentral& e) {
    if (pos + 46 > cd.size()) return false;
    const uint32_t sistema = cd[pos + 5], banderas = Leer16(&cd[pos + 8]);
    const uint32_t tipo = (Leer32(&cd[pos + 38]) >> 16) & S_IFMT;
    const std::string bytes(reinterpret_cast<const char*>(&cd[pos + 46]), Leer16(&cd[pos + 28]));
    const bool especial = sistema == wxZIP_SYSTEM_UNIX && tipo != 0 && tipo != S_IFREG && tipo != S_IFDIR;
    const bool fuera = !bytes.empty() && (bytes[0] == '/' || bytes.find('\0') != std::string::npos ||
                                          bytes.find('\\') != std::string::npos);
    // Converted whole, NULs included, as the toolkit does.
    const wxString nombre(bytes.data(), (banderas & wxZIP_LANG_ENC_UTF8) ? static_cast<wxMBConv&>(wxConvUTF8) : conv,
                          bytes.size());
    e = {Leer32(&cd[pos + 42]), wxZipEntry::GetInternalName(nombre, wxPATH_UNIX), !especial && !fuera};
    pos += Largo(pos);
    return true;
  }

 private:
  // The length of the record at `i`, 0 when there is none or its name runs past the directory.
  size_t Largo(size_t i) const {
    if (Leer32(&cd[i]) != 0x02014b50) return 0;
    const size_t nombre = Leer16(&cd[i + 28]);
    if (i + 46 + nombre > cd.size()) return 0;
    return 46 + nombre + Leer16(&cd[i + 30]) + Leer16(&cd[i + 32]);
  }

  std::vector<unsigned char> cd;
  size_t pos = 0;
};

bool EsLaMisma(const wxZipEntry& entrada, const EntradaCentral& propia) {
  return entrada.GetOffset() == propia.desplazamiento && entrada.GetInternalName() == propia.nombre;
}

bool CrearCarpetas(const wxString& ruta) {
  return wxFileName::DirExists(ruta) || wxFileName::Mkdir(ruta, 0700, wxPATH_MKDIR_FULL);
}

// Copies the open entry into `fd`; false on a read error or when the total passes `limite`.
bool Copiar(wxZipInputStream& zip, int fd, uint64_t& escritos, uint64_t limite, bool& excedido) {
  std::vector<char> bufer(64 * 1024);
  while (true) {
    zip.Read(bufer.data(), bufer.size());
    const size_t n = zip.LastRead();
    if (n > 0) {
      escritos += n;
      if (escritos > limite) {
        excedido = true;
        return false;
      }
      for (size_t hecho = 0; hecho < n;) {
        const ssize_t w = write(fd, bufer.data() + hecho, n - hecho);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        hecho += static_cast<size_t>(w);
      }
    }
    if (zip.Eof() || zip.GetLastError() == wxSTREAM_EOF) return true;
    if (zip.GetLastError() != wxSTREAM_NO_ERROR) return false;
    if (n == 0) return false;
  }
}

}  // namespace

uint64_t LimiteExtraccion(uint64_t bytes_paquete) {
  const uint64_t limite = bytes_paquete * kFactorExtraccion + kMegabyte;
  return limite < kMaxBytesExtraccion ? limite : kMaxBytesExtraccion;
}

wxString NombreSeguroEntrada(const wxString& nombre_interno) {
  for (wxUniChar c : nombre_interno)
    if (c < 0x20 || c == 0x7f || c == '\\') return "";
  wxString r;
  wxStringTokenizer partes(nombre_interno, "/", wxTOKEN_STRTOK);
  bool primera = true;
  while (partes.HasMoreTokens()) {
    const wxString parte = partes.GetNextToken();
    if (parte == ".") continue;
    if (parte == "..") return "";
    if (primera && parte.length() >= 2 && parte[1] == ':') return "";  // a drive
    primera = false;
    if (!r.empty()) r += '/';
    r += parte;
  }
  return r;
}

wxString ExtraerZip(const wxString& carpeta, const wxString& archivo, uint64_t limite) {
  if (limite == 0) {
    const wxULongLong tam = wxFileName::GetSize(archivo);
    limite = LimiteExtraccion(tam == wxInvalidSize ? 0 : tam.GetValue());
  }
  std::unique_ptr<wxFFileInputStream> fichero;
  {
    wxLogNull callar;  // the toolkit's own messages about the stream; ours are below
    fichero = std::make_unique<wxFFileInputStream>(archivo);
  }
  if (!fichero->IsOk()) {
    Informar("Can not open file '" + archivo + "'.");
    return "";
  }
  // Names without the UTF-8 flag are in the zip format's own code page.
  wxCSConv conv(wxFONTENCODING_CP437);
  DirectorioCentral central;
  if (!central.Leer(archivo)) {
    Informar("Can not read zip file '" + archivo + "'.");
    return "";
  }
  wxZipInputStream zip(*fichero, conv);
  wxString actual;
  uint64_t escritos = 0;
  while (true) {
    std::unique_ptr<wxZipEntry> entrada;
    {
      wxLogNull callar;
      entrada.reset(zip.GetNextEntry());
    }
    EntradaCentral propia{};
    const bool hay_propia = central.Siguiente(conv, propia);
    if (!entrada && !hay_propia) break;
    if (!entrada || !hay_propia || !EsLaMisma(*entrada, propia)) {
      Informar("Can not read zip file '" + archivo + "'.");
      return "";
    }
    const wxString nombre = NombreSeguroEntrada(entrada->GetInternalName());
    if (nombre.empty() || !propia.se_escribe) continue;  // never written
    const bool carpeta_entrada = entrada->IsDir();
    const wxString destino = carpeta + wxFILE_SEP_PATH + nombre;
    if (carpeta_entrada) {
      if (!CrearCarpetas(destino)) {
        Informar("Can not create file '" + destino + "'.");
        return "";
      }
      actual = nombre;
      continue;
    }
    bool legible;
    {
      wxLogNull callar;
      legible = zip.OpenEntry(*entrada) && zip.IsOk();
    }
    if (!legible && entrada->GetSize() != 0) {
      Informar("Can not read zip entry '" + nombre + "'.");
      return "";
    }
    const wxFileName ruta(destino);
    const mode_t modo = (entrada->IsMadeByUnix() && (entrada->GetMode() & 0111)) ? 0700 : 0600;
    int fd = -1;
    if (CrearCarpetas(ruta.GetPath()))
      fd = open(destino.utf8_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
    if (fd < 0) {
      Informar("Can not create file '" + destino + "'.");
      return "";
    }
    bool excedido = false;
    bool copiado;
    {
      wxLogNull callar;
      copiado = Copiar(zip, fd, escritos, limite, excedido);
    }
    const bool cerrado = close(fd) == 0;
    if (!copiado || !cerrado) {
      unlink(destino.utf8_str());
      if (excedido)
        Informar(wxString::Format("The zip entry '%s' expands beyond %llu bytes.", nombre,
                                  static_cast<unsigned long long>(limite)));
      else
        Informar("Can not read zip entry '" + nombre + "'.");
      return "";
    }
    actual = nombre;
  }
  if (zip.GetLastError() == wxSTREAM_READ_ERROR) {
    Informar("Can not read zip file '" + archivo + "'.");
    return "";
  }
  return actual;
}
