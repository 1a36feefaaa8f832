#include "jornada/informe_pdf.h"

#include <cstring>
#include <wx/filefn.h>
#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "comun_ventanas/traducir.h"
#include "service/codigo_evento.h"

bool EsDocumentoPdf(const wxString& fichero) {
  static const char kFirma[] = "%PDF-";
  char cabecera[sizeof kFirma - 1] = {};
  wxFFile f;
  wxLogNull sin_avisos;  // a reply file that has vanished is simply not a PDF
  if (!f.Open(fichero, "rb")) return false;
  return f.Read(cabecera, sizeof cabecera) == sizeof cabecera && std::memcmp(cabecera, kFirma, sizeof cabecera) == 0;
}

wxString NombreInformePdf(int evento, time_t ahora_servicio) {
  const wxString meses[12] = {_("january"), _("february"), _("march"),     _("april"),   _("may"),      _("june"),
                              _("july"),    _("august"),   _("september"), _("october"), _("november"), _("december")};
  struct tm t = {};
  localtime_r(&ahora_servicio, &t);
  int mes = t.tm_mon;  // 0 = January
  int anyo = t.tm_year + 1900;
  const int atras = evento == CT_PDF_REGISTRO_ANTERIOR ? 1 : evento == CT_PDF_REGISTRO_ANTERIOR_ANTERIOR ? 2 : 0;
  mes -= atras;
  if (mes < 0) {
    mes += 12;
    --anyo;
  }
  // The catalogs capitalise the month where a sentence does (English); a file name keeps it low.
  return wxString::Format(Traducir("registro_%s_%d.pdf"), meses[mes].Lower(), anyo);
}

wxString CarpetaInformesPdf() {
  // The XDG documents folder (user-dirs.dirs); a folder named there that does not exist, or
  // none named, leaves the home folder.
  const wxString documentos = wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Documents);
  if (!documentos.empty() && wxDirExists(documentos)) return documentos;
  return wxGetHomeDir();
}
