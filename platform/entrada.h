// Process entry: what the program does before handing over to the toolkit.
#pragma once

/// Switches the toolkit's assertions off, sets its log level to informational and runs it.
int EntradaPrograma(int argc, char** argv);
