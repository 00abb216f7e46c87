// Rows per second of a whole run (arithmetic and text), and the peak memory
// of the largest one beside the size of the text it produced.
#include "calculation/calculateur.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

namespace {

// The fields in memory, able to tell the size of a text without copying it.
class ChampsMesures final : public ChampsTexte {
public:
    [[nodiscard]] std::string Lire(std::string_view nom) const override { return table_.Lire(nom); }
    void Remplacer(std::string_view nom, std::string texte) override
    {
        if (nom == NomsChamps::TextResultats) {
            octetsResultats_ = texte.size();
        }
        table_.Remplacer(nom, std::move(texte));
    }
    [[nodiscard]] std::size_t OctetsResultats() const { return octetsResultats_; }

private:
    TableChamps table_;
    std::size_t octetsResultats_ = 0;
};

double PicMemoireOctets()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0; // kilobytes on Linux
}

void Balayage(benchmark::State& etat, const std::string& pas, const std::string& charge)
{
    ChampsMesures champs;
    champs.Remplacer(NomsChamps::TextF, "14.175");
    champs.Remplacer(NomsChamps::TextRl, charge);
    champs.Remplacer(NomsChamps::TextXl, "0");
    champs.Remplacer(NomsChamps::TextZc, "600");
    champs.Remplacer(NomsChamps::TextK, "0.974");
    champs.Remplacer(NomsChamps::TextLmax, "35");
    champs.Remplacer(NomsChamps::TextPas, pas);
    Calculateur calcul(champs);
    calcul.LignesMax = 10'000'000;
    std::size_t lignes = 0;
    for (auto _ : etat) {
        if (calcul.Calculer() != IssueCalcul::Terminee) {
            etat.SkipWithError("the run did not complete");
            return;
        }
        lignes = calcul.Arret().Lignes;
    }
    etat.SetItemsProcessed(etat.iterations() * static_cast<benchmark::IterationCount>(lignes));
    etat.counters["lignes"] = static_cast<double>(lignes);
    etat.counters["texte_Mo"] = static_cast<double>(champs.OctetsResultats()) / 1e6;
    etat.counters["pic_memoire_Mo"] = PicMemoireOctets() / 1e6; // of the whole process so far
}

// The default inputs, a matched line; and a 50 ohm load, so that every cell
// takes its own value. The longest sweeps come last, so that the process's
// peak memory is theirs.
BENCHMARK_CAPTURE(Balayage, defaut_351, std::string("10"), std::string("600"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Balayage, rl50_351, std::string("10"), std::string("50"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Balayage, defaut_350001, std::string("0.01"), std::string("600"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Balayage, rl50_350001, std::string("0.01"), std::string("50"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Balayage, defaut_3500001, std::string("0.001"), std::string("600"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Balayage, rl50_3500001, std::string("0.001"), std::string("50"))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
