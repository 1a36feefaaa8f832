// Event sounds through the desktop's sound library (libcanberra, over PulseAudio or PipeWire).
#pragma once
#include <wx/string.h>

/// Starts playing a sound file and returns at once; false (with one log line) when nothing
/// will be heard: no file, no sound server, no device.
bool ReproducirSonido(const wxString& fichero);
