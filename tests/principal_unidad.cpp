// Tests of logic that needs no display: only the toolkit's base is initialised.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include "comun/aserciones.h"
#include "comun/entorno.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  FallarEnAserciones();
  PrepararEntornoPrueba();
  wxInitializer inicio;
  if (!inicio.IsOk()) return 1;
  wxLog::SetActiveTarget(new wxLogStderr);
  return RUN_ALL_TESTS();
}
