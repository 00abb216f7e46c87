/*
 * Gives tests a ready calculation: a table of fields filled with default inputs, a calculator
 * built on it, and helpers that cut the resulting text into lines and cells. A test changes fields
 * through the constructor or champs, calls Lancer, then reads the results back from the same
 * table. The expected header and the case namer serve the test suites.
 */
#pragma once

#include "calculation/calculateur.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The window's initial texts, and a run over them with some fields changed.
struct Execution {
    // Must stay declared before calcul: members are initialised in declaration order, and calcul's
    // constructor receives champs.
    TableChamps champs;
    Calculateur calcul;
    IssueCalcul issue = IssueCalcul::Terminee;

    explicit Execution(
        std::initializer_list<std::pair<std::string_view, std::string>> changes = {}, std::string separateur = ".")
        : calcul(champs, std::move(separateur))
    {
        champs.Remplacer(NomsChamps::TextF, "14.175");
        champs.Remplacer(NomsChamps::TextRl, "600");
        champs.Remplacer(NomsChamps::TextXl, "0");
        champs.Remplacer(NomsChamps::TextZc, "600");
        champs.Remplacer(NomsChamps::TextK, "0.974");
        champs.Remplacer(NomsChamps::TextLmax, "35");
        champs.Remplacer(NomsChamps::TextPas, "10");
        for (const auto& [nom, texte] : changes) {
            champs.Remplacer(nom, texte);
        }
    }

    IssueCalcul Lancer()
    {
        issue = calcul.Calculer();
        return issue;
    }

    [[nodiscard]] std::string Ros() const { return champs.Lire(NomsChamps::TextROS); }
    [[nodiscard]] std::string Resultats() const { return champs.Lire(NomsChamps::TextResultats); }

    // The table's lines without their CR LF; the header is line 0.
    [[nodiscard]] std::vector<std::string> Lignes() const
    {
        std::vector<std::string> lignes;
        const std::string texte = Resultats();
        std::size_t debut = 0;
        // A final CR LF ends the loop without adding an empty line, while a tail lacking one is
        // kept as a line of its own.
        while (debut < texte.size()) {
            const std::size_t fin = texte.find("\r\n", debut);
            lignes.push_back(texte.substr(debut, fin - debut));
            debut = fin == std::string::npos ? texte.size() : fin + 2;
        }
        return lignes;
    }
};

// The cells of a row: runs of characters between blanks.
inline std::vector<std::string> Cellules(const std::string& ligne)
{
    std::vector<std::string> cellules;
    std::istringstream flux(ligne);
    for (std::string cellule; flux >> cellule;) {
        cellules.push_back(cellule);
    }
    return cellules;
}

inline constexpr std::string_view enTete = "Long       Rs         Xs        L+/C-       Rp         Xp        L+/C-";

// Names a parameterised case after its nom field.
template <typename = void> struct NomDuCas {
    // The call operator is itself a template, so NomDuCas<> works for any case type with a nom
    // member.
    template <typename Cas> std::string operator()(const testing::TestParamInfo<Cas>& parametre) const
    {
        return parametre.param.nom;
    }
};
