/*
 * Defines the resource paths the header declares, each a folder and file name that stays relative
 * until a window makes a copy absolute.
 */
#include "comun_ventanas/ficheros_recursos.h"

wxFileName fich_icono("icons", "tarvik.ico");
wxFileName fich_icono_on("icons", "tarvik_on.ico");
wxFileName fich_flecha_roja("icons", "flecha_roja.png");
wxFileName fich_flecha_verde("icons", "flecha_verde.png");
wxFileName fich_pencil("icons", "pencil.png");
wxFileName fich_basura("icons", "basura.png");
wxFileName fich_campana("icons", "campana.png");
wxFileName fich_anotacion("icons", "anotacion.png");
wxFileName fich_descanso("icons", "descanso.png");
wxFileName fich_stats("icons", "stats_8x8.png");
wxFileName fich_sonido_notificacion("sonidos", "notificacion.wav");
// The same file as fich_icono, kept as a separate object.
wxFileName fich_icono_about("icons", "tarvik.ico");
