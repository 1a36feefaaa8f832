// Replies fed to a real main window: a reply file named as the worker names it, and the
// completion event that hands it over.
#pragma once
#include <string>
#include <vector>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "app/carpetas.h"
#include "filas_prueba.h"
#include "service/codigo_evento.h"
#include "service/completion_servicio.h"
#include "tarvik_prueba.h"

class PruebaLectura : public PruebaVentana {
 protected:
  void SetUp() override {
    PruebaVentana::SetUp();
    Abrir();
    HacerActual();
  }

  /// Only the current employee's replies are read: the replies of a test are Ana's unless it
  /// says otherwise.
  void HacerActual(const wxString& usuario = "ana") {
    v->filas_login[0].usuario_text->SetValue(usuario);
    v->estado.usuario = usuario;
  }

  /// A reply file with these bytes, named for `usuario` as the worker names it.
  wxString Fichero(const std::string& contenido, const wxString& usuario = "ana") {
    const wxString f = GetPreferencesPath() + "respuesta_" + usuario + wxString::Format("_%d_77.tmp", ++ficheros);
    EscribirFichero(f, contenido);
    return f;
  }
  /// A reply document whose root holds these elements.
  static std::string Xml(const std::string& elementos) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<respuesta>" + elementos + "</respuesta>\n";
  }

  /// The completion of a request of kind `evento` whose reply is `fichero`, as the relay hands it.
  /// It went to the address of the last request of that kind the window launched (the one the
  /// window uses now when it launched none).
  void Completar(int evento, const wxString& fichero, bool exito = true) {
    bool secundario = v->en_secundario;
    for (const PeticionLanzada& p : lanzador->peticiones)
      if (p.evento == evento) secundario = p.parametros.secundario;
    CompletarDesde(secundario, evento, fichero, exito);
  }
  /// The same for a request sent to the secondary address (`secundario`) or the primary one.
  void CompletarDesde(bool secundario, int evento, const wxString& fichero, bool exito = true) {
    CompletionServicio e(evento, fichero, exito, secundario);
    v->OnThreadServicioCompletion(e);
  }
  /// A successful transfer whose reply holds these elements; returns the reply file's path.
  wxString Recibir(int evento, const std::string& elementos, const wxString& usuario = "ana") {
    const wxString f = Fichero(Xml(elementos), usuario);
    Completar(evento, f);
    return f;
  }

  /// Types a user and password into a row and presses its "Sign in", as the user does.
  void Teclear(int fila, const wxString& usuario, const wxString& pass) {
    while (v->filas_login.size() <= static_cast<size_t>(fila)) v->AnadirFilaLogin();
    v->filas_login[fila].usuario_text->SetValue(usuario);
    v->filas_login[fila].password_text->SetValue(pass);
    v->fila_actual = fila;
  }
  /// Signs row `fila` in: the login is sent and answered with error "0" and these elements.
  void Entrar(const std::string& elementos = "", int fila = 0, const wxString& usuario = "ana",
              const wxString& pass = "secreto") {
    Teclear(fila, usuario, pass);
    v->LoginEmpleado(fila);
    Recibir(CT_LOGIN, "<error>0</error>" + elementos, usuario);
  }

  /// The kinds launched since `desde` (an index into the recorded requests).
  std::vector<int> EventosDesde(size_t desde) const {
    std::vector<int> todos = lanzador->Eventos();
    return std::vector<int>(todos.begin() + std::min(desde, todos.size()), todos.end());
  }

  static bool EnSizer(wxSizer* sizer, wxWindow* w) { return sizer->GetItem(w) != nullptr; }

  int ficheros = 0;
};

/// The box the reader shows when the service cannot be reached.
inline CajaEsperada ErrorDeRed(bool* vista = nullptr) {
  return CajaEsperada("Network Error: server cannot be accessed", "ERROR in Tarvik", wxID_OK, vista);
}

/// The network error box of a clocking that reached neither address.
inline CajaEsperada ErrorDeRedFichaje(bool* vista = nullptr) {
  return CajaEsperada("Network Error: server cannot be accessed\n\nThe signing was not recorded.", "ERROR in Tarvik",
                      wxID_OK, vista);
}

/// The save dialog of a PDF report: checks what it offers, then answers with `destino` (empty:
/// Cancel).
class GuardarComo : public wxExpectModalBase<wxFileDialog, GuardarComo> {
 public:
  GuardarComo(const wxString& nombre, const wxString& destino, const wxString& mensaje = "Save PDF Report")
      : nombre(nombre), destino(destino), mensaje(mensaje) {}

 protected:
  int OnInvoked(wxFileDialog* d) const override {
    EXPECT_EQ(d->GetFilename(), nombre);
    EXPECT_EQ(d->GetMessage(), mensaje);
    EXPECT_EQ(d->GetWildcard(), wxGetTranslation("PDF Files (*.pdf)|*.pdf"));
    EXPECT_TRUE(d->HasFlag(wxFD_SAVE) && d->HasFlag(wxFD_OVERWRITE_PROMPT));
    if (destino.empty()) return wxID_CANCEL;
    d->SetPath(destino);
    return wxID_OK;
  }

 private:
  wxString nombre, destino, mensaje;
};

/// A text prompt: checks its caption (and its initial text, unless `inicial` is null), types
/// `valor` and answers `respuesta`.
class TextoEsperado : public wxExpectModalBase<wxTextEntryDialog, TextoEsperado> {
 public:
  TextoEsperado(const wxString& titulo, const wxString& valor, int respuesta = wxID_OK, const char* inicial = nullptr)
      : titulo(titulo), valor(valor), respuesta(respuesta), inicial(inicial) {}

 protected:
  int OnInvoked(wxTextEntryDialog* d) const override {
    EXPECT_EQ(d->GetTitle(), titulo);
    if (inicial) {
      EXPECT_EQ(d->GetValue(), wxString::FromUTF8(inicial));
    }
    d->SetValue(valor);
    return respuesta;
  }

 private:
  wxString titulo, valor;
  int respuesta;
  const char* inicial;
};
