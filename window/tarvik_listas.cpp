// The rows of the five record lists: day headers, clockings, annotations, and the clocking
// appended right after a clock-in or clock-out; the month names of the page titles.
#include <algorithm>
#include <iterator>
#include <wx/log.h>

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
  // Each byte outside the kept set becomes '%' followed by two hex digits, high half first. A
  // space, 0x20, becomes "%20", and '+', 0x2B, becomes "%2B". UTF-8 text is encoded byte by byte.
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

// The explicit size makes the conversion take exactly the string's bytes.
wxString U(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }

}  // namespace

const wxBitmap& TTarvik::Imagen(const wxFileName& fichero) {
  // The resource names are a handful of globals: found by address, no path is built per row.
  const auto ya = imagen_de_fichero.find(&fichero);
  // A cached entry is used only while the object's file name is still the one it was cached under.
  // Otherwise the picture is looked up again by path.
  if (ya != imagen_de_fichero.end() && ya->second.first == fichero.GetFullName()) return *ya->second.second;
  const wxBitmap& imagen = ImagenDeRuta(fichero);
  imagen_de_fichero[&fichero] = {fichero.GetFullName(), &imagen};
  return imagen;
}

const wxBitmap& TTarvik::ImagenDeRuta(const wxFileName& fichero) {
  const wxString ruta = fichero.GetFullPath();
  auto it = imagenes.find(ruta);
  if (it != imagenes.end()) return it->second;
  wxBitmap bitmap;
  if (wxFileExists(ruta)) {
    wxLogNull sin_cajas;  // an unreadable file gives an empty picture, never a message box
    bitmap.LoadFile(ruta, wxBITMAP_TYPE_PNG);
  }
  // A missing or unreadable file is cached as an empty picture, so it is not tried again on later
  // rows.
  return imagenes.emplace(ruta, bitmap).first->second;
}

void TTarvik::TextosLista(TListaRegistros* lista) {
  lista->PonerTextos(Traducir("Localización"), Traducir("Solicitar corrección"));
}

wxString TTarvik::DireccionMapa(const std::string& geo) {
  // Outside a fill the prefix is rebuilt from the settings on every call. During a fill it is
  // built once per stretch, because PonerPasos empties it.
  if (!llenando_lista || prefijo_mapa.empty())
    prefijo_mapa = "https://" + Ajustes::Get().Texto("web/mapa") + "/maps/search/?api=1&query=";
  return prefijo_mapa + CodificarConsulta(geo);
}

const std::string& TTarvik::LimiteCorreccionFilas() {
  // The correction limit follows the same rule: it is computed on every call outside a fill, and
  // once per stretch inside one.
  if (!llenando_lista || limite_correccion.empty()) limite_correccion = LimiteCorreccion(AhoraSegundos());
  return limite_correccion;
}

void TTarvik::ponerFechaRegistro(TListaRegistros* lista, const std::string& fecha) {
  manda_printf("TTarvik::ponerFechaRegistro(fecha=%s)\n", fecha.c_str());
  FilaRegistro f;
  f.tipo = TipoFila::cabecera;
  f.texto = FechaATexto(fecha);
  f.fecha = fecha;
  lista->Anadir(std::move(f));
}

void TTarvik::ponerHoraRegistro(TListaRegistros* lista, int id, const std::string& fecha, const std::string& hora,
                                bool empezar, const std::string& geo, const std::string& proyecto) {
  PonerHoraEn("TTarvik::ponerHoraRegistro", lista, id, fecha, hora, empezar, geo, proyecto);
}

void TTarvik::ponerHoraRegistroAnterior(TListaRegistros* lista, int id, const std::string& fecha,
                                        const std::string& hora, bool empezar, const std::string& geo,
                                        const std::string& proyecto) {
  PonerHoraEn("TTarvik::ponerHoraRegistroAnterior", lista, id, fecha, hora, empezar, geo, proyecto);
}

void TTarvik::ponerHoraRegistroAnteriorAnterior(TListaRegistros* lista, int id, const std::string& fecha,
                                                const std::string& hora, bool empezar, const std::string& geo,
                                                const std::string& proyecto) {
  PonerHoraEn("TTarvik::ponerHoraRegistroAnteriorAnterior", lista, id, fecha, hora, empezar, geo, proyecto);
}

void TTarvik::PonerHoraEn(const char* nombre, TListaRegistros* lista, int id, const std::string& fecha,
                          const std::string& hora, bool empezar, const std::string& geo,
                          const std::string& proyecto) {
  manda_printf("%s(id=%d, fecha=%s, hora=%s, empezar=%s, geo2=%s)\n", nombre, id, fecha.c_str(), hora.c_str(),
               empezar ? "true" : "false", geo.c_str());
  FilaRegistro f;
  f.tipo = TipoFila::hora;
  f.id = id;
  f.fecha = fecha;
  // A clock-in gets the green arrow, and a clock-out gets the red one.
  f.icono = &Imagen(empezar ? fich_flecha_verde : fich_flecha_roja);
  f.texto = " " + U(hora);
  // The project name follows the time, separated by five spaces.
  if (!proyecto.empty()) f.texto += "     " + U(proyecto);
  if (!geo.empty()) f.enlace = DireccionMapa(geo);
  // Clockings older than the service keeps open for corrections get no button (local clock on purpose).
  if (estado.cuenta.puede_corregir && fecha >= LimiteCorreccionFilas()) {
    f.boton = BotonFila::corregir_registro;
    f.icono_boton = &Imagen(fich_pencil);
  }
  // During a fill, PonerPasos has already set the texts for the whole stretch. A row added on its
  // own sets them here, but only if it has a link or a button that uses them.
  if (!llenando_lista && (!f.enlace.empty() || f.boton != BotonFila::ninguno)) TextosLista(lista);
  lista->Anadir(std::move(f));
}

void TTarvik::ponerAnotacion(TListaRegistros* lista, int id, const std::string& fecha, const std::string& hora,
                             const std::string& texto, const std::string& dispositivo) {
  manda_printf("TTarvik::ponerAnotacion(fecha=%s, hora=%s, texto=%s)\n", fecha.c_str(), hora.c_str(), texto.c_str());
  FilaRegistro f;
  f.tipo = TipoFila::anotacion;
  f.id = id;
  f.fecha = fecha;
  f.icono = &Imagen(fich_anotacion);
  f.texto = U(hora);
  f.nota = U(texto);
  // An administrator's annotation is not the employee's to delete: they can only ask for it.
  f.boton = dispositivo == "ADMIN" ? BotonFila::proponer_eliminar_anotacion : BotonFila::borrar_anotacion;
  f.icono_boton = &Imagen(fich_basura);
  // An annotation always carries a button, so a row added on its own always sets the texts.
  if (!llenando_lista) TextosLista(lista);
  lista->Anadir(std::move(f));
  manda_printf("abasuras[%p] = %d\n", static_cast<void*>(lista), id);
  manda_printf("abasuras.size() = %ld\n", static_cast<long>(lista->NumeroFilas()));
}

const FilaRegistro* TTarvik::FilaDelBoton(const wxCommandEvent& event, BotonFila boton) const {
  const TListaRegistros* listas[] = {hoyLista, semanaLista, mesLista, mesAnteriorLista, mesAnteriorAnteriorLista};
  const auto* lista = dynamic_cast<const TListaRegistros*>(event.GetEventObject());
  if (!lista || std::find(std::begin(listas), std::end(listas), lista) == std::end(listas)) return nullptr;
  // A negative index or a row that is not found gives nullptr. A row whose button differs from the
  // expected one is also refused: asking for corregir_horario on a corregir_registro row returns
  // nullptr.
  const FilaRegistro* fila = event.GetInt() < 0 ? nullptr : lista->Fila(static_cast<size_t>(event.GetInt()));
  return fila && fila->boton == boton ? fila : nullptr;
}

void TTarvik::OnBotonFila(wxCommandEvent& event) {
  const auto* lista = dynamic_cast<const TListaRegistros*>(event.GetEventObject());
  const FilaRegistro* fila = lista && event.GetInt() >= 0 ? lista->Fila(static_cast<size_t>(event.GetInt())) : nullptr;
  if (!fila) return;
  // Each handler looks the row up again through FilaDelBoton, which also checks that the sender is
  // one of the five lists.
  switch (fila->boton) {
    case BotonFila::corregir_registro: OnModificarRegistro(event); break;
    case BotonFila::corregir_horario: OnModificarHorario(event); break;
    case BotonFila::borrar_anotacion: OnBorrarAnotacion(event); break;
    case BotonFila::proponer_eliminar_anotacion: OnProponerEliminarAnotacion(event); break;
    case BotonFila::ninguno: break;
  }
}

// The map page is not the service's: it opens as the row's link did, through the window's opener.
void TTarvik::OnEnlaceFila(wxCommandEvent& event) {
  const TListaRegistros* listas[] = {hoyLista, semanaLista, mesLista, mesAnteriorLista, mesAnteriorAnteriorLista};
  const auto* lista = dynamic_cast<const TListaRegistros*>(event.GetEventObject());
  if (!lista || std::find(std::begin(listas), std::end(listas), lista) == std::end(listas)) return;
  const FilaRegistro* fila = event.GetInt() < 0 ? nullptr : lista->Fila(static_cast<size_t>(event.GetInt()));
  if (!fila || fila->enlace.empty()) return;
  const wxString direccion = fila->enlace;
  manda_printf("TTarvik::OnEnlaceFila(%s)\n", static_cast<const char*>(direccion.utf8_str()));
  // A failure to open the page is reported to the user; the list is left unchanged.
  if (!abridor_url->Abrir(direccion)) MostrarError(_("The web page could not be opened"));
}

void TTarvik::meterFechaNueva(int id, const std::string& momento, bool empezar, const std::string& proyecto) {
  manda_printf("TTarvik::meterFechaNueva(id=%d, momento='%s', empezar=%s, proyecto='%s')\n", id, momento.c_str(),
               empezar ? "true" : "false", proyecto.c_str());
  // Before the first listing has built the lists there is nothing to add to.
  if (!listas_construidas) {
    manda_printf("No hay registro, salimos\n");
    return;
  }
  TerminarListas();  // after the listed rows
  Dia dia;
  // The moment must have at least 19 characters and parse as a day. The date is its first ten
  // characters, and the time is the nine that follow.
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
    // Only month, today and week have a header date, so dereferencing it is valid for these three.
    AbrirDiaEnLista(d.lista, *d.dia_abierto, *d.cabecera, fecha, nombre);
    ponerHoraRegistro(d.lista, id, fecha, hora, empezar, geo_texto, proyecto);
    *d.dia_abierto = false;
  }
  ponerTitulosMeses();
  manda_printf("layouts linea %d\n", __LINE__);
  MaquetarListas(true);
}

// A clocking made after midnight goes under a header of its own, not under the last day listed.
void TTarvik::AbrirDiaEnLista(TListaRegistros* lista, bool dia_abierto, std::string& cabecera,
                              const std::string& fecha, const char* nombre) {
  // A new header is put when the day is still open, when no header exists yet, or when the last
  // header is for an earlier date. The dates are compared as strings.
  if (!dia_abierto && !cabecera.empty() && cabecera >= fecha) {
    ponerLineaPuntos(lista);
    return;
  }
  manda_printf("poner fecha %s en registro %s (%d)\n", fecha.c_str(), nombre, __LINE__);
  ponerFechaRegistro(lista, fecha);
  cabecera = fecha;
}

void TTarvik::ponerTitulosMeses() {
  const DatosCuenta& c = estado.cuenta;
  const Dia hoy = DiaLocal(AhoraServicio());
  auto titulo = [&](int atras) {
    const Dia mes = PrimeroDelMes(hoy, atras);
    wxString nombre = NombreMes(mes.mes);
    // A month still waiting to be signed gets an asterisk after its name.
    if (MesPorFirmar(ClaveMes(mes), c.puede_firma, c.alta, estado.firmas_por_mes)) nombre += "*";
    return nombre;
  };
  // The current month is signed only while the account is suspended.
  registrosNotebook->SetPageText(2, c.suspendido ? titulo(0) : NombreMes(hoy.mes));
  // Pages 3 and 4 always show the signing mark, since past months can always be due for signing.
  registrosNotebook->SetPageText(3, titulo(1));
  registrosNotebook->SetPageText(4, titulo(2));
}
