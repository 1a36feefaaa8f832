#include "comun/zip_prueba.h"

#include <stdexcept>
#include <sys/stat.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "comun/entorno.h"

void EscribirZip(const wxString& ruta, const std::vector<EntradaZip>& entradas) {
  wxFFileOutputStream fichero(ruta);
  wxZipOutputStream zip(fichero);
  for (const EntradaZip& e : entradas) {
    auto* entrada = new wxZipEntry(wxString::FromUTF8(e.nombre));
    entrada->SetSystemMadeBy(wxZIP_SYSTEM_UNIX);
    if (e.tipo == EntradaZip::Tipo::carpeta) entrada->SetIsDir(true);
    entrada->SetMode(e.modo);
    const unsigned tipo = e.tipo == EntradaZip::Tipo::carpeta ? S_IFDIR
                          : e.tipo == EntradaZip::Tipo::enlace ? S_IFLNK
                                                               : S_IFREG;
    entrada->SetExternalAttributes((static_cast<wxUint32>(tipo | e.modo) << 16) |
                                   (e.tipo == EntradaZip::Tipo::carpeta ? 0x10 : 0));
    if (!zip.PutNextEntry(entrada)) throw std::runtime_error("EscribirZip: PutNextEntry");
    if (e.tipo != EntradaZip::Tipo::carpeta) zip.Write(e.datos.data(), e.datos.size());
  }
  if (!zip.Close() || !fichero.Close()) throw std::runtime_error("EscribirZip: Close");
}

void CambiarBytes(const wxString& ruta, const std::string& de, const std::string& a) {
  if (de.size() != a.size()) throw std::runtime_error("CambiarBytes: lengths differ");
  std::string datos = LeerFichero(ruta);
  size_t veces = 0;
  for (size_t i = datos.find(de); i != std::string::npos; i = datos.find(de, i + a.size()), ++veces)
    datos.replace(i, de.size(), a);
  if (veces == 0) throw std::runtime_error("CambiarBytes: not found");
  EscribirFichero(ruta, datos);
}

std::string InstaladorMarcador(const wxString& marcador) {
  return "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + std::string(marcador.utf8_str()) + ".tmp'\nmv '" +
         std::string(marcador.utf8_str()) + ".tmp' '" + std::string(marcador.utf8_str()) + "'\n";
}
