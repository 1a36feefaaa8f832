// Process entry: what the program does before handing over to the toolkit.
#pragma once

/// Starts loading the font configuration, switches the toolkit's assertions off, sets its log
/// level to informational and runs it.
int EntradaPrograma(int argc, char** argv);
