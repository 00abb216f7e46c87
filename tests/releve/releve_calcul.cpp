// A headless run for comparing platforms: the seven inputs from the command
// line, the outcome and both output texts written byte for byte to a file.
// Usage: releve_calcul FILE SEPARATOR F RL XL ZC K LMAX PAS
#include "calculation/calculateur.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

int main(int argc, char* argv[])
{
    constexpr int attendus = 10;
    if (argc != attendus) {
        std::fputs("usage: releve_calcul FILE SEPARATOR F RL XL ZC K LMAX PAS\n", stderr);
        return 2;
    }
    const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    constexpr std::array<std::string_view, 7> entrees = {NomsChamps::TextF, NomsChamps::TextRl, NomsChamps::TextXl,
        NomsChamps::TextZc, NomsChamps::TextK, NomsChamps::TextLmax, NomsChamps::TextPas};

    TableChamps champs;
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        champs.Remplacer(entrees[i], arguments[3 + i]);
    }
    Calculateur calcul(champs, arguments[2]);
    const IssueCalcul issue = calcul.Calculer();

    // Binary, so that no platform turns the table's CR LF into anything else.
    std::ofstream sortie(arguments[1], std::ios::binary);
    sortie << "issue " << static_cast<int>(issue) << "\r\nlignes " << calcul.Arret().Lignes << "\r\nTextROS "
           << champs.Lire(NomsChamps::TextROS) << "\r\nTextResultats\r\n"
           << champs.Lire(NomsChamps::TextResultats);
    return sortie.good() ? 0 : 1;
}
