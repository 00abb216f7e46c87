// Seven fields from the fuzzer's bytes, one run with a small row cap: no crash,
// no undefined behaviour, no hang, and the table keeps its shape whatever the
// outcome: the header line first, every line ended by CR LF, every row of
// seven cells, never more rows than the cap.
#include "calculation/calculateur.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view enTete = "Long       Rs         Xs        L+/C-       Rp         Xp        L+/C-\r\n";
constexpr std::size_t lignesMax = 64;

void Verifier(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void VerifierTableau(const std::string& texte, std::size_t lignesEcrites)
{
    Verifier(texte.starts_with(enTete));
    std::size_t lignes = 0;
    std::size_t debut = enTete.size();
    while (debut < texte.size()) {
        const std::size_t fin = texte.find("\r\n", debut);
        Verifier(fin != std::string::npos);
        const std::string ligne = texte.substr(debut, fin - debut);
        Verifier(ligne.find_first_of("\r\n") == std::string::npos);
        std::istringstream flux(ligne);
        std::size_t cellules = 0;
        for (std::string cellule; flux >> cellule;) {
            ++cellules;
        }
        Verifier(cellules == 7);
        ++lignes;
        debut = fin + 2;
    }
    Verifier(lignes == lignesEcrites && lignes <= lignesMax);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille)
{
    constexpr std::array<std::string_view, 7> entrees = {
        NomsChamps::TextF,
        NomsChamps::TextRl,
        NomsChamps::TextXl,
        NomsChamps::TextZc,
        NomsChamps::TextK,
        NomsChamps::TextLmax,
        NomsChamps::TextPas,
    };
    const std::string_view donnees(reinterpret_cast<const char*>(octets), taille);
    const bool virgule = !donnees.empty() && (octets[0] & 1U) != 0;

    TableChamps champs;
    std::size_t debut = donnees.empty() ? 0 : 1;
    for (const std::string_view nom : entrees) {
        const std::size_t fin = std::min(donnees.find('\n', debut), donnees.size());
        champs.Remplacer(nom, std::string(donnees.substr(std::min(debut, donnees.size()), fin - std::min(debut, fin))));
        debut = fin + 1;
    }

    Calculateur calcul(champs, virgule ? "," : ".");
    calcul.LignesMax = lignesMax;
    champs.Remplacer(NomsChamps::TextROS, "avant");
    const IssueCalcul issue = calcul.Calculer();

    VerifierTableau(champs.Lire(NomsChamps::TextResultats), calcul.Arret().Lignes);
    const bool rosEcrit = champs.Lire(NomsChamps::TextROS) != "avant";
    Verifier(rosEcrit || calcul.Arret().Lignes == 0);
    if (issue == IssueCalcul::Terminee || issue == IssueCalcul::PasSansEffet || issue == IssueCalcul::TropDeLignes) {
        Verifier(rosEcrit);
    }
    return 0;
}
