// Inside the reply reader: the nodes of the document and the structured elements (records and
// per-date figures, read from their child elements).
#pragma once
#include <string>
#include <libxml/tree.h>
#include <wx/string.h>

#include "service/efectos_respuesta.h"
#include "service/estado_cuenta.h"
#include "service/lector_respuesta.h"

/// No value of a reply is near this long; a longer element text is cut here.
constexpr size_t kMaxBytesTextoElemento = 1024 * 1024;
/// The text of an element, UTF-8: its text and CDATA nodes, nested elements' included, in
/// document order; entity references add nothing. At most kMaxBytesTextoElemento bytes.
std::string TextoNodo(xmlNodePtr nodo);
/// A reply text for the window.
inline wxString Utf8(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }

/// Calls f(name, node) for each element child of `padre`, in document order.
template <class F>
void ParaCadaHijo(xmlNodePtr padre, F&& f) {
  for (xmlNodePtr n = padre->children; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE) f(std::string(reinterpret_cast<const char*>(n->name)), n);
}

/// Reads `nodo` when `nombre` is one of the structured elements; false when it is not one.
bool LeerElementoEstructurado(const std::string& nombre, xmlNodePtr nodo, const ContextoRespuesta& contexto,
                              EstadoCuenta& estado, RespuestaServicio& respuesta, IEfectosRespuesta& efectos);
