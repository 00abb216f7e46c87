#include "calculation/motif_nombre.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct CasMotif {
    float valeur;
    Motif motif;
    const char* separateur;
    const char* attendu;
};

class MotifNombre : public testing::TestWithParam<CasMotif> { };

TEST_P(MotifNombre, EcritLaValeurArrondie)
{
    const CasMotif& cas = GetParam();
    TexteCellule sortie;
    // Text left in the cell beforehand: the row passes only if EcrireNombre replaces the content
    // instead of adding to it.
    sortie.Ajouter("previous text");
    EcrireNombre(cas.valeur, cas.motif, cas.separateur, sortie);
    EXPECT_EQ(sortie.Vue(), cas.attendu) << "value " << cas.valeur;
}

constexpr Motif court = Motif::SansZeroInitial;
constexpr Motif deux = Motif::DeuxChiffres;

INSTANTIATE_TEST_SUITE_P(SansZeroInitial, MotifNombre,
    testing::Values(CasMotif{0.0F, court, ".", ".00"}, CasMotif{0.5F, court, ".", ".50"},
        CasMotif{0.2F, court, ".", ".20"}, CasMotif{600.0F, court, ".", "600.00"},
        CasMotif{99999.0F, court, ".", "99999.00"}, CasMotif{-25.0F, court, ".", "-25.00"},
        CasMotif{-0.5F, court, ".", "-.50"}, CasMotif{0.996F, court, ".", "1.00"},
        CasMotif{1122.78F, court, ".", "1122.78"},
        // halves go away from zero: 0.125 and 0.375 are exact in binary
        CasMotif{0.125F, court, ".", ".13"}, CasMotif{-0.125F, court, ".", "-.13"}, CasMotif{0.375F, court, ".", ".38"},
        // the shortest decimal form decides, not the binary value just below it:
        // 2.675F is 2.67499995..., 1.005F is 1.00499999..., 0.015F is 0.01499999...
        CasMotif{2.675F, court, ".", "2.68"}, CasMotif{1.005F, court, ".", "1.01"}, CasMotif{0.015F, court, ".", ".02"},
        CasMotif{-2.675F, court, ".", "-2.68"},
        // 1048576.1F is 1048576.125 in binary, shortest form 1048576.1
        CasMotif{1048576.1F, court, ".", "1048576.10"},
        // negatives that round to zero, and negative zero, carry no sign
        CasMotif{-0.004F, court, ".", ".00"}, CasMotif{-0.0F, court, ".", ".00"}, CasMotif{-0.005F, court, ".", "-.01"},
        CasMotif{1e-45F, court, ".", ".00"}, CasMotif{123456.79F, court, ".", "123456.79"},
        CasMotif{33554432.0F, court, ".", "33554432.00"}, CasMotif{1e10F, court, ".", "10000000000.00"},
        CasMotif{std::numeric_limits<float>::max(), court, ".", "340282350000000000000000000000000000000.00"},
        CasMotif{600.0F, court, ",", "600,00"}, CasMotif{0.5F, court, ",", ",50"}, CasMotif{-0.5F, court, ",", "-,50"},
        CasMotif{600.0F, court, "\xD9\xAB",
            "600\xD9\xAB"
            "00"})); // Arabic decimal separator

INSTANTIATE_TEST_SUITE_P(DeuxChiffres, MotifNombre,
    testing::Values(CasMotif{0.0F, deux, ".", "00.00"}, CasMotif{0.1F, deux, ".", "00.10"},
        CasMotif{35.0F, deux, ".", "35.00"}, CasMotif{123.4F, deux, ".", "123.40"}, CasMotif{5.0F, deux, ".", "05.00"},
        CasMotif{-0.1F, deux, ".", "-00.10"}, CasMotif{-0.001F, deux, ".", "00.00"},
        CasMotif{9.999F, deux, ".", "10.00"}, CasMotif{100.0F, deux, ".", "100.00"},
        // Within half an ulp of a half hundredth, so by the shortest form,
        // whose halves carry into a new leading digit: 9.995 is 10.00.
        CasMotif{0.995F, deux, ".", "01.00"}, CasMotif{-0.995F, deux, ".", "-01.00"},
        CasMotif{9.995F, deux, ".", "10.00"}, CasMotif{-9.995F, deux, ".", "-10.00"},
        CasMotif{99.995F, deux, ".", "100.00"}, CasMotif{999.995F, deux, ",", "1000,00"},
        CasMotif{9999.995F, deux, ".", "10000.00"}, CasMotif{0.995F, court, ".", "1.00"},
        CasMotif{-99.995F, court, ".", "-100.00"}, CasMotif{0.005F, deux, ".", "00.01"},
        CasMotif{35.0F, deux, ",", "35,00"}, CasMotif{0.1F, deux, ",", "00,10"}));

} // namespace
