// Connecting to the virtual X server the window tests run on.
#pragma once

/// Opens the toolkit's display (DISPLAY), trying again for minutes while the server refuses
/// connections; false when it never answered.
bool AbrirPantalla(int* argc, char*** argv);
