// SIGTERM, SIGHUP and SIGINT end the session like a log-off. The toolkit's signal handler
// runs ours from the main loop, so the quit there may block and use windows.
#pragma once

class DespachadorEnergia;

/// Routes the three signals to `despachador` (null: back to the default action).
void InstalarSenalesFin(DespachadorEnergia* despachador);
