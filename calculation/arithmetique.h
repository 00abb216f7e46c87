#pragma once

#include "issue_calcul.h"

#include <cmath>

// The checked operations of the run. Intermediates are doubles; a value is
// rounded to 32 bits only where it is stored, through Arrondi32, which is
// where an overflow of the float range shows.

[[nodiscard]] inline float Arrondi32(double valeur)
{
    if (std::isnan(valeur)) {
        throw FauteCalcul{IssueCalcul::OperationInvalide};
    }
    const auto arrondi = static_cast<float>(valeur);
    if (std::isinf(arrondi)) {
        throw FauteCalcul{IssueCalcul::Depassement};
    }
    return arrondi;
}

// IEEE calls x/0 a division by zero, and 0/0 an invalid operation.
[[nodiscard]] inline double Diviser(double numerateur, double denominateur)
{
    if (denominateur == 0.0) {
        throw FauteCalcul{numerateur == 0.0 || std::isnan(numerateur) ? IssueCalcul::OperationInvalide
                                                                      : IssueCalcul::DivisionParZero};
    }
    return numerateur / denominateur;
}
