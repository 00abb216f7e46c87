#include "entrees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Ligne = std::vector<std::string>;

// The row of the table whose length cell is longueur.
Ligne RangeeA(const Execution& execution, const std::string& longueur)
{
    for (const std::string& ligne : execution.Lignes()) {
        Ligne cellules = Cellules(ligne);
        if (!cellules.empty() && cellules.front() == longueur) {
            return cellules;
        }
    }
    return {};
}

struct CasTable {
    const char* nom;
    std::vector<std::pair<std::string_view, std::string>> entrees;
    const char* ros;
    std::vector<Ligne> rangees;
};

class TableTravaillee : public testing::TestWithParam<CasTable> { };

// Worked values: a 50 ohm load on the default 600 ohm line, and a capacitive
// load on a 50 ohm line with K 0.66, both at 14.175 MHz.
TEST_P(TableTravaillee, DonneLesValeursCalculees)
{
    const CasTable& cas = GetParam();
    Execution execution;
    for (const auto& [nom, texte] : cas.entrees) {
        execution.champs.Remplacer(nom, texte);
    }
    ASSERT_EQ(execution.Lancer(), IssueCalcul::Terminee);
    EXPECT_EQ(execution.Ros(), cas.ros);
    for (const Ligne& attendue : cas.rangees) {
        EXPECT_EQ(RangeeA(execution, attendue.front()), attendue);
    }
}

INSTANTIATE_TEST_SUITE_P(Charges, TableTravaillee,
    testing::Values(CasTable{"Adaptee", {}, "1.00",
                        {{"00.00", "600.00", ".00", ".00", "600.00", "99999.00", "1122.78"},
                            {"17.30", "600.00", ".00", ".00", "600.00", "99999.00", "1122.78"}}},
        CasTable{"Rl50", {{NomsChamps::TextRl, "50"}},
            "12.00", // Zc / Rl for a resistive load below Zc
            {{"00.00", "50.00", ".00", ".00", "50.00", "99999.00", "1122.78"},
                {"00.10", "50.05", "18.17", ".20", "56.64", "156.03", "1.75"},
                {"00.20", "50.18", "36.37", ".41", "76.54", "105.62", "1.19"},
                {"00.50", "51.17", "91.50", "1.03", "214.79", "120.12", "1.35"}}},
        CasTable{"Capacitive",
            {{NomsChamps::TextRl, "75"}, {NomsChamps::TextXl, "-25"}, {NomsChamps::TextZc, "50"},
                {NomsChamps::TextK, "0.66"}},
            "1.77",
            {{"00.00", "75.00", "-25.00", "-449.11", "83.33", "-250.00", "-44.91"},
                {"00.50", "58.05", "-30.04", "-373.70", "73.60", "-142.20", "-78.96"},
                {"02.50", "28.74", "-5.18", "-2168.66", "29.67", "-164.68", "-68.18"}}}),
    NomDuCas<>{});

// On a lossless line |Gamma| is the same at every length, so each row's Rs, Xs
// must give back the load's SWR, 1.77, within the two-decimal rounding.
TEST(Physique, LeRosEstLeMemeAToutesLesLongueurs)
{
    Execution execution({{NomsChamps::TextRl, "75"}, {NomsChamps::TextXl, "-25"}, {NomsChamps::TextZc, "50"},
        {NomsChamps::TextK, "0.66"}});
    ASSERT_EQ(execution.Lancer(), IssueCalcul::Terminee);
    const std::vector<std::string> lignes = execution.Lignes();
    ASSERT_EQ(lignes.size(), 352U);
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        const Ligne cellules = Cellules(lignes[i]);
        const double rs = std::stod(cellules[1]);
        const double xs = std::stod(cellules[2]);
        const double gamma = std::hypot(rs - 50.0, xs) / std::hypot(rs + 50.0, xs);
        EXPECT_NEAR((1 + gamma) / (1 - gamma), 1.77, 0.006) << lignes[i];
    }
}

// F 7.5 MHz and K 1 make the wavelength 40 m; a step of 50 cm is exact in
// binary, so the rows fall on the eighth, quarter and half wave. A 50 ohm load
// on 600 ohm: at lambda/8 |Zin| = Zc, Rs = 600 * 2*50*600 / (600^2 + 50^2) = 99.31
// and Xs = 600 * (600^2 - 50^2) / (600^2 + 50^2) = 591.72; at lambda/4
// Zin = Zc^2 / Rl = 7200; at lambda/2 the load again, 50, with Xs of order
// 1e-3 (the program's pi falls short of a half turn) written without sign.
TEST(Physique, LigneQuartDOndeEtDemiOnde)
{
    Execution execution({{NomsChamps::TextF, "7.5"}, {NomsChamps::TextRl, "50"}, {NomsChamps::TextK, "1"},
        {NomsChamps::TextLmax, "20"}, {NomsChamps::TextPas, "50"}});
    ASSERT_EQ(execution.Lancer(), IssueCalcul::Terminee);
    const Ligne huitieme = RangeeA(execution, "05.00");
    const Ligne quart = RangeeA(execution, "10.00");
    const Ligne demi = RangeeA(execution, "20.00");
    ASSERT_EQ(quart.size(), 7U);
    ASSERT_EQ(demi.size(), 7U);
    EXPECT_EQ(huitieme[1], "99.31");
    EXPECT_EQ(huitieme[2], "591.72");
    EXPECT_EQ(quart[1], "7200.00");
    EXPECT_EQ(demi[1], "50.00");
    EXPECT_EQ(demi[2], ".00");
    EXPECT_EQ(demi[4], "50.00");
}

// A purely reactive load has |Gamma| = 1 in exact arithmetic; the roundings
// decide between a fault and a very large SWR. Xl 100 on 600 ohm gives
// Rho = 1 - 2^-24, so Ros = (2 - 2^-24) * 2^24 = 2^25 - 1, stored as 2^25.
TEST(Physique, ChargeReactivePresqueTotale)
{
    Execution execution({{NomsChamps::TextRl, "0"}, {NomsChamps::TextXl, "100"}});
    execution.Lancer();
    EXPECT_EQ(execution.calcul.Etat.Rho, 1.0F - std::ldexp(1.0F, -24));
    EXPECT_EQ(execution.Ros(), "33554432.00");
}

// With Rl 0, R and DenIm are 0 at every length, so Rs is exactly 0 and every
// row shows Rp 99999.00.
TEST(Physique, RsNulDonneRpInfini)
{
    Execution execution({{NomsChamps::TextRl, "0"}, {NomsChamps::TextXl, "100"}, {NomsChamps::TextLmax, "1"}});
    ASSERT_EQ(execution.Lancer(), IssueCalcul::Terminee);
    const std::vector<std::string> lignes = execution.Lignes();
    ASSERT_GT(lignes.size(), 1U);
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        EXPECT_EQ(Cellules(lignes[i])[4], "99999.00") << lignes[i];
    }
    // At L = 0 the load itself: Xs 100 ohm is 100 / (2 * 3.14159 * 14.175) = 1.12 uH.
    EXPECT_EQ(Cellules(lignes[1]), (Ligne{"00.00", ".00", "100.00", "1.12", "99999.00", "100.00", "1.12"}));
}

} // namespace
