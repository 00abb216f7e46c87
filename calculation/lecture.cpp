#include "arithmetique.h"
#include "calculateur.h"
#include "texte_utf8.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <string_view>

namespace {

bool EstChiffre(char c)
{
    return c >= '0' && c <= '9';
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
            i = j;
        }
    }

    // Correctly rounded on every platform, however many digits: past the
    // double range it gives infinity, below it zero or a subnormal, which
    // the 32-bit store makes zero.
    double valeur = 0.0;
    fast_float::from_chars(mantisse.data(), texte.data() + i, valeur, fast_float::chars_format::general);
    if (std::isinf(valeur)) {
        throw FauteCalcul{IssueCalcul::Depassement};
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
