// Any text read as a number, compared with the independent model of the
// reading rules: the same float to the bit, or an overflow for both; alone,
// with multi-byte text before and after it, and padded to either side of the
// longest text read. The buffer keeps the text with its commas made points.
#include "calculation/calculateur.h"
#include "modele.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<float> Lire(Calculateur& calcul, const std::string& texte)
{
    try {
        return calcul.LireNombre(texte);
    } catch (const FauteCalcul& faute) {
        if (faute.Issue != IssueCalcul::Depassement) {
            std::abort();
        }
        return std::nullopt;
    }
}

void Comparer(Calculateur& calcul, const std::string& texte)
{
    const std::optional<float> lu = Lire(calcul, texte);
    const std::optional<float> attendu = modele::Lire(texte);
    if (lu.has_value() != attendu.has_value() ||
        (lu && std::bit_cast<std::uint32_t>(*lu) != std::bit_cast<std::uint32_t>(*attendu))) {
        std::fprintf(stderr, "read %a, the model %a\n", lu ? double{*lu} : -1.0, attendu ? double{*attendu} : -1.0);
        std::abort();
    }
    if (lu) {
        std::string points = texte;
        for (char& octet : points) {
            octet = octet == ',' ? '.' : octet;
        }
        if (calcul.Tampon != points) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille)
{
    TableChamps champs;
    Calculateur calcul(champs);
    const std::string texte(reinterpret_cast<const char*>(octets), taille);
    Comparer(calcul, texte);
    Comparer(calcul, texte + "\u00A0\u03A9 \u066B5");  // after the number: ignored
    Comparer(calcul, "\u00A0" + texte);                // a no-break space first: reads 0
    Comparer(calcul, "\u200F" + texte + "\U0001D11E"); // a right-to-left mark first: reads 0

    // One text in eight, padded to within two characters of the longest text
    // read, either side: 32 KB a run would slow the fuzzer twentyfold.
    if (taille == 0 || octets[0] < 0xE0U) {
        return 0;
    }
    constexpr std::size_t limite = 32'767;
    std::string long_ = texte + "\u00E9";
    std::size_t caracteres = 0;
    for (const char c : long_) {
        caracteres += (static_cast<unsigned char>(c) & 0xC0U) == 0x80U ? 0 : 1;
    }
    const std::size_t voulus = limite - 2 + octets[0] % 4U;
    if (caracteres < voulus) {
        long_.append(voulus - caracteres, 'x');
        Comparer(calcul, long_);
    }
    return 0;
}
