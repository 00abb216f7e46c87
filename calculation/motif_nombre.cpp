#include "motif_nombre.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

// Hundredths of |valeur| as decimal digits with no leading zero ("0" for
// zero), right-aligned: a float has at most 39 integer digits, plus two
// decimals and a carry. Locals hold the positions: stores through char may
// alias a member, which would then be written back after every digit.
struct Centiemes {
    std::array<char, 48> chiffres{};
    std::size_t debut = 48;

    [[nodiscard]] std::string_view Vue() const { return {chiffres.data() + debut, chiffres.size() - debut}; }
};

constexpr std::array<char, 200> paires = [] {
    std::array<char, 200> table{};
    for (std::size_t i = 0; i < 100; ++i) {
        table[2 * i] = static_cast<char>('0' + i / 10);
        table[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return table;
}();

// The exact binary value rounds like the shortest decimal form unless it lies
// within that form's reach (half a float ulp, so 50 ulp in hundredths) of a
// half hundredth: then the fast way decides alone, and it almost always does.
// In integers: |valeur| * 100 = mantisse * 100 / 2^decalage, and one ulp of
// |valeur| is 1 / 2^decalage.
bool CentiemesRapides(float grandeur, std::uint32_t& centiemes)
{
    const auto bits = std::bit_cast<std::uint32_t>(grandeur);
    const std::uint32_t exposant = bits >> 23U;
    constexpr std::uint32_t exposantUlpCentieme = 143; // ulp 2^-7, the last below 0.01
    if (exposant > exposantUlpCentieme) {
        return false;
    }
    constexpr std::uint32_t bitsMantisse = 0x7FFFFFU;
    const std::uint64_t mantisse = exposant == 0 ? bits & bitsMantisse : (bits & bitsMantisse) | 0x800000U;
    const std::uint32_t decalage = 150 - (exposant == 0 ? 1 : exposant); // 7 or more
    constexpr std::uint32_t bitsProduit = 31;                            // mantisse * 100 < 2^31
    if (decalage > bitsProduit) {
        centiemes = 0; // below a quarter of a hundredth
        return true;
    }
    const std::uint64_t produit = mantisse * 100U;
    const std::uint64_t entiers = produit >> decalage;
    const std::uint64_t reste = produit & ((std::uint64_t{1} << decalage) - 1U);
    const std::uint64_t demi = std::uint64_t{1} << (decalage - 1U);
    constexpr std::uint64_t portee = 50;
    if (reste + portee >= demi && reste <= demi + portee) {
        return false;
    }
    centiemes = static_cast<std::uint32_t>(entiers + (reste > demi ? 1U : 0U));
    return true;
}

// Integer digits of a value below 1 000 000; none for 0.
std::size_t NombreDeChiffres(std::uint32_t entiers)
{
    return entiers >= 100'000 ? 6
        : entiers >= 10'000   ? 5
        : entiers >= 1'000    ? 4
        : entiers >= 100      ? 3
        : entiers >= 10       ? 2
        : entiers >= 1        ? 1
                              : 0;
}

// Writes n digits of entiers ending just before fin, right to left, two at a time.
void EcrireChiffres(std::uint32_t entiers, std::size_t n, char* fin)
{
    for (; n >= 2; n -= 2) {
        const std::size_t paire = 2 * static_cast<std::size_t>(entiers % 100);
        entiers /= 100;
        *--fin = paires[paire + 1];
        *--fin = paires[paire];
    }
    if (n == 1) {
        *--fin = static_cast<char>('0' + entiers);
    }
}

// The common case, below 131 072 and so at most six integer digits, written
// straight into the text: this is most of the time spent on a table.
void EcrireCentiemes(
    std::uint32_t centiemes, bool negatif, Motif motif, std::string_view separateur, TexteCellule& sortie)
{
    char* texte = sortie.Donnees();
    std::size_t p = 0;
    if (negatif && centiemes != 0) {
        texte[p++] = '-';
    }
    const std::uint32_t entiers = centiemes / 100;
    const std::size_t decimales = centiemes % 100;
    std::size_t chiffres = NombreDeChiffres(entiers);
    if (motif == Motif::DeuxChiffres && chiffres < 2) {
        chiffres = 2;
    }
    p += chiffres;
    EcrireChiffres(entiers, chiffres, texte + p);
    if (separateur.size() == 1) {
        texte[p++] = separateur.front();
    } else {
        for (const char octet : separateur) {
            texte[p++] = octet;
        }
    }
    texte[p++] = paires[2 * decimales];
    texte[p++] = paires[2 * decimales + 1];
    sortie.Retailler(p);
}

// Rounds the shortest decimal form, read off to_chars as d.ddde±XX.
void CentiemesExacts(float grandeur, Centiemes& c)
{
    std::array<char, 32> texte{};
    const char* fin =
        std::to_chars(texte.data(), texte.data() + texte.size(), grandeur, std::chars_format::scientific).ptr;
    std::array<char, 16> mantisse{};
    std::size_t chiffres = 0;
    const char* p = texte.data();
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            mantisse[chiffres++] = *p;
        }
    }
    int exposant = 0;
    std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, fin, exposant);

    // The digits at 10^-2 and above, and the next one, which decides.
    const int gardes = exposant + 3;
    std::array<char, 48> gardees{};
    std::size_t nombre = 0;
    for (int i = 0; i < gardes; ++i) {
        const auto position = static_cast<std::size_t>(i);
        gardees[nombre++] = position < chiffres ? mantisse[position] : '0';
    }
    const bool arrondirHaut =
        gardes >= 0 && static_cast<std::size_t>(gardes) < chiffres && mantisse[static_cast<std::size_t>(gardes)] >= '5';

    std::size_t debut = c.chiffres.size();
    bool retenue = arrondirHaut;
    while (nombre > 0) {
        char chiffre = gardees[--nombre];
        if (retenue) {
            retenue = chiffre == '9';
            chiffre = retenue ? '0' : static_cast<char>(chiffre + 1);
        }
        c.chiffres[--debut] = chiffre;
    }
    if (retenue || debut == c.chiffres.size()) {
        c.chiffres[--debut] = retenue ? '1' : '0';
    }
    while (debut < c.chiffres.size() - 1 && c.chiffres[debut] == '0') {
        ++debut;
    }
    c.debut = debut;
}

// Values from 131 072 up, or within reach of a half hundredth: rare, and kept
// out of line so that the common case stays small.
[[gnu::noinline]] void EcrireExact(float valeur, Motif motif, std::string_view separateur, TexteCellule& sortie)
{
    Centiemes c;
    CentiemesExacts(std::fabs(valeur), c);
    const std::string_view chiffres = c.Vue();
    const std::size_t entiers = chiffres.size() > 2 ? chiffres.size() - 2 : 0;
    const std::size_t minimum = motif == Motif::DeuxChiffres ? 2 : 0;

    sortie.Vider();
    if (std::signbit(valeur) && chiffres != "0") {
        sortie.Ajouter('-');
    }
    if (entiers < minimum) {
        sortie.AjouterRepetition('0', minimum - entiers);
    }
    sortie.Ajouter(chiffres.substr(0, entiers));
    sortie.Ajouter(separateur);
    if (chiffres.size() < 2) {
        sortie.Ajouter('0');
    }
    sortie.Ajouter(chiffres.substr(entiers));
}

} // namespace

void EcrireNombre(float valeur, Motif motif, std::string_view separateur, TexteCellule& sortie)
{
    separateur = separateur.substr(0, OctetsSeparateurMax);
    if (std::uint32_t centiemes = 0; CentiemesRapides(std::fabs(valeur), centiemes)) {
        EcrireCentiemes(centiemes, std::signbit(valeur), motif, separateur, sortie);
        return;
    }
    EcrireExact(valeur, motif, separateur, sortie);
}
