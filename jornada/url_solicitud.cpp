#include "jornada/url_solicitud.h"

#include "app/ajustes.h"
#include "service/peticion.h"

wxString URLSolicitud(int canal, int bd, const wxString& usuario, const char* accion) {
  // Database 10 keeps its forms on a host of their own for the channels from 0 up; channel 0
  // keeps the older path.
  const bool formularios = bd == 10 && canal >= 0;
  const wxString host = Ajustes::Get().Texto(formularios ? "web/formularios" : "web/principal");
  const char* ruta = canal == 0 && (bd == 10 || bd == 12) ? "cgi-bin/sonvira2/tarvik" : "cgi-bin/dalbeno/tarvik";
  return "https://" + host + "/" + ruta + "?accion=" + accion + "&principal=" +
         wxString::FromUTF8(CodificarParaUrl(usuario));
}
