// Every finite float (or every n-th bit pattern), on every thread given:
// both number patterns with "." and with a two-byte separator, and the
// reading of its shortest text in fixed and in scientific notation with "."
// and ",", each against the independent model. Prints what it checked and
// the first mismatches; exits 1 if there is any.
// Usage: exhaustif [EVERY_NTH_PATTERN [THREADS]]
#include "calculation/calculateur.h"
#include "fuzz/modele.h"

#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::string_view deuxOctets = "\u066B"; // the Arabic decimal separator

// One instance is shared by all threads. The counters are atomic and need no lock; the mutex only
// keeps the printed lines whole.
struct Compte {
    std::atomic<std::uint64_t> flottants{0};
    std::atomic<std::uint64_t> ecrits{0};
    std::atomic<std::uint64_t> lus{0};
    std::atomic<std::uint64_t> differences{0};
    std::mutex sortie;
};

// fetch_add returns the count before this one, so the first 20 mismatches are printed and later
// ones only counted. The full count still decides the exit code.
void Signaler(
    Compte& compte, float valeur, const std::string& quoi, const std::string& obtenu, const std::string& attendu)
{
    if (compte.differences.fetch_add(1) < 20) {
        const std::lock_guard<std::mutex> verrou(compte.sortie);
        // The bit pattern identifies the float exactly, and nine significant digits are enough to
        // read the same float back.
        std::printf("MISMATCH %08x (%.9g) %s: got \"%s\", expected \"%s\"\n", std::bit_cast<std::uint32_t>(valeur),
            double{valeur}, quoi.c_str(), obtenu.c_str(), attendu.c_str());
    }
}

// The shortest digits as d.ddde±X and as plain digits with a point. Built
// by appending: GCC 12 sees a false overlap in "." + std::string (-Wrestrict).
std::array<std::string, 2> Textes(float valeur, const modele::Decimal& d)
{
    // signbit rather than a comparison with zero, so that -0.0 gives "-0e0" and "-0".
    const std::string signe = std::signbit(valeur) ? "-" : "";
    std::string scientifique = signe;
    scientifique.append(d.chiffres, 0, 1);
    if (d.chiffres.size() > 1) {
        scientifique.append(1, '.').append(d.chiffres, 1);
    }
    scientifique.append(1, 'e').append(std::to_string(d.exposant));

    std::string fixe = signe;
    // The exponent is that of the first digit. Digits 125 with exponent -3 take two zeros after
    // the point: 0.00125. Digits 14175 with exponent 1 have two before it: 14.175. Digit 6 with
    // exponent 2 is filled up to 600, with no point.
    if (d.exposant < 0) {
        fixe.append("0.").append(static_cast<std::size_t>(-d.exposant - 1), '0').append(d.chiffres);
    } else {
        const auto entiers = static_cast<std::size_t>(d.exposant) + 1;
        if (d.chiffres.size() > entiers) {
            fixe.append(d.chiffres, 0, entiers).append(1, '.').append(d.chiffres, entiers);
        } else {
            fixe.append(d.chiffres).append(entiers - d.chiffres.size(), '0');
        }
    }
    return {scientifique, fixe};
}

// Comparing bits as text tells -0 from 0, which == on floats would not, and "overflow" can never
// equal eight hexadecimal digits.
std::string Bits(std::optional<float> v)
{
    if (!v) {
        return "overflow";
    }
    std::array<char, 32> texte{};
    std::snprintf(texte.data(), texte.size(), "%08x", std::bit_cast<std::uint32_t>(*v));
    return texte.data();
}

void Verifier(float valeur, Calculateur& calcul, Compte& compte)
{
    const float grandeur = std::fabs(valeur);
    // Zero gets its digits here and never reaches PlusCourt. The digits carry no sign; Textes
    // takes it from valeur.
    const modele::Decimal d = grandeur == 0.0F ? modele::Decimal{"0", 0} : modele::PlusCourt(grandeur);
    TexteCellule cellule;
    for (const bool sansZero : {true, false}) {
        const std::string point = modele::Ecrire(valeur, d, sansZero, ".");
        std::string autre = point;
        // The model writes each pattern once, with a point; the second expected text differs from
        // it only in the mark.
        autre.replace(autre.find('.'), 1, deuxOctets);
        for (const auto& [separateur, attendu] : {std::pair{std::string_view("."), point}, {deuxOctets, autre}}) {
            EcrireNombre(valeur, sansZero ? Motif::SansZeroInitial : Motif::DeuxChiffres, separateur, cellule);
            if (cellule.Vue() != attendu) {
                Signaler(
                    compte, valeur, sansZero ? "pattern .00" : "pattern 00.00", std::string(cellule.Vue()), attendu);
            }
            // Relaxed order is enough: the counters guard no other data, and main reads the totals
            // after the threads have been joined.
            compte.ecrits.fetch_add(1, std::memory_order_relaxed);
        }
    }
    // A copy, because the second turn writes a comma over the point.
    for (std::string texte : Textes(valeur, d)) {
        for (int virgule = 0; virgule < 2; ++virgule) {
            if (virgule == 1) {
                const std::size_t point = texte.find('.');
                // Texts such as "600" or "1e10" have no mark to change; they are read once and
                // counted once.
                if (point == std::string::npos) {
                    continue;
                }
                texte[point] = ',';
            }
            std::optional<float> lu;
            try {
                lu = calcul.LireNombre(texte);
            } catch (const FauteCalcul&) {
                // A fault becomes an empty value, which must match an empty result from the model.
                lu.reset();
            }
            // The reference is the model's reading of this very text, not valeur itself.
            const std::optional<float> attendu = modele::Lire(texte);
            if (Bits(lu) != Bits(attendu)) {
                Signaler(compte, valeur, "reading \"" + texte + "\"", Bits(lu), Bits(attendu));
            }
            compte.lus.fetch_add(1, std::memory_order_relaxed);
        }
    }
    compte.flottants.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::uint64_t pas = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of one thread.
    const unsigned fils = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                                   : std::max(1U, std::thread::hardware_concurrency());
    // strtoull and strtoul give 0 for text that is no number, so that ends here too. A zero in
    // either would make the loop's stride zero, and it would never end.
    if (pas == 0 || fils == 0) {
        std::fputs("usage: exhaustif [EVERY_NTH_PATTERN [THREADS]]\n", stderr);
        return 2;
    }
    Compte compte;
    const auto debut = std::chrono::steady_clock::now();
    // Sixty-four bits, since 2^32 itself must be representable and the loop counter has to pass it
    // without wrapping.
    constexpr std::uint64_t motifs = std::uint64_t{1} << 32U;
    // Thread f starts at its own multiple of pas and strides over those of the others. With pas 3
    // and two threads, one takes 0, 6, 12 and the other 3, 9, 15: no pattern twice, none left out.
    // Each thread has its own fields and calculator; only compte is shared.
    const auto parcourir = [&compte, pas, fils](unsigned f) {
        TableChamps champs;
        Calculateur calcul(champs);
        for (std::uint64_t bits = f * pas; bits < motifs; bits += pas * fils) {
            const auto valeur = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
            // Skips infinities and NaNs, 2^24 of the 2^32 patterns, so a full run counts 4 278 190
            // 080 floats.
            if (std::isfinite(valeur)) {
                Verifier(valeur, calcul, compte);
            }
        }
    };
    // One thread is the caller's own: a single-threaded platform has no other.
    if (fils == 1) {
        parcourir(0);
    } else {
        std::vector<std::thread> travail;
        for (unsigned f = 0; f < fils; ++f) {
            travail.emplace_back(parcourir, f);
        }
        // Every thread must end before the totals are read, as the threads hold a reference to
        // compte.
        for (std::thread& t : travail) {
            t.join();
        }
    }
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    std::printf("%llu finite floats (every %llu-th bit pattern), %llu numbers written, %llu texts read, "
                "%u threads, %.0f s: %llu mismatches\n",
        static_cast<unsigned long long>(compte.flottants.load()), static_cast<unsigned long long>(pas),
        static_cast<unsigned long long>(compte.ecrits.load()), static_cast<unsigned long long>(compte.lus.load()), fils,
        secondes, static_cast<unsigned long long>(compte.differences.load()));
    return compte.differences.load() == 0 ? 0 : 1;
}
