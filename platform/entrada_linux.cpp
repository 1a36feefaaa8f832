#include "platform/entrada.h"

#include <wx/app.h>
#include <wx/log.h>

int EntradaPrograma(int argc, char** argv) {
  wxSetAssertHandler(nullptr);
  wxLog::SetLogLevel(wxLOG_Info);
  return wxEntry(argc, argv);
}
