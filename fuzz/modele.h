#pragma once

// A second, independent statement of the run's rules, written from the rules
// and not from the core: plain doubles rounded to float at every store, the C
// library for reading and for the shortest decimal form, and string
// arithmetic for the rounding to hundredths. Slow, and meant to be obviously
// right; the fuzzers and the exhaustive check compare the core against it.

#include "calculation/issue_calcul.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace modele {

// The number at the start of a field's text; nothing when the field faults
// (a value beyond the float range, or 32 767 characters or more).
std::optional<float> Lire(std::string_view texte);

// The shortest decimal digits that read back as a positive float, and the
// power of ten of the first: 1.5 is {"15", 0}, 0.025 is {"25", -2}.
struct Decimal {
    std::string chiffres;
    int exposant = 0;
};
Decimal PlusCourt(float grandeur);

// valeur written with ".00" (sansZeroInitial) or "00.00"; the second form
// takes the shortest digits of |valeur| already found.
std::string Ecrire(float valeur, bool sansZeroInitial, std::string_view separateur);
std::string Ecrire(float valeur, const Decimal& chiffres, bool sansZeroInitial, std::string_view separateur);

struct Execution {
    IssueCalcul issue = IssueCalcul::Terminee;
    std::size_t lignes = 0;
    std::string ros;       // TextROS after the run
    std::string resultats; // TextResultats after the run
};

// One run over the seven inputs in the order F, Rl, Xl, Zc, K, Lmax, Pas.
Execution Calculer(const std::array<std::string, 7>& entrees, std::string_view separateur, std::size_t lignesMax,
    const std::string& rosAvant);

} // namespace modele
