// The CA and certificate that the test services of a build share (tests/servicio/certificados.py):
// the services that start at once, before today's pair exists, all take one whole pair.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>
#include <wx/dir.h>

#include "comun/buses_prueba.h"
#include "comun/entorno.h"
#include "comun/espera.h"

namespace {

bool Bien(ProcesoHijo& p) {
  int estado = 0;
  return p.Terminado(&estado) && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

TEST(CertificadosServicio, LosQueArrancanALaVezTomanElMismoParEnteroYLosDiasViejosSeVan) {
  const std::string base = std::string(CarpetaUsuarioPrueba().utf8_str());
  const std::string carpeta = base + "certificados";
  ASSERT_EQ(mkdir(carpeta.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((carpeta + "/d1").c_str(), 0700), 0);  // a pair of long ago
  const std::string codigo =
      "import sys; sys.path.insert(0, sys.argv[1]); import certificados; "
      "print(*certificados.compartidos(sys.argv[2]))";
  std::vector<std::unique_ptr<ProcesoHijo>> servicios;
  for (int i = 0; i < 6; ++i)
    servicios.push_back(std::make_unique<ProcesoHijo>(
        std::vector<std::string>{"/usr/bin/python3", "-B", "-c", codigo, std::string(TARVIK_FUENTES) + "/tests/servicio",
                                 carpeta},
        std::vector<std::string>{}, base + "par" + std::to_string(i)));
  ASSERT_TRUE(BombearHasta([&] {
    for (auto& s : servicios)
      if (!s->Terminado()) return false;
    return true;
  }, kArranqueMs));

  const std::string par = LeerFichero(base + "par0");
  for (size_t i = 0; i < servicios.size(); ++i) {
    const std::string suyo = LeerFichero(base + "par" + std::to_string(i));
    EXPECT_TRUE(Bien(*servicios[i])) << suyo;
    EXPECT_EQ(suyo, par);
  }
  std::istringstream rutas(par);
  std::string ca, certificado, clave;
  ASSERT_TRUE(rutas >> ca >> certificado >> clave) << par;
  EXPECT_EQ(Permisos(clave), 0600u);
  ProcesoHijo verificar({"openssl", "verify", "-CAfile", ca, certificado}, {}, base + "verificado");
  ASSERT_TRUE(BombearHasta([&] { return verificar.Terminado(); }, kArranqueMs));
  EXPECT_TRUE(Bien(verificar)) << LeerFichero(base + "verificado");

  // Only today's pair is left: neither the old day's nor a loser's half-made folder.
  std::vector<wxString> quedan;
  wxDir d(carpeta);
  wxString nombre;
  for (bool hay = d.GetFirst(&nombre, "", wxDIR_DIRS | wxDIR_FILES | wxDIR_HIDDEN); hay; hay = d.GetNext(&nombre))
    quedan.push_back(nombre);
  ASSERT_EQ(quedan.size(), 1u);
  EXPECT_EQ(std::string(carpeta + "/" + quedan[0].utf8_string() + "/ca.pem"), ca);
}

}  // namespace
