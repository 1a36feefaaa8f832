/*
 * Registers TAplicacion as the wx application; main defers to EntradaPrograma.
 */
#include "app/aplicacion.h"
#include "platform/entrada.h"

wxIMPLEMENT_APP_NO_MAIN(TAplicacion);

int main(int argc, char** argv) { return EntradaPrograma(argc, argv); }
