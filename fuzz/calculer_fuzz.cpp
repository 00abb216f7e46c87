// Seven fields from the fuzzer's bytes and a decimal separator, one run with a
// small row cap, compared with the independent model of the rules: the
// outcome, the rows written, and both output texts byte for byte, what stays
// at a fault included; then a second run, which must give the same texts.
#include "calculation/calculateur.h"
#include "modele.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t lignesMax = 64;

// One, two, three and four bytes long.
constexpr std::array<std::string_view, 5> separateurs = {".", ",", "\u066B", "\u2396", "\U0001D11E"};

void Verifier(bool condition, const char* quoi)
{
    if (!condition) {
        std::fprintf(stderr, "differs from the model: %s\n", quoi);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille)
{
    constexpr std::array<std::string_view, 7> noms = {NomsChamps::TextF, NomsChamps::TextRl, NomsChamps::TextXl,
        NomsChamps::TextZc, NomsChamps::TextK, NomsChamps::TextLmax, NomsChamps::TextPas};
    const std::string_view donnees(reinterpret_cast<const char*>(octets), taille);
    const std::string_view separateur = separateurs[donnees.empty() ? 0 : octets[0] % separateurs.size()];

    std::array<std::string, 7> entrees;
    std::size_t debut = donnees.empty() ? 0 : 1;
    for (std::string& entree : entrees) {
        const std::size_t fin = std::min(donnees.find('\n', debut), donnees.size());
        entree = std::string(donnees.substr(std::min(debut, donnees.size()), fin - std::min(debut, fin)));
        debut = fin + 1;
    }

    TableChamps champs;
    for (std::size_t i = 0; i < noms.size(); ++i) {
        champs.Remplacer(noms[i], entrees[i]);
    }
    Calculateur calcul(champs, std::string(separateur));
    calcul.LignesMax = lignesMax;
    champs.Remplacer(NomsChamps::TextROS, "avant");
    const IssueCalcul issue = calcul.Calculer();

    const modele::Execution attendu = modele::Calculer(entrees, separateur, lignesMax, "avant");
    Verifier(issue == attendu.issue, "outcome");
    Verifier(calcul.Arret().Lignes == attendu.lignes, "rows written");
    Verifier(champs.Lire(NomsChamps::TextROS) == attendu.ros, "TextROS");
    const std::string resultats = champs.Lire(NomsChamps::TextResultats);
    Verifier(resultats == attendu.resultats, "TextResultats");

    Verifier(calcul.Calculer() == issue, "second run's outcome");
    Verifier(champs.Lire(NomsChamps::TextResultats) == resultats, "second run's TextResultats");
    Verifier(champs.Lire(NomsChamps::TextROS) == attendu.ros, "second run's TextROS");
    return 0;
}
