#include "arithmetique.h"
#include "calculateur.h"
#include "texte_utf8.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace {

bool EstChiffre(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal order of magnitude of a number that from_chars found out of the
// double range: above zero it is too large, below too small.
std::int64_t OrdreDeGrandeur(std::string_view mantisse, std::string_view exposant)
{
    std::int64_t ordre = 0;
    bool avantPoint = true;
    bool significatif = false;
    for (const char c : mantisse) {
        if (c == '.') {
            avantPoint = false;
        } else if (avantPoint) {
            significatif = significatif || c != '0';
            ordre += significatif ? 1 : 0;
        } else if (!significatif) {
            if (c != '0') {
                break;
            }
            --ordre;
        }
    }
    std::int64_t puissance = 0;
    if (!exposant.empty()) {
        const bool negatif = exposant.front() == '-';
        const std::size_t debut = exposant.front() == '-' || exposant.front() == '+' ? 1 : 0;
        const auto lu = std::from_chars(exposant.data() + debut, exposant.data() + exposant.size(), puissance);
        // Far beyond any double, and far from overflowing the sum below.
        constexpr std::int64_t sature = 1'000'000'000'000;
        if (lu.ec == std::errc::result_out_of_range || puissance > sature) {
            puissance = sature;
        }
        puissance = negatif ? -puissance : puissance;
    }
    return ordre + puissance;
}

// Reads the number at the start of texte, as the run defines it: blanks, an
// optional sign, digits with at most one ".", an optional exponent whose
// letter counts only when a digit follows. Anything else ends the number.
double LireDouble(std::string_view texte)
{
    std::size_t i = 0;
    while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t')) {
        ++i;
    }
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
        negatif = texte[i] == '-';
        ++i;
    }
    const std::size_t debutMantisse = i;
    std::size_t chiffres = 0;
    for (; i < texte.size() && EstChiffre(texte[i]); ++i) {
        ++chiffres;
    }
    if (i < texte.size() && texte[i] == '.') {
        for (++i; i < texte.size() && EstChiffre(texte[i]); ++i) {
            ++chiffres;
        }
    }
    if (chiffres == 0) {
        return 0.0;
    }
    const std::string_view mantisse = texte.substr(debutMantisse, i - debutMantisse);

    std::string_view exposant;
    if (i < texte.size() && (texte[i] == 'e' || texte[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < texte.size() && (texte[j] == '+' || texte[j] == '-')) {
            ++j;
        }
        const std::size_t debutChiffres = j;
        while (j < texte.size() && EstChiffre(texte[j])) {
            ++j;
        }
        if (j > debutChiffres) {
            exposant = texte.substr(i + 1, j - i - 1);
            i = j;
        }
    }

    double valeur = 0.0;
    const char* fin = texte.data() + i;
    const auto lu = std::from_chars(mantisse.data(), fin, valeur, std::chars_format::general);
    if (lu.ec == std::errc::result_out_of_range) {
        if (OrdreDeGrandeur(mantisse, exposant) > 0) {
            throw FauteCalcul{IssueCalcul::Depassement};
        }
        valeur = 0.0;
    }
    return negatif ? -valeur : valeur;
}

} // namespace

float Calculateur::LireNombre(const std::string& texte)
{
    if (CompterCaracteres(texte) > CaracteresMax) {
        throw FauteCalcul{IssueCalcul::Depassement};
    }
    Tampon = texte;
    // Indice counts characters, not bytes; a "," is one byte in UTF-8, and no
    // byte of a longer character can be mistaken for it.
    Indice = 0;
    for (char& octet : Tampon) {
        if (!EstOctetDeSuite(octet)) {
            ++Indice;
        }
        if (octet == ',') {
            octet = '.';
        }
    }
    return Arrondi32(LireDouble(Tampon));
}

void Calculateur::LireEntrees()
{
    const auto lire = [this](std::string_view nom) {
        arret_.Champ = nom;
        return LireNombre(champs_.Lire(nom));
    };
    Etat.Rl = lire(NomsChamps::TextRl);
    Etat.Xl = lire(NomsChamps::TextXl);
    Etat.F = lire(NomsChamps::TextF);
    Etat.Zc = lire(NomsChamps::TextZc);
    Etat.K = lire(NomsChamps::TextK);
    Etat.Lmax = lire(NomsChamps::TextLmax);
    Etat.Pas = lire(NomsChamps::TextPas);
    arret_.Champ = {};
}
