// A run whose table outgrows the memory: under a limit on the address space,
// with the row cap raised, a step of 1e-7 cm asks for some 30 million rows
// (2.3 GB of text) before L stops advancing. The run must end with its own
// outcome and keep every row it wrote, whole.
#include "entrees.h"
#include "tests/sous_asan.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>

namespace {

// In the child process: exits 0 when the run behaves.
void ManquerDeMemoire()
{
    rlimit espace{};
    getrlimit(RLIMIT_AS, &espace);
    const rlim_t sansLimite = espace.rlim_cur;
    espace.rlim_cur = rlim_t{1} << 30U; // 1 GiB of address space, the program included
    if (setrlimit(RLIMIT_AS, &espace) != 0) {
        std::exit(2);
    }
    Execution execution({{NomsChamps::TextPas, "0.0000001"}});
    execution.calcul.LignesMax = 100'000'000;
    const IssueCalcul issue = execution.Lancer();
    // Room again to copy the table out of its field.
    espace.rlim_cur = sansLimite;
    setrlimit(RLIMIT_AS, &espace);
    const std::size_t lignes = execution.calcul.Arret().Lignes;
    const std::string texte = execution.Resultats();

    std::size_t finsDeLigne = 0;
    for (std::size_t i = texte.find("\r\n"); i != std::string::npos; i = texte.find("\r\n", i + 2)) {
        ++finsDeLigne;
    }
    const bool bon = issue == IssueCalcul::MemoireInsuffisante && lignes > 100'000 &&
        texte.starts_with(std::string(enTete) + "\r\n") && texte.ends_with("   \r\n") && finsDeLigne == lignes + 1 &&
        execution.Ros() == "1.00";
    std::exit(bon ? 0 : 1);
}

TEST(Memoire, UnTableauTropGrandGardeSesLignes)
{
    if (sousAsan) {
        GTEST_SKIP() << "AddressSanitizer's shadow memory cannot live under an address-space limit";
    }
    EXPECT_EXIT(ManquerDeMemoire(), testing::ExitedWithCode(0), "");
}

} // namespace
