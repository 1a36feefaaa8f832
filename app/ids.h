// Event and timer ids shared between the application object, the guard and the main window.
#pragma once

enum {
  ID_THREAD_SOLITO = 31254,         // a second instance asked this one to show itself
  ID_TIMER_REVISAR_SOLITO = 31255,  // periodic check that the guard still listens
};
