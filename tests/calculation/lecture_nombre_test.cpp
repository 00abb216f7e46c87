#include "entrees.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct CasLecture {
    std::string texte;
    float attendu;
};

class LectureNombre : public testing::TestWithParam<CasLecture> { };

TEST_P(LectureNombre, LitLeNombreEnTete)
{
    TableChamps champs;
    Calculateur calcul(champs);
    EXPECT_EQ(calcul.LireNombre(GetParam().texte), GetParam().attendu) << '"' << GetParam().texte << '"';
}

// Expected values are the decimal read as a double, then rounded to float.
INSTANTIATE_TEST_SUITE_P(Textes, LectureNombre,
    testing::Values(CasLecture{"14.175", 14.175F}, CasLecture{"14,175", 14.175F}, CasLecture{"600 ohms", 600.0F},
        CasLecture{"", 0.0F}, CasLecture{"abc", 0.0F},
        CasLecture{"1,234.5", 1.234F}, // the comma becomes a second point
        CasLecture{"-25", -25.0F}, CasLecture{"+3", 3.0F}, CasLecture{".5", 0.5F}, CasLecture{"5.", 5.0F},
        CasLecture{"-", 0.0F}, CasLecture{".", 0.0F}, CasLecture{"  \t42", 42.0F}, // leading blanks are skipped
        CasLecture{"1 000", 1.0F},                                                 // a blank inside ends the number
        CasLecture{"2E3", 2000.0F}, CasLecture{"2.5e-1x", 0.25F}, CasLecture{"1e", 1.0F}, CasLecture{"1e+", 1.0F},
        CasLecture{"7e-", 7.0F}, CasLecture{"1d5", 1.0F}, CasLecture{"0x10", 0.0F}, CasLecture{"inf", 0.0F},
        CasLecture{"nan", 0.0F}, CasLecture{"\xEF\xBC\x91\xEF\xBC\x92", 0.0F}, // fullwidth 12
        CasLecture{"1e-34", 1e-34F}, CasLecture{"1e-40", 1e-40F},              // subnormal, not a fault
        CasLecture{"1e-50", 0.0F},                                             // below the float range
        CasLecture{"1e-400", 0.0F},                                            // below the double range
        CasLecture{"0." + std::string(400, '0') + "1", 0.0F},
        CasLecture{"3.4028235e38", std::numeric_limits<float>::max()},
        CasLecture{"-3.4028235e38", -std::numeric_limits<float>::max()},
        CasLecture{"0." + std::string(300, '0') + "1e310", 1e9F}, CasLecture{"1" + std::string(32765, ' '), 1.0F}));

class LectureDepassement : public testing::TestWithParam<std::string> { };

TEST_P(LectureDepassement, EstUnDepassement)
{
    TableChamps champs;
    Calculateur calcul(champs);
    try {
        (void)calcul.LireNombre(GetParam());
        ADD_FAILURE() << "read without fault: " << GetParam().substr(0, 40);
    } catch (const FauteCalcul& faute) {
        EXPECT_EQ(faute.Issue, IssueCalcul::Depassement);
    }
}

// Beyond the float range, beyond the double range, or a text too long to read
// (32 767 characters or more, however many bytes they take).
INSTANTIATE_TEST_SUITE_P(Textes, LectureDepassement,
    testing::Values("1e39", "-1e39", "3.4028236e38", "1e400", "1e99999999999999999999", "1e9223372036854775807",
        "12e9223372036854775807", "1" + std::string(400, '0'), std::string(32767, '1'), std::string(32767, ' '),
        "1" + std::string(32766, ' ')));

TEST(LectureLongueur, CompteLesCaracteresEtNonLesOctets)
{
    TableChamps champs;
    Calculateur calcul(champs);
    std::string accents;
    for (int i = 0; i < 32766; ++i) {
        accents += "\xC3\xA9"; // é, two bytes
    }
    EXPECT_EQ(calcul.LireNombre("7" + accents.substr(2)), 7.0F);
    EXPECT_THROW((void)calcul.LireNombre("7" + accents), FauteCalcul);
}

TEST(LectureChamp, LeChampGardeLeTexteTape)
{
    Execution virgule({{NomsChamps::TextF, "14,175"}});
    Execution point;
    ASSERT_EQ(virgule.Lancer(), IssueCalcul::Terminee);
    ASSERT_EQ(point.Lancer(), IssueCalcul::Terminee);
    EXPECT_EQ(virgule.champs.Lire(NomsChamps::TextF), "14,175");
    EXPECT_EQ(virgule.Resultats(), point.Resultats());
}

} // namespace
