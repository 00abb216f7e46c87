// The core against the independent model of its rules (fuzz/modele.cpp), on
// seeded random inputs shaped at the edges the model knows: sign and digit
// sequences a reader may take for a number, magnitudes at and past the float
// and double ranges written with many digits, values on the rounding
// boundaries of both number patterns, cells of every width, loads of every
// sign, one- to four-byte decimal marks. What the fuzzers find, ctest finds.
// MODELE_GRAINE=n runs another seed; a failure prints the one it used.
#include "calculation/calculateur.h"
#include "fuzz/modele.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using Hasard = std::mt19937_64;

std::uint64_t Graine()
{
    const char* texte = std::getenv("MODELE_GRAINE");
    return texte == nullptr ? 20261225 : std::strtoull(texte, nullptr, 10);
}

std::size_t Choix(Hasard& hasard, std::size_t n)
{
    return static_cast<std::size_t>(hasard() % n);
}

template <class T, std::size_t N> const T& UnDe(Hasard& hasard, const std::array<T, N>& valeurs)
{
    return valeurs[Choix(hasard, N)];
}

std::string Chiffres(Hasard& hasard, std::size_t n)
{
    std::string chiffres;
    const std::size_t forme = Choix(hasard, 4); // all 0, all 9, or any
    for (std::size_t i = 0; i < n; ++i) {
        chiffres += forme == 0 ? '0' : forme == 1 ? '9' : static_cast<char>('0' + Choix(hasard, 10));
    }
    return chiffres;
}

// Texts at the edges of the reading, whole.
const std::array<std::string, 48> bords = {"0", "-0", "+0", ".5", ",5", "5.", "5,", "-.5", "+-5", "-+5", "--5", "++5",
    "-", "+", ".", ",", "e5", "5e", "5e+", "5e-", "5E3", "5e+3", "5e-3", "5e3.5", "5 e3", "1e38", "3.4028234e38",
    "3.40282347e38", "3.4028235e38", "3.40282356e38", "3.4028236e38", "-3.4028236e38",
    // FLT_MAX in full; the midpoint between it and 2^128, where a reading
    // starts to overflow, and the integer below it.
    "340282346638528859811704183484516925440", "340282356779733661637539395458142568448",
    "340282356779733661637539395458142568447.999", "1.17549435e-38", "1.4e-45",
    // Half the smallest subnormal, which rounds to 0, and just above it.
    "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181060791015625e-46",
    "7.006492321624086e-46", "1e-46", "1.7976931348623157e308", "1e309", "2e-324", "1e-400", "1e400", "16777217",
    "99999", "0.005"};

// A float on or beside a half-hundredth, where both patterns round.
std::string PresDUnDemiCentieme(Hasard& hasard)
{
    const auto k = static_cast<double>(Choix(hasard, 2'000'000)) - 1'000'000.0;
    const double echelle = UnDe(hasard, std::array{1.0, 1e3, 1e6, 1e-3});
    auto v = static_cast<float>((k + 0.5) / 100.0 * echelle);
    for (std::size_t pas = Choix(hasard, 3); pas > 0; --pas) {
        v = std::nextafter(v, Choix(hasard, 2) == 0 ? -INFINITY : INFINITY);
    }
    std::ostringstream texte;
    texte << std::setprecision(9) << v;
    return texte.str();
}

// Any magnitude from 1e-50 to 1e45, in many digits, fixed or scientific.
std::string Grandeur(Hasard& hasard)
{
    const std::string marque = Choix(hasard, 2) == 0 ? "." : ",";
    const auto puissance = static_cast<int>(Choix(hasard, 96)) - 50;
    const std::string mantisse = std::to_string(1 + Choix(hasard, 9)) + marque + Chiffres(hasard, Choix(hasard, 45));
    if (Choix(hasard, 3) > 0 || puissance < -30 || puissance > 40) {
        return mantisse + UnDe(hasard, std::array<std::string, 3>{"e", "E", "e+"}) + std::to_string(puissance);
    }
    return puissance >= 0 ? std::to_string(1 + Choix(hasard, 9)) +
            Chiffres(hasard, static_cast<std::size_t>(puissance)) + marque + Chiffres(hasard, Choix(hasard, 10))
                          : "0" + marque + std::string(static_cast<std::size_t>(-puissance), '0') +
            Chiffres(hasard, 1 + Choix(hasard, 20));
}

// A number as a user may type it, or mistype it.
std::string Nombre(Hasard& hasard)
{
    std::string texte;
    switch (Choix(hasard, 4)) {
    case 0:
        texte = UnDe(hasard, bords);
        break;
    case 1:
        texte = PresDUnDemiCentieme(hasard);
        break;
    default:
        texte = Grandeur(hasard);
        break;
    }
    if (Choix(hasard, 3) == 0 && texte.front() != '-' && texte.front() != '+') {
        texte = UnDe(hasard, std::array<std::string, 5>{"-", "+", "-", "--", "+-"}) + texte;
    }
    if (Choix(hasard, 6) == 0) {
        texte = UnDe(hasard, std::array<std::string, 4>{" ", "\t", "  ", "\u00A0"}) + texte;
    }
    if (Choix(hasard, 6) == 0) {
        texte += UnDe(hasard, std::array<std::string, 5>{" \u03A9", "abc", "\u00A0", "e", "5\u066B5"});
    }
    return texte;
}

// Inputs a run can sweep, or any number in one field or more.
std::array<std::string, 7> Entrees(Hasard& hasard)
{
    std::array<std::string, 7> entrees = {"14.175", "600", "0", "600", "0.974", "1", "10"};
    const std::array<std::string, 7> ordinaires = {std::to_string(1 + Choix(hasard, 50)),
        std::to_string(static_cast<int>(Choix(hasard, 2000)) - 1000),
        std::to_string(static_cast<int>(Choix(hasard, 2000)) - 1000), std::to_string(1 + Choix(hasard, 600)),
        "0." + std::to_string(50 + Choix(hasard, 50)), std::to_string(Choix(hasard, 20)),
        std::to_string(1 + Choix(hasard, 50))};
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        const std::size_t forme = Choix(hasard, 16);
        entrees[i] = forme < 2 ? Nombre(hasard) : forme == 2 ? std::string() : ordinaires[i];
    }
    return entrees;
}

std::string Cite(const std::array<std::string, 7>& entrees, std::string_view separateur)
{
    std::string texte = "separator '" + std::string(separateur) + "', inputs F, RL, XL, Zc, K, Lmax, Pas:";
    for (const std::string& entree : entrees) {
        texte += " '" + entree + "'";
    }
    return texte;
}

} // namespace

TEST(ContreLeModele, LectureDesNombres)
{
    const std::uint64_t graine = Graine();
    Hasard hasard(graine);
    TableChamps champs;
    Calculateur calcul(champs);
    for (int cas = 0; cas < 100'000; ++cas) {
        std::string texte = Nombre(hasard);
        // One in a hundred at the longest text read, a character either side:
        // padded after the number, in one-, two- and four-byte characters.
        if (cas % 100 == 0) {
            const std::size_t voulus = Calculateur::CaracteresMax - 1 + Choix(hasard, 3);
            const std::string bourre = UnDe(hasard, std::array<std::string, 3>{"x", "\u00E9", "\U0001D11E"});
            std::size_t caracteres = 0;
            for (const char octet : texte) {
                caracteres += (static_cast<unsigned char>(octet) & 0xC0U) == 0x80U ? 0 : 1;
            }
            for (; caracteres < voulus; ++caracteres) {
                texte += bourre;
            }
        }
        std::optional<float> lu;
        try {
            lu = calcul.LireNombre(texte);
        } catch (const FauteCalcul& faute) {
            ASSERT_EQ(faute.Issue, IssueCalcul::Depassement) << texte.substr(0, 80);
        }
        const std::optional<float> attendu = modele::Lire(texte);
        ASSERT_EQ(lu.has_value(), attendu.has_value()) << "'" << texte.substr(0, 80) << "', seed " << graine;
        if (lu) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(*lu), std::bit_cast<std::uint32_t>(*attendu))
                << "'" << texte.substr(0, 80) << "' read " << *lu << ", the model " << *attendu << ", seed " << graine;
        }
    }
}

TEST(ContreLeModele, Executions)
{
    constexpr std::array<std::string_view, 7> noms = {NomsChamps::TextF, NomsChamps::TextRl, NomsChamps::TextXl,
        NomsChamps::TextZc, NomsChamps::TextK, NomsChamps::TextLmax, NomsChamps::TextPas};
    constexpr std::array<std::string_view, 4> separateurs = {".", ",", "\u066B", "\U0001D11E"};
    constexpr std::size_t lignesMax = 64;
    const std::uint64_t graine = Graine();
    Hasard hasard(graine + 1);
    for (int cas = 0; cas < 10'000; ++cas) {
        const std::array<std::string, 7> entrees = Entrees(hasard);
        const std::string_view separateur = UnDe(hasard, separateurs);
        TableChamps champs;
        for (std::size_t i = 0; i < noms.size(); ++i) {
            champs.Remplacer(noms[i], entrees[i]);
        }
        champs.Remplacer(NomsChamps::TextROS, "avant");
        Calculateur calcul(champs, std::string(separateur));
        calcul.LignesMax = lignesMax;
        const IssueCalcul issue = calcul.Calculer();
        const modele::Execution attendu = modele::Calculer(entrees, separateur, lignesMax, "avant");
        const std::string quoi = Cite(entrees, separateur) + ", seed " + std::to_string(graine);
        ASSERT_EQ(issue, attendu.issue) << quoi;
        ASSERT_EQ(calcul.Arret().Lignes, attendu.lignes) << quoi;
        ASSERT_EQ(champs.Lire(NomsChamps::TextROS), attendu.ros) << quoi;
        ASSERT_EQ(champs.Lire(NomsChamps::TextResultats), attendu.resultats) << quoi;
    }
}
