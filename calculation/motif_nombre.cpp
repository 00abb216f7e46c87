#include "motif_nombre.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace {

// Hundredths of |valeur|, as decimal digits with no leading zero ("0" for
// zero). A float has at most 39 integer digits; the buffer leaves room.
struct Centiemes {
    std::array<char, 48> chiffres{};
    int nombre = 0;
};

void EcrireEntier(std::uint64_t n, Centiemes& c)
{
    std::array<char, 20> inverse{};
    int i = 0;
    do {
        inverse[static_cast<std::size_t>(i++)] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    c.nombre = 0;
    while (i > 0) {
        c.chiffres[static_cast<std::size_t>(c.nombre++)] = inverse[static_cast<std::size_t>(--i)];
    }
}

// The exact binary value rounds like the shortest decimal form unless it lies
// within that form's reach (half a float ulp, in hundredths 50 ulp) of a half
// hundredth: then the fast way decides alone, and it is almost always.
bool CentiemesRapides(float grandeur, Centiemes& c)
{
    const auto bits = std::bit_cast<std::uint32_t>(grandeur);
    const auto exposant = static_cast<std::uint64_t>(bits >> 23U);
    constexpr std::uint64_t exposantUlpCentieme = 143; // ulp 2^-7, the last below 0.01
    if (exposant > exposantUlpCentieme) {
        return false;
    }
    // ulp = 2^(exposant - 150), with subnormals spaced like the least normals.
    const std::uint64_t exposantUlp = (exposant == 0 ? 1 : exposant) + 1023 - 150;
    const double portee = 50.0 * std::bit_cast<double>(exposantUlp << 52U);

    const double centiemes = static_cast<double>(grandeur) * 100.0; // exact: 24 + 7 bits
    const double entiers = std::floor(centiemes);
    const double reste = centiemes - entiers;
    if (std::fabs(reste - 0.5) <= portee) {
        return false;
    }
    EcrireEntier(static_cast<std::uint64_t>(entiers) + (reste > 0.5 ? 1U : 0U), c);
    return true;
}

void IncrementerDecimal(Centiemes& c)
{
    int i = c.nombre - 1;
    while (i >= 0 && c.chiffres[static_cast<std::size_t>(i)] == '9') {
        c.chiffres[static_cast<std::size_t>(i--)] = '0';
    }
    if (i >= 0) {
        ++c.chiffres[static_cast<std::size_t>(i)];
        return;
    }
    for (int j = c.nombre; j > 0; --j) {
        c.chiffres[static_cast<std::size_t>(j)] = c.chiffres[static_cast<std::size_t>(j - 1)];
    }
    c.chiffres[0] = '1';
    ++c.nombre;
}

// Rounds the shortest decimal form, read off to_chars as d.ddde±XX.
void CentiemesExacts(float grandeur, Centiemes& c)
{
    std::array<char, 32> texte{};
    const auto fin = std::to_chars(texte.data(), texte.data() + texte.size(), grandeur,
                                   std::chars_format::scientific)
                         .ptr;
    std::array<char, 16> mantisse{};
    int chiffres = 0;
    const char* p = texte.data();
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            mantisse[static_cast<std::size_t>(chiffres++)] = *p;
        }
    }
    int exposant = 0;
    std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, fin, exposant);

    // Digits at 10^-2 and above; the next one decides the rounding.
    const int gardes = exposant + 3;
    c.nombre = 0;
    for (int i = 0; i < gardes; ++i) {
        c.chiffres[static_cast<std::size_t>(c.nombre++)] =
            i < chiffres ? mantisse[static_cast<std::size_t>(i)] : '0';
    }
    const bool arrondirHaut = gardes >= 0 && gardes < chiffres && mantisse[static_cast<std::size_t>(gardes)] >= '5';
    if (c.nombre == 0) {
        c.chiffres[0] = '0';
        c.nombre = 1;
    }
    if (arrondirHaut) {
        IncrementerDecimal(c);
    }
    int zeros = 0;
    while (zeros < c.nombre - 1 && c.chiffres[static_cast<std::size_t>(zeros)] == '0') {
        ++zeros;
    }
    if (zeros > 0) {
        for (int i = zeros; i < c.nombre; ++i) {
            c.chiffres[static_cast<std::size_t>(i - zeros)] = c.chiffres[static_cast<std::size_t>(i)];
        }
        c.nombre -= zeros;
    }
}

} // namespace

void EcrireNombre(float valeur, Motif motif, std::string_view separateur, std::string& sortie)
{
    const float grandeur = std::fabs(valeur);
    Centiemes c;
    if (!CentiemesRapides(grandeur, c)) {
        CentiemesExacts(grandeur, c);
    }

    const std::string_view chiffres(c.chiffres.data(), static_cast<std::size_t>(c.nombre));
    const bool nul = chiffres == "0";
    const std::size_t entiers = chiffres.size() > 2 ? chiffres.size() - 2 : 0;
    const std::size_t minimum = motif == Motif::DeuxChiffres ? 2 : 0;

    sortie.clear();
    if (std::signbit(valeur) && !nul) {
        sortie += '-';
    }
    sortie.append(entiers < minimum ? minimum - entiers : 0, '0');
    sortie.append(chiffres.substr(0, entiers));
    sortie.append(separateur);
    sortie.append(chiffres.size() < 2 ? 2 - chiffres.size() : 0, '0');
    sortie.append(chiffres.substr(entiers));
}
