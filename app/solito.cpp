#include "app/solito.h"

#include "app/carpetas.h"

// Placeholder until the guard lands: nobody else ever runs.
TSolito::TSolito(const wxString& nombre_app) : wxThread(wxTHREAD_DETACHED) {
  nombre_fichero = GetPreferencesPath() + nombre_app + ".puerto";
}
TSolito::~TSolito() {}
wxString TSolito::ObtenerFichero() const { return nombre_fichero; }
int TSolito::comprobar() { return 1; }
int TSolito::terminar_hilo() { return terminar_hilo(nombre_fichero); }
int TSolito::terminar_hilo(const wxString&) { return 1; }
wxThread::ExitCode TSolito::Entry() { return 0; }
