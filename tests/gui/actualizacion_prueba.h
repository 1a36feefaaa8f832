// Updates against the local test service: packages whose installer leaves a marker file, the
// boxes of the version check and the updater, and waiting for an update to end.
#pragma once
#include <functional>
#include <wx/dir.h>
#include <wx/msgdlg.h>

#include "comun/zip_prueba.h"
#include "ventana_servicio_prueba.h"
#include "wx_actualizador/tactualizador.h"

/// A message box with this text and caption, answered with `respuesta`; `estilo` are bits its
/// style must hold and `sin_estilo` bits it must not; `al_mostrarse` checks what holds while it
/// is shown.
class CajaActualizacion : public wxExpectModalBase<wxMessageDialog, CajaActualizacion> {
 public:
  CajaActualizacion(const wxString& texto, const wxString& titulo, int respuesta, long estilo = 0,
                    long sin_estilo = 0, std::function<void()> al_mostrarse = {})
      : texto(texto),
        titulo(titulo),
        respuesta(respuesta),
        estilo(estilo),
        sin_estilo(sin_estilo),
        al_mostrarse(std::move(al_mostrarse)) {}

 protected:
  int OnInvoked(wxMessageDialog* d) const override {
    EXPECT_EQ(d->GetMessage(), texto);
    EXPECT_EQ(d->GetCaption(), titulo);
    EXPECT_EQ(d->GetMessageDialogStyle() & estilo, estilo) << texto;
    EXPECT_EQ(d->GetMessageDialogStyle() & sin_estilo, 0) << texto;
    if (al_mostrarse) al_mostrarse();
    return respuesta;
  }

 private:
  wxString texto, titulo;
  int respuesta;
  long estilo, sin_estilo;
  std::function<void()> al_mostrarse;
};

class PruebaActualizacion : public PruebaVentanaServicio {
 protected:
  void SetUp() override {
    PruebaVentanaServicio::SetUp();
    carpeta_paquetes = GetPreferencesPath() + "paquetes";
    wxFileName::Mkdir(carpeta_paquetes, 0700);
    marcador = carpeta_paquetes + "/instalado";
  }
  void TearDown() override {
    PruebaVentanaServicio::TearDown();
    BorrarCarpeta(carpeta_paquetes);
    for (const wxString& c : CarpetasActualizacion()) BorrarCarpeta(c);
  }

  /// Serves a package with these entries (and the given service mode) from now on.
  void Servir(const std::vector<EntradaZip>& entradas, const std::string& version = "170 170",
              const std::string& modo_paquete = "") {
    const wxString zip = carpeta_paquetes + wxString::Format("/p%d.zip", ++paquetes);
    EscribirZip(zip, entradas);
    servicio->Actualizacion(version, std::string(zip.utf8_str()), "", modo_paquete);
  }
  /// The package that updates: its installer, last, writes `marcador`.
  void ServirBueno(const std::string& version = "170 170", const std::string& relleno = "") {
    std::vector<EntradaZip> e;
    if (!relleno.empty()) e.push_back({"datos/relleno.bin", relleno});
    e.push_back({"instalar.sh", InstaladorMarcador(marcador), EntradaZip::Tipo::fichero, 0755});
    Servir(e, version);
  }
  /// The installer's path and arguments, one a line, once it ran ("" when it did not in time).
  std::string Instalado() {
    EsperarEventos([&] { return wxFileName::FileExists(marcador); });
    return LeerFichero(marcador);
  }
  bool EsperarFinActualizacion() {
    return EsperarEventos([] { return !TActualizador::EnCurso(); });
  }
  /// The update folders now in the temporary folder.
  static std::vector<wxString> CarpetasActualizacion() {
    std::vector<wxString> r;
    wxDir tmp(wxFileName::GetTempDir());
    wxString nombre;
    for (bool hay = tmp.GetFirst(&nombre, "tarvik-actualizacion-*", wxDIR_DIRS); hay; hay = tmp.GetNext(&nombre))
      r.push_back(wxFileName::GetTempDir() + "/" + nombre);
    return r;
  }
  wxString carpeta_paquetes, marcador;
  int paquetes = 0;
};
