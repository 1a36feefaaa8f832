/*
 * Implements the Preferences dialog, which is also the single store of user settings. Each check
 * box is a Bandera tied to a flag file, and the proxy and language each have a small text file;
 * the constructor loads them all before sizing the window. Accept writes the files from the
 * controls, while Cancel and the close box reload the controls from the files, so edits never
 * accepted are dropped before the dialog hides. The service can tick and disable the automation
 * boxes in two groups, and releasing a group reloads only that group's boxes from disk.
 */
#include "app/preferencias.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include "app/carpetas.h"
#include "app/ficheros_estado.h"
#include "app/log.h"
#include "dialogs/tecla_escape.h"

namespace {

constexpr int kPuertoProxyInicial = 1080;
// The automation table lists the four start/stop boxes first, then the two screen boxes.
constexpr int kPrimeraPantalla = 4;
constexpr int kNumAutomatizacion = 6;

// The scheme of the proxy URL for each protocol label of the choice.
const struct {
  const char* etiqueta;
  const char* esquema;
} kEsquemasProxy[] = {
    {"HTTP", "http://"},         {"HTTPS", "https://"},     {"SOCKS v4", "socks4://"},
    {"SOCKS v4a", "socks4a://"}, {"SOCKS v5", "socks5://"}, {"SOCKS v5h", "socks5h://"},
};

wxString Ruta(const char* nombre) { return GetPreferencesPath() + nombre; }

// Owner-only, and through a temporary file so that a failed write leaves the previous file whole.
void EscribirFichero(const wxString& ruta, const char* contenido) {
  ReemplazarFichero(ruta, contenido, std::strlen(contenido));
}

void BorrarFichero(const wxString& ruta) {
  if (wxFileExists(ruta)) unlink(ruta.fn_str());
}

}  // namespace

TPreferencias* TPreferencias::instancia = nullptr;

TPreferencias* TPreferencias::GetInstancia(wxWindow* parent) {
  if (!instancia) instancia = new TPreferencias(parent);
  return instancia;
}

void TPreferencias::DestruirInstancia() { delete instancia; }

TPreferencias::TPreferencias(wxWindow* parent)
    : VPreferencias(parent, wxID_ANY, _("Preferences"), wxDefaultPosition, wxSize(489, 300)),
      automatizacion{
          {autoEmpezar, Ruta("autoempezar.dat"), false},
          {autoTerminar, Ruta("autoterminar.dat"), false},
          {autoReanudar, Ruta("autoreanudar.dat"), false},
          {autoSuspender, Ruta("autosuspender.dat"), false},
          {autoReanudarPantalla, Ruta("autoreanudarpantalla.dat"), false},
          {autoSuspenderPantalla, Ruta("autosuspenderpantalla.dat"), false},
      },
      comportamiento{
          {sonidoNotificacion, Ruta("no_sonido_notificacion.dat"), true},
          {minimizarSystray, Ruta("no_minimizar_systray.dat"), true},
          {recordarEmpleado, Ruta("no_recordar_empleado.dat"), true},
          {comprobarNuevasVersionesInicio, Ruta("no_comprobar_nuevas_versiones_inicio.dat"), true},
          {actualizarSilenciosamente, Ruta("actualizar_silenciosamente.dat"), false},
      },
      fich_proxy(Ruta("proxy.dat")),
      fich_idioma(Ruta("idioma.dat")) {
  CargarPreferencias();
  // Long labels in some languages need more than the initial size: never cut them off.
  Layout();
  // GetBestSize after the first Layout is the smallest size that shows every label. IncTo grows
  // the 489x300 size only in a dimension that is too small, e.g. a best size of 560x280 gives
  // 560x300.
  const wxSize minimo = GetBestSize();
  wxSize tamano = GetSize();
  tamano.IncTo(minimo);
  SetMinSize(minimo);
  SetSize(tamano);
  Layout();
  Centre(wxBOTH);
}

TPreferencias::~TPreferencias() {
  if (instancia == this) instancia = nullptr;
}

// Modeless: the main window goes on working, and the service may force the automation boxes, while
// it is open. Without a window manager nothing but the program hands a new window the keyboard.
bool TPreferencias::Show(bool show) {
  const bool nuevo = show && !IsShown();
  const bool hecho = VPreferencias::Show(show);
  // Raised on every show, also when already visible, so a second request brings the window
  // forward.
  if (show) Raise();
  // Focus is set only on a change from hidden to shown; showing an open dialog again keeps the
  // user's focus.
  if (nuevo && notebook->GetCurrentPage()) EnfocarPrimerControl(notebook->GetCurrentPage());
  return hecho;
}

wxString TPreferencias::GetProxyURL() const {
  const int seleccion = proxyProtocolo->GetSelection();
  // Index 0 is the no-proxy entry and -1 means nothing is selected; both give an empty URL.
  if (seleccion <= 0) return wxString();
  const wxString etiqueta = proxyProtocolo->GetString(seleccion);
  for (const auto& e : kEsquemasProxy)
    if (etiqueta == e.etiqueta)
      return e.esquema + proxyDireccion->GetValue() + wxString::Format(":%i", proxyPuerto->GetValue());
  return wxString();
}

void TPreferencias::SetIdioma(int lenguaje) {
  if (lenguaje == wxLANGUAGE_ENGLISH_US) idiomaIngles->SetValue(true);
  else if (lenguaje == wxLANGUAGE_FRENCH) idiomaFrances->SetValue(true);
  else idiomaEspanol->SetValue(true);
}

void TPreferencias::CargarBandera(const Bandera& b) {
  // File presence is compared against the inversion: for an inverted flag a present file means
  // unticked and an absent one ticked, and the reverse for a normal flag.
  b.casilla->SetValue(wxFileExists(b.fichero) != b.invertida);
}

void TPreferencias::GuardarBandera(const Bandera& b) {
  // Mirror of CargarBandera: the file exists exactly when its presence encodes the box's value,
  // e.g. an inverted box left ticked has its file removed.
  if (b.casilla->GetValue() != b.invertida) EscribirFichero(b.fichero, "1\n");
  else BorrarFichero(b.fichero);
}

void TPreferencias::CargarAutomatizacion() {
  for (const Bandera& b : automatizacion) CargarBandera(b);
}

void TPreferencias::CargarPreferencias() {
  manda_printf("TPreferencias::CargarPreferencias\n");
  CargarAutomatizacion();
  for (const Bandera& b : comportamiento) CargarBandera(b);
  CargarProxy();

  wxArrayString lineas;
  // A missing or empty idioma.dat leaves the radios as they were; any first line other than en or
  // fr selects Spanish.
  if (LeerLineas(fich_idioma, lineas) && !lineas.empty()) {
    if (lineas[0] == "en") idiomaIngles->SetValue(true);
    else if (lineas[0] == "fr") idiomaFrances->SetValue(true);
    else idiomaEspanol->SetValue(true);
  }
}

void TPreferencias::CargarProxy() {
  // Fields left disabled keep what the user typed, as they do while "No proxy" is chosen.
  if (proxyDireccion->IsThisEnabled()) {
    proxyDireccion->ChangeValue(wxString());
    proxyDireccion->Enable(false);
  }
  if (proxyPuerto->IsThisEnabled()) {
    proxyPuerto->SetValue(kPuertoProxyInicial);
    proxyPuerto->Enable(false);
  }
  // Starts at no proxy, so every early return below leaves this selection.
  proxyProtocolo->SetSelection(0);

  ProxyGuardado guardado;
  if (!LeerProxyGuardado(fich_proxy, guardado)) return;
  // The label lookup ignores case; a label the choice does not list keeps no proxy.
  const int protocolo = proxyProtocolo->FindString(guardado.protocolo, false);
  if (protocolo == wxNOT_FOUND) return;
  proxyProtocolo->SetSelection(protocolo);
  if (protocolo == 0) return;
  proxyDireccion->Enable(true);
  proxyDireccion->ChangeValue(guardado.direccion);
  proxyPuerto->Enable(true);
  proxyPuerto->SetValue(guardado.puerto);
}

bool LeerProxyGuardado(const wxString& ruta, ProxyGuardado& proxy) {
  wxArrayString lineas;
  if (!LeerLineas(ruta, lineas) || lineas.size() < 3) return false;
  // A non-number gives 0, which fails the range check; trailing text is ignored, e.g. "8080x"
  // parses as 8080.
  const long puerto = std::strtol(lineas[2].utf8_str(), nullptr, 10);
  if (puerto < 1 || puerto > 65535) return false;
  proxy.protocolo = lineas[0];
  proxy.direccion = lineas[1];
  proxy.puerto = static_cast<int>(puerto);
  return true;
}

void TPreferencias::GuardarPreferencias() {
  manda_printf("TPreferencias::GuardarPreferencias\n");
  for (const Bandera& b : comportamiento) GuardarBandera(b);
  for (const Bandera& b : automatizacion) GuardarBandera(b);

  const int protocolo = proxyProtocolo->GetSelection();
  // Saved as three lines (label, address, port), the layout LeerProxyGuardado reads back; choosing
  // no proxy deletes the file.
  if (protocolo > 0) {
    const wxString contenido = wxString::Format("%s\n%s\n%d\n", proxyProtocolo->GetString(protocolo),
                                                proxyDireccion->GetValue(), proxyPuerto->GetValue());
    EscribirFichero(fich_proxy, contenido.utf8_str());
  } else {
    BorrarFichero(fich_proxy);
  }

  EscribirFichero(fich_idioma, idiomaIngles->GetValue() ? "en\n" : idiomaFrances->GetValue() ? "fr\n" : "es\n");
}

void TPreferencias::ForzarAutomatizacion() {
  manda_printf("TPreferencias::ForzarAutomatizacion\n");
  Forzar(0, kPrimeraPantalla);
}

void TPreferencias::LiberarAutomatizacion() {
  manda_printf("TPreferencias::LiberarAutomatizacion\n");
  Liberar(0, kPrimeraPantalla);
}

void TPreferencias::ForzarAutomatizacionPantalla() {
  manda_printf("TPreferencias::ForzarAutomatizacionPantalla\n");
  Forzar(kPrimeraPantalla, kNumAutomatizacion);
}

void TPreferencias::LiberarAutomatizacionPantalla() {
  manda_printf("TPreferencias::LiberarAutomatizacionPantalla\n");
  Liberar(kPrimeraPantalla, kNumAutomatizacion);
}

void TPreferencias::Forzar(int desde, int hasta) {
  for (int i = desde; i < hasta; ++i) {
    // The value is set before disabling and the file is left alone, so Liberar can restore the
    // saved state.
    automatizacion[i].casilla->SetValue(true);
    automatizacion[i].casilla->Enable(false);
  }
}

// Only the released boxes are reloaded: the other group may still be forced.
void TPreferencias::Liberar(int desde, int hasta) {
  for (int i = desde; i < hasta; ++i) {
    automatizacion[i].casilla->Enable(true);
    // Reloading from the file undoes the forced tick, e.g. a box saved as off comes back unticked.
    CargarBandera(automatizacion[i]);
  }
}

void TPreferencias::OnClose(wxCloseEvent&) {
  manda_printf("TPreferencias::OnClose\n");
  // Closing from the window frame acts like Cancel: unaccepted edits are discarded and the dialog
  // is only hidden, so the instance survives.
  CargarPreferencias();
  Hide();
}

void TPreferencias::OnProxyProtocolo(wxCommandEvent&) {
  manda_printf("TPreferencias::OnProxyProtocolo\n");
  const bool con_proxy = proxyProtocolo->GetSelection() > 0;
  proxyDireccion->Enable(con_proxy);
  proxyPuerto->Enable(con_proxy);
}

void TPreferencias::OnAceptar(wxCommandEvent&) {
  manda_printf("TPreferencias::OnAceptar\n");
  GuardarPreferencias();
  Hide();
}

void TPreferencias::OnCancelar(wxCommandEvent&) {
  manda_printf("TPreferencias::OnCancelar\n");
  CargarPreferencias();
  Hide();
}
