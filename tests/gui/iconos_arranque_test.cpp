// The window's icons: the small sizes before it is first shown, the whole bundle right after.
#include <gtest/gtest.h>

#include <set>

#include "comun_ventanas/iconos_ico.h"
#include "tarvik_prueba.h"

namespace {

using IconosArranque = PruebaVentana;

// Collects the width of each icon in the bundle into a set, so repeated sides count once and the
// comparisons below ignore order; heights are not checked.
std::set<int> Lados(const wxIconBundle& iconos) {
  std::set<int> lados;
  for (size_t i = 0; i < iconos.GetIconCount(); ++i) lados.insert(iconos.GetIconByIndex(i).GetWidth());
  return lados;
}

TEST(IconosHasta, SoloLosDeHastaEseLado) {
  const wxString ico = wxString(TARVIK_BIN) + "/icons/tarvik.ico";
  // IconosHasta keeps only icons no wider than the given side: with 48 the 256 one drops out, and
  // with 256 all five sizes stay.
  EXPECT_EQ(Lados(IconosHasta(ico, 48)), (std::set<int>{16, 24, 32, 48}));
  EXPECT_EQ(Lados(IconosHasta(ico, 256)), (std::set<int>{16, 24, 32, 48, 256}));
  // A limit of 8 is below the smallest icon, so nothing is left. A missing file and a non-ico file
  // also give an empty bundle.
  EXPECT_TRUE(IconosHasta(ico, 8).IsEmpty());
  EXPECT_TRUE(IconosHasta(wxString(TARVIK_BIN) + "/icons/no_existe.ico", 48).IsEmpty());
  EXPECT_TRUE(IconosHasta(wxString(TARVIK_BIN) + "/ajustes.ini", 48).IsEmpty());
}

TEST_F(IconosArranque, LosPequenosAlMostrarseYTodosTrasElPrimerTurno) {
  Abrir();
  // Right after Abrir, before the pending events run, only the small sizes are set.
  EXPECT_EQ(Lados(v->GetIcons()), (std::set<int>{16, 24, 32, 48}));
  Pendientes();
  // Once Pendientes has run the first turn, the window holds every side of the whole .ico file.
  EXPECT_EQ(Lados(v->GetIcons()), Lados(wxIconBundle(fich_icono.GetFullPath(), wxBITMAP_TYPE_ICO)));
  EXPECT_EQ(Lados(v->GetIcons()).count(256), 1u);
}

}  // namespace
