// Any text read as a number: no crash, no undefined behaviour, and a finite
// float or an overflow, the same whichever decimal mark the text uses.
#include "calculation/calculateur.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool Lire(Calculateur& calcul, const std::string& texte, float& valeur)
{
    try {
        valeur = calcul.LireNombre(texte);
        return true;
    } catch (const FauteCalcul& faute) {
        if (faute.Issue != IssueCalcul::Depassement) {
            std::abort();
        }
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille)
{
    TableChamps champs;
    Calculateur calcul(champs);
    const std::string texte(reinterpret_cast<const char*>(octets), taille);
    std::string points = texte;
    for (char& octet : points) {
        octet = octet == ',' ? '.' : octet;
    }

    float valeur = 0.0F;
    float avecPoints = 0.0F;
    const bool lu = Lire(calcul, texte, valeur);
    if (lu != Lire(calcul, points, avecPoints)) {
        std::abort();
    }
    if (lu && (!std::isfinite(valeur) || valeur != avecPoints)) {
        std::abort();
    }
    if (calcul.Tampon != points && lu) {
        std::abort(); // the buffer holds the text with its commas made points
    }
    return 0;
}
