#include "platform/entrada.h"

#include <fontconfig/fontconfig.h>
#include <thread>
#include <wx/app.h>
#include <wx/log.h>

int EntradaPrograma(int argc, char** argv) {
  // Loading the font configuration takes milliseconds that the first text measured in the
  // window would wait for; a thread of its own does it while the toolkit starts up.
  std::thread(FcInit).detach();
  wxSetAssertHandler(nullptr);
  wxLog::SetLogLevel(wxLOG_Info);
  return wxEntry(argc, argv);
}
