// Rows per second of a whole run (arithmetic and text), and the peak memory
// of the largest one beside the size of the text it produced; and a run
// beside the same sweep with its text switched off, and beside its floor,
// measured round by round: the floor is the sweep without text, plus as
// many bytes written to memory as the table holds.
#include "calculation/calculateur.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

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

void Remplir(ChampsTexte& champs, const std::vector<std::pair<std::string_view, std::string>>& entrees)
{
    for (const auto& [nom, texte] : entrees) {
        champs.Remplacer(nom, texte);
    }
}

// The sweep of a run with its formulas alone, checks included: the run with
// its text switched off.
std::size_t SansTexte(Calculateur& calcul, float pi)
{
    calcul.Etat.Pi = pi;
    calcul.LireEntrees();
    calcul.CalculerROS();
    EtatCalcul& e = calcul.Etat;
    const double pas = e.Pas;
    const auto increment = static_cast<float>(pas / 100.0);
    const auto fin = static_cast<float>(pas / 100.0 + e.Lmax);
    std::size_t lignes = 0;
    for (e.L = 0.0F; e.L <= fin; e.L = static_cast<float>(static_cast<double>(e.L) + increment)) {
        calcul.CalculerImpedance();
        calcul.CalculerParallele();
        calcul.CalculerLC();
        ++lignes;
    }
    benchmark::DoNotOptimize(e);
    return lignes;
}

// The table's bytes written to memory, into a buffer kept from one round to
// the next: with the sweep without text, the floor of any way of writing the
// table.
void EcrireOctets(std::string& table)
{
    std::memset(table.data(), ' ', table.size());
    benchmark::DoNotOptimize(table.data());
}

double FautesDePages()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

double Millisecondes(std::chrono::steady_clock::duration duree)
{
    return std::chrono::duration<double, std::milli>(duree).count();
}

// F 7.05 MHz, RL 600 on Zc 50, K 0.66, up to 35 m by 0.001 cm: every cell
// takes its own value, over 3 577 680 rows. The time is the run's; the
// counters give the medians and the ratios, and the pages the run faulted
// in (its table is new memory each time, cleared by the kernel).
void AuPlancher(benchmark::State& etat)
{
    ChampsMesures champs;
    Remplir(champs,
        {{NomsChamps::TextF, "7.05"}, {NomsChamps::TextRl, "600"}, {NomsChamps::TextXl, "0"},
            {NomsChamps::TextZc, "50"}, {NomsChamps::TextK, "0.66"}, {NomsChamps::TextLmax, "35"},
            {NomsChamps::TextPas, "0.001"}});
    Calculateur calcul(champs);
    calcul.LignesMax = 10'000'000;
    Calculateur formules(champs);
    std::vector<double> runs;
    std::vector<double> sansTexte;
    std::vector<double> planchers;
    std::vector<double> fautes;
    std::string table;
    for (auto _ : etat) {
        const double fautesAvant = FautesDePages();
        const auto debut = std::chrono::steady_clock::now();
        if (calcul.Calculer() != IssueCalcul::Terminee) {
            etat.SkipWithError("the run did not complete");
            return;
        }
        const auto apresRun = std::chrono::steady_clock::now();
        fautes.push_back(FautesDePages() - fautesAvant);
        table.resize(champs.OctetsResultats());
        const auto avantSansTexte = std::chrono::steady_clock::now();
        if (SansTexte(formules, calcul.Etat.Pi) != calcul.Arret().Lignes) {
            etat.SkipWithError("the sweep without text swept other lengths");
            return;
        }
        const auto apresSansTexte = std::chrono::steady_clock::now();
        EcrireOctets(table);
        const auto fin = std::chrono::steady_clock::now();
        etat.SetIterationTime(std::chrono::duration<double>(apresRun - debut).count());
        runs.push_back(Millisecondes(apresRun - debut));
        sansTexte.push_back(Millisecondes(apresSansTexte - avantSansTexte));
        planchers.push_back(Millisecondes(fin - avantSansTexte));
    }
    const auto mediane = [](std::vector<double> mesures) {
        std::sort(mesures.begin(), mesures.end());
        return mesures[mesures.size() / 2];
    };
    etat.counters["lignes"] = static_cast<double>(calcul.Arret().Lignes);
    etat.counters["calcul_ms"] = mediane(runs);
    etat.counters["sans_texte_ms"] = mediane(sansTexte);
    etat.counters["plancher_ms"] = mediane(planchers);
    etat.counters["rapport_sans_texte"] = mediane(runs) / mediane(sansTexte);
    etat.counters["rapport"] = mediane(runs) / mediane(planchers);
    etat.counters["fautes_pages"] = mediane(fautes);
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

BENCHMARK(AuPlancher)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

} // namespace

BENCHMARK_MAIN();
