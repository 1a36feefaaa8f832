#include "window/tarvik.h"

#include <wx/app.h>

#include "app/ids.h"
#include "app/log.h"

TTarvik::TTarvik(const char* mac, int lenguaje)
    : wxFrame(nullptr, wxID_ANY, "Tarvik", wxDefaultPosition, wxSize(420, 560)) {
  manda_printf("TTarvik::TTarvik(mac=%s, lenguaje=%d)\n", mac ? mac : "", lenguaje);
  Bind(wxEVT_COMMAND_ENTER, &TTarvik::OnThreadSolito, this, ID_THREAD_SOLITO);
  Bind(wxEVT_CLOSE_WINDOW, &TTarvik::OnClose, this);
  Show();
}

TTarvik::~TTarvik() { manda_printf("TTarvik::~TTarvik()\n"); }

void TTarvik::Salir(bool forzado) {
  manda_printf("TTarvik::Salir(forzado=%d)\n", forzado ? 1 : 0);
  if (saliendo) return;
  saliendo = true;
  if (wxTheApp) wxTheApp->ExitMainLoop();
}

void TTarvik::Refrescar() {
  Show();
  Iconize(false);
  Raise();
}

void TTarvik::OnThreadSolito(wxCommandEvent&) {
  manda_printf("TTarvik::OnThreadSolito()\n");
  Refrescar();
}

void TTarvik::OnClose(wxCloseEvent&) { Salir(false); }
