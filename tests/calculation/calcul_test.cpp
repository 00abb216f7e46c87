#include "entrees.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// 5 + 3 characters for the length, then six cells of 8 + 3.
constexpr std::string_view finLigneAdaptee = "     600.00        .00        .00     600.00   99999.00    1122.78   ";

std::string Longueur(int dixiemes)
{
    std::array<char, 16> texte{};
    std::snprintf(texte.data(), texte.size(), "%02d.%d0", dixiemes / 10, dixiemes % 10);
    return texte.data();
}

TEST(Calcul, EntreesParDefaut)
{
    Execution execution;
    ASSERT_EQ(execution.Lancer(), IssueCalcul::Terminee);
    EXPECT_EQ(execution.Ros(), "1.00");

    std::string attendu = std::string(enTete) + "\r\n";
    for (int dixiemes = 0; dixiemes <= 350; ++dixiemes) {
        attendu += Longueur(dixiemes) + std::string(finLigneAdaptee) + "\r\n";
    }
    EXPECT_EQ(execution.Resultats(), attendu);
    EXPECT_EQ(execution.calcul.Arret().Lignes, 351U);
    // The spelled-out widths: a header of 70 characters, rows of 74.
    const std::vector<std::string> lignes = execution.Lignes();
    ASSERT_EQ(lignes.size(), 352U);
    EXPECT_EQ(lignes[0].size(), 70U);
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        ASSERT_EQ(lignes[i].size(), 74U) << lignes[i];
    }
}

TEST(Calcul, UneDeuxiemeExecutionRemplaceLaPremiere)
{
    Execution execution;
    execution.champs.Remplacer(NomsChamps::TextResultats, "typed by the user\r\n");
    execution.Lancer();
    const std::string premiere = execution.Resultats();
    execution.Lancer();
    EXPECT_EQ(execution.Resultats(), premiere);
    EXPECT_EQ(premiere.find("typed"), std::string::npos);
}

// A run after another, on other inputs, gives what a fresh calculator gives:
// nothing of the first run (a row's values, the place it stopped) carries over.
TEST(Calcul, RienNePasseDUneExecutionALaSuivante)
{
    using Entrees = std::vector<std::pair<std::string_view, std::string>>;
    struct Paire {
        Entrees premiere;
        Entrees seconde;
    };
    const std::vector<Paire> paires = {
        {{{NomsChamps::TextRl, "50"}, {NomsChamps::TextXl, "30"}}, {}}, // Xs, L/C in every row, then none
        {{{NomsChamps::TextXl, "1e-34"}}, {}},                          // stopped inside its first row
        {{{NomsChamps::TextPas, "0"}}, {{NomsChamps::TextRl, "50"}}},   // stopped by a step that cannot advance
        {{{NomsChamps::TextRl, "0"}}, {{NomsChamps::TextXl, "-200"}}},  // stopped at the ROS
        {{{NomsChamps::TextRl, "50"}, {NomsChamps::TextLmax, "3"}}, {{NomsChamps::TextXl, "1e-34"}}},
    };
    for (const Paire& paire : paires) {
        Execution neuve;
        Execution deuxFois;
        for (const auto& [nom, texte] : paire.seconde) {
            neuve.champs.Remplacer(nom, texte);
        }
        for (const auto& [nom, texte] : paire.premiere) {
            deuxFois.champs.Remplacer(nom, texte);
        }
        deuxFois.Lancer();
        for (const std::string_view nom : {NomsChamps::TextF, NomsChamps::TextRl, NomsChamps::TextXl,
                 NomsChamps::TextZc, NomsChamps::TextK, NomsChamps::TextLmax, NomsChamps::TextPas}) {
            deuxFois.champs.Remplacer(nom, neuve.champs.Lire(nom));
        }
        const std::string cas = neuve.champs.Lire(NomsChamps::TextRl) + " " + neuve.champs.Lire(NomsChamps::TextXl);
        EXPECT_EQ(deuxFois.Lancer(), neuve.Lancer()) << cas;
        EXPECT_EQ(deuxFois.Ros(), neuve.Ros()) << cas;
        EXPECT_EQ(deuxFois.Resultats(), neuve.Resultats()) << cas;
        const ArretCalcul& a = deuxFois.calcul.Arret();
        const ArretCalcul& b = neuve.calcul.Arret();
        EXPECT_TRUE(a.Etape == b.Etape && a.Formule == b.Formule && a.Champ == b.Champ && a.Lignes == b.Lignes &&
            a.L == b.L && a.DerniereL == b.DerniereL)
            << cas;
    }
}

TEST(Calcul, SeparateurDecimalDeLAppelant)
{
    Execution execution({}, ",");
    ASSERT_EQ(execution.Lancer(), IssueCalcul::Terminee);
    EXPECT_EQ(execution.Ros(), "1,00");
    EXPECT_EQ(execution.Lignes()[2], "00,10     600,00        ,00        ,00     600,00   99999,00    1122,78   ");

    // A separator of two bytes is one character: cells are padded by characters.
    const std::string arabe = "\xD9\xAB";
    Execution autre({}, arabe);
    ASSERT_EQ(autre.Lancer(), IssueCalcul::Terminee);
    EXPECT_EQ(autre.Lignes()[2],
        "00" + arabe + "10     600" + arabe + "00        " + arabe + "00        " + arabe + "00     600" + arabe +
            "00   99999" + arabe + "00    1122" + arabe + "78   ");
}

struct CasBalayage {
    const char* nom;
    const char* lmax;
    const char* pas;
    IssueCalcul issue;
    std::vector<std::string> longueurs; // the length cells, in order
};

class Balayage : public testing::TestWithParam<CasBalayage> { };

TEST_P(Balayage, ParcourtLesLongueurs)
{
    const CasBalayage& cas = GetParam();
    Execution execution({{NomsChamps::TextLmax, cas.lmax}, {NomsChamps::TextPas, cas.pas}});
    EXPECT_EQ(execution.Lancer(), cas.issue);
    EXPECT_EQ(execution.Ros(), "1.00"); // written before the sweep in every case
    const std::vector<std::string> lignes = execution.Lignes();
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes.front(), enTete);
    std::vector<std::string> longueurs;
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        longueurs.push_back(Cellules(lignes[i]).front());
    }
    EXPECT_EQ(longueurs, cas.longueurs);
    EXPECT_EQ(execution.Resultats().substr(execution.Resultats().size() - 2), "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cas, Balayage,
    testing::Values(
        // 0.25 is exact in binary: L reaches the end 1.25 exactly, one row past Lmax.
        CasBalayage{
            "PasExact", "1", "25", IssueCalcul::Terminee, {"00.00", "00.25", "00.50", "00.75", "01.00", "01.25"}},
        // end -0.9: the first test fails.
        CasBalayage{"LmaxNegatif", "-1", "10", IssueCalcul::Terminee, {}},
        // end 0.9 with a negative step: L = 0 is already below it.
        CasBalayage{"PasNegatifLmaxPositif", "1", "-10", IssueCalcul::Terminee, {}},
        // end -1.1; the accumulated L after 11 steps lies just below it.
        CasBalayage{"Descendant", "-1", "-10", IssueCalcul::Terminee,
            {"00.00", "-00.10", "-00.20", "-00.30", "-00.40", "-00.50", "-00.60", "-00.70", "-00.80", "-00.90",
                "-01.00"}},
        CasBalayage{"PasNulFinNegative", "-1", "0", IssueCalcul::Terminee, {}},
        // A zero step cannot advance L: its one row, then the run stops.
        CasBalayage{"PasNul", "35", "0", IssueCalcul::PasSansEffet, {"00.00"}},
        CasBalayage{"PasVide", "35", "", IssueCalcul::PasSansEffet, {"00.00"}},
        CasBalayage{"LongueursLarges", "100", "5000", IssueCalcul::Terminee, {"00.00", "50.00", "100.00", "150.00"}}),
    NomDuCas<>{});

TEST(Plafond, ArreteAvantLaLigneDeTrop)
{
    Execution execution;
    execution.calcul.LignesMax = 100;
    EXPECT_EQ(execution.Lancer(), IssueCalcul::TropDeLignes);
    const std::vector<std::string> lignes = execution.Lignes();
    ASSERT_EQ(lignes.size(), 101U);
    EXPECT_EQ(Cellules(lignes.back()).front(), "09.90");
    EXPECT_EQ(execution.Ros(), "1.00");
    EXPECT_EQ(execution.calcul.Arret().Etape, EtapeCalcul::Ligne);
    EXPECT_NEAR(execution.calcul.Arret().L, 10.0F, 1e-4F);

    execution.calcul.LignesMax = 351; // exactly the default table
    EXPECT_EQ(execution.Lancer(), IssueCalcul::Terminee);
    EXPECT_EQ(execution.Lignes().size(), 352U);
}

TEST(Plafond, DeuxCentMilleLignesParDefaut)
{
    Execution execution({{NomsChamps::TextPas, "0.01"}}); // some 350 000 rows
    EXPECT_EQ(execution.Lancer(), IssueCalcul::TropDeLignes);
    EXPECT_EQ(execution.calcul.Arret().Lignes, 200'000U);
    EXPECT_EQ(execution.Lignes().size(), 200'001U);
}

struct CasFaute {
    const char* nom;
    std::vector<std::pair<std::string_view, std::string>> entrees;
    IssueCalcul issue;
    EtapeCalcul etape;
    const char* ros; // TextROS after the run; "before" when it kept its old text
    std::size_t lignes;
};

class Faute : public testing::TestWithParam<CasFaute> { };

TEST_P(Faute, AbandonneEnGardantCeQuiEstEcrit)
{
    const CasFaute& cas = GetParam();
    Execution execution;
    for (const auto& [nom, texte] : cas.entrees) {
        execution.champs.Remplacer(nom, texte);
    }
    execution.champs.Remplacer(NomsChamps::TextROS, "before");
    EXPECT_EQ(execution.Lancer(), cas.issue);
    EXPECT_EQ(execution.calcul.Arret().Etape, cas.etape);
    EXPECT_EQ(execution.Ros(), cas.ros);

    // The header and the completed rows, each whole, and nothing after them.
    const std::vector<std::string> lignes = execution.Lignes();
    ASSERT_EQ(lignes.size(), cas.lignes + 1);
    EXPECT_EQ(lignes.front(), enTete);
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        EXPECT_EQ(Cellules(lignes[i]).size(), 7U);
    }
    const std::string texte = execution.Resultats();
    EXPECT_EQ(texte.substr(texte.size() - 2), "\r\n");
}

const std::string tropLong(32767, '5');

INSTANTIATE_TEST_SUITE_P(Entrees, Faute,
    testing::Values(CasFaute{"CourtCircuit", {{NomsChamps::TextRl, "0"}}, IssueCalcul::DivisionParZero,
                        EtapeCalcul::ROS, "before", 0},
        CasFaute{"ZcNul", {{NomsChamps::TextZc, "0"}}, IssueCalcul::DivisionParZero, EtapeCalcul::ROS, "before", 0},
        // Rl = -Zc: s is 0 and Gamma is 0/0.
        CasFaute{
            "RlMoinsZc", {{NomsChamps::TextRl, "-600"}}, IssueCalcul::OperationInvalide, EtapeCalcul::ROS, "before", 0},
        // Purely reactive loads whose Rho rounds to exactly 1 on a 600 ohm line.
        CasFaute{"Reactif1", {{NomsChamps::TextRl, "0"}, {NomsChamps::TextXl, "1"}}, IssueCalcul::DivisionParZero,
            EtapeCalcul::ROS, "before", 0},
        CasFaute{"Reactif10", {{NomsChamps::TextRl, "0"}, {NomsChamps::TextXl, "10"}}, IssueCalcul::DivisionParZero,
            EtapeCalcul::ROS, "before", 0},
        CasFaute{"Reactif50", {{NomsChamps::TextRl, "0"}, {NomsChamps::TextXl, "50"}}, IssueCalcul::DivisionParZero,
            EtapeCalcul::ROS, "before", 0},
        CasFaute{"Reactif200", {{NomsChamps::TextRl, "0"}, {NomsChamps::TextXl, "200"}}, IssueCalcul::DivisionParZero,
            EtapeCalcul::ROS, "before", 0},
        CasFaute{"Reactif300", {{NomsChamps::TextRl, "0"}, {NomsChamps::TextXl, "300"}}, IssueCalcul::DivisionParZero,
            EtapeCalcul::ROS, "before", 0},
        CasFaute{"Reactif1000", {{NomsChamps::TextRl, "0"}, {NomsChamps::TextXl, "1000"}}, IssueCalcul::DivisionParZero,
            EtapeCalcul::ROS, "before", 0},
        // K 0: the first row's angle is 0/0.
        CasFaute{"KNul", {{NomsChamps::TextK, "0"}}, IssueCalcul::OperationInvalide, EtapeCalcul::Ligne, "1.00", 0},
        // F 0: the first row's L/C divides 99999 by 0.
        CasFaute{"FNul", {{NomsChamps::TextF, "0"}}, IssueCalcul::DivisionParZero, EtapeCalcul::Ligne, "1.00", 0},
        CasFaute{"FVide", {{NomsChamps::TextF, ""}}, IssueCalcul::DivisionParZero, EtapeCalcul::Ligne, "1.00", 0},
        CasFaute{"RlHorsFlottant", {{NomsChamps::TextRl, "1e39"}}, IssueCalcul::Depassement, EtapeCalcul::Lecture,
            "before", 0},
        CasFaute{"PasHorsFlottant", {{NomsChamps::TextPas, "-1e39"}}, IssueCalcul::Depassement, EtapeCalcul::Lecture,
            "before", 0},
        CasFaute{"ChampTropLong", {{NomsChamps::TextK, tropLong}}, IssueCalcul::Depassement, EtapeCalcul::Lecture,
            "before", 0},
        // Xs of 1e-34 at L = 0 makes Xp = (Xs^2 + Rs^2) / Xs = 3.6e39.
        CasFaute{"XpDeborde", {{NomsChamps::TextXl, "1e-34"}}, IssueCalcul::Depassement, EtapeCalcul::Ligne, "1.00", 0},
        // Lmax + step beyond the float range.
        CasFaute{"FinDeborde", {{NomsChamps::TextLmax, "3.4e38"}, {NomsChamps::TextPas, "3.4e38"}},
            IssueCalcul::Depassement, EtapeCalcul::Balayage, "1.00", 0},
        // In the middle of the sweep. Rl 1e-34 with Xl 100 on 600 ohm: normalised,
        // the load's admittance is g + jb with g = 600 * 1e-34 / 100^2 = 6e-36 and
        // b = -6, so Rp = Zc / g_in = Zc (1 + 6t)^2 / (g (1 + t^2)), 1e38 at L = 0,
        // beyond the float range once t > 0.144. With angle = 0.30481 L, t is
        // 0.1225 at L = 0.4 and 0.1536 at L = 0.5: five rows, then the fault.
        CasFaute{"RpDebordeEnCours", {{NomsChamps::TextRl, "1e-34"}, {NomsChamps::TextXl, "100"}},
            IssueCalcul::Depassement, EtapeCalcul::Ligne, "33554432.00", 5}),
    NomDuCas<>{});

TEST(Arret, DitOuLaLectureAEchoue)
{
    Execution execution({{NomsChamps::TextZc, "1e39"}});
    EXPECT_EQ(execution.Lancer(), IssueCalcul::Depassement);
    EXPECT_EQ(execution.calcul.Arret().Champ, NomsChamps::TextZc);

    Execution milieu({{NomsChamps::TextRl, "1e-34"}, {NomsChamps::TextXl, "100"}});
    milieu.Lancer();
    EXPECT_NEAR(milieu.calcul.Arret().L, 0.5F, 1e-6F);
}

} // namespace
