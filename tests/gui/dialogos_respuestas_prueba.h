// Answers for the annotation and correction dialogs in window tests: they fill the dialog as the
// user would and end it.
#pragma once
#include <string>
#include <vector>

#include "dialogs/tanotacion.h"
#include "dialogs/tsolicitud_correccion.h"
#include "lectura_prueba.h"

/// The annotation dialog: types `texto` and ends with `respuesta`.
class AnotacionEsperada : public wxExpectModalBase<TAnotacion, AnotacionEsperada> {
 public:
  AnotacionEsperada(const wxString& texto, int respuesta) : texto(texto), respuesta(respuesta) {}

 protected:
  int OnInvoked(TAnotacion* d) const override {
    EXPECT_EQ(d->GetTitle(), "Add annotation");
    d->textoText->SetValue(texto);
    return respuesta;
  }

 private:
  wxString texto;
  int respuesta;
};

/// The correction dialog: checks how it was filled, then changes the time and the reason.
class CorreccionEsperada : public wxExpectModalBase<TSolicitudCorreccion, CorreccionEsperada> {
 public:
  CorreccionEsperada(const char* hora, const wxString& motivo, int respuesta, const char* proyecto = nullptr)
      : hora(hora), motivo(motivo), respuesta(respuesta), proyecto(proyecto) {}
  mutable wxString momento_inicial, tipo;
  mutable bool combo_visible = false;
  mutable std::vector<std::string> opciones;

 protected:
  int OnInvoked(TSolicitudCorreccion* d) const override {
    momento_inicial = d->GetMomento();
    tipo = d->tipoValorLabel->GetLabel();
    combo_visible = d->proyectoCombo->IsShown();
    for (unsigned i = 0; i < d->proyectoCombo->GetCount(); ++i) opciones.push_back(d->proyectoCombo->GetString(i).utf8_string());
    if (hora) {
      wxDateTime t;
      wxString::const_iterator fin;
      t.ParseFormat(hora, "%H:%M:%S", &fin);
      d->horaPicker->SetValue(t);
    }
    if (proyecto) d->proyectoCombo->SetStringSelection(proyecto);
    d->motivoText->SetValue(motivo);
    return respuesta;
  }

 private:
  const char* hora;
  wxString motivo;
  int respuesta;
  const char* proyecto;
};
