// The rows of the five record lists: day headers, clockings, annotations, and the clocking
// appended right after a clock-in or clock-out; the month names of the page titles.
#include <wx/bmpbuttn.h>
#include <wx/log.h>
#include <wx/statbmp.h>

#include "app/ajustes.h"
#include "app/log.h"
#include "app/reloj.h"
#include "comun_ventanas/traducir.h"
#include "jornada/fechas.h"
#include "jornada/pendientes.h"
#include "window/lista_registros.h"
#include "window/tarvik.h"

namespace {

// The location goes into the map address as a query value: anything but the characters of a
// "latitude,longitude" text is percent-encoded, so the service's text cannot change the address.
wxString CodificarConsulta(const std::string& valor) {
  static const char* const hex = "0123456789ABCDEF";
  std::string salida;
  for (unsigned char c : valor) {
    if (std::isalnum(c) || c == '.' || c == ',' || c == '-' || c == '_' || c == '~') {
      salida += static_cast<char>(c);
    } else {
      salida += '%';
      salida += hex[c >> 4];
      salida += hex[c & 15];
    }
  }
  return wxString::FromUTF8(salida);
}

wxString U(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }

}  // namespace

const wxBitmap& TTarvik::Imagen(const wxFileName& fichero) {
  const wxString ruta = fichero.GetFullPath();
  auto it = imagenes.find(ruta);
  if (it != imagenes.end()) return it->second;
  wxBitmap bitmap;
  if (wxFileExists(ruta)) {
    wxLogNull sin_cajas;  // an unreadable file gives an empty picture, never a message box
    bitmap.LoadFile(ruta, wxBITMAP_TYPE_PNG);
  }
  return imagenes.emplace(ruta, bitmap).first->second;
}

void TTarvik::BotonLista(wxBoxSizer* fila, wxWindow* lista, const wxFileName& imagen,
                         void (TTarvik::*manejador)(wxCommandEvent&), wxWindow** boton) {
  auto* b = new wxBitmapButton(lista, wxID_ANY, Imagen(imagen), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                               wxDefaultValidator, "button");
  b->SetBackgroundColour(*wxWHITE);
  b->SetForegroundColour(*wxWHITE);
  b->SetToolTip(Traducir("Solicitar corrección"));
  b->Bind(wxEVT_BUTTON, manejador, this);
  fila->Add(b, 0, wxALIGN_CENTER_VERTICAL, 0);
  *boton = b;
}

void TTarvik::ponerFechaRegistro(wxWindow* lista, wxBoxSizer* sizer, const std::string& fecha) {
  manda_printf("TTarvik::ponerFechaRegistro(fecha=%s)\n", fecha.c_str());
  sizer->Add(new wxStaticLine(lista, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
             wxEXPAND | wxALL, 3);
  auto* texto = new wxStaticText(lista, wxID_ANY, FechaATexto(fecha), wxDefaultPosition, wxDefaultSize, 0, "staticText");
  texto->Wrap(-1);
  texto->SetFont(texto->GetFont().MakeBold());
  sizer->Add(texto, 0, wxEXPAND | wxALL, 4);
  sizer->Add(new wxStaticLine(lista, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
             wxEXPAND | wxALL, 3);
}

void TTarvik::ponerHoraRegistro(wxWindow* lista, wxBoxSizer* sizer, int id, const std::string& fecha,
                                const std::string& hora, bool empezar, const std::string& geo,
                                const std::string& proyecto) {
  PonerHoraEn("TTarvik::ponerHoraRegistro", lista, sizer, id, fecha, hora, empezar, geo, proyecto);
}

void TTarvik::ponerHoraRegistroAnterior(wxWindow* lista, wxBoxSizer* sizer, int id, const std::string& fecha,
                                        const std::string& hora, bool empezar, const std::string& geo,
                                        const std::string& proyecto) {
  PonerHoraEn("TTarvik::ponerHoraRegistroAnterior", lista, sizer, id, fecha, hora, empezar, geo, proyecto);
}

void TTarvik::ponerHoraRegistroAnteriorAnterior(wxWindow* lista, wxBoxSizer* sizer, int id,
                                                const std::string& fecha, const std::string& hora, bool empezar,
                                                const std::string& geo, const std::string& proyecto) {
  PonerHoraEn("TTarvik::ponerHoraRegistroAnteriorAnterior", lista, sizer, id, fecha, hora, empezar, geo, proyecto);
}

void TTarvik::PonerHoraEn(const char* nombre, wxWindow* lista, wxBoxSizer* sizer, int id,
                          const std::string& fecha, const std::string& hora, bool empezar, const std::string& geo,
                          const std::string& proyecto) {
  manda_printf("%s(id=%d, fecha=%s, hora=%s, empezar=%s, geo2=%s)\n", nombre, id, fecha.c_str(), hora.c_str(),
               empezar ? "true" : "false", geo.c_str());
  auto* fila = new wxBoxSizer(wxHORIZONTAL);
  fila->SetContainingWindow(lista);
  fila->Add(new wxStaticBitmap(lista, wxID_ANY, Imagen(empezar ? fich_flecha_verde : fich_flecha_roja),
                               wxDefaultPosition, wxSize(-1, 23), 0, "staticBitmap"),
            0, wxALL | wxALIGN_CENTER_VERTICAL, 3);

  wxString etiqueta = " " + U(hora);
  if (!proyecto.empty()) etiqueta += "     " + U(proyecto);
  // The service's texts are shown as they are: a label would take "&" for a mnemonic.
  auto* texto = new wxStaticText(lista, wxID_ANY, wxControl::EscapeMnemonics(etiqueta), wxDefaultPosition,
                                 wxSize(-1, 23), 0, "staticText");
  texto->Wrap(-1);
  fila->Add(texto, 1, wxEXPAND | wxALL, 3);

  if (!geo.empty()) {
    const wxString url = "https://" + Ajustes::Get().Texto("web/mapa") + "/maps/search/?api=1&query=" +
                         CodificarConsulta(geo);
    fila->Add(new wxHyperlinkCtrl(lista, wxID_ANY, Traducir("Localización"), url, wxDefaultPosition, wxSize(-1, 23),
                                  wxHL_CONTEXTMENU | wxHL_ALIGN_LEFT | wxNO_BORDER, "hyperlink"),
              0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
  }

  // Clockings older than the service keeps open for corrections get no button (local clock on purpose).
  if (estado.cuenta.puede_corregir && fecha >= LimiteCorreccion(AhoraSegundos())) {
    wxWindow* boton = nullptr;
    BotonLista(fila, lista, fich_pencil, &TTarvik::OnModificarRegistro, &boton);
    alapices[boton] = id;
  }
  sizer->Add(fila, 0, wxEXPAND, 3);
}

void TTarvik::ponerAnotacion(wxWindow* lista, wxBoxSizer* sizer, int id, const std::string& fecha,
                             const std::string& hora, const std::string& texto, const std::string& dispositivo) {
  manda_printf("TTarvik::ponerAnotacion(fecha=%s, hora=%s, texto=%s)\n", fecha.c_str(), hora.c_str(), texto.c_str());
  auto* fila = new wxBoxSizer(wxHORIZONTAL);
  fila->SetContainingWindow(lista);
  fila->Add(new wxStaticBitmap(lista, wxID_ANY, Imagen(fich_anotacion), wxDefaultPosition, wxSize(-1, 23), 0,
                               "staticBitmap"),
            0, wxALL, 5);
  auto* etiqueta_hora = new wxStaticText(lista, wxID_ANY, wxControl::EscapeMnemonics(U(hora)), wxDefaultPosition,
                                         wxSize(-1, 23), 0, "staticText");
  etiqueta_hora->Wrap(-1);
  fila->Add(etiqueta_hora, 0, wxEXPAND | wxALL, 5);
  auto* etiqueta_texto = new wxStaticText(lista, wxID_ANY, wxControl::EscapeMnemonics(U(texto)), wxDefaultPosition,
                                          wxDefaultSize, 0, "staticText");
  etiqueta_texto->Wrap(250);
  fila->Add(etiqueta_texto, 1, wxEXPAND | wxALL, 5);
  sizer->Add(fila, 0, wxEXPAND, 5);

  // An administrator's annotation is not the employee's to delete: they can only ask for it.
  wxWindow* boton = nullptr;
  BotonLista(fila, lista, fich_basura,
             dispositivo == "ADMIN" ? &TTarvik::OnProponerEliminarAnotacion : &TTarvik::OnBorrarAnotacion, &boton);
  abasuras[boton] = id;
  manda_printf("abasuras[%p] = %d\n", static_cast<void*>(boton), id);
  manda_printf("abasuras.size() = %ld\n", static_cast<long>(abasuras.size()));
}

void TTarvik::meterFechaNueva(int id, const std::string& momento, bool empezar, const std::string& proyecto) {
  manda_printf("TTarvik::meterFechaNueva(id=%d, momento='%s', empezar=%s, proyecto='%s')\n", id, momento.c_str(),
               empezar ? "true" : "false", proyecto.c_str());
  if (!listas_construidas) {
    manda_printf("No hay registro, salimos\n");
    return;
  }
  TerminarListas();  // after the listed rows
  Dia dia;
  if (momento.size() < 19 || !LeerDia(momento, dia)) {
    manda_printf_error("momento '%s' no valido, no lo ponemos en las listas (%d)\n", momento.c_str(), __LINE__);
    return;
  }
  const std::string fecha = momento.substr(0, 10), hora = momento.substr(10, 9);
  const std::string geo_texto = geo.utf8_string();
  const std::pair<TipoLista, const char*> destinos[] = {
      {TipoLista::mes, "mes"}, {TipoLista::hoy, "hoy"}, {TipoLista::semana, "semana"}};
  for (const auto& [tipo, nombre] : destinos) {
    const ListaRegistros d = Lista(tipo);
    AbrirDiaEnLista(d.lista, d.sizer, *d.dia_abierto, *d.cabecera, fecha, nombre);
    ponerHoraRegistro(d.lista, d.sizer, id, fecha, hora, empezar, geo_texto, proyecto);
    *d.dia_abierto = false;
  }
  ponerTitulosMeses();
  manda_printf("layouts linea %d\n", __LINE__);
  MaquetarListas(true);
}

// A clocking made after midnight goes under a header of its own, not under the last day listed.
void TTarvik::AbrirDiaEnLista(wxScrolledWindow* lista, wxBoxSizer* sizer, bool dia_abierto, std::string& cabecera,
                              const std::string& fecha, const char* nombre) {
  if (!dia_abierto && !cabecera.empty() && cabecera >= fecha) {
    ponerLineaPuntos(sizer, lista);
    return;
  }
  manda_printf("poner fecha %s en registro %s (%d)\n", fecha.c_str(), nombre, __LINE__);
  ponerFechaRegistro(lista, sizer, fecha);
  cabecera = fecha;
}

void TTarvik::ponerTitulosMeses() {
  const DatosCuenta& c = estado.cuenta;
  const Dia hoy = DiaLocal(AhoraServicio());
  auto titulo = [&](int atras) {
    const Dia mes = PrimeroDelMes(hoy, atras);
    wxString nombre = NombreMes(mes.mes);
    if (MesPorFirmar(ClaveMes(mes), c.puede_firma, c.alta, estado.firmas_por_mes)) nombre += "*";
    return nombre;
  };
  // The current month is signed only while the account is suspended.
  registrosNotebook->SetPageText(2, c.suspendido ? titulo(0) : NombreMes(hoy.mes));
  registrosNotebook->SetPageText(3, titulo(1));
  registrosNotebook->SetPageText(4, titulo(2));
}
