// Icons and sounds the main window and the dialogs load.
#pragma once
#include <wx/filename.h>

// Resource files, relative to the resource folder; the windows that use them make them absolute.
extern wxFileName fich_icono;                // window and tray icon while not working
extern wxFileName fich_icono_on;             // window and tray icon while working
extern wxFileName fich_flecha_roja;          // exit rows of the record lists
extern wxFileName fich_flecha_verde;         // entry rows of the record lists
extern wxFileName fich_pencil;               // correction button of a record row
extern wxFileName fich_basura;               // delete buttons
extern wxFileName fich_campana;              // the bell button
extern wxFileName fich_anotacion;            // annotation rows
extern wxFileName fich_descanso;             // break rows
extern wxFileName fich_stats;                // the five stats buttons
extern wxFileName fich_sonido_notificacion;  // notification sound
extern wxFileName fich_icono_about;          // picture of the About dialog
