// libxml2 at its first use: the functions the program calls, each going on to the library's own.
// Without the library no parser context can be made, so a reply reads as one that is not XML.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <mutex>

#include "platform/biblioteca_diferida.h"
#include "sonames.h"

namespace {

BibliotecaDiferida& Xml() {
  static BibliotecaDiferida b(TARVIK_SONAME_LIBXML2, "libxml2");
  return b;
}

#define REAL(f) FUNCION_DIFERIDA(Xml(), f)

}  // namespace

void xmlInitParser() {
  if (auto* f = REAL(xmlInitParser)) f();
}

void xmlCleanupParser() {
  // A library never loaded has nothing to clean up.
  if (!Xml().Cargada()) return;
  if (auto* f = REAL(xmlCleanupParser)) f();
}

xmlParserCtxtPtr xmlNewParserCtxt() {
  auto* f = REAL(xmlNewParserCtxt);
  if (!f) return nullptr;
  // The parser's global state is set up once, before the first document.
  static std::once_flag iniciado;
  std::call_once(iniciado, [] { xmlInitParser(); });
  return f();
}

void xmlFreeParserCtxt(xmlParserCtxtPtr ctxt) {
  if (auto* f = REAL(xmlFreeParserCtxt)) f(ctxt);
}

xmlDocPtr xmlCtxtReadFile(xmlParserCtxtPtr ctxt, const char* fichero, const char* codificacion, int opciones) {
  auto* f = REAL(xmlCtxtReadFile);
  return f ? f(ctxt, fichero, codificacion, opciones) : nullptr;
}

void xmlStopParser(xmlParserCtxtPtr ctxt) {
  if (auto* f = REAL(xmlStopParser)) f(ctxt);
}

void xmlFreeDoc(xmlDocPtr doc) {
  if (auto* f = REAL(xmlFreeDoc)) f(doc);
}

xmlNodePtr xmlDocGetRootElement(const xmlDoc* doc) {
  auto* f = REAL(xmlDocGetRootElement);
  return f ? f(doc) : nullptr;
}
